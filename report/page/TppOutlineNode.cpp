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
                [](N& n, const QString& v) { n.Caption = v; });
            c.property(
                 "NodeType", [](const N& n) { return n.NodeType; },
                 [](N& n, TppOutlineNodeType v) { n.NodeType = v; })
                .names(enumerationNames("TppOutlineNodeType"))
                .withDefault(ntOther);
            c.property(
                 "PageReference", [](const N& n) { return n.PageReference; },
                 [](N& n, int v) { n.PageReference = v; })
                .withDefault(0);
        });
    return info;
}

TppOutlineNode::TppOutlineNode(OwnedComponent* owner) : TppTreeNode(owner) {}

TppOutlineNode::~TppOutlineNode() {
    markDestroying();
    if (TppOutlinePageTargets* creator = std::exchange(pendingCreator_, nullptr))
        creator->RemovePageTarget(this);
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
    QString text = Caption + u'@' + QString::number(PageReference);
    if (!children.isEmpty())
        text += u'[' + children.join(u',') + u']';
    return text;
}

bool TppOutlineNode::SetParentComponent(OwnedComponent* parent) {
    if (auto* command = dynamic_cast<TppOutlineDrawCommand*>(parent)) {
        SetParent(command);
        return true;
    }
    return dynamic_cast<TppOutlineNode*>(parent) && TppTreeNode::SetParentComponent(parent);
}

namespace {

// `pagesListed` holds the page references of the ntPage children that
// `destination` has so far: one set per destination, shared with the
// children of skipped nodes copied in their place, so that a page's entry is
// found without a walk over every page before it (a page's copy of the
// outline would otherwise cost the cube of the pages).
void copyChildren(const TppOutlineNode& source, TppOutlineNode& destination, QSet<int>& pagesListed) {
    for (TppRelative* child : source.children()) {
        const auto& node = *static_cast<const TppOutlineNode*>(child);
        if (!node.Included) {
            copyChildren(node, destination, pagesListed);
            continue;
        }
        if (node.NodeType == ntPage) {
            if (pagesListed.contains(node.PageReference))
                continue;
            pagesListed.insert(node.PageReference);
        }
        auto* copy = new TppOutlineNode;
        copy->Assign(node);
        copy->SetParent(&destination);
        QSet<int> pagesUnderCopy;
        copyChildren(node, *copy, pagesUnderCopy);
    }
}

} // namespace

TppOutlineNode* copyOutline(const TppOutlineNode& source) {
    if (source.NodeType != ntRoot)
        return nullptr;
    auto* root = new TppOutlineNode;
    root->Assign(source);
    QSet<int> pagesListed;
    copyChildren(source, *root, pagesListed);
    return root;
}
