/*
 * Measures and draws a line of text whose tabs jump to stops counted from a tab origin. width and
 * draw split the text at each tab and walk the same positions. After each tab, nextStop picks the
 * first given stop right of the position; past the last stop it uses a grid of eight widths of
 * "x", measured on first need and then cached. tabStopsInPixels turns stored stop lengths into
 * device pixels for the stops list.
 */
#include "TabbedText.h"

#include "PdfPaintEngine.h"

TabbedText::TabbedText(const TextMeasurer& measurer, const TppFont& font, int verticalPpi,
                       QList<int> tabStops)
    : measurer_(measurer), font_(font), ppi_(verticalPpi), stops_(std::move(tabStops)),
      metrics_(measurer.metrics(font, verticalPpi)) {}

int TabbedText::nextStop(int position, int tabOrigin) const {
    const int relative = position - tabOrigin;
    // A position exactly on a stop moves on to the next one, because the test is strictly greater.
    for (int stop : stops_)
        if (stop > relative)
            return tabOrigin + stop;
    // Past the last stop (or without stops) tabs fall on the default grid.
    if (defaultTab_ == 0)
        defaultTab_ = std::max(1, 8 * measurer_.width(font_, ppi_, QStringLiteral("x")));
    // Example: origin 0, grid 40 and position 50 give (50/40+1)*40 = 80, and position 80 gives
    // 120.
    return tabOrigin + (relative / defaultTab_ + 1) * defaultTab_;
}

int TabbedText::width(const QString& text, int tabOrigin, int x) const {
    int position = x;
    const QStringList pieces = text.split(u'\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            position = nextStop(position, tabOrigin);
        position += plainWidth(pieces[i]);
    }
    return position - x;
}

void TabbedText::draw(QPainter& painter, int x, int top, const QString& text, int tabOrigin) const {
    painter.setFont(deviceFont(font_, ppi_));
    if (!text.contains(u'\t')) {
        PdfPaintEngine::drawText(painter, QPointF(x, top + metrics_.ascent), text);
        return;
    }
    int position = x;
    const QStringList pieces = text.split(u'\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            position = nextStop(position, tabOrigin);
        PdfPaintEngine::drawText(painter, QPointF(position, top + metrics_.ascent), pieces[i]);
        // Nothing follows the last piece, so its width is never measured.
        if (i + 1 < pieces.size())
            position += plainWidth(pieces[i]);
    }
}

QList<int> tabStopsInPixels(const QStringList& stops, TppUnitType unit, const DeviceResolution* printer) {
    constexpr qsizetype kMaxStops = 100;
    QList<int> pixels;
    for (const QString& stop : stops) {
        if (pixels.size() == kMaxStops)
            break;
        bool ok = false;
        const int mm = stop.trimmed().toInt(&ok);
        if (ok)
            // Rounded: cut off, a stop of 1 mm lands almost a pixel short on a screen.
            pixels << int(roundHalfEven(UnitsFromMM(mm, unit, Axis::Horizontal, printer)));
    }
    return pixels;
}
