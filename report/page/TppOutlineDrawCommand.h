#pragma once

#include "OutlineHistory.h"
#include "TppDrawCommand.h"

class TppOutlineNode;

// The report outline as it stood at the end of the page, its nodes
// streamed as children: a root whose descendants are the entries. One per
// page at most; devices never draw it.
//
// A page made by the engine holds a view of the outline's history, which
// costs the page nothing of the tree so far; the nodes are made from it when
// first asked for (Tree, streaming). Copies share the view.
class TppOutlineDrawCommand : public TppDrawCommand {
public:
    PW_CLASS_INFO

    explicit TppOutlineDrawCommand(OwnedComponent* owner = nullptr);
    ~TppOutlineDrawCommand() override;

    // Whether the outline covered the whole report when the page was made.
    bool Completed = false;

    // The root of the outline; none until one is given.
    TppOutlineNode* Tree() const;
    // Replaces the tree by a copy of `root` made by the outline copy rule.
    void SetTree(const TppOutlineNode& root);
    // Replaces the tree by a view of an outline (see TppOutlineNode::RecordOutline).
    void SetOutline(OutlineView view);
    // The tree's TppOutlineNode::OutlineText; empty without a tree. A view
    // answers without making the nodes.
    QString OutlineText() const;

    void Draw(PageDrawTarget&) override {}
    bool IsSameAs(const TppDrawCommand& other) const override;
    void Assign(const TppDrawCommand& source) override;
    // The tree's root, made first when only a view is held.
    QList<OwnedComponent*> GetChildren() const override;

private:
    void freeTree();
    // Makes the nodes of a view held so far.
    void makeTree() const;

    mutable OutlineView view_;
};
