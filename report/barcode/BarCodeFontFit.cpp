#include "BarCodeFontFit.h"

#include "BarPixelWidths.h"

#include <algorithm>

namespace {

double shareOfBarHeight(TppBarCodeType type) {
    if (isUpcOrEan(type))
        return 0.20;
    if (type == bcInt2of5)
        return 0.15;
    if (type == bcPostnet)
        return 0.50;
    return 0.25;
}

} // namespace

std::optional<int> fitHumanReadablePointSize(TppBarCodeType type, const BarCodeLayout& layout,
                                             double pixelsPerInch, double screenPixelsPerInch,
                                             const TextWidthMeasure& textWidth) {
    if (layout.isEmpty() || pixelsPerInch <= 0)
        return std::nullopt;
    const double barHeightOnScreen = layout.barHeight * screenPixelsPerInch / pixelsPerInch;
    const int start = std::max(1, roundToPixels(shareOfBarHeight(type) * barHeightOnScreen));
    const auto fits = [&](int pointSize) {
        return textWidth(pointSize, layout.textToFit) <= layout.textFitWidth;
    };
    if (start == 1 || fits(start))
        return start;
    // The largest size below that fits, a point at a time down to 1: text
    // grows with its size, so halving finds it with a few measurements of
    // the whole text instead of one for every point.
    int tooLarge = start;
    int fitting = 1;
    while (tooLarge - fitting > 1) {
        const int middle = fitting + (tooLarge - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooLarge = middle;
    }
    return fitting;
}
