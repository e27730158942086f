#pragma once

#include "DrawSurface.h"
#include "TppDevice.h"

// A device that paints pages with a painter at a resolution: the printer
// and the image device, the PDF device's painter, and the screen device,
// which leaves its painting to an image device. While a page is painted,
// each command's device box is computed and the renderer of its class draws
// it; kinds without a renderer are skipped.
class TppRasterDevice : public TppDevice {
public:
    PW_CLASS_INFO
    using TppDevice::TppDevice;

    bool IsRasterDevice() const override { return true; }
    bool DrawCommand(TppDrawCommand& command) override;
    bool RedrawCommand(TppDrawCommand& command) override { return DrawCommand(command); }

    // Paints the page's background and its commands onto the surface.
    void PaintPage(TppPage& page, DrawSurface& surface);

protected:
    // Where the paper's corner lies in the device's pixels: a printer's
    // pixels start at its printable area.
    virtual QPoint DeviceOrigin() const { return {}; }
    // Gives the command its device box on the surface: each edge rounded to
    // the surface's pixels, from DeviceOrigin.
    virtual void PlaceCommand(TppDrawCommand& command, const DrawSurface& surface) const;
    // Draw on the surface, which is the device's own only for that long.
    void DrawPageOn(TppPage& page, DrawSurface& surface);
    bool DrawCommandOn(TppDrawCommand& command, DrawSurface& surface);

private:
    DrawSurface* surface_ = nullptr;
};
