#include "TppCommunicator.h"

#include "ClassBuilder.h"
#include "ComponentNames.h"

#include <atomic>

namespace {

std::atomic<quint64> userNameEpoch{1};

// Links are symmetric, so whether two objects are linked is asked of the
// shorter list: an object linked to thousands (a report's page cache) is
// asked by each of them.
bool linked(const QList<TppCommunicator*>& mine, const TppCommunicator* self,
            const QList<TppCommunicator*>& theirs, const TppCommunicator* other) {
    return mine.size() <= theirs.size() ? mine.contains(other) : theirs.contains(self);
}

// Removes `other` once, looked for from the end: the latest links are the
// first to go when objects are freed last first.
bool removeFromEnd(QList<TppCommunicator*>& list, const TppCommunicator* other) {
    const qsizetype index = list.lastIndexOf(other);
    if (index < 0)
        return false;
    list.remove(index);
    return true;
}

} // namespace

quint64 TppCommunicator::UserNameEpoch() {
    return userNameEpoch.load(std::memory_order_relaxed);
}

void TppCommunicator::ForgetUserNames() {
    userNameEpoch.fetch_add(1, std::memory_order_relaxed);
}

const ClassInfo& TppCommunicator::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppCommunicator>("TppCommunicator", &OwnedComponent::staticClassInfo(), [](auto&) {});
    return info;
}

TppCommunicator::TppCommunicator(OwnedComponent* owner) : OwnedComponent(owner) {}

TppCommunicator::~TppCommunicator() {
    markDestroying();
    *alive_ = false;
    BroadcastNotification(this, ppopRemove);
    // Anyone still listed was freed without being told (cannot happen through
    // the public operations); drop them without calling back.
    for (TppCommunicator* other : std::exchange(links_, {}))
        removeFromEnd(other->links_, this);
    subscribers_.clear();
}

void TppCommunicator::LinkTo(TppCommunicator* other) {
    if (!other || other == this || linked(links_, this, other->links_, other))
        return;
    links_.append(other);
    other->links_.append(this);
}

void TppCommunicator::UnlinkFrom(TppCommunicator* other) {
    if (!removeFromEnd(links_, other))
        return;
    other->UnlinkFrom(this);
}

void TppCommunicator::BroadcastNotification(TppCommunicator* sender, int operation) {
    const QList<TppCommunicator*> snapshot = links_;
    const std::shared_ptr<bool> alive = alive_;
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        // The broadcaster's own destruction sends ppopRemove while alive is
        // already cleared; its list stays valid until the destructor ends.
        if (!*alive && operation != ppopRemove)
            return;
        // Mostly the list is as it was up to here (those told leave from its
        // end): only when it is not is it searched.
        const bool listed = (i < links_.size() && links_[i] == snapshot[i]) || links_.contains(snapshot[i]);
        if (listed)
            snapshot[i]->Notify(sender, operation);
    }
}

void TppCommunicator::Notify(TppCommunicator* sender, int operation) {
    if (OnNotify)
        OnNotify(sender, operation);
    if (operation == ppopRemove) {
        removeFromEnd(links_, sender);
        removeFromEnd(subscribers_, sender);
        // A sender going away stops listing this one too: its destructor
        // then has only those left to drop who were never told, instead of
        // searching in vain the long list of each one it told (a report's
        // page cache lists every component).
        if (sender->isDestroying())
            removeFromEnd(sender->links_, this);
    }
}

void TppCommunicator::SubscribeEvents(TppCommunicator* subscriber) {
    if (!subscriber || subscribers_.contains(subscriber))
        return;
    if (subscriber->SubscriberSortKey().isEmpty()) {
        subscribers_.append(subscriber);
    } else {
        subscribers_.append(subscriber);
        std::stable_sort(subscribers_.begin(), subscribers_.end(),
                         [](TppCommunicator* a, TppCommunicator* b) {
                             return a->SubscriberSortKey() < b->SubscriberSortKey();
                         });
    }
    LinkTo(subscriber);
}

void TppCommunicator::UnsubscribeEvents(TppCommunicator* subscriber) {
    removeFromEnd(subscribers_, subscriber);
    UnlinkFrom(subscriber);
}

void TppCommunicator::BroadcastEvent(TppCommunicator* sender, int kind, TppEventParams* params) {
    if (kind < 0 || kind >= kEventKindCount)
        return;
    const QList<TppCommunicator*> snapshot = subscribers_;
    const std::shared_ptr<bool> alive = alive_;
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        TppCommunicator* subscriber = snapshot[i];
        if (!*alive)
            return;
        // Mostly the list is as it was: only when it changed meanwhile is it searched.
        const bool listed =
            (i < subscribers_.size() && subscribers_[i] == subscriber) || subscribers_.contains(subscriber);
        if (listed && subscriber->ListensTo(kind))
            subscriber->EventNotify(sender, kind, params);
    }
}

bool TppCommunicator::HasEventSubscriber(int kind) const {
    return std::any_of(links_.begin(), links_.end(),
                       [&](const TppCommunicator* c) { return c->ListensTo(kind); });
}

void TppCommunicator::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    if (OnEventNotify)
        OnEventNotify(sender, kind, params);
}

