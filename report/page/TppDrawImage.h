#pragma once

#include "TppDrawCommand.h"

#include <QImage>
#include <QPicture>
#include <variant>

// A picture in its box: stretched (optionally keeping its proportions),
// or at its natural size, optionally centred. Pixel sizes are screen
// pixels; devices scale them to their resolution.
class TppDrawImage : public TppDrawCommand {
public:
    PW_CLASS_INFO

    explicit TppDrawImage(OwnedComponent* owner = nullptr);

    // A raster image, or a recorded vector picture (the metafile kind).
    using Graphic = std::variant<std::monostate, QImage, QPicture>;
    const Graphic& Picture() const { return picture_; }
    // `encoded` is the file the image was decoded from (a JPEG, a PNG ...),
    // when the report got it as one: a device that stores such files keeps
    // it as it is.
    void SetPicture(const QImage& image, const QByteArray& encoded = {});
    void SetPicture(const QPicture& picture);
    const QByteArray& EncodedPicture() const { return encoded_; }
    bool HasPicture() const;
    // The picture's size in screen pixels.
    QSize PictureSize() const;

    bool Stretch = false;
    bool MaintainAspectRatio = false;
    bool Center = false;
    bool Scale = false;
    bool Transparent = false;
    bool DirectDraw = false;
    QString ImageName;

    void Assign(const TppDrawCommand& source) override;

    // "Picture" as archives of other tools store it: its "Data" in the form
    // a picture component stores (StoredPictureData.h), read into the
    // command. Ours write "PictureData" and never this.
    class StoredPicture : public Persistent {
    public:
        PW_CLASS_INFO
        explicit StoredPicture(TppDrawImage& command) : command_(command) {}
        StoredPicture(const StoredPicture&) = delete;
        StoredPicture& operator=(const StoredPicture&) = delete;

    private:
        TppDrawImage& command_;
    };

private:
    Graphic picture_;
    QByteArray encoded_;
    StoredPicture storedPicture_{*this};
};
