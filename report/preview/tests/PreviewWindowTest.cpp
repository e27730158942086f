/*
 * Tests the standard preview window offscreen, opened through the report's Print on a fake engine
 * and shown without a modal loop. The fixture registers the output classes and preview forms with
 * a recording prompter and a callback run during the job, counts AfterPrint calls, and deletes the
 * report and flushes deferred deletes when each test ends. The tests drive the window by buttons,
 * keys and events and check page numbers, the status bar, enabled controls and when the window is
 * freed.
 */
#include "FakeEngine.h"
#include "FormRegistry.h"
#include "IconFile.h"
#include "OutputClasses.h"
#include "PreviewForms.h"
#include "RecordingPrompter.h"
#include "RegistryScope.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineNode.h"
#include "TppOutlineViewer.h"
#include "TppPageDef.h"
#include "TppPreview.h"
#include "TppPrintPreview.h"
#include "TppScreenDevice.h"
#include "TppViewer.h"
#include "TraRTTI.h"
#include "TraWindowObjects.h"
#include "Units.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives the standard preview window offscreen through the report's Print,
// shown without a modal loop so that the test keeps control.
class PreviewWindowTest : public testing::Test {
protected:
    PreviewWindowTest() {
        registerOutputClasses();
        registries.keepForm(TppCustomPreviewer::abstractName());
        // The second argument runs during generation; it forwards to duringJob when a test has set
        // one, so a test can act while the job is still running.
        registerPreviewForms({&prompter, [this] {
                                  if (duringJob)
                                      duringJob();
                              }});
        report->SetModalPreview(false);
        // afterPrints counts AfterPrint calls; the closing tests expect exactly one per window.
        report->AfterPrint.handler = [this](TppCommunicator*) { ++afterPrints; };
    }
    ~PreviewWindowTest() override {
        // The report goes first, then deferred deletes are delivered so windows freed with
        // deleteLater are gone before the next test.
        delete report;
        flushDeletes();
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Print opens the preview and returns; the form is read back from the report, and a null form
    // fails the test without stopping it, so callers that go on must check it.
    TppPrintPreview* open() {
        report->Print();
        auto* form = dynamic_cast<TppPrintPreview*>(report->PreviewForm());
        EXPECT_NE(form, nullptr);
        return form;
    }
    static TppPreview& panel(TppPrintPreview* form) { return dynamic_cast<TppPreview&>(form->Preview()); }
    // Sets the box's text in one step and commits it with Return, as a typed entry would be.
    static void enter(QLineEdit* box, const QString& text) {
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    RegistryScope registries;
    RecordingPrompter prompter;
    OwnedComponent owner;
    FakeEngineReport* report = new FakeEngineReport(&owner);
    std::function<void()> duringJob;
    int afterPrints = 0;
};

// The window that owns the preview knows the screen: a page at 100 % is drawn at its resolution.
TEST_F(PreviewWindowTest, APageAt100PercentIsDrawnAtTheScreenItIsGiven) {
    // The fake screen has 120 pixels per inch across and 110 down: 215900 across is 8.5 inches,
    // 8.5 × 120 = 1020, and 11 inches × 110 = 1210.
    const FixedResolution screen(120, 110);
    registerPreviewForms({&prompter, {}, &screen});
    TppPrintPreview* form = open();
    ASSERT_NE(form, nullptr);
    TppPageDef letter;
    letter.mmWidth = 215900;
    letter.mmHeight = 279401;
    EXPECT_EQ(form->Viewer()->ScreenDevice().FullPageSize(letter), QSize(1020, 1210)) << "8.5 x 11 inches";
}

TEST_F(PreviewWindowTest, OpensOnTheFirstPageBeforeTheRestIsGenerated) {
    // With 360 pages only the first is made before the window opens; the last button then makes
    // the rest.
    report->engine().pageCount = 360;
    TppPrintPreview* form = open();
    EXPECT_EQ(form->windowTitle(), "Print Preview");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 1);
    EXPECT_EQ(report->engine().generated, 1);
    EXPECT_EQ(form->StatusBar()->currentMessage(), "Page 1");
    TppPreview& p = panel(form);
    EXPECT_EQ(p.PageBox()->text(), "1");
    EXPECT_FALSE(p.FirstButton()->isEnabled());
    EXPECT_FALSE(p.PriorButton()->isEnabled());
    EXPECT_TRUE(p.NextButton()->isEnabled());
    EXPECT_TRUE(p.LastButton()->isEnabled());
    EXPECT_TRUE(p.PrintButton()->isEnabled()) << "the print button opens the print dialog";
    EXPECT_EQ(p.CancelButton()->text(), "Close");

    QTest::mouseClick(p.LastButton(), Qt::LeftButton);
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 360);
    EXPECT_EQ(form->StatusBar()->currentMessage(), "Page 360 of 360");
    EXPECT_FALSE(p.NextButton()->isEnabled());
    EXPECT_TRUE(p.PriorButton()->isEnabled());
}

