/*
 * Holds a picture as either a QImage or a QPicture and streams it as the Data property. The stream
 * is one byte giving the class name's length, the name itself, and then a payload. Images are
 * written as "TBitmap": BMP bytes behind a 32-bit little-endian byte count. QPictures are written
 * as "TMetafile" with their raw data. Reading strips the count for classes that carry one, loads
 * "TMetafile" as a QPicture, decodes every other class as an image, and clears the picture when
 * the result is null.
 */
#include "TppPicture.h"

#include "ClassBuilder.h"
#include "ImageDecoding.h"

#include <QBuffer>
#include <QDataStream>

namespace {

// Graphic classes whose data starts with a 32-bit byte count.
bool countsItsBytes(const QByteArray& className) {
    return className == "TBitmap" || className == "TJPEGImage";
}

// The count is stripped only when it equals the bytes behind it. A 104-byte payload whose first
// four bytes read 100 yields those 100 bytes. Any other payload, including one shorter than four
// bytes, comes back unchanged.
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
    // The size is written as four little-endian bytes ahead of the data.
    stream << quint32(bytes.size());
    return out + bytes;
}

} // namespace

const ClassInfo& TppPicture::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppPicture>("TPicture", &Persistent::staticClassInfo(), [](auto& c) {
            c.defined("Data", PropertyKind::Binary, &TppPicture::Data, [](TppPicture& p, const QVariant& v) {
                 p.SetData(v.toByteArray());
             }).writtenWhen([](const TppPicture& p) { return !p.IsEmpty(); });
        });
    return info;
}

void TppPicture::SetGraphic(const Graphic& graphic, const QByteArray& encoded) {
    graphic_ = graphic;
    // The encoded bytes are kept only for images, and CopyTo passes them on with the image.
    encoded_ = std::holds_alternative<QImage>(graphic) ? encoded : QByteArray();
    if (OnChange)
        OnChange();
}

bool TppPicture::IsEmpty() const {
    if (const auto* image = std::get_if<QImage>(&graphic_))
        return image->isNull();
    if (const auto* picture = std::get_if<QPicture>(&graphic_))
        return picture->isNull();
    // Any other alternative counts as empty.
    return true;
}

QSize TppPicture::Size() const {
    if (const auto* image = std::get_if<QImage>(&graphic_))
        return image->size();
    if (const auto* picture = std::get_if<QPicture>(&graphic_))
        return picture->boundingRect().size();
    return {};
}

void TppPicture::CopyTo(TppDrawImage& command) const {
    if (const auto* image = std::get_if<QImage>(&graphic_))
        command.SetPicture(*image, encoded_);
    else if (const auto* picture = std::get_if<QPicture>(&graphic_))
        command.SetPicture(*picture);
}

QByteArray TppPicture::Data() const {
    QByteArray className;
    QByteArray payload;
    if (const auto* image = std::get_if<QImage>(&graphic_)) {
        className = "TBitmap";
        QBuffer buffer(&payload);
        buffer.open(QIODevice::WriteOnly);
        image->save(&buffer, "BMP");
        payload = withByteCount(payload);
    } else if (const auto* picture = std::get_if<QPicture>(&graphic_)) {
        className = "TMetafile";
        payload = QByteArray(picture->data(), int(picture->size()));
    } else {
        return {};
    }
    // The name's length takes a single byte: "TBitmap" gives 7, so the data starts with byte 7 and
    // then the seven letters.
    return char(className.size()) + className + payload;
}

void TppPicture::SetData(const QByteArray& data) {
    // The length byte is read unsigned (0 to 255). Empty data gives length 0 and size 0 < 1, so
    // the picture is cleared. Five bytes starting with 7 are also cleared, since 5 < 8.
    const int nameLength = data.isEmpty() ? 0 : quint8(data[0]);
    if (data.size() < 1 + nameLength) {
        Clear();
        return;
    }
    const QByteArray className = data.mid(1, nameLength);
    QByteArray payload = data.mid(1 + nameLength);
    if (countsItsBytes(className))
        payload = withoutByteCount(payload);
    if (className == "TMetafile") {
        QPicture picture;
        picture.setData(payload.constData(), uint(payload.size()));
        if (picture.isNull())
            Clear();
        else
            SetPicture(picture);
        return;
    }
    // Unknown class names land here too. The payload, without its count, is kept as the image's
    // encoded bytes.
    const QImage image = decodeImage(payload);
    if (image.isNull())
        Clear();
    else
        SetImage(image, payload);
}
