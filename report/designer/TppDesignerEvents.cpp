/*
 * Holds the names a stored form uses for the handlers of the designer's events. The list is built
 * on the first call, and every call after that returns the same list.
 */
#include "TppDesignerEvents.h"

const QStringList& TppDesignerEvents::EventNames() {
    // A function-local static, so the list is built once, on first use, and the start-up is
    // thread-safe under C++11. Callers may keep the returned reference for the life of the
    // program.
    static const QStringList names = {"OnActivate",       "OnAssignField",
                                      "OnClose",          "OnCloseQuery",
                                      "OnCreate",         "OnCreateComponent",
                                      "OnCreateReport",   "OnCustomOpenDoc",
                                      "OnCustomSaveDoc",  "OnDestroyComponent",
                                      "OnDeactivate",     "OnDestroy",
                                      "OnGetDataNames",   "OnGetDisplayFormats",
                                      "OnGetFields",      "OnHelp",
                                      "OnHide",           "OnResize",
                                      "OnReportSelected", "OnSelectionChanged",
                                      "OnShow",           "OnTabChange",
                                      "OnTabChanged",     "OnValidateComponent"};
    return names;
}
