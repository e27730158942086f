/*
 * Implements the legacy calculation text control. value() produces a date, a time, a page number,
 * a page text or the custom value that OnCalc sets; RawText formats it, and the draw command
 * carries the kind and the type. Custom values live in VariableSlots, which InitForReport clears
 * with the report's time and OnCalc fills on each engine traversal event. ConvertOldCalculations
 * replaces each calculation in a band with an equivalent variable, built by replacementOf and
 * dressed by copyLook, keeping its position, name and user name.
 */
#include "TppCalc.h"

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
#include "TppDisplayFormat.h"
#include "TppDrawCalc.h"
#include "TppReportModel.h"
#include "TppSystemVariable.h"
#include "TppVariable.h"
#include "VariableText.h"

namespace {

// Gives the data type implied by a calculation kind, for SetCalcType and RawText. The page texts
// and any kind not listed fall to dtString.
TppDataType typeOfKind(TppCalcType type) {
    switch (type) {
    case ctDate:
        return dtDate;
    case ctDateTime:
    case ctPrintDateTime:
        return dtDateTime;
    case ctPageCount:
    case ctPageNo:
        return dtInteger;
    case ctTime:
        return dtTime;
    default:
        return dtString;
    }
}

// Marks the kinds whose value is a page text from VariableText; RawText writes that string as it
// is instead of formatting it.
bool isPageText(TppCalcType type) {
    return type == ctPageSet || type == ctPageSetDesc || type == ctPageNoDesc;
}

// What both replacements take over from the calculation. The bounds come
// last: while the new component still sizes itself, it would fit them to
// its font and lose the size the layout gave it.
void copyLook(const TppCalc& from, TppCustomText& to) {
    to.SetTextAlignment(from.TextAlignment());
    to.SetAutoSize(from.AutoSize());
    to.SetColor(from.Color());
    to.SetDisplayFormat(from.DisplayFormat());
    to.SetFont(from.Font());
    to.SetTransparent(from.Transparent());
    to.SetVisible(from.Visible());
    to.SetWordWrap(from.WordWrap());
    to.SetBounds(from.mmLeft(), from.mmTop(), from.mmWidth(), from.mmHeight());
    to.OnDrawCommandCreate = from.OnDrawCommandCreate;
    to.OnDrawCommandClick = from.OnDrawCommandClick;
    to.OnPrint = from.OnPrint;
}

// A ctCustom calculation becomes a TppVariable of its custom type, with OnCalc kept as the
// old-style handler; any other kind becomes a system variable. The new component has the
// calculation's owner and is not yet in a band.
TppCustomVariable* replacementOf(TppCalc& calc) {
    if (calc.CalcType() == ctCustom) {
        auto* variable = new TppVariable(calc.Owner());
        variable->SetDataType(calc.CustomType());
        variable->OldOnCalc = calc.OnCalc;
        variable->OnFormat = calc.OnFormat;
        return variable;
    }
    auto* system = new TppSystemVariable(calc.Owner());
    // The system variable gets this starting kind if calcAsVarType does not set one.
    TppVarType kind = vtDate;
    calcAsVarType(calc.CalcType(), kind);
    system->SetVarType(kind);
    system->OnFormat = calc.OnFormat;
    return system;
}

} // namespace

const ClassInfo& TppCalc::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppCalc>("TppCalc", &TppCustomText::staticClassInfo(), [](auto& c) {
            using T = TppCalc;
            c.property("CalcType", &T::CalcType, &T::SetCalcType)
                .names(enumerationNames("TppCalcType"))
                .withDefault(ctDate);
            c.property("CustomType", &T::CustomType, &T::SetCustomType)
                .names(enumerationNames("TppDataType"))
                .withDefault(dtDateTime);
            c.event("OnCalc", &T::OnCalc);
            c.event("OnFormat", &T::OnFormat);
            // The older name of the custom type.
            c.defined("DataType", PropertyKind::Enumeration, nullptr, [](T& calc, const QVariant& v) {
                const qsizetype type = enumerationNames("TppDataType").indexOf(v.toString());
                if (type >= 0)
                    calc.customType_ = TppDataType(type);
            });
        });
    return info;
}

TppCalc::TppCalc(OwnedComponent* owner) : TppCustomText(owner) {
    // The control starts auto-sized, matching DefaultAutoSize.
    initAutoSize(true);
}

TppCalc::~TppCalc() {
    markDestroying();
}

void TppCalc::SetCalcType(TppCalcType type) {
    calcType_ = type;
    // While loading, the stored CustomType is kept rather than overwritten; otherwise, e.g.,
    // switching to ctTime makes it dtTime.
    if (!isLoading())
        customType_ = typeOfKind(type);
    AdjustBounds();
    Change();
}

void TppCalc::SetCustomType(TppDataType type) {
    // The call is ignored outside ctCustom except while loading, so a layout can set CustomType
    // before CalcType has been read.
    if (calcType_ != ctCustom && !isLoading())
        return;
    customType_ = type;
    Change();
}

