#include "WorkbookColumns.h"

#include "PropertyInfo.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppReportModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool standsOver(const TppComponent& label, const TppComponent& text) {
    const int overlap = std::min(label.mmLeft() + label.mmWidth(), text.mmLeft() + text.mmWidth()) -
                        std::max(label.mmLeft(), text.mmLeft());
    return overlap > 0 && 2 * overlap >= std::min(label.mmWidth(), text.mmWidth());
}

// The caption as stored: reading Text() would run the label's handlers,
// which may count what they see.
QString captionOf(const TppComponent& label) {
    const PropertyInfo* caption = label.classInfo().property(QStringLiteral("Caption"));
    return caption && caption->get ? caption->get(label).toString().simplified() : QString();
}

// The labels at the bottom of the band that stand over the text alone, read
// top down; a label belongs to the stack when its bottom reaches within half
// a line of the top of the one below it.
QStringList labelsOver(const TppBand& band, const TppComponent& text,
                       const QList<const TppComponent*>& record) {
    const auto overOthers = [&](const TppComponent& label) {
        return std::any_of(record.cbegin(), record.cend(), [&](const TppComponent* other) {
            return other && other != &text && standsOver(label, *other);
        });
    };
    QList<const TppComponent*> labels;
    for (const TppComponent* component : band.Objects())
        if (component->Visible() && component->classInfo().inheritsFrom(QStringLiteral("TppLabel")) &&
            standsOver(*component, text) && !overOthers(*component))
            labels << component;
    if (labels.isEmpty())
        return {};
    const auto bottom = [](const TppComponent* c) { return c->mmTop() + c->mmHeight(); };
    std::sort(labels.begin(), labels.end(),
              [&](const TppComponent* a, const TppComponent* b) { return bottom(a) > bottom(b); });
    QList<const TppComponent*> stack{labels.first()};
    for (const TppComponent* label : labels.mid(1)) {
        const TppComponent* below = stack.first();
        if (label->mmTop() < below->mmTop() &&
            std::abs(bottom(label) - below->mmTop()) <= below->mmHeight() / 2)
            stack.prepend(label);
    }
    QStringList captions;
    for (const TppComponent* label : stack)
        if (const QString caption = captionOf(*label); !caption.isEmpty())
            captions << caption;
    return captions;
}

QString columnHeading(const TppComponent& text, const QList<const TppComponent*>& record) {
    if (const TppReportModel* report = text.Report()) {
        QList<const TppBand*> bands;
        for (int kind : {btColumnHeader, btHeader, btGroupHeader, btTitle}) {
            QList<const TppBand*> ofKind;
            for (const TppBand* band : report->Bands())
                if (band->BandTypeCode() == kind)
                    ofKind << band;
            // The innermost group's header is the one right above the records.
            if (kind == btGroupHeader)
                std::reverse(ofKind.begin(), ofKind.end());
            bands << ofKind;
        }
        for (const TppBand* band : bands)
            if (const QStringList labels = labelsOver(*band, text, record); !labels.isEmpty())
                return labels.join(u' ');
    }
    return text.UserName();
}

} // namespace

QStringList columnHeadings(const QList<const TppComponent*>& texts) {
    QStringList headings;
    for (const TppComponent* text : texts)
        headings << (text ? columnHeading(*text, texts) : QString());
    return headings;
}
