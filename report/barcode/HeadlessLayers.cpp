#include "HeadlessLayers.h"

#include "BarCodeClasses.h"
#include "TemplateClasses.h"
#include "TraCodeModule.h"

void registerHeadlessLayers() {
    // The barcodes register the engine's classes, which bring the data,
    // output, page and model layers with them.
    registerBarCodeClasses();
    registerTemplateClasses();
    registerScriptClasses();
}
