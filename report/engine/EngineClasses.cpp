/*
 * Registers the component classes and then the five report and search-field classes with the
 * process-wide ClassRegistry, so a template can create them by class name.
 */
#include "EngineClasses.h"

#include "ClassRegistry.h"
#include "ComponentClasses.h"
#include "TppAutoSearchField.h"
#include "TppBandedReport.h"
#include "TppChildReport.h"
#include "TppReport.h"
#include "TppSubReport.h"

void registerEngineClasses() {
    // The component classes go in first, before the report classes that sit on them.
    registerComponentClasses();
    ClassRegistry& registry = ClassRegistry::instance();
    for (const ClassInfo* info : {
             &TppBandedReport::staticClassInfo(),
             &TppReport::staticClassInfo(),
             &TppAutoSearchField::staticClassInfo(),
             &TppSubReport::staticClassInfo(),
             &TppChildReport::staticClassInfo(),
         })
        registry.registerClass(*info);
}
