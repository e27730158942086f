/*
 * Holds a picture as either a raster QImage or a vector QPicture. It streams as binary "Data"
 * through the stored-picture-data codec, and Data is written only when the picture is not empty.
 * SetData decodes bytes into a graphic and its encoded form. CopyTo passes the graphic to a draw
 * command.
 */
#include "TppPicture.h"

#include "ClassBuilder.h"
#include "StoredPictureData.h"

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
    // The encoded bytes are kept only for a raster image; for a QPicture they are cleared.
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
    return storedPictureData(graphic_);
}

void TppPicture::SetData(const QByteArray& data) {
    QByteArray encoded;
    const Graphic graphic = graphicOfStoredPictureData(data, &encoded);
    SetGraphic(graphic, encoded);
}
