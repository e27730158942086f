/*
 * Measures the box that text needs. It splits the text into hard lines and, when asked, greedily
 * packs space-separated words into lines no wider than the box, measuring each line with
 * TabbedText.
 */
#include "TextExtent.h"

#include "TabbedText.h"

#include <QRegularExpression>

QSize measureTextExtent(const QString& text, const TppFont& font, const TextCanvas& canvas, int widthPixels,
                        bool wordBreak) {
    const TabbedText tabbed(canvas.measurer, font, canvas.verticalPixelsPerInch(), {});
    // CRLF is tried first, so it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    int lines = 0;
    int widest = 0;
    for (const QString& hardLine : text.split(lineBreak)) {
        if (!wordBreak) {
            ++lines;
            widest = std::max(widest, tabbed.width(hardLine));
            continue;
        }
        QString line;
        for (const QString& word : hardLine.split(u' ')) {
            // A null line means nothing is placed yet, so the first word always starts the line
            // even when it is too wide. An empty word from a double space still adds a space.
            const QString longer = line.isNull() ? word : line + u' ' + word;
            if (!line.isNull() && tabbed.width(longer) > widthPixels) {
                ++lines;
                widest = std::max(widest, tabbed.width(line));
                line = word;
            } else {
                line = longer;
            }
        }
        ++lines;
        widest = std::max(widest, tabbed.width(line));
    }
    // The height is at least one line; e.g. three lines at a 16-pixel cell give 48.
    return {widest, std::max(1, lines) * tabbed.metrics().height};
}
