#pragma once

#include <functional>

class DeviceResolution;
class Prompter;
class QWidget;

// What the windows of a desktop program are given when it registers them.
struct WindowEnvironment {
    // Where the preview's and the print dialog's errors and refusals go.
    Prompter* prompter = nullptr;
    // The screen the preview shows on; none draws at 96 pixels an inch.
    const DeviceResolution* screen = nullptr;
    // The window the template dialogs (open, save, read errors) belong to.
    std::function<QWidget*()> parent;
};

// Registers every headless layer and everything the window layers offer: the
// preview window, the print, cancel and no-data dialogs, the template
// dialogs (the read-error dialog among them), the search dialog, the report
// wizards and the designer. It lives in the designer, the lowest layer that
// sees all the window layers, so that a desktop program makes this one call
// and no layer is left out.
void registerWindowLayers(const WindowEnvironment& environment);