TEST_F(PreviewWindowTest, ToolbarCommandsAndKeysTurnPagesAndZoom) {
    TppPrintPreview* form = open();
    TppPreview& p = panel(form);
    TppViewer& viewer = *form->Viewer();
    struct Step {
        const char* name;
        std::function<void()> act;
        int page;
    };
    // The fake report has five pages, as Ctrl+End shows; each step starts from the page the one
    // before left, and the page box must follow too.
    const Step steps[] = {
        {"next button", [&] { QTest::mouseClick(p.NextButton(), Qt::LeftButton); }, 2},
        {"Ctrl+Page Down", [&] { QTest::keyClick(form, Qt::Key_PageDown, Qt::ControlModifier); }, 3},
        {"Ctrl+End", [&] { QTest::keyClick(form, Qt::Key_End, Qt::ControlModifier); }, 5},
        {"Ctrl+Page Up in the page box",
         [&] { QTest::keyClick(p.PageBox(), Qt::Key_PageUp, Qt::ControlModifier); }, 4},
        {"a number in the page box", [&] { enter(p.PageBox(), "2"); }, 2},
        {"first button", [&] { QTest::mouseClick(p.FirstButton(), Qt::LeftButton); }, 1},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(viewer.AbsolutePageNo(), step.page) << step.name;
        EXPECT_EQ(p.PageBox()->text(), QString::number(step.page)) << step.name;
    }

    QTest::mouseClick(p.PageWidthButton(), Qt::LeftButton);
    EXPECT_EQ(viewer.ZoomSetting(), zsPageWidth);
    EXPECT_TRUE(p.PageWidthButton()->isChecked());
    EXPECT_FALSE(p.WholePageButton()->isChecked());
    QTest::mouseClick(p.Zoom100Button(), Qt::LeftButton);
    EXPECT_EQ(p.ZoomBox()->text(), "100 %");

    // The narrow box shows the whole percentage, its first digit too.
    p.ZoomBox()->end(false);
    // end(false) puts the cursor after the last character; if the text had scrolled to show it,
    // the first digit would lie left of x 2 and the position there would not be 0.
    EXPECT_EQ(p.ZoomBox()->cursorPositionAt(QPoint(2, p.ZoomBox()->height() / 2)), 0)
        << "nothing scrolled out";

    // One grey around the page, in the bitmap beside the page and beyond it.
    form->resize(1400, 900);
    // The wide window makes the view wider than the page, and processing events lays it out before
    // the grab, so a pixel far right of the page can be compared with one close to it.
    QCoreApplication::processEvents();
    const QImage shown = viewer.grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // The grab is in device pixels, so logical points are scaled by its ratio before reading.
    const QColor nearPage = shown.pixelColor(QPoint(3, 3) * ratio);
    // Beyond the page, short of the scroll bar the page's height asks for.
    int right = viewer.width();
    // The sample is kept left of a visible vertical scroll bar, which the page's height may bring.
    for (const QScrollBar* bar : viewer.findChildren<QScrollBar*>())
        if (bar->isVisible() && bar->orientation() == Qt::Vertical)
            right = std::min(right, bar->mapTo(&viewer, QPoint(0, 0)).x());
    ASSERT_GT(right, viewer.ScreenDevice().BitmapSize().width() + 3) << "the view is wider than the page";
    const QColor farFromPage = shown.pixelColor(QPoint(right - 3, 3) * ratio);
    EXPECT_EQ(nearPage, farFromPage);

    enter(p.ZoomBox(), "999");
    EXPECT_EQ(viewer.ZoomSetting(), zsPercentage);
    EXPECT_EQ(viewer.ZoomPercent(), 250) << "typed 999, kept at 250";
    EXPECT_EQ(p.ZoomBox()->text(), "250 %");
    for (QToolButton* zoom : {p.WholePageButton(), p.PageWidthButton(), p.Zoom100Button()})
        EXPECT_FALSE(zoom->isChecked()) << "a percentage leaves all zoom buttons up";
}