void TppCommunicator::AddEventKind(int kind) {
    if (kind >= 0 && kind < kEventKindCount)
        eventMask_.set(size_t(kind));
}

void TppCommunicator::RemoveEventKind(int kind) {
    if (kind >= 0 && kind < kEventKindCount)
        eventMask_.reset(size_t(kind));
}

void TppCommunicator::writeUserName(const QString& value) {
    const QString before = std::exchange(userName_, value);
    setIndexedUserName(value);
    TppCommunicator* up = ParentCommunicator();
    if (!up || !up->LearnUserName(*this, before, value))
        ForgetUserNames();
}

bool TppCommunicator::LearnUserName(TppCommunicator& member, const QString& before, const QString& after) {
    TppCommunicator* up = ParentCommunicator();
    return up && up->LearnUserName(member, before, after);
}

void TppCommunicator::storeUserName(const QString& value) {
    writeUserName(value);
    BroadcastNotification(this, ppopUserNameChange);
}

void TppCommunicator::SetUserName(const QString& value) {
    if (value == userName_ || !isValidIdentifier(value))
        return;
    // Names read from a template are resolved once the whole layout exists.
    if (hasState(Reading)) {
        writeUserName(value);
        return;
    }
    if (IsValidUserName(value)) {
        storeUserName(value);
        return;
    }
    // Taken: "Total" becomes the first free "TotalN", but "Total3" is
    // refused rather than turned into "Total31".
    const QChar last = value.back();
    if (last >= u'1' && last <= u'9')
        return;
    for (int n = 1;; ++n) {
        const QString candidate = value + QString::number(n);
        if (IsValidUserName(candidate)) {
            storeUserName(candidate);
            return;
        }
    }
}

bool TppCommunicator::IsValidUserName(const QString& text) const {
    if (!isValidIdentifier(text))
        return false;
    const TppCommunicator* found = FindUserName(text);
    return !found || found == this;
}

TppCommunicator* TppCommunicator::FindUserName(const QString& text) const {
    if (TppCommunicator* parent = ParentCommunicator())
        return parent->FindUserName(text);
    if (!Owner())
        return nullptr;
    return firstWithUserName(*Owner(), text, [](const OwnedComponent*) { return true; });
}

TppCommunicator*
TppCommunicator::firstWithUserName(const OwnedComponent& owner, const QString& userName,
                                   const std::function<bool(const OwnedComponent*)>& accepts) {
    TppCommunicator* first = nullptr;
    qsizetype firstIndex = -1;
    const QList<OwnedComponent*> named = owner.ComponentsWithUserName(userName);
    for (OwnedComponent* component : named) {
        auto* communicator = dynamic_cast<TppCommunicator*>(component);
        if (!communicator || !accepts(component))
            continue;
        // Rarely more than one: only then does the order among them count.
        const qsizetype index = named.size() == 1 ? 0 : owner.components().indexOf(component);
        if (!first || index < firstIndex) {
            first = communicator;
            firstIndex = index;
        }
    }
    return first;
}

QString TppCommunicator::ValidUserNameFor(const TppCommunicator* object) const {
    if (TppCommunicator* parent = ParentCommunicator())
        return parent->ValidUserNameFor(object);
    return UniqueComponentName(Owner(), ClassNameWithoutTpp(*object), object);
}

QString TppCommunicator::DefaultUserName() const {
    // "ppLabel1" of a TppLabel shows as "Label1".
    const QString& name = Name();
    const QString candidate = name.left(2) == className().mid(1, 2) ? name.mid(2) : name;
    return IsValidUserName(candidate) ? candidate : ValidUserNameFor(this);
}

void TppCommunicator::AddDesignState(DesignState state) {
    designState_ |= state;
    DesignStateChanged();
}

void TppCommunicator::RemoveDesignState(DesignState state) {
    designState_ &= ~unsigned(state);
    DesignStateChanged();
}

void TppCommunicator::SetName(const QString& name) {
    const QString& old = Name();
    const bool customised = !userName_.isEmpty() && userName_ != old && userName_ != old.mid(2);
    OwnedComponent::SetName(name);
    if (customised || (isLoading() && !hasDesignState(dsPasting)))
        return;
    const QString renewed = DefaultUserName();
    if (renewed != userName_)
        storeUserName(renewed);
}

void TppCommunicator::ChangeOwner(OwnedComponent* newOwner) {
    if (newOwner && newOwner != Owner() && !userName_.isEmpty()) {
        const QList<OwnedComponent*> named = newOwner->ComponentsWithUserName(userName_);
        if (std::any_of(named.begin(), named.end(),
                        [](OwnedComponent* component) { return dynamic_cast<TppCommunicator*>(component); }))
            writeUserName(UniqueComponentName(newOwner, ClassNameWithoutTpp(*this), this));
    }
    OwnedComponent::ChangeOwner(newOwner);
}

bool TppCommunicator::TakesDefaultUserName() const {
    return classInfo().property(QStringLiteral("UserName")) != nullptr;
}

void TppCommunicator::Loaded() {
    OwnedComponent::Loaded();
    if (userName_.isEmpty() && TakesDefaultUserName())
        writeUserName(DefaultUserName());
}
