/*
 * Shows a page's outline draw command as a tree beside the preview, and shows an entry's page in
 * the viewer when the entry is pressed. ShowPageOutline rebuilds the tree from the outline's root
 * only when the page holds more nodes than are shown. While the outline is incomplete it adds an
 * empty item and a "more" item, and it removes the "more" item once the outline is complete. The
 * pop-up menu is made on the first visible call; offerMenu attaches it to the page viewer as well,
 * and SetViewer and ClearOutline detach it again so that no viewer keeps a menu the tree no longer
 * owns.
 */
#include "TppOutlineViewer.h"

#include "LanguageStringNumbers.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineNode.h"
#include "TppPage.h"
#include "TppResourceManager.h"
#include "TppViewer.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

// Each item keeps its page reference in this role of column 0. PageOf reads it back, and items
// without it read as 0.
constexpr int kPageRole = Qt::UserRole;

// Copies the node's children depth first and in order: as top-level items when parent is null,
// otherwise under parent.
void addItems(const TppOutlineNode& node, QTreeWidgetItem* parent, QTreeWidget* tree) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        const TppOutlineNode* child = node.ChildNode(i);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, child->Caption);
        item->setData(0, kPageRole, child->PageReference);
        addItems(*child, item, tree);
    }
}

// Checks the item before its children, so the first entry in tree order that leads to pageNo is
// returned.
QTreeWidgetItem* firstItemOfPage(QTreeWidgetItem* item, int pageNo) {
    if (TppOutlineViewer::PageOf(item) == pageNo)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = firstItemOfPage(item->child(i), pageNo))
            return found;
    return nullptr;
}

} // namespace

TppOutlineViewer::TppOutlineViewer(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    // Entries cannot be edited and only one can be selected. Double clicks do not expand, and
    // mouseDoubleClickEvent swallows them as well.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setExpandsOnDoubleClick(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A menu request before makeMenu has run shows nothing.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (menu_)
            menu_->popup(viewport()->mapToGlobal(at));
    });
    setHotTracking(true);
}

TppOutlineViewer::~TppOutlineViewer() {
    ClearOutline();
}

int TppOutlineViewer::PageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kPageRole).toInt() : 0;
}

TppViewer* TppOutlineViewer::Viewer() const {
    return viewer_;
}

void TppOutlineViewer::SetViewer(TppViewer* viewer) {
    // Detaching from the old viewer first means only the current viewer offers the menu. viewer_
    // is a QPointer, so a viewer already destroyed reads as null and is skipped.
    if (viewer_ && menu_)
        offerMenu(viewer_, false);
    viewer_ = viewer;
    if (viewer_ && menu_)
        offerMenu(viewer_, true);
}

void TppOutlineViewer::setHotTracking(bool on) {
    hotTracking_ = on;
    setMouseTracking(on);
    viewport()->setAttribute(Qt::WA_Hover, on);
    setToolTipDuration(on ? -1 : 0);
}

void TppOutlineViewer::ShowPageOutline(const TppPage& page) {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // A selected entry of another page is dropped so ScrollToPage can move the tree again; a
    // selected entry of this page is kept.
    if (!selected.isEmpty() && PageOf(selected.first()) != page.AbsolutePageNo)
        clearSelection();
    const TppOutlineDrawCommand* command = page.FindOutlineDrawCommand();
    const TppOutlineNode* root = command ? command->Tree() : nullptr;
    if (!root)
        return;
    // Completed is recorded before the count check, so a page that only completes the outline
    // updates the tree without a rebuild.
    shownComplete_ = command->Completed;
    const int count = root->AbsoluteChildNodeCount();
    const QString more = LanguageString(kMsgOutlineMore);
    // For example, with 4 nodes shown and a page bringing 7, the tree is rebuilt and 7 is stored;
    // a page bringing 7 or fewer leaves the tree as it is.
    if (count > shownNodeCount_) {
        rebuild(*root);
        shownNodeCount_ = count;
        if (!shownComplete_) {
            // Neither closing item has page data, so PageOf gives 0 for both and pressing them
            // shows no page.
            new QTreeWidgetItem(this);
            (new QTreeWidgetItem(this))->setText(0, more);
        } else if (count == 1) {
            // A complete outline of one node leads nowhere, so hot tracking is switched off.
            setHotTracking(false);
        }
        return;
    }
    // If the outline is still incomplete and holds no new nodes, the tree stays as it is.
    if (!shownComplete_)
        return;
    // Hot tracking is also switched off when the completed outline has no entries or its first
    // entry is of type ntNoOutline.
    if (root->ChildCount() == 0 || root->ChildNode(0)->NodeType == ntNoOutline)
        setHotTracking(false);
    // The empty item before it stays: the outline does not move under the user's eyes.
    const int last = topLevelItemCount() - 1;
    // The item is removed only if its text matches the "more" string of the current language, so a
    // later call finds nothing left to remove.
    if (last >= 0 && topLevelItem(last)->text(0) == more)
        delete takeTopLevelItem(last);
}

