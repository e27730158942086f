/*
 * Registers a draw command's published properties and handles its page membership, copying and
 * value comparison. IsSameAs compares commands through the class description: the same registered
 * class and the same published and defined values, with nested objects compared value by value.
 * Assign copies the plain fields and the box but not the page.
 */
#include "TppDrawCommand.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "PageDrawTarget.h"
#include "TppBand.h"
#include "TppPage.h"

// Each property names its getter and setter; the defaults given match the members' initial values.
const ClassInfo& TppDrawCommand::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDrawCommand>("TppDrawCommand", &TppRelative::staticClassInfo(), [](auto& c) {
            using D = TppDrawCommand;
            c.property("Clickable", &D::Clickable, &D::SetClickable).withDefault(false);
            c.property("DataType", &D::DataType, &D::SetDataType)
                .names(enumerationNames("TppDataType"))
                .withDefault(dtString);
            c.property("Height", &D::Height, &D::SetHeight).withDefault(0);
            c.property("Left", &D::Left, &D::SetLeft).withDefault(0);
            c.property("Tag", &D::Tag, &D::SetTag).withDefault(0);
            c.property("Top", &D::Top, &D::SetTop).withDefault(0);
            c.property("Width", &D::Width, &D::SetWidth).withDefault(0);
        });
    return info;
}

TppDrawCommand::TppDrawCommand(OwnedComponent* owner) : TppRelative(owner) {}

TppDrawCommand::~TppDrawCommand() {
    // SetPage(nullptr) only tells the current page, if any, to remove the command.
    markDestroying();
    SetPage(nullptr);
}

// Writes the members directly, without the four single setters.
void TppDrawCommand::SetBox(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TppDrawCommand::SetClickable(bool value) {
    clickable_ = value;
}

// The old page, if any, is asked to remove the command before the new one adds it. page_ is not
// written here; TppPage is a friend and has access to it.
void TppDrawCommand::SetPage(TppPage* page) {
    if (page_)
        page_->RemoveDrawCommand(this);
    if (page)
        page->AddDrawCommand(this);
}

void TppDrawCommand::SetSourceBand(TppBand* band) {
    sourceBand_.reset(band);
}

void TppDrawCommand::Draw(PageDrawTarget& target) {
    target.DrawCommand(*this);
}

namespace {
// Published values compared one by one, nested objects (a font, a pen) by
// their own values.
bool samePublishedValues(const ClassInfo& info, const Persistent& a, const Persistent& b) {
    // Nested objects are compared by recursing through their own class description.
    for (const PropertyInfo* property : info.properties()) {
        // Names tell copies apart; they are no part of what is drawn.
        if (property->name == QLatin1String("Name"))
            continue;
        switch (property->kind) {
        case PropertyKind::Object: {
            // The accessor takes a non-const object, hence the casts.
            auto* nestedA = property->object(const_cast<Persistent&>(a));
            auto* nestedB = property->object(const_cast<Persistent&>(b));
            if (nestedA && nestedB && !samePublishedValues(nestedA->classInfo(), *nestedA, *nestedB))
                return false;
            break;
        }
        case PropertyKind::Reference:
            // References count as equal only when both point at the same object.
            if (property->getReference(a) != property->getReference(b))
                return false;
            break;
        // Collections are left out of the comparison.
        case PropertyKind::Collection:
            break;
        default:
            if (property->get && property->get(a) != property->get(b))
                return false;
        }
    }
    // Defined properties that have a value function are compared as well.
    for (const DefinedProperty* property : info.definedProperties())
        if (property->value && property->value(a) != property->value(b))
            return false;
    return true;
}
} // namespace

bool TppDrawCommand::IsSameAs(const TppDrawCommand& other) const {
    // The class description's address stands for the exact class, so a command of a subclass
    // differs even with equal values.
    if (&classInfo() != &other.classInfo())
        return false;
    return samePublishedValues(classInfo(), *this, other);
}

void TppDrawCommand::Assign(const TppDrawCommand& source) {
    // The source band, box and tag go through their setters; the page stays as it is.
    SetSourceBand(source.SourceBand());
    clickable_ = source.clickable_;
    dataType_ = source.dataType_;
    DeviceLeft = source.DeviceLeft;
    DeviceTop = source.DeviceTop;
    DeviceRight = source.DeviceRight;
    DeviceBottom = source.DeviceBottom;
    DrillDownKey = source.DrillDownKey;
    SetBox(source.left_, source.top_, source.width_, source.height_);
    ClickHandler = source.ClickHandler;
    SetTag(source.Tag());
}
