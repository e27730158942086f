/*
 * Shows a data field's value as text and can leave out values that repeat. RawText reads the
 * field's type and value from DataPipeline and formats them with DisplayFormat, unless the value
 * is blank. It then passes the text to OnFormat and BroadcastFormat, which may replace it. The
 * engine drives the repeat check through Repeated: InitForReport resets it and listens to
 * generation, and EventNotify turns record traversal into RecordAdvanced and breaks of ResetGroup
 * into ResetGroupBroke. PageStarted passes ReprintOnSubsequent along, and MeasureContent asks
 * Repeated whether this value prints before recording it.
 */
#include "TppDBText.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "ComponentReport.h"
#include "DateTimeDays.h"
#include "PagewrightErrors.h"
#include "TextEnvironment.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"
#include "TppDisplayFormat.h"
#include "TppGroup.h"

namespace {

// The numeric and date/time types that BlankWhenZero can blank; booleans and text types never
// blank as zero.
bool isZeroable(TppDataType type) {
    switch (type) {
    case dtInteger:
    case dtLongint:
    case dtLargeInt:
    case dtSingle:
    case dtDouble:
    case dtExtended:
    case dtCurrency:
    case dtDate:
    case dtTime:
    case dtDateTime:
        return true;
    default:
        return false;
    }
}

// Checked only for numeric and date fields, so a text field holding "0" is no zero.
bool isZero(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // A date counts as zero when its day count is 0.
        return daysFromDateTime(value.toDateTime()) == 0;
    case QMetaType::QTime:
        // Only midnight is a zero time.
        return value.toTime() == QTime(0, 0);
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that does not convert to a number is never zero.
        return ok && number == 0;
    }
    }
}

} // namespace

// Declares the streamed properties and their defaults; DataPipeline and ResetGroup are references
// to other components, and OnFormat is an event.
const ClassInfo& TppDBText::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDBText>("TppDBText", &TppCustomText::staticClassInfo(), [](auto& c) {
            using T = TppDBText;
            c.property("BlankWhenZero", &T::BlankWhenZero, &T::SetBlankWhenZero).withDefault(false);
            c.property("DataField", &T::DataField, &T::SetDataField);
            c.reference("DataPipeline", &T::DataPipeline, &T::SetDataPipeline);
            c.event("OnFormat", &T::OnFormat);
            c.property("ReprintOnSubsequent", &T::ReprintOnSubsequent, &T::SetReprintOnSubsequent)
                .withDefault(false);
            c.reference("ResetGroup", &T::ResetGroup, &T::SetResetGroup);
            c.property("SuppressRepeatedValues", &T::SuppressRepeatedValues, &T::SetSuppressRepeatedValues)
                .withDefault(false);
        });
    return info;
}

TppDBText::TppDBText(OwnedComponent* owner) : TppCustomText(owner) {}

TppDBText::~TppDBText() {
    markDestroying();
}

// Each setter stores its value before calling Change, so whatever Change sets off reads the new
// value.
void TppDBText::SetDataField(const QString& field) {
    dataField_ = field;
    Change();
}

void TppDBText::SetBlankWhenZero(bool value) {
    blankWhenZero_ = value;
    Change();
}

void TppDBText::SetSuppressRepeatedValues(bool value) {
    suppressRepeatedValues_ = value;
    Change();
}

void TppDBText::SetReprintOnSubsequent(bool value) {
    reprintOnSubsequent_ = value;
    Change();
}

