/*
 * Registers the variable class with no properties of its own, starts each instance auto-sized, and
 * adds the value's data type to the draw command after the text's own properties.
 */
#include "TppCustomVariable.h"

#include "ClassBuilder.h"
#include "TppDrawCommand.h"

const ClassInfo& TppCustomVariable::staticClassInfo() {
    static const ClassInfo info = describeClass<TppCustomVariable>(
        "TppCustomVariable", &TppCustomText::staticClassInfo(), [](auto&) {});
    return info;
}

TppCustomVariable::TppCustomVariable(OwnedComponent* owner) : TppCustomText(owner) {
    initAutoSize(true);
}

TppCustomVariable::~TppCustomVariable() {
    markDestroying();
}

void TppCustomVariable::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppCustomText::PropertiesToDrawCommand(command);
    command.SetDataType(DataType());
}
