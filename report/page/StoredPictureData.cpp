/*
 * Converts a drawn graphic to and from the stored picture layout: a length byte, the graphic class
 * name, then the class's data. Images are written as BMP behind a byte count, and vector pictures
 * as the raw QPicture data. When reading, every class but TMetafile goes through image decoding.
 */
#include "StoredPictureData.h"

#include "ImageDecoding.h"

#include <QBuffer>
#include <QDataStream>

namespace {

// Graphic classes whose data starts with a 32-bit byte count.
bool countsItsBytes(const QByteArray& className) {
    return className == "TBitmap" || className == "TJPEGImage";
}

// Strips the 4-byte little-endian count only when it matches the rest exactly: 104 bytes starting
// with the count 100 give the last 100. Any other count keeps the payload whole, count included.
QByteArray withoutByteCount(const QByteArray& payload) {
    if (payload.size() < 4)
        return payload;
    QDataStream in(payload);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 count = 0;
    in >> count;
    return count == quint32(payload.size() - 4) ? payload.mid(4) : payload;
}

QByteArray withByteCount(const QByteArray& bytes) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint32(bytes.size());
    return out + bytes;
}

} // namespace

// A graphic that is neither an image nor a picture gives an empty array.
QByteArray storedPictureData(const TppDrawImage::Graphic& graphic) {
    QByteArray className;
    QByteArray payload;
    if (const auto* image = std::get_if<QImage>(&graphic)) {
        className = "TBitmap";
        QBuffer buffer(&payload);
        buffer.open(QIODevice::WriteOnly);
        image->save(&buffer, "BMP");
        payload = withByteCount(payload);
    } else if (const auto* picture = std::get_if<QPicture>(&graphic)) {
        className = "TMetafile";
        payload = QByteArray(picture->data(), int(picture->size()));
    } else {
        return {};
    }
    // The name's length goes in as one byte ahead of the name.
    return char(className.size()) + className + payload;
}

TppDrawImage::Graphic graphicOfStoredPictureData(const QByteArray& data, QByteArray* encoded) {
    // The length is read unsigned, 0 to 255; empty data gives 0 and then fails the size check
    // below.
    const int nameLength = data.isEmpty() ? 0 : quint8(data[0]);
    if (data.size() < 1 + nameLength)
        return {};
    const QByteArray className = data.mid(1, nameLength);
    QByteArray payload = data.mid(1 + nameLength);
    if (countsItsBytes(className))
        payload = withoutByteCount(payload);
    if (className == "TMetafile") {
        QPicture picture;
        picture.setData(payload.constData(), uint(payload.size()));
        if (picture.isNull())
            return {};
        return picture;
    }
    // Every class name other than TMetafile, unknown ones included, is decoded as an image file.
    const QImage image = decodeImage(payload);
    if (image.isNull())
        return {};
    // encoded receives the payload after any count is stripped, that is, the image file itself.
    if (encoded)
        *encoded = payload;
    return image;
}
