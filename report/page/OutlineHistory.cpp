/*
 * Records an outline tree as a flat, append-only list of entries, and answers page views of it as
 * a count of entries. record() appends the nodes that joined since its last call. It builds a
 * fresh history instead when the old one was invalidated or a joined node's parent has no entry in
 * it. joined() and left() keep the nodes' history_ and entry_ fields in step with the tree. Views
 * walk the first limit entries through eachCopied, either building new nodes (makeTree) or writing
 * text.
 */
#include "OutlineHistory.h"

#include "TppOutlineNode.h"

// Joined nodes are appended in the order they joined, parents first, so a parent's entry_ is set
// before its children need it. Example: with the root as entry 0 and A as entry 1, a node B
// joining under A becomes entry 2, and entry 1's children gain 2.
std::shared_ptr<OutlineHistory> OutlineHistory::record(TppOutlineNode& root) {
    std::shared_ptr<OutlineHistory> current = root.history_;
    if (current && !current->invalid_) {
        const std::lock_guard lock(current->mutex_);
        for (TppOutlineNode* node : current->joined_) {
            const auto* parent = dynamic_cast<const TppOutlineNode*>(node->Parent());
            if (!parent || parent->entry_ < 0 || parent->history_ != current) {
                // Not a place an entry can be appended to: start anew below.
                current->invalid_ = true;
                break;
            }
            node->entry_ = current->append(*node, parent->entry_);
        }
        // Cleared on both paths; after a failure the fresh history below records every node of the
        // tree again.
        current->joined_.clear();
        if (!current->invalid_)
            return current;
    }
    // The old history is left as it was, so views holding it keep their entries; appendTree points
    // every node of the tree at the fresh history.
    auto fresh = std::make_shared<OutlineHistory>();
    const std::lock_guard lock(fresh->mutex_);
    fresh->appendTree(root, -1);
    return fresh;
}

OutlineView OutlineHistory::viewOf(const TppOutlineNode& root) {
    auto history = std::make_shared<OutlineHistory>();
    // appendCopy leaves the tree's nodes untouched, so the tree stays tied to whatever history it
    // had; the view's limit covers every entry.
    history->appendCopy(root, -1);
    const int size = int(history->entries_.size());
    return {std::move(history), size};
}

int OutlineHistory::size() const {
    const std::lock_guard lock(mutex_);
    return int(entries_.size());
}

// entry_ is -1 until the next record appends the node; the recursion queues the subtree parent
// before child.
void OutlineHistory::joined(TppOutlineNode& node) {
    node.history_ = shared_from_this();
    node.entry_ = -1;
    joined_.push_back(&node);
    for (TppRelative* child : node.children())
        if (auto* outlineChild = dynamic_cast<TppOutlineNode*>(child))
            joined(*outlineChild);
}

void OutlineHistory::left(TppOutlineNode& node) {
    // Removing a node that already has an entry cannot be expressed by appending, so the history
    // is marked to start anew; an unrecorded node is only dropped from the queue.
    if (node.entry_ >= 0)
        invalidate();
    std::erase(joined_, &node);
    node.history_.reset();
    node.entry_ = -1;
    for (TppRelative* child : node.children())
        if (auto* outlineChild = dynamic_cast<TppOutlineNode*>(child))
            left(*outlineChild);
}

// Clearing the queue is enough because record() then skips to building a fresh history from the
// root.
void OutlineHistory::invalidate() {
    invalid_ = true;
    joined_.clear();
}

// The new entry's index is the list's size before the push; a negative parent marks the root,
// which no entry lists as a child.
int OutlineHistory::append(const TppOutlineNode& node, int parent) {
    const int index = int(entries_.size());
    entries_.push_back({node.Caption, node.PageReference, node.NodeType, node.Included, {}});
    if (parent >= 0)
        entries_[std::size_t(parent)].children.push_back(index);
    return index;
}

void OutlineHistory::appendTree(TppOutlineNode& node, int parent) {
    node.history_ = shared_from_this();
    node.entry_ = append(node, parent);
    for (TppRelative* child : node.children())
        if (auto* outlineChild = dynamic_cast<TppOutlineNode*>(child))
            appendTree(*outlineChild, node.entry_);
}

void OutlineHistory::appendCopy(const TppOutlineNode& node, int parent) {
    const int index = append(node, parent);
    for (const TppRelative* child : node.children())
        if (const auto* outlineChild = dynamic_cast<const TppOutlineNode*>(child))
            appendCopy(*outlineChild, index);
}

// eachCopied hands nullptr as the root's parent, so the first node made becomes the root and every
// later one is attached under the node made for its parent. nullptr comes back when the view is
// empty or holds nothing to copy.
TppOutlineNode* OutlineView::makeTree() const {
    TppOutlineNode* root = nullptr;
    if (history_)
        history_->eachCopied<TppOutlineNode*>(
            limit_, [&root](const OutlineHistory::Entry& entry, TppOutlineNode* parent) {
                auto* node = new TppOutlineNode;
                node->Caption = entry.caption;
                node->NodeType = entry.type;
                node->PageReference = entry.page;
                if (parent)
                    node->SetParent(parent);
                else
                    root = node;
                return node;
            });
    return root;
}

QString OutlineView::text() const {
    // The copy as entries with their children first: a parent's text
    // closes after its children's.
    struct Copied {
        QString caption;
        int page;
        std::vector<int> children;
    };
    std::vector<Copied> copied;
    if (history_)
        history_->eachCopied<int>(limit_, [&copied](const OutlineHistory::Entry& entry, int parent) {
            const int index = int(copied.size());
            copied.push_back({entry.caption, entry.page, {}});
            if (index > 0)
                copied[std::size_t(parent)].children.push_back(index);
            return index;
        });
    QString text;
    // Recursive through self. Example: a root with children A@1 (itself with child B@2) and C@3
    // gives "A@1[B@2],C@3".
    const auto write = [&copied, &text](const auto& self, int index) -> void {
        const Copied& node = copied[std::size_t(index)];
        // The root shows only its children.
        if (index > 0)
            text += node.caption + u'@' + QString::number(node.page);
        if (node.children.empty())
            return;
        if (index > 0)
            text += u'[';
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0)
                text += u',';
            self(self, node.children[i]);
        }
        if (index > 0)
            text += u']';
    };
    if (!copied.empty())
        write(write, 0);
    return text;
}
