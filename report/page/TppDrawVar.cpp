/*
 * Streams a TppDrawVar's VarType and refreshes page-number texts once the page knows its number
 * and count. UpdateText prefers the PageText formatter of the variable that made the command.
 * Without it, or when it returns nothing, VariableText writes the plain form.
 */
#include "TppDrawVar.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppPage.h"
#include "VariableText.h"

const ClassInfo& TppDrawVar::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDrawVar>("TppDrawVar", &TppDrawText::staticClassInfo(), [](auto& c) {
            c.property(
                 "VarType", [](const TppDrawVar& d) { return d.VarType; },
                 [](TppDrawVar& d, TppVarType v) { d.VarType = v; })
                .names(enumerationNames("TppVarType"))
                .withDefault(vtDate);
        });
    return info;
}

bool TppDrawVar::IsUpdatable() const {
    // The page-number kinds form the contiguous range vtPageCount..vtPageNoDesc. Any other kind,
    // such as the default vtDate, keeps the text it was made with.
    return VarType >= vtPageCount && VarType <= vtPageNoDesc;
}

bool TppDrawVar::MayChangeLater() const {
    // Only the count and page-set kinds depend on pages not yet made.
    return VarType == vtPageCount || VarType == vtPageSet || VarType == vtPageSetDesc;
}

bool TppDrawVar::UpdateText() {
    // Without a page there is no number or count to format, so the text is left unchanged.
    if (!IsUpdatable() || !Page())
        return false;
    const std::optional<QString> formatted =
        PageText ? PageText(Page()->PageNo, Page()->PageCount) : std::nullopt;
    Text = formatted ? *formatted : VariableText(VarType, Page()->PageNo, Page()->PageCount);
    return true;
}

void TppDrawVar::Assign(const TppDrawCommand& source) {
    TppDrawText::Assign(source);
    if (const auto* var = dynamic_cast<const TppDrawVar*>(&source)) {
        VarType = var->VarType;
        PageText = var->PageText;
    }
}
