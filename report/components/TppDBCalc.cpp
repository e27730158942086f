/*
 * Computes a running count, sum, minimum, maximum or average of a pipeline field. The engine's
 * traversal notification drives ComputeValue, which folds the current field value into value_ and
 * divisor_, fires OnCalc and broadcasts ciVariableCalc. The reset group's after-break notification
 * drives ResetValue. Result and ResultType turn that state into what prints, and RawText formats
 * it while printing or shows a design caption otherwise. With LookAhead, each computed text is
 * stored under a key built from the group break or the page and column, so a later draw command
 * can take that text.
 */
#include "TppDBCalc.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "ComponentReport.h"
#include "DateTimeDays.h"
#include "EnumerationNames.h"
#include "PagewrightErrors.h"
#include "TextEnvironment.h"
#include "TppBand.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"
#include "TppDisplayFormat.h"
#include "TppDrawVariable.h"
#include "TppGroup.h"
#include "TppResourceManager.h"

#include <algorithm>

namespace {

bool isDateType(TppDataType type) {
    return type == dtDate || type == dtTime || type == dtDateTime;
}

// A field value as a number to compute with: nulls, texts and flags count as 0.
double numberOf(const QVariant& value) {
    // Texts, flags, byte arrays and any other unlisted type fall through to 0. Dates become day
    // counts.
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return daysFromDateTime(value.toDateTime());
    case QMetaType::QTime:
        // A bare time is given a fixed date before conversion.
        return daysFromDateTime(QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC));
    default:
        return 0;
    }
}

// False when the component has no band, and when its band's type code is not among those listed.
bool inPageBand(const TppComponent& component, std::initializer_list<int> codes) {
    const TppBand* band = component.Band();
    return band && std::find(codes.begin(), codes.end(), band->BandTypeCode()) != codes.end();
}

} // namespace

const ClassInfo& TppDBCalc::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDBCalc>("TppDBCalc", &TppDBText::staticClassInfo(), [](auto& c) {
            using T = TppDBCalc;
            c.property("DBCalcType", &T::DBCalcType, &T::SetDBCalcType)
                .names(enumerationNames("TppDBCalcType"))
                .withDefault(dcSum);
            c.property("LookAhead", &T::LookAhead, &T::SetLookAhead).withDefault(false);
            c.event("OnCalc", &T::OnCalc);
            c.event("OnGroupBreak", &T::OnGroupBreak);
        });
    return info;
}

TppDBCalc::TppDBCalc(OwnedComponent* owner) : TppDBText(owner) {
    // Without this subscription EventNotify never hears group breaks, and the value would never
    // restart.
    AddEventKind(ciGroupAfterBreak);
}

TppDBCalc::~TppDBCalc() {
    markDestroying();
}

void TppDBCalc::SetDBCalcType(TppDBCalcType type) {
    calcType_ = type;
    AdjustBounds();
    Change();
}

void TppDBCalc::SetLookAhead(bool value) {
    // A change while printing is dropped silently and marks nothing changed.
    if (reportPrinting(*this))
        return;
    lookAhead_.SetEnabled(*this, value);
    Change();
}

double TppDBCalc::Result() const {
    if (calcType_ != dcAverage)
        return value_;
    // For example, a sum of 30 over 4 records gives 7.5. With no records computed the divisor is
    // 0, and the result is 0 instead of a division by zero.
    return divisor_ != 0 ? value_ / divisor_ : 0;
}

TppDataType TppDBCalc::ResultType() const {
    if (calcType_ == dcCount)
        return dtInteger;
    TppDataPipeline* pipeline = DataPipeline();
    if (pipeline && !DataField().isEmpty()) {
        try {
            // A field of any date or time type makes the result a date-time. An error looking up
            // the field type leaves the result a double.
            if (isDateType(pipeline->GetFieldDataType(DataField())))
                return dtDateTime;
        } catch (const Exception&) {
        }
    }
    return dtDouble;
}

// Generation ----------------------------------------------------------------

void TppDBCalc::InitForReport() {
    TppDBText::InitForReport();
    // The value is reset and any pending cache rewrite forgotten before look-ahead starts, so
    // nothing from an earlier run survives.
    ResetValue();
    cacheRewrite_.Forget();
    lookAhead_.Start(*this);
}

void TppDBCalc::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    // Not the data text's own reactions: a calculation refreshes when it
    // computes, and starts over after its group, not at the break.
    TppCustomText::EventNotify(sender, kind, params); // NOLINT(bugprone-parent-virtual-call)
    if (kind == ciEngineTraversal)
        ComputeValue();
    else if (kind == ciGroupAfterBreak && sender && sender == static_cast<TppCommunicator*>(ResetGroup()))
        ResetValue();
    // Look-ahead hears every notification after the value has been updated or reset.
    lookAhead_.Hear(*this, sender, kind);
}

double TppDBCalc::fieldValue() {
    // ResetOnCompute is read again by the minimum and maximum cases in ComputeValue, so this
    // method leaves it as it is.
    if (ResetOnCompute)
        OnGroupBreak(this);
    TppDataPipeline* pipeline = DataPipeline();
    // A missing pipeline or field yields 0, but ComputeValue still counts the record in the
    // divisor.
    if (!pipeline || DataField().isEmpty())
        return 0;
    try {
        return numberOf(pipeline->GetFieldValue(DataField()));
    } catch (const Exception&) {
        return 0;
    }
}