// Each page carries the outline as it stood at its end: a year per two pages,
// the outline complete on the last page.
TEST_F(PreviewWindowTest, TheOutlineBesideThePagesTurnsThemAndFollowsThem) {
    // The page handler builds the outline: page n gets every year with year × 2 < n, so page 1 has
    // 2024, page 3 adds 2025 and page 5 adds 2026, leading to pages 1, 3 and 5. Only the last
    // page's outline is marked complete.
    report->OnEndPage.handler = [this](TppCommunicator*) {
        TppPage& page = report->engine().Page();
        TppOutlineNode root;
        root.NodeType = ntRoot;
        for (int year = 0; year * 2 < page.AbsolutePageNo; ++year) {
            auto* entry = new TppOutlineNode;
            entry->Caption = QString::number(2024 + year);
            entry->PageReference = year * 2 + 1;
            entry->SetParent(&root);
        }
        auto* outline = new TppOutlineDrawCommand;
        outline->Completed = page.AbsolutePageNo == report->engine().pageCount;
        outline->SetTree(root);
        page.AddDrawCommand(outline);
    };
    TppPrintPreview* form = open();
    TppOutlineViewer& tree = *panel(form).OutlineTree();
    TppViewer& viewer = *form->Viewer();
    const auto texts = [&tree] {
        QStringList result;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            result << tree.topLevelItem(i)->text(0);
        return result;
    };
    ASSERT_TRUE(tree.isVisibleTo(form)) << "the first page carries an outline";
    EXPECT_EQ(texts(), QStringList({"2024", "", "...more..."}));

    viewer.ShowPage(3);
    EXPECT_EQ(texts(), QStringList({"2024", "2025", "", "...more..."})) << "page 3 brought an entry";
    const QRect first = tree.visualItemRect(tree.topLevelItem(0));
    // Clicks the centre of the first entry's row in the tree's viewport, the widget its item rects
    // are given in.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(viewer.AbsolutePageNo(), 1) << "an entry turns to its page";

    viewer.ShowPage(5);
    EXPECT_EQ(texts(), QStringList({"2024", "2025", "2026"})) << "complete: no more to come";
    EXPECT_TRUE(tree.HotTracking());

    ASSERT_NE(tree.PopupMenu(), nullptr);
    const QList<QAction*> menu = tree.PopupMenu()->actions();
    // The menu's first action toggles the outline and its own text with it; the second is disabled
    // while the tree is hidden.
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0]->text(), "Hide Outline");
    menu[0]->trigger();
    EXPECT_FALSE(tree.isVisibleTo(form));
    EXPECT_EQ(menu[0]->text(), "Show Outline");
    EXPECT_FALSE(menu[1]->isEnabled()) << "nothing to expand while hidden";
    EXPECT_EQ(viewer.contextMenuPolicy(), Qt::CustomContextMenu) << "the page offers the menu too";
    menu[0]->trigger();
    EXPECT_TRUE(tree.isVisibleTo(form));

    // With the tree focused the page keys still turn pages, and the tree's
    // current entry follows the page shown where an entry leads to it.
    tree.setFocus();
    const struct {
        const char* name;
        Qt::Key key;
        int page;
        QString entry;
    } keys[] = {
        {"Ctrl+Home", Qt::Key_Home, 1, "2024"},
        {"Ctrl+Page Down", Qt::Key_PageDown, 2, "2024"},
        {"Ctrl+End", Qt::Key_End, 5, "2026"},
        {"Ctrl+Page Up", Qt::Key_PageUp, 4, "2026"},
    };
    // The keys go to the focused tree rather than the form; each must turn the page while the
    // tree's current item moves and nothing becomes selected.
    for (const auto& k : keys) {
        QTest::keyClick(&tree, k.key, Qt::ControlModifier);
        EXPECT_EQ(viewer.AbsolutePageNo(), k.page) << k.name;
        ASSERT_NE(tree.currentItem(), nullptr) << k.name;
        EXPECT_EQ(tree.currentItem()->text(0), k.entry) << k.name;
        EXPECT_TRUE(tree.selectedItems().isEmpty()) << k.name;
    }
}

