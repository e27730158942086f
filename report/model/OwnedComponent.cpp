/*
 * Keeps each component registered with its owner: construction files it in the owner's list, and
 * destruction or ChangeOwner takes it out through removeComponent. The owner also keeps two
 * indexes, by case-folded name and by case-folded user name, and SetName and setIndexedUserName
 * update them alongside the component's own fields, so every rename has to go through those two
 * methods. The registry entry exposes Name as a property that the stream does not write among the
 * properties.
 */
#include "OwnedComponent.h"

#include "PagewrightErrors.h"

const ClassInfo& OwnedComponent::staticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo info(QStringLiteral("TComponent"), &Persistent::staticClassInfo());
        PropertyInfo name;
        name.name = QStringLiteral("Name");
        name.kind = PropertyKind::String;
        name.get = [](const Persistent& object) {
            return QVariant(static_cast<const OwnedComponent&>(object).Name());
        };
        name.set = [](Persistent& object, const QVariant& value) {
            static_cast<OwnedComponent&>(object).SetName(value.toString());
        };
        // The stream writes the name in the object's header, not as a property.
        name.stored = [](const Persistent&) { return false; };
        info.addProperty(std::move(name));
        return info;
    }();
    return info;
}

// A new component's name and user-name key are still empty here, so insertComponent only appends
// it and sets the owner; its duplicate-name check cannot fire.
OwnedComponent::OwnedComponent(OwnedComponent* owner) {
    if (owner)
        owner->insertComponent(this);
}

// Each child freed here calls removeComponent on this object and shrinks components_. Only after
// all of them are gone does this object leave its own owner.
OwnedComponent::~OwnedComponent() {
    markDestroying();
    // Freeing one component may free others it holds, which leave this list
    // themselves; so take the last one each time instead of iterating.
    while (!components_.isEmpty())
        delete components_.last();
    if (owner_)
        owner_->removeComponent(this);
}

void OwnedComponent::setState(State state, bool on) {
    if (on)
        state_ |= state;
    else
        state_ &= ~unsigned(state);
}

// The name is folded before lookup, so "Band1" and "BAND1" find the same entry; a name that is not
// indexed gives nullptr.
OwnedComponent* OwnedComponent::FindComponent(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    return byName_.value(name.toCaseFolded());
}

QList<OwnedComponent*> OwnedComponent::ComponentsWithUserName(const QString& userName) const {
    if (userName.isEmpty())
        return {};
    return byUserName_.values(userName.toCaseFolded());
}

// Validation and the duplicate check run before any index entry changes, so a refused name leaves
// both name_ and the index as they were. A change of case alone finds this object itself, passes,
// and files it again under the same folded key. Without an owner there is no index to update.
void OwnedComponent::SetName(const QString& name) {
    if (name == name_)
        return;
    if (!name.isEmpty() && !isValidIdentifier(name))
        throw EComponentError(QStringLiteral("Component name \"%1\" is not a valid identifier").arg(name));
    if (owner_) {
        const OwnedComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
        if (!name_.isEmpty())
            owner_->byName_.remove(name_.toCaseFolded());
        if (!name.isEmpty())
            owner_->byName_.insert(name.toCaseFolded(), this);
    }
    name_ = name;
}

// The folded keys are compared, so a change of case alone does nothing. The old entry is removed
// for this component only, because other components may share the user name in the multi-hash.
void OwnedComponent::setIndexedUserName(const QString& userName) {
    const QString key = userName.toCaseFolded();
    if (key == userNameKey_)
        return;
    if (owner_ && !userNameKey_.isEmpty())
        owner_->byUserName_.remove(userNameKey_, this);
    userNameKey_ = key;
    if (owner_ && !userNameKey_.isEmpty())
        owner_->byUserName_.insert(userNameKey_, this);
}

// The component leaves the old owner before joining the new one. If the new owner refuses the
// name, the component is left with no owner.
void OwnedComponent::ChangeOwner(OwnedComponent* newOwner) {
    if (newOwner == owner_)
        return;
    if (owner_)
        owner_->removeComponent(this);
    if (newOwner)
        newOwner->insertComponent(this);
}

void OwnedComponent::Loaded() {
    setState(Loading, false);
    setState(Reading, false);
}

bool OwnedComponent::SetParentComponent(OwnedComponent*) {
    return false;
}

void OwnedComponent::insertComponent(OwnedComponent* component) {
    if (!component->name_.isEmpty() && FindComponent(component->name_))
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(component->name_));
    components_.append(component);
    component->owner_ = this;
    if (!component->name_.isEmpty())
        byName_.insert(component->name_.toCaseFolded(), component);
    if (!component->userNameKey_.isEmpty())
        byUserName_.insert(component->userNameKey_, component);
}

void OwnedComponent::removeComponent(OwnedComponent* component) {
    // The last is the usual one to go: owners free theirs last first.
    if (!components_.isEmpty() && components_.last() == component)
        components_.removeLast();
    else
        components_.removeOne(component);
    component->owner_ = nullptr;
    if (!component->name_.isEmpty())
        byName_.remove(component->name_.toCaseFolded());
    if (!component->userNameKey_.isEmpty())
        byUserName_.remove(component->userNameKey_, component);
}

// Only ASCII letters and underscores may start the name; after that, ASCII digits are allowed too.
// For example "Band_1" passes, while "1Band" and "Bänd" fail. An empty text fails here, which is
// why SetName tests for emptiness before calling this.
bool isValidIdentifier(const QString& text) {
    if (text.isEmpty())
        return false;
    const auto isLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    if (!isLetter(text[0]))
        return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [&](QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9'); });
}