void TppDBCalc::ComputeValue() {
    TppDataPipeline* pipeline = DataPipeline();
    // With no records the value is 0 and the divisor is untouched. OnCalc, the broadcast and
    // look-ahead storing still happen.
    if (pipeline && pipeline->HasState(NoRecords)) {
        value_ = 0;
    } else {
        const double x = fieldValue();
        // Every computation counts, whatever the field holds, so nulls weigh into an average as 0.
        divisor_ += 1;
        switch (calcType_) {
        case dcCount:
            value_ = divisor_;
            break;
        case dcSum:
        case dcAverage:
            value_ += x;
            break;
        case dcMinimum:
            // The first value after a reset replaces the starting 0. Otherwise a minimum of
            // positive values would stay at 0. For example, values 5, 3 and 8 give 5, then 3, then
            // 3.
            if (ResetOnCompute || x < value_)
                value_ = x;
            break;
        case dcMaximum:
            if (ResetOnCompute || x > value_)
                value_ = x;
            break;
        }
    }
    RecordAdvanced();
    OnCalc(this);
    BroadcastEvent(this, ciVariableCalc);
    if (lookAhead_.Storing(*this))
        lookAhead_.Store(GetLookAheadKey(), valueSerial(), Text());
}

void TppDBCalc::ResetValue() {
    ResetGroupBroke();
    value_ = 0;
    divisor_ = 0;
    // Only in a page or column footer is the current absolute page handed to cacheRewrite_.
    if (inPageBand(*this, {btFooter, btColumnFooter}))
        if (TppCustomReport* report = reportOf(*this))
            cacheRewrite_.Rewrite(*this, report->AbsolutePageNo());
}

// Look-ahead ----------------------------------------------------------------

int TppDBCalc::valueSerial() const {
    // The count is taken from the calculation's own pipeline first, then from the reset group's
    // pipeline, and last from the report.
    if (const TppDataPipeline* pipeline = DataPipeline())
        return pipeline->TraversalCount();
    if (const TppGroup* group = ResetGroup(); group && group->DataPipeline())
        return group->DataPipeline()->TraversalCount();
    return reportTraversalCount(*this);
}

QString TppDBCalc::GetLookAheadKey() const {
    // For example, a calculation in a column footer on page 3, column 2, keys on page 3 and column
    // 2. In a detail band both parts are 0. With a reset group the key is the group's break number
    // and column 0.
    if (const TppGroup* group = ResetGroup())
        return lookAheadKey(*this, group->BreakNo(), 0);
    TppCustomReport* report = reportOf(*this);
    const int page = report && inPageBand(*this, {btHeader, btColumnHeader, btColumnFooter, btFooter})
                         ? report->AbsolutePageNo()
                         : 0;
    const TppCustomEngine* engine = engineOf(*this);
    const int column = engine && inPageBand(*this, {btColumnHeader, btColumnFooter}) ? engine->Column() : 0;
    return lookAheadKey(*this, page, column);
}

QString TppDBCalc::GetLookAheadValue(const QString& key) const {
    return lookAhead_.TextFor(key);
}

// Text and drawing ------------------------------------------------------------

QString TppDBCalc::designText() const {
    // The name is the language string at the calculation type's offset from the count message.
    const QString name = LanguageString(kMsgCalcCount + int(calcType_));
    if (DataField().isEmpty())
        return name + (calcType_ == dcCount ? QStringLiteral("(*)") : QStringLiteral("(?)"));
    const QString alias = DataPipeline() ? DataPipeline()->GetFieldAlias(DataField()) : QString();
    // The field's alias is shown when the pipeline has one, and the field name otherwise.
    return name + u'(' + (alias.isEmpty() ? DataField() : alias) + u')';
}

QString TppDBCalc::RawText() const {
    if (!reportPrinting(*this))
        return designText();
    const double result = Result();
    // Blanking returns before OnFormat, so handlers never see a blanked zero.
    if (BlankWhenZero() && result == 0)
        return QString();
    const TppDataType type = ResultType();
    QString text;
    // A zero date-time stays empty text, but OnFormat and the broadcast still hear it and may fill
    // it in.
    if (!(type == dtDateTime && result == 0)) {
        try {
            text = FormatValue(DisplayFormat(), type,
                               type == dtInteger ? QVariant(qint64(result)) : QVariant(result),
                               localeSettingsOf(*this));
        } catch (const EConvertError&) {
            text = QString::number(result);
        }
    }
    OnFormat(const_cast<TppDBCalc*>(this), DisplayFormat(), type, result, text);
    BroadcastFormat(DisplayFormat(), type, result, text);
    return text;
}

QVariant TppDBCalc::FormattedValue() const {
    // No value is given while a format handler or script listener may rewrite the text. It is also
    // withheld for each case in which RawText prints blank.
    if (!reportPrinting(*this) || OnFormat || FormatHeard())
        return {};
    const double result = Result();
    const TppDataType type = ResultType();
    if ((BlankWhenZero() || type == dtDateTime) && result == 0)
        return {};
    return type == dtInteger ? QVariant(qint64(result)) : QVariant(result);
}

const ClassInfo* TppDBCalc::CommandClass() const {
    return &TppDrawVariable::staticClassInfo();
}

void TppDBCalc::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppDBText::PropertiesToDrawCommand(command);
    // Set after the base properties, so the result type replaces whatever the data text set.
    command.SetDataType(ResultType());
    if (lookAhead_.Kept())
        lookAhead_.Draw(*this, command, GetLookAheadKey());
}

// The page state --------------------------------------------------------------

void TppDBCalc::CacheFields(CacheRecord& record) {
    TppDBText::CacheFields(record);
    // The running value and divisor follow the base fields in the page state.
    record.field(value_);
    record.field(divisor_);
}

void TppDBCalc::SaveToCache(int page) {
    TppDBText::SaveToCache(page);
    // Tells cacheRewrite_ which page has just been saved.
    cacheRewrite_.Saved(page);
}