void TppCalc::SetValue(const QVariant& value) {
    // A string switches a custom calculation to dtString, so the string is stored in, and later
    // read from, the same slot; other values go to the slot of the current type.
    if (calcType_ == ctCustom && value.typeId() == QMetaType::QString)
        customType_ = dtString;
    slots_.Store(customType_, value);
}

void TppCalc::InitForReport() {
    TppCustomText::InitForReport();
    ResetOnCompute = true;
    const TppCustomReport* report = reportOf(*this);
    // The slots are cleared with the report's Now, or the clock outside a report, converted to
    // days.
    slots_.Clear(daysFromDateTime(report ? report->Now() : QDateTime::currentDateTime()));
    listenToGeneration(*this);
}

void TppCalc::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppCustomText::EventNotify(sender, kind, params);
    // Each engine traversal runs OnCalc, where a ctCustom handler sets the value, and ends the
    // reset-on-compute state set at InitForReport.
    if (kind == ciEngineTraversal) {
        OnCalc(this);
        ResetOnCompute = false;
    }
}

QVariant TppCalc::value() const {
    TppCustomReport* report = reportOf(*this);
    // Page numbers and the print time come from the engine only while the report prints and has
    // one. Otherwise page 1 of 1 and the current time are used.
    const bool printing = reportPrinting(*this) && report && report->Engine();
    const QDateTime now = report ? report->Now() : QDateTime::currentDateTime();
    switch (calcType_) {
    case ctDate:
        return now.date();
    case ctDateTime:
        return now;
    case ctTime:
        return now.time();
    case ctPrintDateTime:
        return printing ? report->Engine()->PrintDateTime() : now;
    case ctPageCount:
        return printing ? report->PageCount() : 1;
    case ctPageNo:
        return printing ? report->PageNo() : 1;
    case ctCustom:
        return slots_.ValueOf(customType_);
    default: {
        TppVarType kind = vtPageSet;
        calcAsVarType(calcType_, kind);
        // Page texts get the real page number and count while printing; otherwise page 1 of 1,
        // passing false as the last argument.
        return printing ? VariableText(kind, report->PageNo(), report->PageCount())
                        : VariableText(kind, 1, 1, false);
    }
    }
}

QString TppCalc::RawText() const {
    // While designing and not printing, a custom calculation shows a placeholder instead of a
    // value.
    if (calcType_ == ctCustom && isDesigning() && !reportPrinting(*this))
        return QStringLiteral("Custom");
    const QVariant current = value();
    const TppDataType type = calcType_ == ctCustom ? customType_ : typeOfKind(calcType_);
    QString text;
    // Types past dtString give empty text, and page texts give their own string; only the
    // remaining types are formatted.
    if (isPageText(calcType_) || type > dtString) {
        text = type > dtString ? QString() : current.toString();
    } else {
        // The display format is dropped when an OnFormat handler exists or FormatHeard() is true.
        // A conversion error falls back to the value's plain string.
        const QString format = OnFormat || FormatHeard() ? QString() : DisplayFormat();
        try {
            text = FormatValue(format, type, current, localeSettingsOf(*this));
        } catch (const EConvertError&) {
            text = current.toString();
        }
    }
    // OnFormat and the broadcast run on every path, after the text is built.
    OnFormat(const_cast<TppCalc*>(this), DisplayFormat(), type, current, text);
    BroadcastFormat(DisplayFormat(), type, current, text);
    return text;
}

const ClassInfo* TppCalc::CommandClass() const {
    return &TppDrawCalc::staticClassInfo();
}

void TppCalc::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppCustomText::PropertiesToDrawCommand(command);
    command.SetDataType(customType_);
    // Only a TppDrawCalc command gets the calculation kind; every command gets the data type.
    if (auto* calc = dynamic_cast<TppDrawCalc*>(&command))
        calc->CalcType = calcType_;
}

// Caches the reset flag and the boolean, integer, date-time and number slots together with the
// base fields.
void TppCalc::CacheFields(CacheRecord& record) {
    TppCustomText::CacheFields(record);
    record.field(ResetOnCompute);
    record.field(slots_.boolean);
    record.field(slots_.integer);
    record.field(slots_.dateTime);
    record.field(slots_.number);
}

void ConvertOldCalculations(TppReportModel& report) {
    for (TppBand* band : report.Bands()) {
        // The object list is copied because the loop deletes calculations and moves replacements
        // within the band while it runs.
        const QList<TppComponent*> objects = band->Objects();
        for (TppComponent* component : objects) {
            auto* calc = dynamic_cast<TppCalc*>(component);
            if (!calc)
                continue;
            // The index is taken before the replacement joins the band, and the replacement is
            // then moved to it, so it takes the calculation's place in the band's order.
            const int index = band->IndexOfObject(calc);
            TppCustomVariable* replacement = replacementOf(*calc);
            copyLook(*calc, *replacement);
            replacement->SetBand(band);
            band->MoveObject(replacement, index);
            // The name and user name are read before the delete and set only after it, so the
            // replacement never holds the name while the calculation still does.
            const QString name = calc->Name();
            const QString userName = calc->UserName();
            delete calc;
            replacement->SetName(name);
            replacement->SetUserName(userName);
        }
    }
}
