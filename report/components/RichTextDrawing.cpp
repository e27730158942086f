/*
 * Paints rich text draw commands on a raster surface and registers that painter for the rich text
 * command class.
 */
#include "RichTextDrawing.h"

#include "DrawCommandRenderers.h"
#include "DrawSurface.h"
#include "TppDrawRichText.h"
#include "TppPen.h"
#include "TppRichTextDocument.h"

void drawRichText(DrawSurface& surface, TppDrawRichText& command) {
    // Device right and bottom are exclusive, so the inclusive QRect corner lies one pixel inside
    // them.
    const QRect box(QPoint(command.DeviceLeft, command.DeviceTop),
                    QPoint(command.DeviceRight - 1, command.DeviceBottom - 1));
    if (!command.Transparent)
        surface.painter.fillRect(box, colorFromStored(command.Color));
    TppRichTextDocument document(command.RichTextStream);
    const int start = std::max(0, command.StartCharPos);
    // A negative start becomes 0 and a negative end becomes the document length, so a command
    // without a range draws everything.
    const int end = command.EndCharPos < 0 ? document.Length() : command.EndCharPos;
    // The layout width comes from the command's width, so line breaks depend on the command and
    // not on the device box.
    document.DrawRange(surface.painter, box, surface.pixelsPerInch(Axis::Horizontal),
                       surface.pixelsPerInch(Axis::Vertical),
                       TppRichTextDocument::ToLayout(command.Width(), Axis::Horizontal), start, end);
}

void registerRichTextRenderer() {
    DrawCommandRenderers::instance().registerRenderer(
        TppDrawRichText::staticClassInfo(), [](DrawSurface& surface, TppDrawCommand& command) {
            drawRichText(surface, static_cast<TppDrawRichText&>(command));
        });
}
