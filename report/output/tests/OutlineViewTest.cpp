/*
 * Checks that an outline root's RecordOutline() gives a view that keeps showing, through both
 * text() and makeTree(), the same outline that copyOutline made at that moment, whatever later
 * edits the tree goes through. Further tests check that only a root records a view, that an
 * outline draw command builds its nodes only when asked and shares its view with page copies, and
 * that the page dump's jsonString writes strings exactly as Qt's JSON writer does. Outline text
 * takes the form Caption@page, with children in brackets.
 */
#include "ClassInfo.h"
#include "PageDump.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineNode.h"
#include "TppPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The node joins the tree only through SetParent, after its fields are set.
TppOutlineNode* addNode(TppOutlineNode* parent, const QString& caption, TppOutlineNodeType type, int page,
                        bool included = true) {
    auto* node = new TppOutlineNode;
    node->Caption = caption;
    node->NodeType = type;
    node->PageReference = page;
    node->Included = included;
    node->SetParent(parent);
    return node;
}

// An empty string stands for a copy that yields no tree.
QString copiedText(const TppOutlineNode& root) {
    const std::unique_ptr<TppOutlineNode> copy(copyOutline(root));
    return copy ? copy->OutlineText() : QString();
}

QString madeText(const OutlineView& view) {
    const std::unique_ptr<TppOutlineNode> tree(view.makeTree());
    return tree ? tree->OutlineText() : QString();
}

// A page keeps the outline as a view of the tree's history instead of a
// copy. Whatever the tree goes through, every view must show what a copy
// made at that moment would show, and never change afterwards.
TEST(OutlineView, EveryPageShowsTheOutlineAsACopyMadeThenWould) {
    TppOutlineNode root;
    root.NodeType = ntRoot;
    root.PageReference = -1;
    TppOutlineNode* main = nullptr;
    TppOutlineNode* groupA = nullptr;
    TppOutlineNode* hidden = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Each step changes the tree once. After each step, a new view is recorded next to the text of
    // a copy made at the same moment. Every earlier view is then checked again against its own
    // text, so any change leaking into an old view fails.
    const Step steps[] = {
        {"an empty outline", [] {}},
        {"the report's entry and its first page",
         [&] {
             main = addNode(&root, "Main", ntReport, 1);
             addNode(main, "Page 1", ntPage, 1);
         }},
        {"nothing new: the same entries", [] {}},
        {"a group with its pages, appended after what pages saw",
         [&] {
             groupA = addNode(main, "A", ntGroup, 1);
             addNode(groupA, "Page 1", ntPage, 1);
             addNode(groupA, "Page 2", ntPage, 2);
         }},
        {"an entry left out passes its pages up; one its new parent lists is dropped",
         [&] {
             hidden = addNode(main, "hidden", ntGroup, 2, false);
             addNode(hidden, "Page 1", ntPage, 1);
             addNode(hidden, "Page 2", ntPage, 2);
         }},
        {"an entry refused before any page saw it", [&] { delete addNode(main, "refused", ntPage, 3); }},
        {"an entry joins with entries of its own",
         [&] {
             // B is built apart with its own child, then attached to Main in one step.
             auto* groupB = new TppOutlineNode;
             groupB->Caption = "B";
             groupB->NodeType = ntGroup;
             groupB->PageReference = 3;
             addNode(groupB, "Page 3", ntPage, 3);
             groupB->SetParent(main);
         }},
        {"an entry pages saw renamed through its published caption",
         [&] { groupA->classInfo().property("Caption")->set(*groupA, QStringLiteral("A renamed")); }},
        {"and then one added after the rename", [&] { addNode(main, "Page 4", ntPage, 4); }},
        {"an entry pages saw freed", [&] { delete hidden; }},
        {"an entry put before its siblings", [&] { groupA->SetPosition(0); }},
        {"an entry moved under another", [&] { groupA->SetParent(&root); }},
    };
    std::vector<std::pair<OutlineView, QString>> pages;
    for (const Step& step : steps) {
        step.change();
        pages.emplace_back(root.RecordOutline(), copiedText(root));
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& [view, copied] = pages[i];
            EXPECT_EQ(view.text(), copied) << step.name << ", the page of step " << i + 1;
            EXPECT_EQ(madeText(view), copied) << step.name << ", the page of step " << i + 1;
        }
    }
    // pages[4] is the view after the hidden group. Its Page 1@1 is dropped because Main already
    // lists it, and its Page 2@2 moves up under Main.
    EXPECT_EQ(pages[4].second, "Main@1[Page 1@1,A@1[Page 1@1,Page 2@2],Page 2@2]") << "the copy rule itself";
}

