/*
 * A locked, process-wide table that maps graphic type names to decoders, which turn a field's
 * bytes into a QImage, a QPicture or an empty graphic. The constructor fills it from the formats
 * Qt can read, and Register adds or replaces entries.
 */
#include "GraphicTypes.h"

#include "ImageDecoding.h"

#include <QImageReader>

namespace {

GraphicTypes::Decoder imageDecoder(const char* format) {
    return [format](const QByteArray& bytes) -> TppDrawImage::Graphic {
        const QImage image = decodeImage(bytes, format);
        if (image.isNull())
            return std::monostate{};
        return image;
    };
}

TppDrawImage::Graphic decodeRecordedPicture(const QByteArray& bytes) {
    QPicture picture;
    // A QPicture that cannot take the bytes stays null and is answered with the empty graphic,
    // just as a failed image is.
    picture.setData(bytes.constData(), uint(bytes.size()));
    if (picture.isNull())
        return std::monostate{};
    return picture;
}

} // namespace

GraphicTypes& GraphicTypes::instance() {
    static GraphicTypes types;
    return types;
}

GraphicTypes::GraphicTypes() {
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    // A bitmap field may hold any raster format Qt reads; the format is sniffed.
    decoders_.insert(QStringLiteral("Bitmap"), imageDecoder(nullptr));
    decoders_.insert(QStringLiteral("Icon"), imageDecoder(readable.contains("ico") ? "ICO" : nullptr));
    decoders_.insert(QStringLiteral("MetaFile"), decodeRecordedPicture);
    if (readable.contains("gif"))
        decoders_.insert(QStringLiteral("GIF"), imageDecoder("GIF"));
    if (readable.contains("jpeg"))
        decoders_.insert(QStringLiteral("JPEG"), imageDecoder("JPEG"));
}

QStringList GraphicTypes::Names() const {
    QMutexLocker locker(&lock_);
    return decoders_.keys();
}

bool GraphicTypes::Contains(const QString& name) const {
    QMutexLocker locker(&lock_);
    return decoders_.contains(name);
}

void GraphicTypes::Register(const QString& name, Decoder decoder) {
    QMutexLocker locker(&lock_);
    decoders_[name] = std::move(decoder);
}

TppDrawImage::Graphic GraphicTypes::Decode(const QString& name, const QByteArray& bytes) const {
    Decoder decoder;
    {
        QMutexLocker locker(&lock_);
        // The decoder is copied out under the lock and run after the lock is released. A slow
        // decode then does not hold up other callers, and a decoder may call back into the table
        // without locking the mutex twice.
        decoder = decoders_.value(name);
    }
    if (!decoder || bytes.isEmpty())
        return std::monostate{};
    return decoder(bytes);
}
