/*
 * Memo whose lines are read on each call to Lines. While printing they come from OnGetMemo and
 * subscribers of ciDBMemoGetMemo; otherwise they are the bound field's text split at line breaks.
 * With SuppressRepeatedValues, each engine traversal refreshes Repeated with the memo text, and
 * WrapsThisTime skips a value equal to the previous one. ResetOnCompute and Repeated are kept in
 * the page state.
 */
#include "TppDBMemo.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "ComponentReport.h"
#include "TextEnvironment.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"
#include "TppEventKind.h"

#include <QRegularExpression>

const ClassInfo& TppDBMemo::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDBMemo>("TppDBMemo", &TppCustomMemo::staticClassInfo(), [](auto& c) {
            using T = TppDBMemo;
            c.property("AutoDisplay", &T::AutoDisplay, &T::SetAutoDisplay).withDefault(true);
            c.property("DataField", &T::DataField, &T::SetDataField);
            c.reference("DataPipeline", &T::DataPipeline, &T::SetDataPipeline);
            c.event("OnGetMemo", &T::OnGetMemo);
            c.property("SuppressRepeatedValues", &T::SuppressRepeatedValues, &T::SetSuppressRepeatedValues)
                .withDefault(false);
        });
    return info;
}

TppDBMemo::TppDBMemo(OwnedComponent* owner) : TppCustomMemo(owner) {}

TppDBMemo::~TppDBMemo() {
    markDestroying();
}

void TppDBMemo::SetDataField(const QString& field) {
    dataField_ = field;
    Change();
}

void TppDBMemo::SetAutoDisplay(bool value) {
    autoDisplay_ = value;
    Change();
}

void TppDBMemo::SetSuppressRepeatedValues(bool value) {
    suppressRepeatedValues_ = value;
    Change();
}

bool TppDBMemo::hasMemoHandler() const {
    return bool(OnGetMemo) || HasEventSubscriber(ciDBMemoGetMemo);
}

QStringList TppDBMemo::Lines() const {
    // With neither AutoDisplay nor a handler, the memo has no lines.
    if (!autoDisplay_ && !hasMemoHandler())
        return {};
    if (hasMemoHandler()) {
        // A handler is only asked while printing, so at design time such a memo is empty.
        if (!reportPrinting(*this))
            return {};
        QStringList lines;
        auto* self = const_cast<TppDBMemo*>(this);
        OnGetMemo(self, lines);
        TppEventParams params{lines};
        self->BroadcastEvent(self, ciDBMemoGetMemo, &params);
        // The broadcast list is returned, so subscribers see OnGetMemo's lines and their changes
        // win.
        return params.value(0).toStringList();
    }
    if (!dataAvailable(*this))
        return {};
    // CRLF is matched first, so for example "a\r\nb" splits into two lines, not three.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QString text = DataPipeline()->GetFieldAsString(dataField_);
    // Empty text gives no lines rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(lineBreak);
}

void TppDBMemo::InitForReport() {
    TppCustomMemo::InitForReport();
    Repeated.Reset();
    listenToGeneration(*this);
}

void TppDBMemo::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppCustomMemo::EventNotify(sender, kind, params);
    if (kind == ciEngineTraversal)
        RecordAdvanced();
}

void TppDBMemo::CacheFields(CacheRecord& record) {
    TppCustomMemo::CacheFields(record);
    record.field(ResetOnCompute);
    Repeated.CacheFields(record);
}

void TppDBMemo::RecordAdvanced() {
    if (!suppressRepeatedValues_)
        return;
    TppCustomReport* report = reportOf(*this);
    // ResetOnCompute is passed in and then cleared, so only the first record after a reset is
    // refreshed as such. Without a report the page number is 0.
    Repeated.Refresh(MemoText(), ResetOnCompute, report ? report->AbsolutePageNo() : 0);
    ResetOnCompute = false;
}

bool TppDBMemo::WrapsThisTime() {
    if (!suppressRepeatedValues_)
        return true;
    const TppDataPipeline* pipeline = DataPipeline();
    // The first record of the pipeline is printed even when it repeats, unless it has already been
    // printed.
    const bool firstUnprinted = pipeline && pipeline->HasState(FirstRecord) && !Repeated.AlreadyPrinted;
    if (Repeated.PriorValueSame && !firstUnprinted)
        return false;
    // Once the memo wraps, the value counts as printed.
    Repeated.AlreadyPrinted = true;
    return true;
}
