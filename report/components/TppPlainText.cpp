/*
 * Thin entry points for plain-text layout that other components call. Wrapping goes to a
 * TppTextWrapper built from the font, canvas and options. Line height is measured from the
 * canvas's font metrics. Tab widths and tab stop conversion are handed to TabbedText and
 * tabStopsInPixels.
 */
#include "TppPlainText.h"

#include "TabbedText.h"
#include "TppTextWrapper.h"

void TppPlainText::WrapText(const QString& text, const TppPrintRect& box, QStringList& lines, int& position,
                            const TppFont& font, const TextCanvas& canvas, const WrapOptions& options) {
    TppTextWrapper wrapper(font, canvas, options);
    // The wrapper returns where it stopped, so the caller can pass the same variable on to the
    // next box and resume there.
    position = wrapper.Wrap(text, box, lines, position);
}

TppPlainText::LineHeightResult TppPlainText::LineHeight(const TppFont& font, int leading,
                                                        const TextCanvas& canvas, int availableHeight) {
    const int cell = canvas.measurer.metrics(font, canvas.verticalPixelsPerInch()).height;
    // Leading is stored in thousandths of a millimetre, so it is turned into device pixels before
    // it is added to the font's cell height.
    const int linePixels = cell + canvas.toPixels(leading, Axis::Vertical);
    LineHeightResult result;
    result.lineHeight = canvas.toMM(linePixels, Axis::Vertical);
    // The count rounds half to even: 250 pixels over 20-pixel lines is 12.5, which gives 12. A
    // line of zero pixels leaves the count at 0 instead of dividing by zero.
    if (linePixels > 0)
        result.lineCount = int(roundHalfEven(
            static_cast<long double>(canvas.toPixels(availableHeight, Axis::Vertical)) / linePixels));
    return result;
}

int TppPlainText::TabbedTextWidth(const TppFont& font, const TextCanvas& canvas, const QString& text,
                                  const QList<int>& tabStops) {
    return TabbedText(canvas.measurer, font, canvas.verticalPixelsPerInch(), tabStops).width(text);
}

QList<int> TppPlainText::ConvertTabStops(const QStringList& stops, TppUnitType unit,
                                         const DeviceResolution* printer) {
    return tabStopsInPixels(stops, unit, printer);
}
