// Fonts, pictures and the platform's graphic classes as scripts see them.

#include "ImageDecoding.h"
#include "ImageFile.h"
#include "TppFont.h"
#include "TppIcon.h"
#include "TppPicture.h"
#include "TraDescribe.h"
#include "TraWindowObjects.h"

#include <QFile>
#include <QImage>
#include <QPicture>

namespace TraDescribe {

namespace {

// Bold, Italic ... each one bit of the font's style.
TraMember styleBit(const char* name, unsigned bit) {
    // The getter tests one bit; the setter sets or clears only that bit and keeps the others, so
    // style 1 with bit 2 set to True gives 3.
    return readWrite<TppFont>(
        name, daBoolean, [bit](TppFont& f) { return booleanValue((f.style & bit) != 0); },
        [bit](TppFont& f, const TraValue& v) {
            f.style = v.boolean() ? f.style | bit : f.style & ~bit;
            // Changed() runs on every write, even when the bit already had the written value.
            f.Changed();
        });
}

[[noreturn]] void pictureFileFailed(const char* what, const QString& fileName) {
    // The message names the action and the file, and it is raised as a script run error.
    throw TraRunError(QStringLiteral("Cannot %1 the picture file \"%2\"").arg(QLatin1String(what), fileName));
}

void loadPicture(TppPicture& picture, const QString& fileName) {
    // The file is read and decoded first, so bytes that give no image raise the read error before
    // the picture is touched.
    const QByteArray file = readImageFile(fileName);
    const QImage image = decodeImage(file);
    if (image.isNull())
        pictureFileFailed("read", fileName);
    // The picture keeps both the decoded image and the file's own bytes.
    picture.SetImage(image, file);
}

void savePicture(const TppPicture& picture, const QString& fileName) {
    bool saved = false;
    // Only a picture holding a QImage or a QPicture can be saved; any other graphic leaves saved
    // false and raises the write error.
    if (const auto* image = std::get_if<QImage>(&picture.graphic()))
        saved = image->save(fileName);
    else if (const auto* drawing = std::get_if<QPicture>(&picture.graphic()))
        saved = QPicture(*drawing).save(fileName); // save() is not const
    if (!saved)
        pictureFileFailed("write", fileName);
}

// An icon keeps the file's bytes as they are; only a file that holds a
// picture is taken.
void loadIcon(TppIcon& icon, const QString& fileName) {
    const QByteArray bytes = readImageFile(fileName);
    // The bytes are decoded only as a test; the icon keeps them undecoded.
    if (decodeImage(bytes).isNull())
        pictureFileFailed("read", fileName);
    icon.SetData(bytes);
}

void saveIcon(const TppIcon& icon, const QString& fileName) {
    QFile file(fileName);
    // The conditions are checked in order, so an empty icon raises before the file is opened and
    // no file is made; a short write also raises.
    if (icon.IsEmpty() || !file.open(QIODevice::WriteOnly) || file.write(icon.Data()) != icon.Data().size())
        pictureFileFailed("write", fileName);
}

} // namespace

void describeGraphics() {
    // Parents are found by name; TGraphic is described here before TIcon and TBitmap, which take
    // it as their parent.
    const TraRTTI* tPersistent = described("TPersistent");
    describe("TFont", &TppFont::staticClassInfo(), tPersistent,
             {styleBit("Bold", TppFont::fsBold), styleBit("Italic", TppFont::fsItalic),
              styleBit("Underline", TppFont::fsUnderline), styleBit("Strikeout", TppFont::fsStrikeOut),
              readWrite<TppFont>(
                  "Normal", daBoolean, [](TppFont& f) { return booleanValue(f.style == 0); },
                  [](TppFont& f, const TraValue& v) {
                      // Writing True clears every style bit; writing False leaves the style as it
                      // was, and Changed() runs either way.
                      if (v.boolean())
                          f.style = 0;
                      f.Changed();
                  })});
    describe("TPicture", &TppPicture::staticClassInfo(), tPersistent,
             {fileMethod<TppPicture>(
                  "LoadFromFile", [](TppPicture& p, TraCallFrame& f) { loadPicture(p, textOf(f.args[0])); }),
              fileMethod<TppPicture>(
                  "SaveToFile", [](TppPicture& p, TraCallFrame& f) { savePicture(p, textOf(f.args[0])); }),
              // The name older scripts used for saving.
              fileMethod<TppPicture>("SaveFromFile", [](TppPicture& p, TraCallFrame& f) {
                  savePicture(p, textOf(f.args[0]));
              })});
    // Pictures here hold their image themselves: no object of these classes
    // reaches a script, which may still name them (declarations, "is").
    const TraRTTI* graphic = describe(
        "TGraphic", nullptr, tPersistent,
        {[] {
             // TGraphic's members have no accessors and are only declared for the compiler; both
             // of its file methods carry the readsFiles flag.
             TraMember m{"LoadFromFile", Kind::Method, daUnknown, nullptr, {{"FileName", daString}}};
             m.readsFiles = true;
             return m;
         }(),
         [] {
             TraMember m{"SaveToFile", Kind::Method, daUnknown, nullptr, {{"FileName", daString}}};
             m.readsFiles = true;
             return m;
         }(),
         TraMember{"Empty", Kind::Property, daBoolean}, TraMember{"Transparent", Kind::Property, daBoolean}});
    describe("TIcon", &TppIcon::staticClassInfo(), graphic,
             {fileMethod<TppIcon>("LoadFromFile",
                                  [](TppIcon& i, TraCallFrame& f) { loadIcon(i, textOf(f.args[0])); }),
              fileMethod<TppIcon>("SaveToFile",
                                  [](TppIcon& i, TraCallFrame& f) { saveIcon(i, textOf(f.args[0])); }),
              readOnly<TppIcon>("Empty", daBoolean, [](TppIcon& i) { return booleanValue(i.IsEmpty()); })});
    // TBitmap has no class info of its own and only declares its two properties.
    describe("TBitmap", nullptr, graphic,
             {TraMember{"TransparentColor", Kind::Property, daInteger},
              TraMember{"TransparentMode", Kind::Property, daInteger}});
    describe("TCustomForm", &TraForm::staticClassInfo(), described("TComponent"),
             {readOnly<TraForm>("ModalResult", daInteger,
                                [](TraForm& f) { return integerValue(f.modalResult ? f.modalResult() : 0); }),
              readOnly<TraForm>("Caption", daString, [](TraForm& f) {
                  return stringValue(f.caption ? f.caption() : QString());
              })});
    // Each side is read through a pointer to a QRect getter applied to the control's bounds; a
    // control without a bounds callback reads 0.
    const auto edge = [](const char* name, int (QRect::*side)() const) {
        return readOnly<TraControl>(name, daInteger, [side](TraControl& c) {
            return integerValue(c.bounds ? (c.bounds().*side)() : 0);
        });
    };
    describe("TControl", &TraControl::staticClassInfo(), described("TComponent"),
             {edge("Left", &QRect::left), edge("Top", &QRect::top), edge("Width", &QRect::width),
              edge("Height", &QRect::height)});
}

} // namespace TraDescribe