void TppOutlineViewer::rebuild(const TppOutlineNode& root) {
    clear();
    addItems(root, nullptr, this);
    expandAll();
}

void TppOutlineViewer::ScrollToPage(int pageNo) {
    // A selected entry is the user's choice, so the tree does not scroll away from it.
    if (!selectedItems().isEmpty())
        return;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = firstItemOfPage(topLevelItem(i), pageNo)) {
            scrollToItem(item, PositionAtTop);
            // The keyboard goes on from the entry of the page shown, yet
            // nothing is selected: a selection would hold the tree still.
            selectionModel()->setCurrentIndex(indexFromItem(item), QItemSelectionModel::NoUpdate);
            return;
        }
}

// Resetting the count lets the next ShowPageOutline rebuild from any outline. The menu is detached
// from the viewer before it is deleted, and the next visible call makes a new one.
void TppOutlineViewer::ClearOutline() {
    clear();
    clearSelection();
    shownNodeCount_ = 0;
    shownComplete_ = false;
    setHotTracking(true);
    if (menu_) {
        if (viewer_)
            offerMenu(viewer_, false);
        delete std::exchange(menu_, nullptr);
    }
}

void TppOutlineViewer::SetOutlineVisible(bool visible) {
    if (settingVisible_)
        return;
    settingVisible_ = true;
    outlineVisible_ = visible;
    setVisible(visible);
    if (visible && !menu_)
        makeMenu();
    // The menu texts are refreshed even when the tree is being hidden, so the menu then offers to
    // show it.
    updateMenu();
    settingVisible_ = false;
}

void TppOutlineViewer::makeMenu() {
    menu_ = new QMenu(this);
    // updateMenu reaches the actions by index (0 toggle, 1 expand, 2 collapse), so this order must
    // stay.
    menu_->addAction(QString(), this, [this] { ToggleOutline(); });
    menu_->addAction(LanguageString(kMsgExpandOutline), this, [this] { ExpandOutline(); });
    menu_->addAction(LanguageString(kMsgCollapseOutline), this, [this] { CollapseOutline(); });
    if (viewer_)
        offerMenu(viewer_, true);
}

void TppOutlineViewer::updateMenu() {
    if (!menu_)
        return;
    const QList<QAction*> actions = menu_->actions();
    actions[0]->setText(LanguageString(outlineVisible_ ? kMsgHideOutline : kMsgShowOutline));
    // Expand and collapse are disabled while the outline is hidden; only the toggle stays usable.
    actions[1]->setEnabled(outlineVisible_);
    actions[2]->setEnabled(outlineVisible_);
}

// The page viewer offers the same menu, so a hidden outline can be shown again from the page.
void TppOutlineViewer::offerMenu(QWidget* widget, bool on) {
    if (on) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The tree is the connection's context, so the connection ends when the tree goes. The
        // position is mapped from the page widget's own coordinates.
        connect(widget, &QWidget::customContextMenuRequested, this, [this, widget](const QPoint& at) {
            if (menu_)
                menu_->popup(widget->mapToGlobal(at));
        });
    } else {
        widget->setContextMenuPolicy(Qt::DefaultContextMenu);
        // Removes every connection from the widget's request signal to this tree, leaving other
        // receivers connected.
        disconnect(widget, &QWidget::customContextMenuRequested, this, nullptr);
    }
}

void TppOutlineViewer::ExpandOutline() {
    expandAll();
}

void TppOutlineViewer::CollapseOutline() {
    const auto collapseAll = [this](QTreeWidgetItem* item, const auto& self) -> void {
        for (int i = 0; i < item->childCount(); ++i)
            self(item->child(i), self);
        // Children are collapsed before the item itself.
        collapseItem(item);
    };
    // An outline under one report entry keeps that entry open and closes what is under it.
    const bool severalTopItems = topLevelItemCount() > 1 && !topLevelItem(1)->text(0).isEmpty();
    if (severalTopItems || topLevelItemCount() == 0) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            collapseAll(topLevelItem(i), collapseAll);
        return;
    }
    QTreeWidgetItem* first = topLevelItem(0);
    for (int i = 0; i < first->childCount(); ++i)
        collapseAll(first->child(i), collapseAll);
}

void TppOutlineViewer::mousePressEvent(QMouseEvent* event) {
    // Right presses open the menu only: they neither select nor toggle.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // A press counts only inside the item's rectangle; anywhere else the page is 0 and no page is
    // shown.
    const bool onLabel = item && visualItemRect(item).contains(event->position().toPoint());
    // The page is read before the base handler runs, as the comment below requires.
    const int page = onLabel ? PageOf(item) : 0;
    QTreeWidget::mousePressEvent(event);
    // Showing the page may rebuild the tree: the item is not touched after this.
    if (page > 0 && viewer_)
        viewer_->ShowPage(page);
}

void TppOutlineViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    // Double clicks are swallowed entirely, so they do nothing beyond their first press.
    event->accept();
}
