/*
 * Implements the band: its registry entry, its place in a report's band list, the height rules
 * checked against the page and the band's components, and the lists of saved texts and variables,
 * which follow components as they arrive and leave. Heights are held as mm integers and converted
 * to and from the band's units_. Templates older than the current version are converted after
 * loading by ConvertLegacy.
 */
#include "TppBand.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "PagewrightErrors.h"
#include "TppComponent.h"
#include "TppReportModel.h"
#include "TppResourceManager.h"
#include "Units.h"

// Height is derived from mmHeight through the units and is not stored itself; the mm values travel
// as defined properties. The ignored names are still accepted, so older streams that carry them
// can be read.
const ClassInfo& TppBand::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppBand>("TppBand", &TppCacheable::staticClassInfo(), [](auto& c) {
            c.property("Height", &TppBand::Height, &TppBand::SetHeight).notStored();
            c.property("PrintHeight", &TppBand::PrintHeight, &TppBand::SetPrintHeight)
                .names(enumerationNames("TppPrintHeightType"))
                .withDefault(phStatic);
            c.property("Save", &TppBand::Save, &TppBand::SetSave).withDefault(false);
            c.property("Visible", &TppBand::Visible, &TppBand::SetVisible).withDefault(true);
            c.event("BeforePrint", &TppBand::BeforePrint);
            c.event("AfterPrint", &TppBand::AfterPrint);
            c.event("BeforeGenerate", &TppBand::BeforeGenerate);
            c.event("AfterGenerate", &TppBand::AfterGenerate);
            c.defined("mmBottomOffset", PropertyKind::Integer, &TppBand::mmBottomOffset,
                      [](TppBand& b, const QVariant& v) { b.SetmmBottomOffset(v.toInt()); });
            c.defined("mmHeight", PropertyKind::Integer, &TppBand::mmHeight,
                      [](TppBand& b, const QVariant& v) { b.SetmmHeight(v.toInt()); });
            c.defined("mmPrintPosition", PropertyKind::Integer, &TppBand::mmPrintPosition,
                      [](TppBand& b, const QVariant& v) { b.SetmmPrintPosition(v.toInt()); });
            // Read from older templates: the handler name is converted after
            // loading, the others were never used.
            c.defined("OnPrint", PropertyKind::Event, nullptr,
                      [](TppBand& b, const QVariant& v) { b.legacyOnPrint_ = v.toString(); });
            for (const char* ignored : {"OnSaveLineEnd", "OnSaveLineStart", "Left", "Top"})
                c.defined(ignored, PropertyKind::Integer, nullptr, [](TppBand&, const QVariant&) {});
        });
    return info;
}

// A field width of 8 pads on the left with spaces, so 42 gives six spaces and then "42". As text,
// non-negative numbers of up to eight digits then compare in the same order as numbers.
QString sortKeyNumber(int number) {
    return QStringLiteral("%1").arg(number, 8);
}

TppBand::TppBand(OwnedComponent* owner) : TppCacheable(owner) {}

// Objects that remain are detached one at a time from the end until the list is empty. After that
// the band leaves the report, so the report's band list no longer points at it.
TppBand::~TppBand() {
    markDestroying();
    // Components leave the object list as they go, so the list must still exist.
    FreeChildren();
    while (!Objects().isEmpty())
        Objects().last()->SetBand(nullptr);
    SetReport(nullptr);
}

// The band leaves the old report's band list before it joins the new one and takes the new
// report's units. With asChild false, SetParent is skipped and the band keeps whatever parent it
// already has.
void TppBand::joinReport(TppReportModel* report, bool asChild) {
    if (report == report_)
        return;
    if (report_)
        report_->RemoveBand(this);
    report_ = report;
    if (asChild)
        SetParent(report);
    if (report_) {
        units_ = report_->Units();
        report_->AddBand(this);
    }
}

void TppBand::SetReport(TppReportModel* report) {
    joinReport(report, true);
}

bool TppBand::SetParentComponent(OwnedComponent* parent) {
    auto* report = dynamic_cast<TppReportModel*>(parent);
    if (!report)
        return false;
    // The engine prints one band of each kind; a second would be generated
    // in turn with the first and never let the page loop move on.
    if (const TppBand* held = report->GetBand(BandTypeCode()); held && held != this)
        throw EComponentError(
            QStringLiteral("its report holds a %1 already (%2)").arg(className(), held->Name()));
    SetReport(report);
    return true;
}

TppDataPipeline* TppBand::DataPipeline() const {
    return report_ ? report_->DataPipeline() : nullptr;
}

void TppBand::warn(int languageString) const {
    if (report_)
        report_->Warn(LanguageString(languageString));
}

