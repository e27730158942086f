/*
 * Gives the report's system values (date, time, document name, page numbers) and their text. value
 * picks the raw value, from the report's clock and, while printing with an engine, from its page
 * counters, or from 1 of 1 otherwise. textOf formats it unless the kind is already text, then lets
 * OnFormat and the broadcast listeners replace the text. PageText formats given page numbers the
 * same way for draw commands refreshed later.
 */
#include "TppSystemVariable.h"

#include "ClassBuilder.h"
#include "ComponentReport.h"
#include "EnumerationNames.h"
#include "TextEnvironment.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppDisplayFormat.h"
#include "TppDrawVar.h"
#include "VariableText.h"

namespace {

// These kinds are text already and skip the display format.
bool isPlainText(TppVarType kind) {
    return kind == vtDocumentName || kind == vtPageSet || kind == vtPageSetDesc || kind == vtPageNoDesc;
}

} // namespace

const ClassInfo& TppSystemVariable::staticClassInfo() {
    static const ClassInfo info = describeClass<TppSystemVariable>(
        "TppSystemVariable", &TppCustomVariable::staticClassInfo(), [](auto& c) {
            using T = TppSystemVariable;
            c.event("OnFormat", &T::OnFormat);
            c.property("VarType", &T::VarType, &T::SetVarType)
                .names(enumerationNames("TppVarType"))
                .withDefault(vtDate);
        });
    return info;
}

TppSystemVariable::TppSystemVariable(OwnedComponent* owner) : TppCustomVariable(owner) {}

TppSystemVariable::~TppSystemVariable() {
    markDestroying();
}

void TppSystemVariable::SetVarType(TppVarType kind) {
    varType_ = kind;
    // Page-set kinds need the page count while drawing, so the report is switched to two passes
    // outside loading.
    if (!isLoading() && (kind == vtPageSet || kind == vtPageSetDesc))
        if (TppCustomReport* report = reportOf(*this))
            report->SetPassSetting(psTwoPass);
    AdjustBounds();
    Change();
}

TppDataType TppSystemVariable::DataType() const {
    switch (varType_) {
    case vtDate:
        return dtDate;
    case vtDateTime:
    case vtPrintDateTime:
        return dtDateTime;
    case vtPageCount:
    case vtPageNo:
        return dtInteger;
    case vtTime:
        return dtTime;
    default:
        return dtString;
    }
}

QVariant TppSystemVariable::value() const {
    TppCustomReport* report = reportOf(*this);
    // Page numbers are real only when printing with an engine. Otherwise the page kinds read as 1
    // of 1.
    const bool printing = reportPrinting(*this) && report && report->Engine();
    const QDateTime now = report ? report->Now() : QDateTime::currentDateTime();
    switch (varType_) {
    case vtDate:
        return now.date();
    case vtDateTime:
        return now;
    case vtTime:
        return now.time();
    case vtDocumentName:
        return report ? report->PrinterSetup().DocumentName() : QString();
    case vtPrintDateTime:
        return printing ? report->Engine()->PrintDateTime() : now;
    case vtPageCount:
        return printing ? report->PageCount() : 1;
    case vtPageNo:
        return printing ? report->PageNo() : 1;
    default:
        return printing ? VariableText(varType_, report->PageNo(), report->PageCount())
                        : VariableText(varType_, 1, 1, false);
    }
}

QString TppSystemVariable::textOf(const QVariant& current) const {
    QString text;
    if (isPlainText(varType_)) {
        text = current.toString();
    } else {
        // The display format is left empty when OnFormat tests true or FormatHeard holds, so those
        // listeners get the value unformatted by it.
        const QString format = OnFormat || FormatHeard() ? QString() : DisplayFormat();
        text = FormatValue(format, DataType(), current, localeSettingsOf(*this));
    }
    // OnFormat runs first, then the broadcast listeners, and each may overwrite the text.
    OnFormat(const_cast<TppSystemVariable*>(this), DisplayFormat(), DataType(), current, text);
    BroadcastFormat(DisplayFormat(), DataType(), current, text);
    return text;
}

QString TppSystemVariable::RawText() const {
    return textOf(value());
}

QString TppSystemVariable::PageText(int pageNo, int pageCount) const {
    switch (varType_) {
    case vtPageCount:
        return textOf(pageCount);
    case vtPageNo:
        return textOf(pageNo);
    default:
        return textOf(VariableText(varType_, pageNo, pageCount));
    }
}

const ClassInfo* TppSystemVariable::CommandClass() const {
    return &TppDrawVar::staticClassInfo();
}

void TppSystemVariable::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppCustomVariable::PropertiesToDrawCommand(command);
    auto* var = dynamic_cast<TppDrawVar*>(&command);
    if (!var)
        return;
    var->VarType = varType_;
    // A one-pass report learns the page count only after the page is made:
    // the refreshed numbers keep this variable's display format and OnFormat.
    var->PageText = [this, alive = AliveFlag()](int pageNo, int pageCount) -> std::optional<QString> {
        if (!*alive)
            return std::nullopt;
        return PageText(pageNo, pageCount);
    };
}
