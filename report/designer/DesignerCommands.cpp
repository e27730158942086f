/*
 * Undo commands for the report designer: placements, a band's height, inserting or deleting
 * components, property values and z-order. Commands hold names rather than pointers and look
 * components and bands up through the designer on every undo and redo, so they still find objects
 * that were freed and restored in between. Each undo and redo first calls madeIn_.enter, then
 * applies its values, then calls notifyChanged. Commands built with alreadyDone skip their first
 * redo, which QUndoStack::push runs at once, because the edit has already been made.
 */
#include "DesignerCommands.h"

#include "OwnedComponent.h"
#include "PagewrightErrors.h"
#include "Persistent.h"
#include "PropertyInfo.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppCustomReport.h"

// Only the report's name is kept.
MadeInReport::MadeInReport(const DesignerController& designer) : report_(designer.report().Name()) {}

PlacementCommand::PlacementCommand(DesignerController& designer, const QString& text,
                                   QList<ComponentPlacement> before, QList<ComponentPlacement> after)
    : QUndoCommand(text), designer_(designer), before_(std::move(before)), after_(std::move(after)) {}

void PlacementCommand::undo() {
    // Undo applies every recorded earlier placement, then notifies once.
    madeIn_.enter(designer_);
    for (const ComponentPlacement& placement : before_)
        designer_.applyPlacement(placement);
    designer_.notifyChanged();
}

void PlacementCommand::redo() {
    madeIn_.enter(designer_);
    for (const ComponentPlacement& placement : after_)
        designer_.applyPlacement(placement);
    designer_.notifyChanged();
}

namespace {

QList<ComponentPlacement> placementsOf(const DesignerController& designer, const TppBand& band) {
    // A snapshot of where every component in the band is.
    QList<ComponentPlacement> placements;
    for (TppComponent* component : band.Objects())
        placements << designer.placementOf(*component);
    return placements;
}

} // namespace

// The earlier placements are taken at construction, before the height changes. The later ones can
// only be known once the new height has been set.
BandHeightCommand::BandHeightCommand(DesignerController& designer, TppBand& band, int mmHeight)
    : QUndoCommand(QStringLiteral("Band Height")), designer_(designer), band_(band.Name()),
      bandType_(band.BandTypeCode()), before_(band.mmHeight()), after_(mmHeight),
      placementsBefore_(placementsOf(designer, band)) {}

void BandHeightCommand::undo() {
    madeIn_.enter(designer_);
    // The band is found by name and type code. If it is gone, nothing changes, but listeners are
    // still notified.
    if (TppBand* band = designer_.findBand(band_, bandType_)) {
        band->SetmmHeight(before_);
        for (const ComponentPlacement& placement : placementsBefore_)
            designer_.applyPlacement(placement);
    }
    designer_.notifyChanged();
}

void BandHeightCommand::redo() {
    madeIn_.enter(designer_);
    if (TppBand* band = designer_.findBand(band_, bandType_)) {
        band->SetmmHeight(after_);
        // The first redo records the placements the new height leaves behind. Later redos replay
        // them, so a redo after an undo puts the components exactly where the first one did.
        if (!done_) {
            placementsAfter_ = placementsOf(designer_, *band);
            done_ = true;
        } else {
            for (const ComponentPlacement& placement : placementsAfter_)
                designer_.applyPlacement(placement);
        }
    }
    designer_.notifyChanged();
}

ComponentsCommand::ComponentsCommand(DesignerController& designer, const QString& text,
                                     StoredComponents stored, Direction direction, bool alreadyDone)
    : QUndoCommand(text), designer_(designer), stored_(std::move(stored)), direction_(direction),
      skipRedo_(alreadyDone) {}

void ComponentsCommand::undo() {
    madeIn_.enter(designer_);
    // Undoing an insert frees the stored components; undoing a delete restores them.
    if (direction_ == Insert)
        designer_.free(stored_);
    else
        designer_.restore(stored_);
    designer_.notifyChanged();
}

void ComponentsCommand::redo() {
    madeIn_.enter(designer_);
    // The flag is cleared on first use, so only the push's redo is skipped and every later redo
    // acts.
    if (skipRedo_) {
        skipRedo_ = false;
        return;
    }
    if (direction_ == Insert)
        designer_.restore(stored_);
    else
        designer_.free(stored_);
    designer_.notifyChanged();
}

QString readablePropertyName(const QString& path) {
    // "PrinterSetup.mmMarginTop" is what the stream stores; users read "Margin Top".
    QString name = path.section(QLatin1Char('.'), -1);
    // A prefix is dropped only when a capital follows it, as in "spBackColor" to "BackColor". The
    // size check makes sure a third character exists.
    for (const QLatin1String prefix : {QLatin1String("mm"), QLatin1String("sp")})
        if (name.size() > 2 && name.startsWith(prefix) && name.at(2).isUpper())
            name = name.mid(2);
    QString words;
    for (int i = 0; i < name.size(); ++i) {
        // A space goes only where a capital follows a lower-case letter, so "BackColor" becomes
        // "Back Color" but a run of capitals such as "URLText" stays one word.
        if (i > 0 && name.at(i).isUpper() && name.at(i - 1).isLower())
            words += QLatin1Char(' ');
        words += name.at(i);
    }
    return words;
}

// The undo text names the property in readable words. The object is kept by name.
PropertyCommand::PropertyCommand(DesignerController& designer, OwnedComponent& object, QString path,
                                 QVariant before, QVariant after, bool alreadyDone)
    : QUndoCommand(QStringLiteral("Change %1").arg(readablePropertyName(path))), designer_(designer),
      object_(object.Name()), path_(std::move(path)), before_(std::move(before)), after_(std::move(after)),
      skipRedo_(alreadyDone) {}

