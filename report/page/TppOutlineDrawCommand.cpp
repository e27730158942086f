/*
 * Holds the page's outline either as an OutlineView or as TppOutlineNode children. Tree,
 * GetChildren and IsSameAs call makeTree, which uses up the view and attaches the root it builds
 * as a child, so after the first read only nodes remain. While the view exists, OutlineText
 * answers from it without building nodes. SetTree, SetOutline and Assign clear both forms through
 * freeTree first, so a view and a tree are never held together.
 */
#include "TppOutlineDrawCommand.h"

#include "ClassBuilder.h"
#include "TppOutlineNode.h"

#include <utility>

const ClassInfo& TppOutlineDrawCommand::staticClassInfo() {
    static const ClassInfo info = describeClass<TppOutlineDrawCommand>(
        "TppOutlineDrawCommand", &TppDrawCommand::staticClassInfo(), [](auto& c) {
            c.property(
                 "Completed", [](const TppOutlineDrawCommand& o) { return o.Completed; },
                 [](TppOutlineDrawCommand& o, bool v) { o.Completed = v; })
                .withDefault(false);
        });
    return info;
}

TppOutlineDrawCommand::TppOutlineDrawCommand(OwnedComponent* owner) : TppDrawCommand(owner) {
    SetDataType(dtNotKnown);
}

TppOutlineDrawCommand::~TppOutlineDrawCommand() {
    markDestroying();
}

TppOutlineNode* TppOutlineDrawCommand::Tree() const {
    makeTree();
    // The root is the first child that is an outline node; other children are passed over. The
    // result is null when there is none.
    for (TppRelative* child : children())
        if (auto* node = dynamic_cast<TppOutlineNode*>(child))
            return node;
    return nullptr;
}

void TppOutlineDrawCommand::makeTree() const {
    if (view_.isEmpty())
        return;
    // Made on demand by readers that see a const command: the nodes are
    // the same outline in another form.
    const OutlineView view = std::exchange(view_, OutlineView());
    if (TppOutlineNode* root = view.makeTree())
        root->SetParent(const_cast<TppOutlineDrawCommand*>(this));
}

void TppOutlineDrawCommand::freeTree() {
    // The view is dropped first so that the Tree calls in the loop build nothing new and only find
    // existing outline-node children to delete.
    view_ = OutlineView();
    while (TppOutlineNode* node = Tree())
        delete node;
}

void TppOutlineDrawCommand::SetTree(const TppOutlineNode& root) {
    freeTree();
    if (TppOutlineNode* copy = copyOutline(root))
        copy->SetParent(this);
}

void TppOutlineDrawCommand::SetOutline(OutlineView view) {
    freeTree();
    view_ = std::move(view);
}

QString TppOutlineDrawCommand::OutlineText() const {
    if (!view_.isEmpty())
        return view_.text();
    const TppOutlineNode* tree = Tree();
    return tree ? tree->OutlineText() : QString();
}

QList<OwnedComponent*> TppOutlineDrawCommand::GetChildren() const {
    makeTree();
    return TppDrawCommand::GetChildren();
}

bool TppOutlineDrawCommand::IsSameAs(const TppDrawCommand& other) const {
    if (!TppDrawCommand::IsSameAs(other))
        return false;
    const auto& outline = static_cast<const TppOutlineDrawCommand&>(other);
    const TppOutlineNode* mine = Tree();
    const TppOutlineNode* theirs = outline.Tree();
    // Two commands without a tree count as the same; a command with a tree never matches one
    // without.
    if (!mine || !theirs)
        return !mine && !theirs;
    return mine->IsSameTree(*theirs);
}

void TppOutlineDrawCommand::Assign(const TppDrawCommand& source) {
    TppDrawCommand::Assign(source);
    const auto* outline = dynamic_cast<const TppOutlineDrawCommand*>(&source);
    if (!outline)
        return;
    Completed = outline->Completed;
    // A held view is shared with the copy rather than expanded. Only a source whose nodes were
    // already built is copied node by node.
    if (!outline->view_.isEmpty())
        SetOutline(outline->view_);
    else if (const TppOutlineNode* tree = outline->Tree())
        SetTree(*tree);
    else
        freeTree();
}
