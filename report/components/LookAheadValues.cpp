/*
 * Keeps one TppLookAheadList per run behind the owner's pass state. Start creates it, Storing and
 * Store fill it in the first pass, Draw and TextFor read it, and the engine's report end releases
 * it.
 */
#include "LookAheadValues.h"

#include "CalculationSupport.h"
#include "ComponentReport.h"
#include "TppComponent.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppEventKind.h"
#include "TppLookAheadList.h"

LookAheadValues::LookAheadValues() = default;
LookAheadValues::~LookAheadValues() = default;

void LookAheadValues::SetEnabled(TppComponent& owner, bool value) {
    enabled_ = value;
    if (value && !owner.isLoading())
        if (TppCustomReport* report = reportOf(owner))
            report->SetPassSetting(psTwoPass);
}

bool LookAheadValues::Start(TppComponent& owner) {
    // The list is reset before the checks, so a run that keeps no texts still loses the previous
    // run's texts.
    list_.reset();
    const TppCustomReport* report = reportOf(owner);
    if (!enabled_ || !report || report->PassSetting() != psTwoPass)
        return false;
    list_ = std::make_unique<TppLookAheadList>(owner);
    owner.AddEventKind(ciReportEnd);
    return true;
}

void LookAheadValues::Hear(const TppComponent& owner, TppCommunicator* sender, int kind) {
    // Only the report end of the owner's own engine counts; the same kind of event from any other
    // sender is ignored.
    if (kind == ciReportEnd && list_ && sender == engineOf(owner))
        list_->Release();
}

bool LookAheadValues::Storing(const TppComponent& owner) const {
    return list_ && inFirstPass(owner);
}

void LookAheadValues::Store(const QString& key, int serial, const QString& text) {
    if (list_)
        list_->Store(key, serial, text);
}

QString LookAheadValues::TextFor(const QString& key) const {
    return list_ ? list_->TextFor(key).value_or(QStringLiteral("0")) : QStringLiteral("0");
}

void LookAheadValues::Draw(const TppComponent& owner, TppDrawCommand& command, const QString& key) const {
    if (list_)
        list_->Draw(command, key, inFirstPass(owner));
}
