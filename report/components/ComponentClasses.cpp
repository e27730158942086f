/*
 * Registers the data-pipeline and output layers, then puts the band components' class infos into
 * the process-wide ClassRegistry, then registers the text controls.
 */
#include "ComponentClasses.h"

#include "ClassRegistry.h"
#include "DataPipelineClasses.h"
#include "OutputClasses.h"
#include "TextControlClasses.h"
#include "TppCustomComponent.h"
#include "TppCustomGraphic.h"
#include "TppCustomImage.h"
#include "TppDBImage.h"
#include "TppImage.h"
#include "TppLine.h"
#include "TppPicture.h"
#include "TppRegion.h"
#include "TppShape.h"
#include "TppStretchable.h"

void registerComponentClasses() {
    registerDataPipelineClasses();
    registerOutputClasses();
    ClassRegistry& registry = ClassRegistry::instance();
    // Each class info goes to the registry in the listed order, so a new component class needs its
    // staticClassInfo added to this list.
    for (const ClassInfo* info : {
             &TppCustomComponent::staticClassInfo(),
             &TppStretchable::staticClassInfo(),
             &TppCustomGraphic::staticClassInfo(),
             &TppShape::staticClassInfo(),
             &TppLine::staticClassInfo(),
             &TppCustomImage::staticClassInfo(),
             &TppImage::staticClassInfo(),
             &TppDBImage::staticClassInfo(),
             &TppPicture::staticClassInfo(),
             &TppRegion::staticClassInfo(),
         })
        registry.registerClass(*info);
    registerTextControlClasses();
}
