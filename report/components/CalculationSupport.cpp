/*
 * Helpers for calculated components: pass and key lookups through the component's report, and two
 * per-object caches tied to saving the pages of a TppCacheable. PageTexts keys its texts by cache
 * stream, and CacheRewrite is armed by Saved and spent by Rewrite.
 */
#include "CalculationSupport.h"

#include "ComponentReport.h"
#include "TppBand.h"
#include "TppCacheable.h"
#include "TppComponent.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"

// A child report runs in one pass of its own; the passes are its main report's.
bool inFirstPass(const TppComponent& component) {
    TppCustomReport* main = mainReportOf(component);
    const TppCustomEngine* engine = main ? main->Engine() : nullptr;
    return engine && engine->FirstPass();
}

QString lookAheadKey(const TppComponent& component, int scope, int column) {
    const TppCustomReport* report = reportOf(component);
    // Each number is padded with spaces to eight places, so scope 3 and column 12 append "
    // 3|      12" to the report's key; with no report, the key is just that suffix.
    return (report ? report->InstanceKey() : QString()) +
           QStringLiteral("%1|%2").arg(scope, 8).arg(column, 8);
}

int reportTraversalCount(const TppComponent& component) {
    const TppCustomReport* report = reportOf(component);
    if (!report)
        return 0;
    if (const TppBand* detail = report->GetBand(btDetail); detail && detail->DataPipeline())
        return detail->DataPipeline()->TraversalCount();
    return report->DataPipeline() ? report->DataPipeline()->TraversalCount() : 0;
}

void PageTexts::Save(const TppCacheable& object, int page, const QString& text) {
    if (object.CacheStream())
        texts_[object.CacheStream()][page] = text;
}

bool PageTexts::Load(const TppCacheable& object, int page, QString& text) const {
    const auto cache = texts_.find(object.CacheStream());
    if (cache == texts_.end())
        return false;
    const auto found = cache->second.find(page);
    if (found == cache->second.end())
        return false;
    text = found->second;
    return true;
}

void PageTexts::Discard(const TppCacheable& object, int page) {
    const auto cache = texts_.find(object.CacheStream());
    // Drops the given page and every later one: with pages 1 to 3 saved, discarding page 2 keeps
    // only page 1.
    if (cache != texts_.end())
        cache->second.erase(cache->second.lower_bound(page), cache->second.end());
}

void CacheRewrite::Rewrite(TppCacheable& object, int currentPage) {
    if (!justWritten_ || page_ != currentPage)
        return;
    justWritten_ = false;
    object.SaveToCache(page_);
    // The flag is cleared before and after the save, so it ends false whatever the save does, and
    // one Saved call gives at most one rewrite.
    justWritten_ = false;
}
