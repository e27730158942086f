/*
 * Registers the image's display options for persistence, keeps the box size and a picture serial
 * number in step with the picture, and fills TppDrawImage commands. The constructor hooks the
 * picture's OnChange to pictureChanged. The destructor unhooks it after markDestroying, so no
 * callback reaches an image being torn down. Each option setter goes through setOption, which
 * ignores unchanged values and otherwise runs pictureChanged and then Change.
 */
#include "TppCustomImage.h"

#include "ClassBuilder.h"
#include "ComponentNames.h"
#include "ComponentReport.h"
#include "TppCustomReport.h"
#include "TppDrawImage.h"
#include "Units.h"

const ClassInfo& TppCustomImage::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppCustomImage>("TppCustomImage", &TppCustomComponent::staticClassInfo(), [](auto& c) {
            c.property("Center", &TppCustomImage::Center, &TppCustomImage::SetCenter).withDefault(true);
            c.property("MaintainAspectRatio", &TppCustomImage::MaintainAspectRatio,
                       &TppCustomImage::SetMaintainAspectRatio)
                .withDefault(false);
            c.property("Stretch", &TppCustomImage::Stretch, &TppCustomImage::SetStretch).withDefault(false);
            c.property("Transparent", &TppCustomImage::Transparent, &TppCustomImage::SetTransparent)
                .withDefault(false);
        });
    return info;
}

TppCustomImage::TppCustomImage(OwnedComponent* owner) : TppCustomComponent(owner) {
    const int side = UnitsToMM(50, utScreenPixels);
    storeBox(0, 0, side, side);
    picture_.OnChange = [this] { pictureChanged(); };
}

TppCustomImage::~TppCustomImage() {
    markDestroying();
    picture_.OnChange = nullptr;
}

// Shared by the boolean setters: an equal value returns early; otherwise pictureChanged may resize
// an AutoSize image and advance the serial before Change notifies.
template <class T> void TppCustomImage::setOption(T& field, T value) {
    if (field == value)
        return;
    field = value;
    pictureChanged();
    Change();
}

void TppCustomImage::SetAutoSize(bool value) {
    setOption(autoSize_, value);
}
void TppCustomImage::SetCenter(bool value) {
    setOption(center_, value);
}
void TppCustomImage::SetStretch(bool value) {
    setOption(stretch_, value);
}
void TppCustomImage::SetMaintainAspectRatio(bool value) {
    setOption(maintainAspectRatio_, value);
}
void TppCustomImage::SetTransparent(bool value) {
    setOption(transparent_, value);
}
void TppCustomImage::SetDirectDraw(bool value) {
    setOption(directDraw_, value);
}

void TppCustomImage::pictureChanged() {
    // Nothing happens while loading or destroying, so reading a template neither resizes the box
    // nor advances the serial.
    if (isLoading() || isDestroying())
        return;
    const QSize size = picture_.Size();
    // Only a picture with positive width and height resizes the box, keeping its top-left corner;
    // e.g. a 100 x 40 pixel picture gets a box of 100 x 40 screen pixels, each converted to
    // millimetres on its own axis.
    if (autoSize_ && size.width() > 0 && size.height() > 0)
        SetBounds(mmLeft(), mmTop(), UnitsToMM(float(size.width()), utScreenPixels, Axis::Horizontal),
                  UnitsToMM(float(size.height()), utScreenPixels, Axis::Vertical));
    // A page generated again from the cache must name its picture as it did the first time.
    const TppCustomReport* main = mainReportOf(*this);
    // The serial advances when the image has no band, has no main report, or the report is
    // generating a new page; a page regenerated from the cache leaves it unchanged.
    if (!Band() || !main || main->GeneratingNewPage())
        ++pictureSerial_;
}

void TppCustomImage::ConvertLegacy(int versionNumber) {
    // Only a picture that is not empty takes the metafile setting; an empty picture leaves
    // directDraw_ at its default.
    if (versionNumber <= 4200 && !picture_.IsEmpty())
        directDraw_ = picture_.IsMetafile();
}

void TppCustomImage::InitForReport() {
    TppCustomComponent::InitForReport();
    // Restarting the serial at 0 makes each run name its pictures from the same starting number.
    pictureSerial_ = 0;
}

const ClassInfo* TppCustomImage::CommandClass() const {
    return &TppDrawImage::staticClassInfo();
}

QString TppCustomImage::ImageName() {
    // An unnamed image first gets a unique name from its owner, because the image name is built on
    // it; e.g. a name such as Image1 with serial 3 gives Image13.
    if (Name().isEmpty())
        SetName(UniqueComponentName(Owner(), ClassNameWithoutT(*this), this));
    return Name() + QString::number(pictureSerial_);
}

void TppCustomImage::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppCustomComponent::PropertiesToDrawCommand(command);
    auto& image = static_cast<TppDrawImage&>(command);
    image.Stretch = stretch_;
    image.Center = center_;
    image.MaintainAspectRatio = maintainAspectRatio_;
    image.DirectDraw = directDraw_;
    image.Transparent = transparent_;
    // The picture is copied into the command next to its ImageName, so a device can match a
    // picture with its name.
    picture_.CopyTo(image);
    image.ImageName = ImageName();
}
