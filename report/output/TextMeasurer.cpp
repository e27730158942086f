#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace {

// What decides a Qt font made from a report font (not its colour or
// character set).
struct FontKey {
    QString name;
    int size;
    unsigned style;
    int pitch;
    int pixelsPerInch;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.size, key.style, key.pitch, key.pixelsPerInch);
}

struct DeviceFont {
    QFont font;
    QFontMetricsF metrics;
};

// Texts are measured and drawn by the thousand in a handful of fonts; a Qt
// font and its metrics made anew for each cost more than the measuring.
// Kept per thread (fonts may not be shared between threads), and dropped
// when a screen zooming through sizes has filled it.
const DeviceFont& deviceFontOf(const TppFont& font, int pixelsPerInch) {
    thread_local QHash<FontKey, DeviceFont> fonts;
    const FontKey key{font.name, font.size, font.style, int(font.pitch), pixelsPerInch};
    if (const auto found = fonts.constFind(key); found != fonts.constEnd())
        return *found;
    if (fonts.size() >= 256)
        fonts.clear();
    const QFont made = font.toQFont(pixelsPerInch);
    return *fonts.insert(key, DeviceFont{made, QFontMetricsF(made)});
}

} // namespace

const QFont& deviceFont(const TppFont& font, int verticalPixelsPerInch) {
    return deviceFontOf(font, verticalPixelsPerInch).font;
}

TextMeasurer::Metrics FontMetricsMeasurer::metrics(const TppFont& font, int verticalPixelsPerInch) const {
    const QFontMetricsF& m = deviceFontOf(font, verticalPixelsPerInch).metrics;
    return {int(std::lround(m.ascent()) + std::lround(m.descent())), int(std::lround(m.ascent())),
            int(std::lround(m.leading()))};
}

int FontMetricsMeasurer::width(const TppFont& font, int verticalPixelsPerInch, const QString& text) const {
    return int(std::lround(deviceFontOf(font, verticalPixelsPerInch).metrics.horizontalAdvance(text)));
}
