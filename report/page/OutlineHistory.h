#pragma once

#include "TppOutlineNodeType.h"

#include <QString>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

class OutlineView;
class TppOutlineNode;

// The entries of one outline tree in the order they were recorded, each
// with the values it had then. A report's outline only grows while the
// report generates: an entry is placed as the last child of its parent and
// keeps its caption, type and page. So the outline at the end of any page
// is the entries recorded up to then, and a page keeps that as a count of
// entries (an OutlineView) instead of a copy of the whole tree: each page
// costs what it adds, not the tree so far.
//
// The tree tells its history what changes (TppOutlineNode): nodes that join
// wait until the next record; a change the history cannot append (an entry
// already recorded renamed, moved or freed, a node put before its siblings)
// makes the next record start a new history from the tree as it stands, so
// views taken before keep what they showed.
class OutlineHistory : public std::enable_shared_from_this<OutlineHistory> {
public:
    struct Entry {
        QString caption;
        int page = 0;
        TppOutlineNodeType type = ntOther;
        bool included = true;
        std::vector<int> children; // ascending: children join at the end
    };

    // Records the nodes that joined `root`'s tree since the last record,
    // starting a new history when there is none or the old one cannot grow
    // into the tree; answers the history that holds the tree now.
    static std::shared_ptr<OutlineHistory> record(TppOutlineNode& root);

    // The outline of a tree that is not recorded, leaving the tree as it is.
    static OutlineView viewOf(const TppOutlineNode& root);

    // How many entries have been recorded.
    int size() const;

    // A node joined a tree of this history (with its subtree).
    void joined(TppOutlineNode& node);
    // A node left its tree, alive (moved away) or being destroyed.
    void left(TppOutlineNode& node);
    // A recorded node's values or place changed: the next record starts anew.
    void invalidate();

    // Walks the copy the copy rule makes of the first `limit` entries (see
    // copyOutline), parents before children: `visit(entry, parent's handle)`
    // answers the entry's handle, the root's parent being Handle{}. Nothing
    // when the first entry is not a root.
    template <class Handle, class Visit> void eachCopied(int limit, Visit&& visit) const {
        const std::lock_guard lock(mutex_);
        if (limit <= 0 || entries_.empty() || entries_.front().type != ntRoot)
            return;
        copyChildren(0, limit, visit(entries_.front(), Handle{}), visit);
    }

private:
    int append(const TppOutlineNode& node, int parent);
    // The node and its subtree, each told its entry.
    void appendTree(TppOutlineNode& node, int parent);
    // The same without telling them.
    void appendCopy(const TppOutlineNode& node, int parent);

    template <class Handle, class Visit>
    void copyChildren(int from, int limit, Handle parent, Visit& visit) const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    // Nodes that joined since the last record, parents before children.
    std::vector<TppOutlineNode*> joined_;
    bool invalid_ = false;
};

// A page's outline: the entries of a history recorded before the page ended.
class OutlineView {
public:
    OutlineView() = default;
    OutlineView(std::shared_ptr<const OutlineHistory> history, int limit)
        : history_(std::move(history)), limit_(limit) {}

    bool isEmpty() const { return !history_; }
    // The outline's copy made by the copy rule (see copyOutline): a root
    // with the included entries; none for an empty view. Safe while the
    // outline grows on another thread.
    TppOutlineNode* makeTree() const;
    // The copy's TppOutlineNode::OutlineText, without making the copy.
    QString text() const;

private:
    std::shared_ptr<const OutlineHistory> history_;
    int limit_ = 0;
};

template <class Handle, class Visit>
void OutlineHistory::copyChildren(int from, int limit, Handle parent, Visit& visit) const {
    // The pages already listed under the copy's parent: a page entry lifted
    // from an excluded entry may meet one the parent has.
    std::unordered_set<int> pages;
    const auto copyInto = [&](const auto& self, int source) -> void {
        for (const int child : entries_[std::size_t(source)].children) {
            if (child >= limit)
                break;
            const Entry& entry = entries_[std::size_t(child)];
            if (!entry.included) {
                self(self, child);
                continue;
            }
            if (entry.type == ntPage && !pages.insert(entry.page).second)
                continue;
            copyChildren(child, limit, visit(entry, parent), visit);
        }
    };
    copyInto(copyInto, from);
}
