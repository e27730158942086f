/*
 * Outline nodes stream Caption, NodeType and PageReference and keep an OutlineHistory informed. A
 * root's RecordOutline records a shared history and returns a view of its current size.
 * Afterwards, children joining through AddChild or InsertChild are reported as joined, and leaving
 * ones through leaveHistory. Field edits and inserts that do not land at the end call invalidate.
 * OutlineText and IsSameTree walk the tree recursively, and copyOutline builds copies from a
 * history view.
 */
#include "TppOutlineNode.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppOutlineDrawCommand.h"

#include <QSet>

const ClassInfo& TppOutlineNode::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppOutlineNode>("TppOutlineNode", &TppTreeNode::staticClassInfo(), [](auto& c) {
            using N = TppOutlineNode;
            c.property(
                "Caption", [](const N& n) { return n.Caption; },
                [](N& n, const QString& v) {
                    n.Caption = v;
                    // Each setter calls changed, so a recorded history learns of edits made after
                    // it was recorded.
                    n.changed();
                });
            c.property(
                 "NodeType", [](const N& n) { return n.NodeType; },
                 [](N& n, TppOutlineNodeType v) {
                     n.NodeType = v;
                     n.changed();
                 })
                .names(enumerationNames("TppOutlineNodeType"))
                .withDefault(ntOther);
            c.property(
                 "PageReference", [](const N& n) { return n.PageReference; },
                 [](N& n, int v) {
                     n.PageReference = v;
                     n.changed();
                 })
                .withDefault(0);
        });
    return info;
}

TppOutlineNode::TppOutlineNode(OwnedComponent* owner) : TppTreeNode(owner) {}

TppOutlineNode::~TppOutlineNode() {
    markDestroying();
    // The creator pointer is cleared as it is read, so the page target is removed once.
    if (TppOutlinePageTargets* creator = std::exchange(pendingCreator_, nullptr))
        creator->RemovePageTarget(this);
    leaveHistory();
}

void TppOutlineNode::changed() {
    // Only a node with an entry in the history (entry_ >= 0) invalidates it; edits to a node not
    // yet recorded leave the history as it is.
    if (history_ && entry_ >= 0)
        history_->invalidate();
}

void TppOutlineNode::leaveHistory() {
    // The local copy keeps the history alive while left runs, even if that call drops this node's
    // history_.
    if (const std::shared_ptr<OutlineHistory> history = history_)
        history->left(*this);
}

OutlineView TppOutlineNode::RecordOutline() {
    // Only a root can be recorded. Any other node returns an empty view, which an outline command
    // treats as holding no outline.
    if (NodeType != ntRoot)
        return {};
    std::shared_ptr<OutlineHistory> history = OutlineHistory::record(*this);
    const int size = history->size();
    return {std::move(history), size};
}

void TppOutlineNode::AddChild(TppRelative* child) {
    TppTreeNode::AddChild(child);
    if (auto* node = dynamic_cast<TppOutlineNode*>(child); node && history_)
        history_->joined(*node);
}

void TppOutlineNode::InsertChild(int index, TppRelative* child) {
    TppTreeNode::InsertChild(index, child);
    auto* node = dynamic_cast<TppOutlineNode*>(child);
    if (!node || !history_)
        return;
    // The history only appends children.
    if (children().last() != child)
        history_->invalidate();
    history_->joined(*node);
}

void TppOutlineNode::RemoveChild(TppRelative* child) {
    TppTreeNode::RemoveChild(child);
    // A node being destroyed has left its history in its own destructor.
    if (child->isDestroying())
        return;
    if (auto* node = dynamic_cast<TppOutlineNode*>(child))
        node->leaveHistory();
}

void TppOutlineNode::Assign(const TppTreeNode& source) {
    TppTreeNode::Assign(source);
    if (const auto* node = dynamic_cast<const TppOutlineNode*>(&source)) {
        Caption = node->Caption;
        NodeType = node->NodeType;
        PageReference = node->PageReference;
    }
}

bool TppOutlineNode::IsSameTree(const TppOutlineNode& other) const {
    // Fields and child counts are compared first, so the recursive walk only pairs children at
    // equal indices.
    if (Caption != other.Caption || PageReference != other.PageReference || NodeType != other.NodeType ||
        ChildCount() != other.ChildCount())
        return false;
    for (int i = 0; i < ChildCount(); ++i)
        if (!ChildNode(i)->IsSameTree(*other.ChildNode(i)))
            return false;
    return true;
}

QString TppOutlineNode::OutlineText() const {
    QStringList children;
    for (int i = 0; i < ChildCount(); ++i)
        children << ChildNode(i)->OutlineText();
    if (NodeType == ntRoot)
        return children.join(u',');
    // A root whose children are Intro on page 1 (itself holding Part on page 2) and End on page 3
    // gives "Intro@1[Part@2],End@3". The root adds no caption of its own.
    QString text = Caption + u'@' + QString::number(PageReference);
    if (!children.isEmpty())
        text += u'[' + children.join(u',') + u']';
    return text;
}

bool TppOutlineNode::SetParentComponent(OwnedComponent* parent) {
    // An outline command adopts the node as its root, and another outline node is handled by
    // TppTreeNode. Any other parent is refused with false.
    if (auto* command = dynamic_cast<TppOutlineDrawCommand*>(parent)) {
        SetParent(command);
        return true;
    }
    return dynamic_cast<TppOutlineNode*>(parent) && TppTreeNode::SetParentComponent(parent);
}

TppOutlineNode* copyOutline(const TppOutlineNode& source) {
    // The copy is built from a view of the source, the same way makeTree builds the nodes from a
    // page's recorded view.
    return OutlineHistory::viewOf(source).makeTree();
}