std::pair<Persistent*, const PropertyInfo*> PropertyCommand::resolve(Persistent& object,
                                                                     const QString& path) {
    Persistent* holder = &object;
    const QStringList parts = path.split(QLatin1Char('.'));
    for (int index = 0; index < parts.size(); ++index) {
        const PropertyInfo* property = holder->classInfo().property(parts.at(index));
        if (!property)
            return {nullptr, nullptr};
        if (index == parts.size() - 1)
            return {holder, property};
        if (property->kind != PropertyKind::Object || !property->object)
            return {nullptr, nullptr};
        holder = property->object(*holder);
        if (!holder)
            return {nullptr, nullptr};
    }
    return {nullptr, nullptr};
}

namespace {

// References travel by name: the component of that name among the object's
// fellows on the form, none for an empty name.
OwnedComponent* referenceTarget(OwnedComponent& object, const PropertyInfo& property, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    // Names are looked up in the object's owner, or in the object itself when it has none. A name
    // that finds nothing throws.
    const OwnedComponent* scope = object.Owner() ? object.Owner() : &object;
    OwnedComponent* target = scope->FindComponent(name);
    if (!target)
        throw EDesignError(QStringLiteral("%1 cannot refer to %2.").arg(property.name, name));
    return target;
}

} // namespace

void PropertyCommand::apply(OwnedComponent& object, const QString& path, const QVariant& value) {
    auto [holder, property] = resolve(object, path);
    // A reference is set from a component name. An empty name clears it.
    if (holder && property && property->kind == PropertyKind::Reference && property->setReference) {
        OwnedComponent* target = referenceTarget(object, *property, value.toString());
        OwnedComponent* before = property->getReference(*holder);
        property->setReference(*holder, target);
        // The setter takes only its own class and clears the reference for
        // anything else: the old one goes back before the refusal.
        if (property->getReference(*holder) != target) {
            property->setReference(*holder, before);
            throw EDesignError(
                QStringLiteral("%1 cannot refer to %2.").arg(property->name, value.toString()));
        }
        return;
    }
    // An unresolved path or a property without a setter throws rather than doing nothing.
    if (!holder || !property || !property->set)
        throw EDesignError(QStringLiteral("%1 has no property %2 that can be set.").arg(object.Name(), path));
    property->set(*holder, value);
    // A nested value object does not know its owner; the owner hears of it here.
    if (holder != &object)
        if (auto* communicator = dynamic_cast<TppCommunicator*>(&object))
            communicator->Change();
}

QVariant PropertyCommand::read(OwnedComponent& object, const QString& path) {
    auto [holder, property] = resolve(object, path);
    // References read back as the target's name, or an empty string when there is none. An
    // unresolved path or one without a getter gives an invalid QVariant.
    if (holder && property && property->kind == PropertyKind::Reference && property->getReference) {
        const OwnedComponent* target = property->getReference(*holder);
        return target ? target->Name() : QString();
    }
    if (!holder || !property || !property->get)
        return {};
    return property->get(*holder);
}

void PropertyCommand::set(const QVariant& value) {
    // If the object no longer exists, nothing is applied, but listeners are still notified. A
    // throw from apply leaves set before notifying.
    if (OwnedComponent* object = designer_.findByName(object_))
        apply(*object, path_, value);
    designer_.notifyChanged();
}

void PropertyCommand::undo() {
    madeIn_.enter(designer_);
    set(before_);
}

void PropertyCommand::redo() {
    madeIn_.enter(designer_);
    if (skipRedo_) {
        skipRedo_ = false;
        // The skipped first redo still notifies, so views catch up with the edit that was made
        // before the push.
        designer_.notifyChanged();
        return;
    }
    set(after_);
}

ZOrderCommand::ZOrderCommand(DesignerController& designer, const QString& text,
                             const QList<TppComponent*>& components, bool toFront)
    : QUndoCommand(text), designer_(designer), toFront_(toFront) {
    // Each distinct holder's full order of object names is recorded once, before any move.
    // Components without a holder are still named, so they are moved but not restored.
    QList<const TppComponentHolder*> holders;
    for (TppComponent* component : components) {
        names_ << component->Name();
        TppComponentHolder* holder = component->Holder();
        if (!holder || holders.contains(holder))
            continue;
        holders << holder;
        QStringList order;
        for (TppComponent* object : holder->Objects())
            order << object->Name();
        orders_ << order;
    }
}

void ZOrderCommand::redo() {
    madeIn_.enter(designer_);
    // The named components are moved in selection order, so with several components the last one
    // processed ends up outermost.
    for (const QString& name : names_)
        if (auto* component = dynamic_cast<TppComponent*>(designer_.findByName(name))) {
            if (toFront_)
                component->BringToFront();
            else
                component->SendToBack();
        }
    designer_.notifyChanged();
}

void ZOrderCommand::undo() {
    madeIn_.enter(designer_);
    // Each holder's whole order as it was: placing its objects at 0, 1, …
    // in turn rebuilds it whatever the moves did.
    for (const QStringList& order : orders_)
        for (int index = 0; index < order.size(); ++index)
            if (auto* component = dynamic_cast<TppComponent*>(designer_.findByName(order.at(index))))
                if (TppComponentHolder* holder = component->Holder())
                    holder->MoveObject(component, index);
    designer_.notifyChanged();
}
