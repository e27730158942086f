/*
 * Keeps a parent–child tree of report objects. Each node holds its parent pointer and an ordered
 * children list, and every join or leave goes through the parent's AddChild, InsertChild or
 * RemoveChild, which set or clear the child's parent pointer. Position is the index within the
 * parent. While reading, a position is held aside and reapplied in Loaded when the stream recorded
 * an ordering. Change walks up to the root. Destroying a node first leaves its parent, then
 * deletes its children from last to first.
 */
#include "TppRelative.h"

#include "ClassBuilder.h"

const ClassInfo& TppRelative::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppRelative>("TppRelative", &TppCommunicator::staticClassInfo(), [](auto& c) {
            // Older templates stored it; classes that publish it store it themselves.
            c.defined("ChildType", PropertyKind::Integer, nullptr,
                      [](TppRelative& r, const QVariant& v) { r.SetChildType(v.toInt()); });
        });
    return info;
}

TppRelative::TppRelative(OwnedComponent* owner) : TppCommunicator(owner) {}

TppRelative::~TppRelative() {
    markDestroying();
    if (parent_)
        parent_->RemoveChild(this);
    parent_ = nullptr;
    FreeChildren();
}

void TppRelative::FreeChildren() {
    freeingChildren_ = true;
    // Deleting a child runs its destructor, which calls RemoveChild on this node and shrinks the
    // list, so the loop ends once every child has removed itself.
    while (!children_.isEmpty())
        delete children_.last();
    freeingChildren_ = false;
}

void TppRelative::SetParent(TppRelative* parent) {
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_)
        parent_->AddChild(this);
}

int TppRelative::Position() const {
    // While reading or loading, the stored value is reported, because the children are not yet in
    // their final order.
    if (hasState(Reading) || hasState(Loading))
        return storedPosition_;
    return Index();
}

void TppRelative::SetPosition(int position) {
    if (hasState(Reading) || hasState(Loading)) {
        storedPosition_ = position;
        return;
    }
    if (!parent_)
        return;
    // Clamped to the parent's range: among 3 children, SetPosition(7) gives index 2 and
    // SetPosition(-1) gives 0.
    const int target = std::clamp(position, 0, parent_->ChildCount() - 1);
    if (target != Index()) {
        TppRelative* parent = parent_;
        // Removal and then insertion moves the node, with target taken in the shortened list. In
        // [a,b,c], moving a to 2 gives [b,c] and then [b,c,a].
        parent->RemoveChild(this);
        parent_ = parent;
        parent->InsertChild(target, this);
    }
    Change();
}

QList<OwnedComponent*> TppRelative::GetChildren() const {
    // Ordinary children come first and the extras after them, matching the indexes AllChild uses.
    QList<OwnedComponent*> all(children_.begin(), children_.end());
    for (TppRelative* extra : ExtraChildren())
        all.append(extra);
    return all;
}

TppRelative* TppRelative::AllChild(int index) const {
    if (index < ChildCount())
        return Child(index);
    // Indexes past the ordinary children map into ExtraChildren, and QList::value gives null past
    // the end.
    return ExtraChildren().value(index - ChildCount());
}

void TppRelative::SetChildType(int childType) {
    if (childType == childType_)
        return;
    // The parent may file children by type, so it sees the child leave and return.
    TppRelative* parent = parent_;
    if (parent)
        parent->RemoveChild(this);
    childType_ = childType;
    if (parent)
        parent->AddChild(this);
}

void TppRelative::AddChild(TppRelative* child) {
    // A child leaves its parent before it joins one, so it is here already
    // only when it is the last to have joined.
    if (!children_.isEmpty() && children_.last() == child)
        return;
    children_.append(child);
    child->parent_ = this;
}

void TppRelative::InsertChild(int index, TppRelative* child) {
    if (children_.contains(child))
        return;
    // The index is clamped to 0..size, so an out-of-range index appends.
    children_.insert(std::clamp<qsizetype>(index, 0, children_.size()), child);
    child->parent_ = this;
}

void TppRelative::RemoveChild(TppRelative* child) {
    // From the end: children are freed last first.
    const qsizetype index = children_.lastIndexOf(child);
    // For a node that is not a child, nothing changes, its parent pointer included.
    if (index < 0)
        return;
    children_.remove(index);
    child->parent_ = nullptr;
}

void TppRelative::TakeOver(TppRelative& other) {
    // Takes other's place in the tree: this node adopts other's parent and ordering flag, deletes
    // its own children, then moves other's children here. Children that shared other's owner move
    // to this node's owner.
    orderedChildren_ = other.orderedChildren_;
    SetParent(other.parent_);
    while (!children_.isEmpty())
        delete children_.last();
    // The list is copied because each SetParent removes the child from other.children_ during the
    // loop.
    const QList<TppRelative*> adopted = other.children_;
    for (TppRelative* child : adopted) {
        if (child->Owner() == other.Owner())
            child->ChangeOwner(Owner());
        child->SetParent(this);
    }
}

void TppRelative::Change() {
    // Suppressed while loading or destroying. Otherwise it bubbles to the root, where a report
    // marks itself modified.
    if (isLoading() || isDestroying())
        return;
    if (parent_)
        parent_->Change();
}

void TppRelative::ChangeOwner(OwnedComponent* newOwner) {
    OwnedComponent* oldOwner = Owner();
    TppCommunicator::ChangeOwner(newOwner);
    // Only children that shared the old owner follow it; children owned elsewhere keep their
    // owner.
    for (TppRelative* child : children_)
        if (child->Owner() == oldOwner)
            child->ChangeOwner(newOwner);
}

void TppRelative::Loaded() {
    TppCommunicator::Loaded();
    if (orderedChildren_)
        restoreChildOrder();
}

void TppRelative::restoreChildOrder() {
    // In the first pass each child claims its stored slot: for a duplicate the first claim wins,
    // and a slot out of range stays unclaimed. The second pass moves the placed children in rising
    // index. Example: [a,b,c] storing -1,0,1 gives placed [b,c,null], then [b,a,c], then [b,c,a].
    const int count = ChildCount();
    QList<TppRelative*> placed(count, nullptr);
    for (TppRelative* child : children_) {
        const int stored = child->storedPosition_;
        if (stored >= 0 && stored < count && !placed[stored])
            placed[stored] = child;
    }
    // Children without a usable stored position keep their relative order
    // around the placed ones.
    for (int index = 0; index < count; ++index) {
        TppRelative* child = placed[index];
        if (!child)
            continue;
        children_.removeOne(child);
        children_.insert(index, child);
    }
}
