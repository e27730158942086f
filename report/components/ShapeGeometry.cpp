/*
 * Works out where a shape's outline runs in its page box. The box is converted to screen pixels,
 * the outline is inset and squared there, and the result is converted back to the report's units
 * for the draw command. shapeGeometry does the pixel arithmetic, drawnShapeType maps the square
 * kinds to the primitives the command paints, and fillShapeCommand chains the two.
 */
#include "ShapeGeometry.h"

#include "TppDrawShape.h"
#include "TppPrintRect.h"
#include "Units.h"

#include <algorithm>

namespace {

int toScreenPixels(int mm, Axis axis) {
    // Rounds to nearest with ties to even, so 10.5 pixels becomes 10 and 11.5 becomes 12.
    return int(roundHalfEven(UnitsFromMM(mm, utScreenPixels, axis)));
}
int fromScreenPixels(int pixels, Axis axis) {
    return UnitsToMM(float(pixels), utScreenPixels, axis);
}

} // namespace

ShapeGeometry shapeGeometry(TShapeType shape, int width, int height, int penWidth) {
    // Integer division: a 3-pixel pen insets the outline by 1 pixel, and a 1-pixel pen by 0.
    const int half = penWidth / 2;
    ShapeGeometry g{half, half, width - half, height - half, 0};
    const int side = std::min(width, height);
    // Example: a 100x60 box with a 2-pixel pen gives side 60. So x1 = 1 + 20 = 21 and x2 = 99 - 20
    // = 79, while y stays 1..59.
    if (shape == stSquare || shape == stRoundSquare || shape == stCircle) {
        g.x1 += (width - side) / 2;
        g.x2 -= (width - side) / 2;
        g.y1 += (height - side) / 2;
        g.y2 -= (height - side) / 2;
    }
    // This is set for every shape kind from the shorter side, e.g. 60 / 4 = 15 pixels.
    g.corner = side / 4;
    return g;
}

TShapeType drawnShapeType(TShapeType shape) {
    switch (shape) {
    case stSquare:
        return stRectangle;
    case stRoundSquare:
        return stRoundRect;
    case stCircle:
        return stEllipse;
    default:
        return shape;
    }
}

void fillShapeCommand(TppDrawShape& command, TShapeType shape, const TppPrintRect& rect, const TppPen& pen,
                      const TppBrush& brush) {
    const ShapeGeometry g = shapeGeometry(shape, toScreenPixels(rect.Width(), Axis::Horizontal),
                                          toScreenPixels(rect.Height(), Axis::Vertical), pen.width);
    // Left and top are converted once and reused, so the width and height are measured from the
    // same converted origin that is added to the rect's Left and Top.
    const int left = fromScreenPixels(g.x1, Axis::Horizontal);
    const int top = fromScreenPixels(g.y1, Axis::Vertical);
    command.SetBox(rect.Left + left, rect.Top + top, fromScreenPixels(g.x2, Axis::Horizontal) - left,
                   fromScreenPixels(g.y2, Axis::Vertical) - top);
    command.Brush = brush;
    command.Pen = pen;
    command.XCornerRound = fromScreenPixels(g.corner, Axis::Horizontal);
    command.YCornerRound = fromScreenPixels(g.corner, Axis::Vertical);
    command.ShapeType = drawnShapeType(shape);
}
