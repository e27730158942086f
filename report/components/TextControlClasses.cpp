/*
 * Registers each text control class's ClassInfo with the shared ClassRegistry in a fixed order,
 * then registers the rich text renderer.
 */
#include "TextControlClasses.h"

#include "ClassRegistry.h"
#include "RichTextDrawing.h"
#include "TppCalc.h"
#include "TppCustomMemo.h"
#include "TppCustomRichText.h"
#include "TppCustomText.h"
#include "TppCustomVariable.h"
#include "TppDBCalc.h"
#include "TppDBMemo.h"
#include "TppDBRichText.h"
#include "TppDBText.h"
#include "TppLabel.h"
#include "TppMemo.h"
#include "TppRichText.h"
#include "TppSystemVariable.h"
#include "TppVariable.h"

void registerTextControlClasses() {
    ClassRegistry& registry = ClassRegistry::instance();
    // Each custom base class comes ahead of the controls built on it; e.g. TppCustomText comes
    // before TppCalc, which derives from it.
    for (const ClassInfo* info : {
             &TppCustomText::staticClassInfo(),
             &TppLabel::staticClassInfo(),
             &TppDBText::staticClassInfo(),
             &TppCustomMemo::staticClassInfo(),
             &TppMemo::staticClassInfo(),
             &TppDBMemo::staticClassInfo(),
             &TppCustomRichText::staticClassInfo(),
             &TppRichText::staticClassInfo(),
             &TppDBRichText::staticClassInfo(),
             &TppCustomVariable::staticClassInfo(),
             &TppSystemVariable::staticClassInfo(),
             &TppVariable::staticClassInfo(),
             &TppDBCalc::staticClassInfo(),
             &TppCalc::staticClassInfo(),
         })
        registry.registerClass(*info);
    // The renderer is registered after the classes, on every call.
    registerRichTextRenderer();
}
