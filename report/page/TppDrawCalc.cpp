/*
 * Describes a calculation draw command's CalcType for persistence, and refreshes the text of the
 * page-count kinds from the command's page.
 */
#include "TppDrawCalc.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppPage.h"
#include "VariableText.h"

const ClassInfo& TppDrawCalc::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDrawCalc>("TppDrawCalc", &TppDrawText::staticClassInfo(), [](auto& c) {
            c.property(
                 "CalcType", [](const TppDrawCalc& d) { return d.CalcType; },
                 [](TppDrawCalc& d, TppCalcType v) { d.CalcType = v; })
                .names(enumerationNames("TppCalcType"))
                .withDefault(ctDate);
        });
    return info;
}

bool TppDrawCalc::MayChangeLater() const {
    return CalcType == ctPageCount || CalcType == ctPageSet || CalcType == ctPageSetDesc;
}

bool TppDrawCalc::UpdateText() {
    // Only the page count, page set and descending page set kinds are refreshed, and only once the
    // command is on a page; every other kind reports no change.
    if (!Page() || (CalcType != ctPageCount && CalcType != ctPageSet && CalcType != ctPageSetDesc))
        return false;
    TppVarType kind = vtPageCount;
    calcAsVarType(CalcType, kind);
    // The text is rebuilt each time from the page's number and count.
    Text = VariableText(kind, Page()->PageNo, Page()->PageCount);
    return true;
}

void TppDrawCalc::Assign(const TppDrawCommand& source) {
    // Text fields come from the base; CalcType comes only from another calculation.
    TppDrawText::Assign(source);
    if (const auto* calc = dynamic_cast<const TppDrawCalc*>(&source))
        CalcType = calc->CalcType;
}