void TppBand::SetmmHeight(int value) {
    // While a template is loading, the value is taken unchecked, because the components and the
    // page may not have been read yet.
    if (isLoading()) {
        height_ = value;
        return;
    }
    if (value <= 0 && ObjectCount() > 0) {
        warn(kMsgEmptyBandHasComponents);
        return;
    }
    const int printable = report_ ? report_->PageDef().printableHeight() : 0;
    if (report_ && printHeight_ == phStatic && printable > 0 && value > printable) {
        warn(kMsgBandHigherThanPage);
        return;
    }
    // A negative height on a band without components is stored as 0. With a new height of 10000, a
    // component of height 4000 that ends at 12000 moves up to top 6000, and a component taller
    // than the band goes to top 0.
    height_ = std::max(value, 0);
    for (TppComponent* component : Objects())
        if (component->mmBottom() > height_)
            component->SetmmTop(component->mmHeight() > height_ ? 0 : height_ - component->mmHeight());
    Change();
}

float TppBand::Height() const {
    return UnitsFromMM(height_, units_, Axis::Vertical);
}
void TppBand::SetHeight(float value) {
    SetmmHeight(UnitsToMM(value, units_, Axis::Vertical));
}

void TppBand::SetmmBottomOffset(int value) {
    bottomOffset_ = value;
    Change();
}

void TppBand::SetmmPrintPosition(int value) {
    printPosition_ = value;
    Change();
}

void TppBand::SetPrintHeight(TppPrintHeightType value) {
    printHeight_ = value;
    Change();
}

void TppBand::SetVisible(bool value) {
    visible_ = value;
    Change();
}

void TppBand::SetSave(bool value) {
    save_ = value;
    Change();
}

void TppBand::SetUnits(TppUnitType units) {
    units_ = units;
    for (TppComponent* component : Objects())
        component->SetUnits(units);
}

QRect TppBand::HolderRect() const {
    const int width = report_ ? report_->PageDef().printableWidth() : 0;
    return QRect(0, 0, width, height_);
}

// A component is added to saves_ only when Save() is set and to variables_ only when it inherits
// TppVariable, each no more than once. While loading, the method stops after that. Otherwise a
// component that can grow turns a static band dynamic, and a component without a user name is
// given one.
void TppBand::AddObject(TppComponent* component) {
    TppComponentHolder::AddObject(component);
    if (component->Owner() != Owner())
        component->ChangeOwner(Owner());
    if (component->Save() && !saves_.contains(component))
        saves_.append(component);
    if (component->inheritsFrom(QStringLiteral("TppVariable")) && !variables_.contains(component))
        variables_.append(component);
    if (isLoading())
        return;
    if (component->CanGrow() && printHeight_ == phStatic)
        printHeight_ = phDynamic;
    if (component->UserName().isEmpty())
        component->SetUserName(component->ValidUserNameFor(component));
}

void TppBand::RemoveObject(TppComponent* component) {
    TppComponentHolder::RemoveObject(component);
    if (MaxStretchable == component)
        MaxStretchable = nullptr;
    saves_.removeOne(component);
    variables_.removeOne(component);
}

// calculationOrder[i] is the target index of the i-th variable; targets that are out of range or
// already taken are ignored. For example, variables A, B, C with orders 2, 0, 1 give placed = B,
// C, A, and moving each one to its index in turn leaves B, C, A.
void TppBand::OrderVariables(const QList<int>& calculationOrder) {
    const int count = int(variables_.size());
    QList<TppComponent*> placed(count, nullptr);
    for (int i = 0; i < count && i < calculationOrder.size(); ++i) {
        const int order = calculationOrder[i];
        if (order >= 0 && order < count && !placed[order])
            placed[order] = variables_[i];
    }
    for (int index = 0; index < count; ++index) {
        if (!placed[index])
            continue;
        variables_.removeOne(placed[index]);
        variables_.insert(index, placed[index]);
    }
}

void TppBand::DoBeforeGenerate() {
    BeforeGenerate(this);
    BroadcastEvent(this, ciBandBeforeGenerate);
}

void TppBand::DoAfterGenerate() {
    AfterGenerate(this);
    BroadcastEvent(this, ciBandAfterGenerate);
}

void TppBand::DoBeforePrint() {
    BeforePrint(this);
    BroadcastEvent(this, ciBandBeforePrint);
}

void TppBand::DoAfterPrint() {
    AfterPrint(this);
    BroadcastEvent(this, ciBandAfterPrint);
}

// The checks are keyed on the template's version, so a template goes through every conversion
// older than it. The offset step runs after the pixel conversion and so uses the converted height:
// height 10000 with a lowest bottom of 7000 gives an offset of 3000.
void TppBand::ConvertLegacy(int versionNumber) {
    if (versionNumber < 1270 && !legacyOnPrint_.isEmpty())
        BeforePrint.methodName = legacyOnPrint_;
    // Before 2097 heights were stored in screen pixels.
    if (versionNumber < 2097)
        height_ = UnitsToMM(float(height_), utScreenPixels, Axis::Vertical);
    if (versionNumber < 3000 && printHeight_ == phDynamic && ObjectCount() > 0) {
        int lowest = 0;
        for (const TppComponent* component : Objects())
            lowest = std::max(lowest, component->mmBottom());
        // A component that reaches below the band would give a negative offset, which would pull
        // the next band up over this one.
        bottomOffset_ = std::max(0, height_ - lowest);
    }
}
