/*
 * Registers the headless layers first, then each window layer's forms, dialogs, wizards and
 * designer classes, giving the preview, print and template dialogs the parts of the environment
 * they use.
 */
#include "WindowLayers.h"

#include "AutoSearchForms.h"
#include "DesignerClasses.h"
#include "HeadlessLayers.h"
#include "PreviewForms.h"
#include "PrintDialogForms.h"
#include "TemplateDialogForms.h"
#include "TppWizardRegistry.h"

void registerWindowLayers(const WindowEnvironment& environment) {
    registerHeadlessLayers();
    registerPreviewForms({environment.prompter, {}, environment.screen});
    registerPrintDialogs(environment.prompter);
    registerTemplateDialogs(environment.parent);
    registerAutoSearchDialog();
    registerReportWizards();
    registerDesignerClasses();
}
