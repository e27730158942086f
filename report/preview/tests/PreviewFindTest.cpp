/*
 * Tests the preview's find bar: the fixture prints a five-page fake report without a modal loop,
 * its end-of-page handler adding text commands to each page, and the test types a word and steps
 * through the hits with Enter and Shift+Enter. A second test checks nextHitOnPage, which picks a
 * hit among one page's command indices given the current page and command.
 */
#include "FakeEngine.h"
#include "OutputClasses.h"
#include "PageTextSearch.h"
#include "PreviewForms.h"
#include "RecordingPrompter.h"
#include "RegistryScope.h"
#include "TppDrawText.h"
#include "TppPreview.h"
#include "TppPrintPreview.h"
#include "TppViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Ctrl+F in the preview over five pages: "Total" stands once on page 2 and
// twice on page 4 (the second time in a memo's wrapped lines), page 3 has
// "subtotal".
class PreviewFindTest : public testing::Test {
protected:
    PreviewFindTest() {
        registerOutputClasses();
        registries.keepForm(TppCustomPreviewer::abstractName());
        registerPreviewForms({&prompter, {}});
        report->SetModalPreview(false);
        // Adds this page's texts as the fake engine ends each page; pages 2, 3 and 4 get the texts
        // the search should find.
        report->OnEndPage.handler = [this](TppCommunicator*) {
            TppPage& page = report->engine().Page();
            const auto text = [&page](const QString& shown, const QStringList& wrapped = {}) {
                auto* command = new TppDrawText(&page);
                // Each text goes 8000 lower than the one before, since its top is derived from the
                // count of commands already on the page.
                command->SetBox(20000, 20000 + 8000 * page.DrawCommandCount(), 60000, 5000);
                command->Text = shown;
                command->WrappedText = wrapped;
                page.AddDrawCommand(command);
            };
            text(QStringLiteral("Page %1").arg(page.AbsolutePageNo));
            if (page.AbsolutePageNo == 2)
                text("Total 100");
            if (page.AbsolutePageNo == 3)
                text("subtotal 40");
            if (page.AbsolutePageNo == 4) {
                text("TOTAL 200");
                text("", {"a memo", "with a total inside"});
            }
        };
        // The comma runs Print first and then reads the preview form it opened; the cast gives
        // null when the form is not a TppPrintPreview, which the test asserts against.
        form = dynamic_cast<TppPrintPreview*>((report->Print(), report->PreviewForm()));
    }
    ~PreviewFindTest() override {
        delete report;
        // Windows freed with deleteLater go only once their deferred deletes are delivered, so
        // these are flushed after the report is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TppPreview& panel() { return dynamic_cast<TppPreview&>(form->Preview()); }

    RegistryScope registries;
    RecordingPrompter prompter;
    OwnedComponent owner;
    FakeEngineReport* report = new FakeEngineReport(&owner);
    TppPrintPreview* form = nullptr;
};

TEST_F(PreviewFindTest, HitsFollowOneAnotherAcrossPagesAndRoundTheReport) {
    ASSERT_TRUE(form);
    TppViewer& viewer = *form->Viewer();
    // Ctrl+F reaches the form as a shortcut only when its window is active.
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(panel().FindBar()->isVisible()) << "Ctrl+F opens the bar";
    EXPECT_TRUE(panel().FindBox()->hasFocus());
    QTest::keyClicks(panel().FindBox(), "total");

    // Each Enter: the page shown and the command marked, without regard to case.
    const struct {
        const char* name;
        bool forward;
        int page;
        int command;
    } steps[] = {
        {"the first hit, on a later page", true, 2, 2},  {"a word inside another counts", true, 3, 2},
        {"the next page's first", true, 4, 2},           {"a memo's wrapped lines", true, 4, 3},
        {"round from the end to the start", true, 2, 2}, {"Shift+Enter goes back round", false, 4, 3},
        {"and back on the same page", false, 4, 2},
    };
    // Each step presses Enter, or Shift+Enter to go back, and checks the page turned to, the
    // command marked and the status naming the page.
    for (const auto& step : steps) {
        QTest::keyClick(panel().FindBox(), Qt::Key_Return, step.forward ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(viewer.AbsolutePageNo(), step.page) << step.name;
        EXPECT_EQ(viewer.HighlightedCommand(), step.command) << step.name;
        EXPECT_FALSE(viewer.HighlightBox().isEmpty()) << step.name << ": the hit is marked";
        EXPECT_EQ(panel().FindStatus()->text(), QStringLiteral("Page %1").arg(step.page)) << step.name;
    }

    panel().FindBox()->clear();
    QTest::keyClicks(panel().FindBox(), "nowhere");
    QTest::keyClick(panel().FindBox(), Qt::Key_Return);
    EXPECT_EQ(panel().FindStatus()->text(), "Not found");
    EXPECT_TRUE(viewer.HighlightBox().isEmpty());

    QTest::keyClick(panel().FindBox(), Qt::Key_Escape);
    EXPECT_FALSE(panel().FindBar()->isVisible());
    EXPECT_TRUE(form->isVisible()) << "Escape leaves the search, not the preview";
}

// Page 3 has hits at commands 2, 5 and 7: from command 5 on that page the next forward is 7 and
// the next back is 2, from 7 forward none is left, and from page 1 the page's first or last hit is
// taken by direction.
TEST(PageTextSearchTest, TheNextHitOnAPage) {
    const QList<int> hits = {2, 5, 7};
    EXPECT_EQ(nextHitOnPage(hits, 3, {3, 5}, true), 7);
    EXPECT_EQ(nextHitOnPage(hits, 3, {3, 5}, false), 2);
    EXPECT_EQ(nextHitOnPage(hits, 3, {3, 7}, true), -1) << "none left on the page";
    EXPECT_EQ(nextHitOnPage(hits, 3, {1, 7}, true), 2) << "from another page: the page's first";
    EXPECT_EQ(nextHitOnPage(hits, 3, {1, 7}, false), 7) << "... or its last, going back";
    EXPECT_EQ(nextHitOnPage({}, 3, {}, true), -1);
}

} // namespace
