/*
 * Describes an image draw command for persistence and holds its graphic, either a bitmap or a
 * vector picture. A graphic can arrive two ways: through the nested Picture object's Data, in the
 * stored class-name layout, or through PictureData, the archive form written as PNG or Qt picture
 * data. Both end in SetPicture, which normalises images and keeps an image's original file bytes
 * when they are given.
 */
#include "TppDrawImage.h"

#include "ClassBuilder.h"
#include "ImageDecoding.h"
#include "StoredPictureData.h"

#include <QBuffer>

namespace {
// Pictures travel in archives as PNG images; vector pictures as Qt's own
// picture format, told apart by its signature.
QByteArray encode(const TppDrawImage::Graphic& graphic) {
    // An empty graphic gives an empty array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (const auto* image = std::get_if<QImage>(&graphic))
        image->save(&buffer, "PNG");
    else if (const auto* picture = std::get_if<QPicture>(&graphic))
        const_cast<QPicture*>(picture)->save(&buffer);
    return bytes;
}

void decode(TppDrawImage& command, const QByteArray& bytes) {
    // Qt picture data is recognised by its leading signature; anything else goes to image
    // decoding. Data that fails both leaves the command's picture as it was.
    if (bytes.startsWith("QPIC")) {
        QPicture picture;
        QBuffer buffer(const_cast<QByteArray*>(&bytes));
        buffer.open(QIODevice::ReadOnly);
        if (picture.load(&buffer))
            command.SetPicture(picture);
        return;
    }
    if (const QImage image = decodeImage(bytes); !image.isNull())
        command.SetPicture(image);
}
} // namespace

const ClassInfo& TppDrawImage::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDrawImage>("TppDrawImage", &TppDrawCommand::staticClassInfo(), [](auto& c) {
            using I = TppDrawImage;
            // Registers one bool member through a pointer to member, with default false, so all
            // the flags share one getter and setter shape.
            const auto boolean = [&c](const char* name, bool I::*member) {
                c.property(
                     name, [member](const I& i) { return i.*member; },
                     [member](I& i, bool v) { i.*member = v; })
                    .withDefault(false);
            };
            boolean("Center", &I::Center);
            boolean("DirectDraw", &I::DirectDraw);
            c.property(
                "ImageName", [](const I& i) { return i.ImageName; },
                [](I& i, const QString& v) { i.ImageName = v; });
            boolean("MaintainAspectRatio", &I::MaintainAspectRatio);
            boolean("Scale", &I::Scale);
            boolean("Stretch", &I::Stretch);
            boolean("Transparent", &I::Transparent);
            // Exposes the nested StoredPicture so its Data property can be read into this command.
            c.object("Picture", [](I& i) -> Persistent* { return &i.storedPicture_; });
            c.defined(
                 "PictureData", PropertyKind::Binary, [](const I& i) { return encode(i.picture_); },
                 [](I& i, const QVariant& v) { decode(i, v.toByteArray()); })
                .writtenWhen([](const I& i) { return i.HasPicture(); });
        });
    return info;
}

const ClassInfo& TppDrawImage::StoredPicture::staticClassInfo() {
    static const ClassInfo info =
        describeClass<StoredPicture>("TppDrawImagePicture", &Persistent::staticClassInfo(), [](auto& c) {
            // No getter is given, so Data is only ever read in. An image keeps its decoded file
            // bytes as encoded, a picture keeps none, and data that cannot be decoded changes
            // nothing.
            c.defined("Data", PropertyKind::Binary, nullptr, [](StoredPicture& p, const QVariant& v) {
                QByteArray encoded;
                const Graphic graphic = graphicOfStoredPictureData(v.toByteArray(), &encoded);
                if (const auto* image = std::get_if<QImage>(&graphic))
                    p.command_.SetPicture(*image, encoded);
                else if (const auto* picture = std::get_if<QPicture>(&graphic))
                    p.command_.SetPicture(*picture);
            });
        });
    return info;
}

TppDrawImage::TppDrawImage(OwnedComponent* owner) : TppDrawCommand(owner) {
    // Image commands report graphic data from construction on.
    SetDataType(dtGraphic);
}

void TppDrawImage::SetPicture(const QImage& image, const QByteArray& encoded) {
    // Kept device-independent: one pixel format whatever the source had.
    picture_ = image.isNull() ? Graphic() : Graphic(image.convertToFormat(QImage::Format_ARGB32));
    encoded_ = image.isNull() ? QByteArray() : encoded;
}

void TppDrawImage::SetPicture(const QPicture& picture) {
    picture_ = picture.isNull() ? Graphic() : Graphic(picture);
    // Encoded bytes belong only to an image file, so they are dropped for a vector picture.
    encoded_.clear();
}

bool TppDrawImage::HasPicture() const {
    return !std::holds_alternative<std::monostate>(picture_);
}

// An image answers its pixel size, a picture its bounding rectangle's size, and no graphic an
// empty QSize.
QSize TppDrawImage::PictureSize() const {
    if (const auto* image = std::get_if<QImage>(&picture_))
        return image->size();
    if (const auto* picture = std::get_if<QPicture>(&picture_))
        return picture->boundingRect().size();
    return {};
}

void TppDrawImage::Assign(const TppDrawCommand& source) {
    TppDrawCommand::Assign(source);
    // Image fields are copied only from another image command; a source of another class gives
    // only the base part.
    if (const auto* image = dynamic_cast<const TppDrawImage*>(&source)) {
        picture_ = image->picture_;
        encoded_ = image->encoded_;
        Stretch = image->Stretch;
        MaintainAspectRatio = image->MaintainAspectRatio;
        Center = image->Center;
        Scale = image->Scale;
        Transparent = image->Transparent;
        DirectDraw = image->DirectDraw;
        ImageName = image->ImageName;
    }
}