QString TppDBText::RawText() const {
    // Without data the text is a placeholder. It is empty while printing, the component's name
    // when no field is set, and otherwise the field's alias or its name. For example, field
    // "CustNo" with alias "Customer" shows "Customer".
    if (!dataAvailable(*this)) {
        if (reportPrinting(*this))
            return QString();
        if (dataField_.isEmpty())
            return UserName();
        const QString alias = DataPipeline() ? DataPipeline()->GetFieldAlias(dataField_) : QString();
        return alias.isEmpty() ? dataField_ : alias;
    }
    TppDataPipeline* pipeline = DataPipeline();
    QString text;
    QVariant value;
    TppDataType type = dtString;
    try {
        type = pipeline->GetFieldDataType(dataField_);
        value = pipeline->GetFieldValue(dataField_);
        // A data or conversion error leaves the text empty; generation goes on. A blank zero, an
        // empty or a null value is an empty text that the format handler still sees and may fill.
        const QString format = OnFormat || FormatHeard() ? QString() : DisplayFormat();
        if (!isBlank(type, value))
            text = FormatValue(format, type, value, localeSettingsOf(*this));
    } catch (const Exception&) {
        // A pipeline error or an EConvertError from FormatValue gives an empty text, and neither
        // OnFormat nor BroadcastFormat is called.
        return QString();
    }
    // The handler gets the text by reference and may replace it; BroadcastFormat then sees the
    // text as the handler left it.
    OnFormat(const_cast<TppDBText*>(this), DisplayFormat(), type, value, text);
    BroadcastFormat(DisplayFormat(), type, value, text);
    return text;
}

bool TppDBText::isBlank(TppDataType type, const QVariant& value) const {
    // Blank means three cases: a zero number or date under BlankWhenZero, a null value, or an
    // empty string. For example, an integer 0 with BlankWhenZero is blank, but a string "0" is
    // not.
    return (blankWhenZero_ && isZeroable(type) && isZero(value)) || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QVariant TppDBText::FormattedValue() const {
    // No value is given when there is no data, or when a handler may rewrite the text, because the
    // raw value could then differ from what is shown.
    if (!dataAvailable(*this) || OnFormat || FormatHeard())
        return {};
    try {
        TppDataPipeline* pipeline = DataPipeline();
        const QVariant value = pipeline->GetFieldValue(dataField_);
        return isBlank(pipeline->GetFieldDataType(dataField_), value) ? QVariant() : value;
    } catch (const Exception&) {
        return {};
    }
}

int TppDBText::absolutePageNo() const {
    TppCustomReport* report = reportOf(*this);
    // Page 0 when the text belongs to no report.
    return report ? report->AbsolutePageNo() : 0;
}

void TppDBText::InitForReport() {
    TppCustomText::InitForReport();
    // Starts a new run without the last value of an earlier one.
    Repeated.Reset();
    listenToGeneration(*this);
}

void TppDBText::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppCustomText::EventNotify(sender, kind, params);
    if (kind == ciEngineTraversal)
        RecordAdvanced();
    else if (kind == ciGroupBreakReset && sender == static_cast<TppCommunicator*>(ResetGroup()))
        ResetGroupBroke();
}

void TppDBText::CacheFields(CacheRecord& record) {
    TppCustomText::CacheFields(record);
    record.field(ResetOnCompute);
    Repeated.CacheFields(record);
}

void TppDBText::RecordAdvanced() {
    // Records the current text as the last value. ResetOnCompute is passed once and then cleared,
    // so only the first value after a group break counts as new.
    Repeated.Refresh(Text(), ResetOnCompute, absolutePageNo());
    ResetOnCompute = false;
}

void TppDBText::PageStarted() {
    Repeated.PageStarted(reprintOnSubsequent_);
}

void TppDBText::ResetGroupBroke() {
    ResetOnCompute = true;
    Repeated.Reset();
}

void TppDBText::MeasureContent() {
    const TppDataPipeline* pipeline = DataPipeline();
    const bool onFirstRecord = pipeline && pipeline->HasState(FirstRecord);
    // When the value is not to print, it takes no space and is not drawn.
    if (!Repeated.ShouldPrint(suppressRepeatedValues_, reprintOnSubsequent_, onFirstRecord, DrawComponent,
                              absolutePageNo())) {
        SpaceUsed = 0;
        DrawComponent = false;
    }
    // Recorded after the decision, so ShouldPrint compared against the previous value.
    Repeated.Refresh(Text(), ResetOnCompute, absolutePageNo());
}