TEST(OutlineView, OnlyARootRecordsAnOutline) {
    TppOutlineNode root;
    root.NodeType = ntRoot;
    TppOutlineNode* entry = addNode(&root, "Main", ntReport, 1);
    // A non-root node yields an empty view, and that view makes no tree.
    EXPECT_TRUE(entry->RecordOutline().isEmpty());
    EXPECT_EQ(entry->RecordOutline().makeTree(), nullptr);
    EXPECT_EQ(root.RecordOutline().text(), "Main@1");
}

// A page's outline command holds only its view until someone asks for the
// nodes; copies share it, and the nodes, once made, are the tree a copy
// would hold, streamed as the command's children.
TEST(OutlineView, AnOutlineCommandMakesItsNodesWhenAskedAndCopiesShareTheView) {
    TppOutlineNode root;
    root.NodeType = ntRoot;
    TppOutlineNode* main = addNode(&root, "Main", ntReport, 1);
    addNode(main, "Page 1", ntPage, 1);
    TppPage page;
    auto* command = new TppOutlineDrawCommand;
    command->SetOutline(root.RecordOutline());
    page.AddDrawCommand(command);
    // Added after the view was recorded, so Page 2 must not appear in the command's outline.
    addNode(main, "Page 2", ntPage, 2);

    EXPECT_EQ(command->ChildCount(), 0) << "no nodes before they are asked for";
    EXPECT_EQ(command->OutlineText(), "Main@1[Page 1@1]");
    EXPECT_EQ(command->ChildCount(), 0) << "the text needs no nodes";
    TppPage copy;
    copy.Assign(page);
    // Streaming the children is what builds the nodes: one top entry, Main.
    EXPECT_EQ(command->GetChildren().size(), 1) << "streaming makes the nodes";
    ASSERT_NE(command->Tree(), nullptr);
    EXPECT_EQ(command->Tree()->OutlineText(), "Main@1[Page 1@1]");
    EXPECT_EQ(copy.FindOutlineDrawCommand()->OutlineText(), "Main@1[Page 1@1]");
    EXPECT_TRUE(copy.FindOutlineDrawCommand()->IsSameAs(*command));
}

// The dump writes texts as JSON strings exactly as Qt's JSON writer would,
// for every UTF-16 code unit alone and for a pair.
TEST(PageDump, TextsAreWrittenAsQtWritesJsonStrings) {
    // Wraps the text in a one-element array, writes it compactly and strips the brackets, which
    // leaves the quoted string.
    const auto qtJson = [](const QString& text) {
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(array.mid(1, array.size() - 2));
    };
    // Covers all 65,536 code units, lone surrogates included, each followed by "x". ASSERT_EQ ends
    // the test at the first mismatch instead of reporting thousands.
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const QString text = QString(QChar(char16_t(code))) + u'x';
        ASSERT_EQ(jsonString(text), qtJson(text)) << "U+" << std::hex << unsigned(code);
    }
    for (const QString& text : {QStringLiteral("\U0001F600 pair"), QStringLiteral("a\"b\\c\nd\te\u0001")}) {
        EXPECT_EQ(jsonString(text), qtJson(text));
    }
}

} // namespace