TEST_F(PreviewWindowTest, AReportWithoutAnOutlineShowsNoTree) {
    TppPrintPreview* form = open();
    EXPECT_FALSE(panel(form).OutlineTree()->isVisibleTo(form));
}

TEST_F(PreviewWindowTest, TheSearchButtonShowsOnlyWhenTheReportSearches) {
    // The search button is shown only when the report asks for the auto-search dialog, and showing
    // it moves the zoom and page panel from x 41 to x 80.
    for (const bool search : {false, true}) {
        report->SetShowAutoSearchDialog(search);
        report->RunAutoSearch = [] { return true; };
        TppPrintPreview* form = open();
        TppPreview& p = panel(form);
        EXPECT_EQ(p.AutoSearchButton()->isVisibleTo(form), search);
        EXPECT_EQ(p.ZoomAndPagePanel()->x(), search ? 80 : 41);
        // Each round closes the form and flushes deletes so the next round opens a new window.
        form->Close();
        flushDeletes();
    }
}

TEST_F(PreviewWindowTest, OnAOnePageReportEveryPageTurnIsDisabled) {
    report->engine().pageCount = 1;
    TppPreview& p = panel(open());
    for (QToolButton* button : {p.FirstButton(), p.PriorButton(), p.NextButton(), p.LastButton()})
        EXPECT_FALSE(button->isEnabled());
}

