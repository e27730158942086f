#pragma once

#include "OutlineHistory.h"
#include "TppOutlineNodeType.h"
#include "TppTreeNode.h"

#include <memory>

class TppOutlineNode;

// Whoever will add page entries under a node at the next page end. A node
// that goes first takes itself off that list, so the list never holds a
// freed node.
class TppOutlinePageTargets {
public:
    virtual void RemovePageTarget(TppOutlineNode* node) = 0;

protected:
    ~TppOutlinePageTargets() = default;
};

// One entry of a report outline: the report, a section, a group instance
// (captioned with its break value) or a page, and the page it leads to.
// Only Caption, NodeType and PageReference are streamed; the rest is the
// state of the outline being built.
//
// A tree whose root has recorded its outline (RecordOutline) tells the
// root's OutlineHistory of every change, so that pages keep views of it
// instead of copies. The published properties and the tree operations do
// so; the plain fields of a node that is already recorded are not to be
// written directly afterwards (the engine sets them only on new nodes).
class TppOutlineNode : public TppTreeNode {
public:
    PW_CLASS_INFO

    explicit TppOutlineNode(OwnedComponent* owner = nullptr);
    ~TppOutlineNode() override;

    QString Caption;
    TppOutlineNodeType NodeType = ntOther;
    int PageReference = 0;
    // The report or group instance of the entry is still generating.
    bool InProgress = false;
    // Shown in page outlines; off when its participant makes no entries or
    // the node-create handler refused it.
    bool Included = true;

    TppOutlinePageTargets* PendingCreator() const { return pendingCreator_; }
    void SetPendingCreator(TppOutlinePageTargets* creator) { pendingCreator_ = creator; }

    TppOutlineNode* ChildNode(int index) const { return static_cast<TppOutlineNode*>(Child(index)); }
    // Caption, NodeType and PageReference of another outline node.
    void Assign(const TppTreeNode& source) override;
    // The same entries: caption, page, type and, in order, the same children.
    bool IsSameTree(const TppOutlineNode& other) const;
    // The entries as one line, "caption@page[children]" ("Main@1[A@1[Page 1@1]]");
    // a root shows only its children.
    QString OutlineText() const;
    // Read inside an outline node or an outline draw command.
    bool SetParentComponent(OwnedComponent* parent) override;

    // The outline as it stands, for a page to keep: what a copy by the copy
    // rule would hold, at the cost of the entries added since the last call.
    // Empty unless this is a root.
    OutlineView RecordOutline();

    void AddChild(TppRelative* child) override;
    void InsertChild(int index, TppRelative* child) override;
    void RemoveChild(TppRelative* child) override;

private:
    friend class OutlineHistory;
    // A published value changed.
    void changed();
    // Takes the node (and its subtree) out of its tree's history.
    void leaveHistory();

    TppOutlinePageTargets* pendingCreator_ = nullptr;
    // The history of the tree the node is in, and its entry there (-1
    // until recorded).
    std::shared_ptr<OutlineHistory> history_;
    int entry_ = -1;
};

// The copy of an outline a page keeps: made only from a root, it holds the
// included entries; an excluded entry's children take its place, and a page
// entry whose page its new parent already lists is left out with its subtree.
// None when `source` is not a root.
TppOutlineNode* copyOutline(const TppOutlineNode& source);
