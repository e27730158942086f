/*
 * Paints report pages onto a DrawSurface with its painter. PaintPage fills the paper rectangle
 * with the page's colour, then DrawPageOn lends the surface to the device while DrawPage runs.
 * DrawCommand draws on that surface only: it gives the command its device box and hands it to the
 * renderer registered for the command's class.
 */
#include "TppRasterDevice.h"

#include "ClassBuilder.h"
#include "DrawCommandRenderers.h"
#include "TppDrawCommand.h"
#include "TppPage.h"
#include "TppPen.h"

#include <QScopedValueRollback>

const ClassInfo& TppRasterDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppRasterDevice>("TppRasterDevice", &TppDevice::staticClassInfo(), [](auto&) {});
    return info;
}

void TppRasterDevice::PlaceCommand(TppDrawCommand& command, const DrawSurface& surface) const {
    const QPoint origin = DeviceOrigin();
    // Right and bottom come from converting the far edge, not the width, so each edge is rounded
    // on its own and boxes that touch in millimetres still touch in pixels.
    command.DeviceLeft = surface.toPixels(command.Left(), Axis::Horizontal) + origin.x();
    command.DeviceTop = surface.toPixels(command.Top(), Axis::Vertical) + origin.y();
    command.DeviceRight = surface.toPixels(command.Left() + command.Width(), Axis::Horizontal) + origin.x();
    command.DeviceBottom = surface.toPixels(command.Top() + command.Height(), Axis::Vertical) + origin.y();
}

bool TppRasterDevice::DrawCommand(TppDrawCommand& command) {
    // Outside DrawPageOn and DrawCommandOn there is no surface, so nothing is drawn and false is
    // returned.
    if (!surface_)
        return false;
    PlaceCommand(command, *surface_);
    const DrawCommandRenderers::Renderer render = DrawCommandRenderers::instance().find(command.classInfo());
    // A command class with no registered renderer is skipped with false, though its device box has
    // already been set.
    if (!render)
        return false;
    render(*surface_, command);
    return true;
}

void TppRasterDevice::PaintPage(TppPage& page, DrawSurface& surface) {
    // The paper starts at DeviceOrigin and takes its size from the page definition's millimetres
    // on this surface.
    const QRect paper(DeviceOrigin().x(), DeviceOrigin().y(),
                      surface.toPixels(page.PageDef().mmWidth, Axis::Horizontal),
                      surface.toPixels(page.PageDef().mmHeight, Axis::Vertical));
    surface.painter.fillRect(paper, colorFromStored(page.Color));
    DrawPageOn(page, surface);
}

// The surface commands are drawn on is set for one drawing, and the previous
// one is back afterwards, even when a renderer throws.
void TppRasterDevice::DrawPageOn(TppPage& page, DrawSurface& surface) {
    const QScopedValueRollback<DrawSurface*> inUse(surface_, &surface);
    DrawPage(page);
}

bool TppRasterDevice::DrawCommandOn(TppDrawCommand& command, DrawSurface& surface) {
    const QScopedValueRollback<DrawSurface*> inUse(surface_, &surface);
    return DrawCommand(command);
}