TEST_F(PreviewWindowTest, TheCancelButtonCancelsDuringAJobAndClosesWhenIdle) {
    TppPrintPreview* form = open();
    TppPreview& p = panel(form);
    QString captionDuringJob;
    bool editBoxesDisabled = false;
    // Between pages the viewer processes its pending messages, which lets the cancel click reach
    // it in the middle of the job.
    report->engine().BetweenPages = [&] { form->Viewer()->ProcessPendingMessages(); };
    duringJob = [&] {
        // The callback acts once, at its first call while the report prints, recording the caption
        // and the edit boxes' state before clicking Cancel.
        if (!report->Printing() || !captionDuringJob.isEmpty())
            return;
        captionDuringJob = p.CancelButton()->text();
        editBoxesDisabled = !p.PageBox()->isEnabled() && !p.ZoomBox()->isEnabled();
        QTest::mouseClick(p.CancelButton(), Qt::LeftButton);
    };
    // The last button starts making pages 2 to 5, which the cancel cuts short.
    QTest::mouseClick(p.LastButton(), Qt::LeftButton);
    EXPECT_EQ(captionDuringJob, "Cancel");
    EXPECT_TRUE(editBoxesDisabled);
    EXPECT_TRUE(form->Viewer()->ScreenDevice().JobCancelled());
    EXPECT_LT(report->engine().generated, 5) << "the cancel stopped generation";
    EXPECT_EQ(p.CancelButton()->text(), "Close");
    EXPECT_TRUE(p.PageBox()->isEnabled());
    // The first page stays on show, and the status names it.
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 1);
    EXPECT_EQ(form->StatusBar()->currentMessage(), "Page 1");
    EXPECT_EQ(p.PageBox()->text(), "1");
    for (QToolButton* turn : {p.NextButton(), p.LastButton()}) {
        form->StatusBar()->clearMessage();
        QTest::mouseClick(turn, Qt::LeftButton);
        EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 1);
        EXPECT_EQ(form->StatusBar()->currentMessage(),
                  "Page 1: making pages was cancelled, so no further pages can be shown.")
            << "a turn that does nothing says why";
    }

    // A QPointer goes null when the window is deleted, showing whether it freed itself.
    QPointer<TppPrintPreview> window = form;
    QTest::mouseClick(p.CancelButton(), Qt::LeftButton);
    flushDeletes();
    EXPECT_TRUE(window.isNull()) << "the idle window closed and freed itself";
    EXPECT_EQ(report->PreviewForm(), nullptr);
    EXPECT_FALSE(report->Producing());
    EXPECT_EQ(afterPrints, 1);
}

TEST_F(PreviewWindowTest, EveryWayOutTellsTheReport) {
    struct Case {
        const char* name;
        std::function<void(TppPrintPreview*)> close;
    };
    // Escape, the window's close box and the close command must each free the window, call
    // AfterPrint once and end production.
    const Case cases[] = {
        {"Escape", [](TppPrintPreview* form) { QTest::keyClick(form, Qt::Key_Escape); }},
        {"the window's close box", [](TppPrintPreview* form) { form->close(); }},
        {"the close command", [](TppPrintPreview* form) { form->Preview().PerformPreviewAction(paClose); }},
    };
    for (const Case& c : cases) {
        afterPrints = 0;
        QPointer<TppPrintPreview> window = open();
        c.close(window);
        flushDeletes();
        EXPECT_TRUE(window.isNull()) << c.name;
        EXPECT_EQ(afterPrints, 1) << c.name;
        EXPECT_FALSE(report->Producing()) << c.name;
    }
}

// Close during the job leaves the window alive; it is freed only once the job returns, whether the
// job came from a page turn or from the activation's handler.
TEST_F(PreviewWindowTest, AWindowClosedDuringItsJobWaitsForTheJobToReturn) {
    struct Case {
        const char* name;
        bool fromActivation;
    };
    for (const Case c : {Case{"a page turn", false}, Case{"the activation's job", true}}) {
        TppPrintPreview* form = open();
        QPointer<TppPrintPreview> window = form;
        bool aliveAfterClose = false;
        // The guard lets the callback close the window only while it is visible and its viewer
        // busy; processEvents then gives a deferred delete the chance to run, which must not free
        // the window yet.
        duringJob = [&] {
            if (!window || !window->Viewer()->Busy() || !window->isVisible())
                return;
            window->Close();
            QCoreApplication::processEvents();
            aliveAfterClose = !window.isNull();
        };
        if (c.fromActivation) {
            // The activation handler runs the job inside the activation event itself.
            form->OnActivate = [this] { report->RunPrintJob(); };
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form, &activate);
        } else {
            form->Viewer()->ShowLastPage();
        }
        EXPECT_TRUE(aliveAfterClose) << c.name;
        ASSERT_FALSE(window.isNull()) << c.name << ": still there while the job unwinds";
        flushDeletes();
        EXPECT_TRUE(window.isNull()) << c.name << ": gone once the job returned";
        EXPECT_EQ(report->PreviewForm(), nullptr) << c.name;
        duringJob = nullptr;
    }
}

TEST_F(PreviewWindowTest, ActivationRunsTheJobOnceAtATimeAndNotAgainAfterItFailed) {
    TppPrintPreview* form = open();
    int jobs = 0;
    form->OnActivate = [&] {
        ++jobs;
        report->RunPrintJob();
    };
    const auto activate = [form] {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form, &activation);
    };
    // Only the first job sends a second activation, so the guard against a nested job is tested
    // once without recursing further.
    duringJob = [&] {
        if (jobs == 1)
            activate();
    };
    activate();
    EXPECT_EQ(jobs, 1) << "an activation during the job does not start another inside it";
    EXPECT_FALSE(form->Viewer()->Busy());

    // Page 1 now throws; Reset lets the report run a new job, and of the next two activations only
    // the first runs it, with the failure shown once through the prompter.
    report->engine().throwOnPage = 1;
    report->Reset();
    activate();
    activate();
    EXPECT_EQ(jobs, 2) << "after the failure the next activation does not retry";
    EXPECT_EQ(prompter.messages, QStringList({"generation failed"}));
}

TEST_F(PreviewWindowTest, TheReportsPreviewSettingsApplyAtOnceAndLater) {
    report->PreviewFormSettings().SetWindowState(wsMaximized);
    report->PreviewFormSettings().SetZoomSetting(zsPageWidth);
    TppPrintPreview* form = open();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->Viewer()->ZoomSetting(), zsPageWidth);
    // A percentage set after the window opened applies to the open viewer and switches it to
    // percentage zoom.
    report->PreviewFormSettings().SetZoomPercentage(40);
    EXPECT_EQ(form->Viewer()->ZoomSetting(), zsPercentage);
    EXPECT_EQ(form->Viewer()->ZoomPercentage(), 40);
}

TEST_F(PreviewWindowTest, AnErrorDuringAJobIsReportedNotThrown) {
    report->engine().throwOnPage = 2;
    TppPrintPreview* form = open();
    TppPreview& p = panel(form);
    // The failure on page 2 is caught and shown through the prompter, so the click does not throw.
    EXPECT_NO_THROW(QTest::mouseClick(p.NextButton(), Qt::LeftButton));
    EXPECT_EQ(prompter.messages, QStringList({"generation failed"}));
}

TEST_F(PreviewWindowTest, TheWindowShowsTheReportsIconWhenItHasOne) {
    TppPrintPreview* plain = open();
    // The cache key of the window's own icon is kept to tell it apart from the report's icon
    // later.
    const qint64 ownIcon = plain->windowIcon().cacheKey();
    plain->Close();
    flushDeletes();
    TppIcon icon;
    icon.SetData(iconFileBytes(Qt::blue));
    report->SetIcon(icon);
    const QIcon shown = open()->windowIcon();
    EXPECT_NE(shown.cacheKey(), ownIcon);
    // The icon file made blue must show blue at the centre of its 16 × 16 pixmap.
    EXPECT_EQ(shown.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

// The report's scripts reach the open preview as its PreviewForm.
TEST_F(PreviewWindowTest, ScriptsSeeTheOpenWindowAsTheReportsPreviewForm) {
    // Registers the classes scripts see, so the report's PreviewForm and the form's Caption can be
    // read by name.
    registerScriptBridge();
    TppPrintPreview* form = open();
    ASSERT_NE(form, nullptr);
    TraValue value;
    ASSERT_TRUE(TraClassManager::getPropValue(*report, "PreviewForm", value));
    // Scripts get the form's script wrapper rather than the window itself, and its Caption matches
    // the window title.
    EXPECT_EQ(value.object(), &form->ScriptForm());
    TraValue caption;
    ASSERT_TRUE(TraClassManager::getPropValue(form->ScriptForm(), "Caption", caption));
    EXPECT_EQ(QString::fromLatin1(caption.text()), form->windowTitle());
}

} // namespace
