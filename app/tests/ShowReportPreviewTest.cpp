/*
 * Drives the main window's Show Report and Design Report buttons with the real preview, designer,
 * print dialog and wizard forms, and compares what they produce with the report command run on the
 * same template. The fixture copies the template into a temporary folder that the window and
 * runReport share, then computes 100000 over 30 years at 6 %. The preview, print dialogs and
 * wizards are modal, so each helper arms a timer before the press; the timer's code runs inside
 * the modal loop, reads or fills the form and closes it. Print tests swap the printer list's
 * catalog and afterwards put an empty fake one back.
 */
#include "ApplicationWaitCursor.h"
#include "ArchiveReader.h"
#include "CommandRun.h"
#include "CupsPdfQueue.h"
#include "DesignWorkspace.h"
#include "DesignerController.h"
#include "DesignerDialogs.h"
#include "FakePrinterCatalog.h"
#include "HeadlessPrint.h"
#include "PageDump.h"
#include "PictureContents.h"
#include "PreviewForms.h"
#include "PrintDialogForms.h"
#include "PropertyPanel.h"
#include "QtPrinterCatalog.h"
#include "RecordingPrompter.h"
#include "RegistryScope.h"
#include "ReportCommand.h"
#include "ReportWizardDialog.h"
#include "TfrmMain.h"
#include "TppBand.h"
#include "TppDataTreeWindow.h"
#include "TppDesignerWindow.h"
#include "TppGroup.h"
#include "TppGroupDialog.h"
#include "TppGroupHeaderBand.h"
#include "TppLabel.h"
#include "TppOutlineViewer.h"
#include "TppPreview.h"
#include "TppPrintDialog.h"
#include "TppPrintPreview.h"
#include "TppPrinterList.h"
#include "TppReport.h"
#include "TppScreenDevice.h"
#include "TppViewer.h"
#include "TppWizardRegistry.h"
#include "TraProgramStream.h"
#include "WindowReportActions.h"
#include "WorkbookReader.h"

#include <QCursor>
#include <QGuiApplication>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the preview showed while it was open, taken page by page.
struct PreviewSeen {
    bool found = false;
    bool maximized = false;
    // Starts at whole page, so the check for page width fails if the preview never sets the zoom.
    TppZoomSettingType zoom = zsWholePage;
    QString status;
    std::vector<QStringList> pages; // each page's draw commands, as dumped
    int lastPageNo = 0;
    int zoomAt100 = 0;
    // The first page's pixels at 100 % zoom, cropped to the page rectangle, to compare with the
    // command's first PNG.
    QImage firstPageAt100;
    // The outline beside the last page: the report entry's children, and the
    // page an entry of theirs led to when pressed, with the page it names.
    bool outlineShown = false;
    QStringList outlineEntries;
    // pageOfEntry is the page the outline entry names; pageShownByEntry is the page the viewer
    // turned to after the entry was clicked.
    int pageOfEntry = 0;
    int pageShownByEntry = 0;
};

// The preview window that is open; none when there is none.
TppPrintPreview* openPreview() {
    // Only a visible preview counts, because a closed one can stay among the top-level widgets
    // until it is deleted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = dynamic_cast<TppPrintPreview*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

QStringList drawCommandLines(const TppPage& page) {
    // Drops the first line of the page dump, so what is left compares with one page of the command
    // dump once that dump's "page N of M" lines are split off.
    return pageDumpLines(page).mid(1);
}

// The window of a user: the real report actions and preview forms, the
// shipped template beside the program, 100000 over 30 years at 6 %.
class ShowReportPreviewTest : public testing::Test {
protected:
    void SetUp() override {
        // The template is copied from the built program's folder into the test folder, which both
        // the window and runReport treat as the program folder, so edits never reach the copy
        // beside the program.
        ASSERT_TRUE(
            QFile::copy(QFileInfo(QStringLiteral(KESTREL_EXECUTABLE)).dir().filePath("Amortization.rtm"),
                        dir.filePath("Amortization.rtm")));
        registries.keepForm(TppCustomPreviewer::abstractName());
        // The real preview forms are registered with the recording prompter, so any message they
        // show lands in prompter.messages.
        registerPreviewForms({&prompter, {}});
        MainWindowServices services;
        services.prompter = &prompter;
        services.clock = &clock;
        services.appDir = dir.path();
        services.settings = FormatSettings::invariant();
        // openTarget reports success without opening anything.
        services.openTarget = [](const QUrl&) { return true; };
        services.reports = &reports;
        window = std::make_unique<TfrmMain>(services);
        // The report actions read their rows from the window's schedule table, the one that
        // btnCompute fills.
        reports.setSchedule(&window->scheduleTable());
        window->findChild<QLineEdit*>("edtLoanAmt")->setText("100000");
        window->findChild<QLineEdit*>("edtTerm")->setText("30");
        // Index 1 of the unit box makes 30 a term in years, which gives 360 monthly payments.
        window->findChild<QComboBox*>("cbxTermType")->setCurrentIndex(1);
        window->findChild<QPushButton*>("btnCompute")->click();
    }
    void TearDown() override {
        // A closed designer window goes by deleteLater; it must go before the
        // report it shows, not in the next test's event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    // Presses "Show Report"; the preview runs modally, so what it shows is
    // read from inside its loop, turning every page, and then it is closed.
    PreviewSeen showReport() {
        PreviewSeen seen;
        // A zero-delay timer fires on the first turn of the event loop, and that loop is the
        // preview's modal loop started by the click below.
        QTimer::singleShot(0, [&seen] {
            TppPrintPreview* form = openPreview();
            // When the press was refused and no preview opened, nothing is read and seen.found
            // stays false.
            if (!form)
                return;
            seen.found = true;
            seen.maximized = form->windowState().testFlag(Qt::WindowMaximized);
            TppViewer* viewer = form->Viewer();
            // The job starts when the window is first activated.
            if (!QTest::qWaitFor([viewer] { return viewer->AbsolutePageNo() > 0; }, 10000))
                return form->Close();
            seen.zoom = viewer->ZoomSetting();
            seen.status = form->StatusBar()->currentMessage();
            auto& panel = dynamic_cast<TppPreview&>(form->Preview());
            int previousPage = 0;
            // Next is pressed until the page number stops changing, so every page is read once and
            // the loop ends on the last page.
            while (viewer->AbsolutePageNo() != previousPage) {
                previousPage = viewer->AbsolutePageNo();
                seen.pages.push_back(drawCommandLines(viewer->CurrentPage()));
                panel.NextButton()->click();
            }
            panel.FirstButton()->click();
            // First and then Last, so the last page number is the one the Last button reaches, not
            // the one reached by stepping.
            panel.LastButton()->click();
            seen.lastPageNo = viewer->AbsolutePageNo();
            TppOutlineViewer& outline = *panel.OutlineTree();
            seen.outlineShown = outline.isVisible();
            // Child 6 is read only when the report entry has at least seven children. With 2024 as
            // the first year, that child is 2030.
            if (QTreeWidgetItem* main = outline.topLevelItem(0); main && main->childCount() > 6) {
                for (int i = 0; i < main->childCount(); ++i)
                    seen.outlineEntries << main->child(i)->text(0);
                QTreeWidgetItem* entry = main->child(6);
                // The entry is scrolled into view first, so that visualItemRect gives a point
                // inside the viewport for the click.
                outline.scrollToItem(entry);
                seen.pageOfEntry = TppOutlineViewer::PageOf(entry);
                QTest::mouseClick(outline.viewport(), Qt::LeftButton, {},
                                  outline.visualItemRect(entry).center());
                seen.pageShownByEntry = viewer->AbsolutePageNo();
            }
            panel.FirstButton()->click();
            // Back to page 1 at 100 %, so the bitmap can be compared with the command's first PNG.
            panel.Zoom100Button()->click();
            seen.zoomAt100 = viewer->ZoomPercent();
            // The copy crops the screen bitmap to the page rectangle, leaving out whatever
            // surrounds the page.
            seen.firstPageAt100 = viewer->ScreenDevice().PageBitmap().copy(viewer->ScreenDevice().PageRect());
            form->Close();
        });
        // The click blocks in the preview's modal loop until the timer's code closes the form, so
        // seen is complete by the time it returns.
        window->findChild<QPushButton*>("Button1")->click();
        return seen;
    }

    // What printing from the preview saw: whether the print button could be
    // pressed, the page shown after the last print, and the report's pages.
    struct PrintedFromPreview {
        bool printEnabled = false;
        int pageShownAfter = 0;
        int pageCount = 0;
    };

    // Presses "Show Report" and then, in the preview, the print button once
    // for each answer. The print dialog is modal, so each answer fills it in
    // from inside its loop; then OK is pressed, and a choice the dialog
    // refuses is cancelled so that the test goes on.
    PrintedFromPreview printFromPreview(const std::vector<std::function<void(TppPrintDialog&)>>& answers) {
        PrintedFromPreview printed;
        // The same pattern as showReport, one level deeper: each answer arms its own zero-delay
        // timer before the print button is pressed, so it runs inside the print dialog's modal
        // loop.
        QTimer::singleShot(0, [&] {
            TppPrintPreview* form = openPreview();
            if (!form)
                return;
            TppViewer* viewer = form->Viewer();
            if (!QTest::qWaitFor([viewer] { return viewer->AbsolutePageNo() > 0; }, 10000))
                return form->Close();
            auto& panel = dynamic_cast<TppPreview&>(form->Preview());
            printed.printEnabled = panel.PrintButton()->isEnabled();
            for (const auto& answer : answers) {
                // answer is captured by reference. This holds because the print button's click
                // below blocks until the dialog has closed.
                QTimer::singleShot(0, [&answer] {
                    auto* dialog = dynamic_cast<TppPrintDialog*>(QApplication::activeModalWidget());
                    if (!dialog)
                        return;
                    answer(*dialog);
                    dialog->OkButton()->click();
                    // If OK leaves the dialog open because it refused the choice, reject closes it
                    // so that the print button's click can return.
                    if (dialog->isVisible())
                        dialog->reject();
                });
                panel.PrintButton()->click();
            }
            // Read before the Last button is pressed: the page the preview shows once printing is
            // done.
            printed.pageShownAfter = viewer->AbsolutePageNo();
            panel.LastButton()->click();
            printed.pageCount = viewer->AbsolutePageNo();
            form->Close();
        });
        // The print dialog forms are registered only for the length of the press and removed after
        // it.
        registerPrintDialogs(&prompter);
        window->findChild<QPushButton*>("Button1")->click();
        unregisterPrintDialogs();
        return printed;
    }

    // Presses "Design Report", its settings kept in a folder of the test's
    // own; the designer window it opened, none when none is open.
    TppDesignerWindow* openDesigner() {
        // Designer settings go to a folder of the test's own, so nothing the designer saves
        // carries over from one test to the next.
        reports.setDesignerSettingsFolder(designerSettings.path());
        window->findChild<QPushButton*>("Button2")->click();
        // Design Report does not block, so once the click returns the designer is found among the
        // visible top-level windows.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<TppDesignerWindow*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }

    CommandRun runReport(const QStringList& output) {
        const QStringList loan = {"--amount", "100000", "--term", "30", "--term-unit", "year", "--rate", "6"};
        // Runs the report command inside the test process on the same loan as SetUp and with the
        // test folder as its program folder, so it reads the same template as the window.
        return runCommand([&](QTextStream& out, QTextStream& err, const Clock& commandClock) {
            return runReportCommand(loan + output, out, err, commandClock, FormatSettings::invariant(),
                                    dir.path());
        });
    }

    // Members are destroyed in reverse order: the window first, then the report actions and the
    // prompter and clock it points at, and registries last.
    RegistryScope registries;
    QTemporaryDir dir;
    QTemporaryDir designerSettings;
    RecordingPrompter prompter;
    FixedClock clock;
    // prompter and clock are declared above reports, so both already exist when reports is built
    // with them.
    WindowReportActions reports{prompter, FormatSettings::invariant(), clock};
    std::unique_ptr<TfrmMain> window;
};

TEST_F(ShowReportPreviewTest, ShowsTheSchedulePagesThatTheReportCommandWrites) {
    const PreviewSeen seen = showReport();
    ASSERT_TRUE(seen.found) << "no preview window opened; messages: "
                            << prompter.messages.join("; ").toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();
    EXPECT_TRUE(seen.maximized);
    EXPECT_EQ(seen.zoom, zsPageWidth);
    EXPECT_EQ(seen.status, "Page 1");

    const CommandRun dump = runReport({"--dump"});
    ASSERT_EQ(dump.status, 0) << dump.err.toStdString();
    // Splitting at the "page N of M" lines and removing them leaves each page's draw commands in
    // the same form as a page the preview dumps.
    const QStringList pagesOfCommand = dump.out.split(
        QRegularExpression("^page [^\n]*\n", QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
    ASSERT_EQ(seen.pages.size(), size_t(pagesOfCommand.size()));
    EXPECT_EQ(seen.lastPageNo, pagesOfCommand.size()) << "the last page button";
    for (size_t page = 0; page < seen.pages.size(); ++page) {
        // Each preview page is joined with newlines and given a trailing one, to match how the
        // split left each page of the command dump.
        EXPECT_EQ(seen.pages[page].join('\n') + '\n', pagesOfCommand[qsizetype(page)]) << "page " << page + 1;
        EXPECT_TRUE(seen.pages[page].join('\n').contains("\"Month/Year\""))
            << "the header on page " << page + 1;
    }
    // A year per entry, each leading to the page its first month is on.
    EXPECT_TRUE(seen.outlineShown);
    QStringList years;
    // Thirty years that start after January span 31 calendar years, so the entries run from 2024
    // to 2054.
    for (int year = 2024; year <= 2054; ++year)
        years << QString::number(year);
    EXPECT_EQ(seen.outlineEntries, years);
    EXPECT_GT(seen.pageOfEntry, 1);
    EXPECT_EQ(seen.pageShownByEntry, seen.pageOfEntry) << "pressing 2030 turns to its page";

    qsizetype months = 0;
    for (const QStringList& page : seen.pages)
        months += page.filter(QRegularExpression("\"\\d\\d/\\d{4}\"")).size();
    EXPECT_EQ(months, 360) << "every month once";

    EXPECT_EQ(seen.zoomAt100, 100);
    QTemporaryDir pictures;
    // The command renders the same report to PNGs. Its first picture must match the preview's
    // first page at 100 % in size and, once both are RGB32, in every pixel.
    ASSERT_EQ(runReport({"--png", pictures.path()}).status, 0);
    const QImage firstPicture(pictures.filePath("page-0001.png"));
    ASSERT_FALSE(firstPicture.isNull());
    EXPECT_EQ(seen.firstPageAt100.size(), firstPicture.size());
    EXPECT_TRUE(seen.firstPageAt100.convertToFormat(QImage::Format_RGB32) ==
                firstPicture.convertToFormat(QImage::Format_RGB32))
        << "the first page at 100 % is the picture the command writes";
}

// "Design Report" on a template whose code holds a handler for an object the
// layout does not have: the handler is left out and the message box says so.
TEST_F(ShowReportPreviewTest, DesignReportSaysWhatTheTemplatesCodeCannotBind) {
    // A stored event handler for OnPrint of a component named Totals, a name the shipped layout
    // does not contain.
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = "TotalsOnPrint";
    handler.programType = "ttProcedure";
    handler.source = "procedure TotalsOnPrint;\r\nbegin\r\nend;";
    handler.componentName = "Totals";
    handler.eventName = "OnPrint";
    QFile file(dir.filePath("Amortization.rtm"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    ASSERT_TRUE(text.endsWith("end\r\n"));
    // The template ends with the "end" that closes its top object. Chopping those 5 bytes lets a
    // code module go inside that object before it is closed again.
    text.chop(5);
    // The program stream is written as uppercase hex between braces, in the object text's binary
    // property form.
    text += "  object raCodeModule1: TraCodeModule\r\n    ProgramStream = {" +
            writeProgramStream({handler}).toHex().toUpper() + "}\r\n  end\r\nend\r\n";
    // Emptying the file after the read means the write replaces its contents with the edited text.
    file.resize(0);
    file.write(text);
    file.close();

    TppDesignerWindow* designer = openDesigner();
    ASSERT_TRUE(designer) << prompter.messages.join("; ").toStdString();
    // The designer still opens: the handler is left out and the prompter gets exactly one message
    // naming the event and the component.
    EXPECT_EQ(prompter.messages,
              QStringList{"Unable to load OnPrint code for Totals, no object with this name found."});
    designer->close();
}

// A user's round: "Design Report" opens the designer on the shipped
// template; a column moves, the detail band grows, a label is added and
// captioned, undone and redone, the report is saved, and "Show Report"
// prints what was saved.
TEST_F(ShowReportPreviewTest, TheDesignerEditsTheTemplateThatShowReportThenPrints) {
    TppDesignerWindow* designer = openDesigner();
    ASSERT_TRUE(designer) << prompter.messages.join("; ").toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();
    // A fixed size keeps the layout's pixel positions, and so the drags below, the same on every
    // run.
    designer->resize(1000, 760);
    DesignerController& controller = designer->controller();
    DesignWorkspace& surface = designer->workspace();
    TppReport& report = dynamic_cast<TppReport&>(controller.report());
    auto* column = dynamic_cast<TppComponent*>(report.Owner()->FindComponent("ppLabel1"));
    ASSERT_TRUE(column);
    ASSERT_EQ(column->Text(), "Month/Year");
    // When PW_DESIGNER_SHOTS names a folder, each step saves a screenshot there; when it is unset,
    // shoot does nothing.
    const QString shots = qEnvironmentVariable("PW_DESIGNER_SHOTS");
    auto shoot = [&](const char* name) {
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            designer->grab().save(QDir(shots).filePath(QString::fromLatin1(name)), "PNG");
        }
    };
    shoot("designer-1-opened.png");

    // The column caption moves 30 pixels right.
    const PixelBox box = controller.boxOf(*column);
    // The caption is grabbed at its centre, converted from layout coordinates to widget
    // coordinates.
    const QPoint grab = surface.toWidget(QPoint(box.left + box.width / 2, box.top + box.height / 2));
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(&surface, grab + QPoint(15, 0));
    QTest::mouseMove(&surface, grab + QPoint(30, 0));
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 0));
    // The expected left is the caption's pixel left plus 30, converted by toMM. The second
    // argument is false for this horizontal position, while the band heights below pass true.
    const int movedLeft = DesignerController::toMM(box.left + 30, false);
    EXPECT_EQ(column->mmLeft(), movedLeft);

    // The detail band 10 pixels taller, by its divider.
    TppBand* detail = report.GetBand(btDetail);
    ASSERT_TRUE(detail);
    const int detailHeight = DesignerController::toPixels(detail->mmHeight(), true);
    const int divider = controller.layout().dividerTop(controller.bandIndex(detail));
    // A point four pixels below the top of the divider under the detail band, at x 400.
    const QPoint onDivider = surface.toWidget(QPoint(400, divider + 4));
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, onDivider);
    QTest::mouseMove(&surface, onDivider + QPoint(0, 10));
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, onDivider + QPoint(0, 10));
    EXPECT_EQ(DesignerController::toPixels(detail->mmHeight(), true), detailHeight + 10);

    // A label in the footer, captioned through the property panel.
    TppBand* footer = report.GetBand(btFooter);
    ASSERT_TRUE(footer);
    // The palette action arms a label, and the click in the footer places it there.
    designer->paletteAction("TppLabel")->trigger();
    const int footerTop = controller.layout().areaTop(controller.bandIndex(footer));
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, surface.toWidget(QPoint(300, footerTop + 8)));
    // The footer of the shipped template has no objects, so the new label is its only one.
    ASSERT_EQ(footer->ObjectCount(), 1);
    designer->propertyPanel().editProperty("Caption", "Designed in Kestrel");
    auto* added = dynamic_cast<TppLabel*>(footer->Object(0));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Caption(), "Designed in Kestrel");
    // Undo takes back the caption edit and redo restores it on the same label object.
    designer->action("actUndo")->trigger();
    EXPECT_NE(added->Caption(), "Designed in Kestrel");
    designer->action("actRedo")->trigger();
    EXPECT_EQ(added->Caption(), "Designed in Kestrel");
    QCoreApplication::processEvents();
    // The grid and the selection are set only for the screenshot, and the grid is switched off
    // again before the preview page is shown.
    controller.grid.displayGrid = true;
    controller.selection().selectOnly(column);
    emit controller.selectionChanged();
    shoot("designer-2-edited.png");
    controller.grid.displayGrid = false;
    designer->showPreviewPage();
    QCoreApplication::processEvents();
    shoot("designer-3-preview.png");
    designer->showDesignPage();

    // Saving clears the modified flag and writes the file that Show Report loads next.
    ASSERT_TRUE(designer->saveReport());
    EXPECT_FALSE(report.Modified());
    designer->close();

    const PreviewSeen seen = showReport();
    ASSERT_TRUE(seen.found) << prompter.messages.join("; ").toStdString();
    ASSERT_FALSE(seen.pages.empty());
    const QStringList columnLines = seen.pages.front().filter("\"Month/Year\"");
    ASSERT_EQ(columnLines.size(), 1);
    // In the dump the caption's x is 6350 plus its left after the drag, so it prints where it was
    // dropped.
    EXPECT_TRUE(columnLines.first().startsWith(QStringLiteral("TppDrawText %1 ").arg(6350 + movedLeft)))
        << columnLines.first().toStdString() << ": the column caption where it was dragged";
    EXPECT_TRUE(seen.pages.front().join('\n').contains("\"Designed in Kestrel\""))
        << "the added label prints in the footer";
}

// Answers what the group dialog asks and keeps what it says.
class NoteDialogs final : public DesignerDialogs {
public:
    // Declines any yes/no/cancel question and returns no file name, so the group dialog can only
    // carry on or report a message.
    Answer askYesNoCancel(const QString&) override { return Answer::No; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    // Messages are kept so the test can check that none were shown.
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

// Answers the designer's questions as a test says, and keeps them.
class AnsweringDialogs final : public DesignerDialogs {
public:
    // Every question is recorded and given the answer the current case sets.
    Answer askYesNoCancel(const QString& text) override {
        asked << text;
        return answer;
    }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    void showMessage(const QString& text) override { messages << text; }
    Answer answer = Answer::No;
    QStringList asked;
    QStringList messages;
};

// "Show Report" while the designer holds an edit not yet saved asks first,
// as the designer's own close does, and whatever the answer the figures of
// the run never become part of the layout.
TEST_F(ShowReportPreviewTest, ShowReportAsksBeforeReplacingTheDesignersEdits) {
    using Answer = DesignerDialogs::Answer;
    // The file's original bytes, so each case can start again from the same template.
    const QByteArray shipped = [&] {
        QFile file(dir.filePath("Amortization.rtm"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    AnsweringDialogs dialogs;
    reports.setDesignerDialogs(&dialogs);
    struct Case {
        const char* name;
        Answer answer;
        bool previewed;
        bool columnPrinted; // the deleted "Month/Year" caption
        // Whether the deletion is still in the designer after the run.
        bool editKept;
    };
    const Case cases[] = {
        {"Cancel: nothing shown, the edit stays undoable", Answer::Cancel, false, false, true},
        {"No: the file's layout is shown and replaces the edit", Answer::No, true, true, false},
        {"Yes: the edit is saved, shown and stays undoable", Answer::Yes, true, false, true},
    };
    for (const Case& c : cases) {
        {
            QFile file(dir.filePath("Amortization.rtm"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(shipped);
        }
        TppDesignerWindow* designer = openDesigner();
        ASSERT_TRUE(designer) << c.name;
        DesignerController& controller = designer->controller();
        TppReport& report = dynamic_cast<TppReport&>(controller.report());
        auto* column = dynamic_cast<TppComponent*>(report.Owner()->FindComponent("ppLabel1"));
        ASSERT_TRUE(column) << c.name;
        controller.selection().selectOnly(column);
        // Deleting the Month/Year caption marks the report as modified, which is what makes Show
        // Report ask.
        controller.deleteSelection();
        ASSERT_TRUE(report.Modified()) << c.name;

        dialogs.asked.clear();
        dialogs.answer = c.answer;
        const PreviewSeen seen = showReport();
        // Without a preview the test's reader of it is still waiting: it goes now.
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.asked.size(), 1) << c.name;
        // The question names the template by its file name alone.
        EXPECT_EQ(dialogs.asked.first(), QStringLiteral("Save changes to %1 ?").arg("Amortization.rtm"))
            << c.name;
        EXPECT_EQ(seen.found, c.previewed) << c.name;
        if (c.previewed && !seen.pages.empty()) {
            EXPECT_EQ(seen.pages.front().join('\n').contains("\"Month/Year\""), c.columnPrinted) << c.name;
        }
        // After No the file's layout replaces the edit, so ppLabel1 is back. After Cancel and Yes
        // it stays deleted.
        EXPECT_EQ(report.Owner()->FindComponent("ppLabel1") == nullptr, c.editKept) << c.name;
        // Either the undo stack or undelete must offer the deletion back exactly when the edit was
        // kept.
        EXPECT_EQ(controller.undoStack().canUndo() || controller.canUndelete(), c.editKept) << c.name;

        auto* amount = dynamic_cast<TppLabel*>(report.Owner()->FindComponent("pplblAutoLoanAmt"));
        ASSERT_TRUE(amount) << c.name;
        // Whatever the run printed in pplblAutoLoanAmt, the designer's copy of that label must be
        // blank again afterwards.
        EXPECT_EQ(amount->Caption(), "") << c.name << ": the run's figure is not left in the layout";
        // Yes saves and No reloads, so both leave the report unmodified; only Cancel keeps the
        // modified flag.
        EXPECT_EQ(report.Modified(), c.answer == Answer::Cancel) << c.name;

        // Saving once more proves the run's figures never entered the layout, because the file
        // must not contain the loan amount 100,000.00.
        ASSERT_TRUE(designer->saveReport()) << c.name;
        QFile saved(dir.filePath("Amortization.rtm"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_FALSE(saved.readAll().contains("100,000.00")) << c.name << ": a later save keeps no figures";
        designer->close();
        // The closed designer is deleted with deleteLater. Flushing deferred deletes here removes
        // it before the next case opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Three fields of the schedule dragged from the data tree onto the detail
// band become three labelled columns; the group dialog adds a group on the
// date, which Kestrel breaks by year; what is saved prints every month and
// the new group's header once a year.
TEST_F(ShowReportPreviewTest, FieldsFromTheDataTreeAndAGroupFromTheDialogPrint) {
    TppDesignerWindow* designer = openDesigner();
    ASSERT_TRUE(designer) << prompter.messages.join("; ").toStdString();
    // A fixed size keeps the layout the same on every run, so the drop point lands inside the
    // detail band.
    designer->resize(1200, 760);
    DesignerController& controller = designer->controller();
    TppReport& report = dynamic_cast<TppReport&>(controller.report());
    TppBand* detail = report.GetBand(btDetail);
    ASSERT_TRUE(detail);
    const int before = detail->ObjectCount();

    QTreeWidget& tree = designer->dataTree().fieldTree();
    ASSERT_GE(tree.topLevelItemCount(), 1);
    // Row 0 of the tree is the data pipeline. Its children 0, 1 and 5 are DATE, PAYMENT and
    // BALANCE, as the captions below confirm.
    const QModelIndex pipeline = tree.model()->index(0, 0);
    QModelIndexList fields;
    for (int row : {0, 1, 5})
        fields << tree.model()->index(row, 0, pipeline);
    // The tree's own mimeData builds the payload a real drag from it would carry.
    std::unique_ptr<QMimeData> data(tree.model()->mimeData(fields));
    ASSERT_TRUE(data);
    ASSERT_EQ(draggedFields(data.get()).size(), 3);
    DesignWorkspace& surface = designer->workspace();
    const int detailTop = controller.layout().areaTop(controller.bandIndex(detail));
    const QPointF at = surface.toWidget(QPoint(20, detailTop + 1));
    // A drag enter is delivered before the drop, in the same order as a real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &drop);
    // The selection holds what the drop made, label and field in turn.
    const QList<TppComponent*> made = controller.selection().components();
    ASSERT_EQ(made.size(), 6) << "three labels and three fields";
    EXPECT_GE(detail->ObjectCount() - before, 3) << "the labels are in the detail band";
    QStringList captions;
    QStringList boundTo;
    // made alternates label and field, so column k has its label at 2k and its field at 2k + 1.
    for (int column = 0; column < 3; ++column) {
        const auto* label = dynamic_cast<const TppLabel*>(made.at(2 * column));
        const TppComponent* field = made.at(2 * column + 1);
        ASSERT_TRUE(label);
        captions << label->Caption();
        boundTo << field->DataField();
        EXPECT_EQ(label->mmLeft(), field->mmLeft()) << "a column: the label over its field";
        EXPECT_EQ(label->mmWidth(), field->mmWidth());
    }
    EXPECT_EQ(captions, (QStringList{"DATE", "PAYMENT", "BALANCE"}));
    EXPECT_EQ(boundTo, (QStringList{"DATE", "PAYMENT", "BALANCE"}));

    const QString shots = qEnvironmentVariable("PW_DESIGNER_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QCoreApplication::processEvents();
        designer->grab().save(QDir(shots).filePath("designer-4-data-tree.png"), "PNG");
    }

    // NoteDialogs declines any question and records every message, and the test expects those
    // messages to stay empty.
    NoteDialogs dialogs;
    {
        TppGroupDialog groups(controller, dialogs, designer);
        groups.show();
        // The shipped layout groups the months by year already.
        ASSERT_EQ(groups.entries().size(), 1);
        // Add appends a group that breaks on the pipeline's DATE field, listed as the second
        // entry.
        groups.addButton().click();
        ASSERT_EQ(groups.entries().size(), 2);
        EXPECT_EQ(groups.groupList().item(1)->text(), "Group[1]:DBPipeline1.DATE");
        QCoreApplication::processEvents();
        if (!shots.isEmpty())
            groups.grab().save(QDir(shots).filePath("designer-5-group-dialog.png"), "PNG");
        // Accepting puts the new group into the report, which now has two groups. The dialog
        // itself is destroyed at the end of this scope.
        groups.accept();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
    ASSERT_EQ(report.GroupCount(), 2);
    // A label in the new group's header shows where the group breaks.
    TppBand* yearHeader = report.Groups().at(1)->HeaderBand();
    ASSERT_TRUE(yearHeader);
    const int headerTop = controller.layout().areaTop(controller.bandIndex(yearHeader));
    // createComponent takes layout coordinates, so two pixels below the top of the header area
    // places the label in that band.
    TppComponent* label = controller.createComponent(QStringLiteral("TppLabel"), QPoint(20, headerTop + 2));
    ASSERT_TRUE(label);
    ASSERT_EQ(label->Band(), yearHeader);
    controller.setProperty(*label, QStringLiteral("Caption"), QStringLiteral("A new year"));
    ASSERT_TRUE(designer->saveReport());
    designer->close();

    const PreviewSeen seen = showReport();
    ASSERT_TRUE(seen.found) << prompter.messages.join("; ").toStdString();
    // A month prints as a quoted MM/YYYY text, and capture group 1 holds the year.
    const QRegularExpression month(QStringLiteral("\"\\d\\d/(\\d{4})\""));
    qsizetype months = 0;
    qsizetype breaks = 0;
    QSet<QString> years;
    for (const QStringList& page : seen.pages) {
        for (const QString& line : page) {
            const QRegularExpressionMatch printed = month.match(line);
            if (printed.hasMatch()) {
                ++months;
                years << printed.captured(1);
            }
            // The bool converts to 0 or 1, so this counts the lines that show the header label.
            breaks += line.contains(QLatin1String("\"A new year\""));
        }
    }
    EXPECT_GE(months, 360) << "every month prints with the group";
    EXPECT_GE(years.size(), 30);
    // One header per calendar year seen, which shows that the new group breaks on the year of
    // DATE.
    EXPECT_EQ(breaks, years.size()) << "the group from the dialog breaks once a year";
}

// The wizards from the designer that "Design Report" opens: the report
// wizard makes a grouped report of the schedule and shows it printed; the
// label wizard turns it into a sheet of labels, which prints too.
TEST_F(ShowReportPreviewTest, TheDesignersWizardsMakeAGroupedScheduleAndALabelSheetThatPrint) {
    registerReportWizards();
    TppDesignerWindow* designer = openDesigner();
    ASSERT_TRUE(designer) << prompter.messages.join("; ").toStdString();
    TppReport& report = dynamic_cast<TppReport&>(designer->controller().report());

    // The entry the new-items dialog picks; it changes to the label wizard for the second round.
    QString wizardToChoose = QStringLiteral("Report Wizard");
    QStringList answered;
    QTimer answer;
    // A timer repeating every 20 ms answers whichever modal window is on top, because one trigger
    // opens several of them in turn. answered records each window handled, in order.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The new-items dialog, recognised by its "wizards" list; the wanted entry is selected
        // only when exactly one item matches.
        if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("wizards"))) {
            const QList<QListWidgetItem*> items = list->findItems(wizardToChoose, Qt::MatchExactly);
            if (items.size() == 1)
                list->setCurrentItem(items.first());
            answered << "new items";
            static_cast<QDialog*>(modal)->accept();
            return;
        }
        // A question about the unsaved report gets No.
        if (auto* question = dynamic_cast<QMessageBox*>(modal)) {
            answered << "not saved";
            question->button(QMessageBox::No)->click();
            return;
        }
        // Any other modal, such as the label wizard, is accepted as it stands and recorded by its
        // class name.
        auto* wizard = dynamic_cast<ReportWizardDialog*>(modal);
        if (!wizard) {
            answered << modal->metaObject()->className();
            static_cast<QDialog*>(modal)->accept();
            return;
        }
        // pick moves one field from a page's "<list>Available" list using its "<list>Add" button.
        // A field that is not found exactly once is skipped.
        const auto pick = [&](const QString& list, const QString& field) {
            auto* from = wizard->currentPage()->findChild<QListWidget*>(list + "Available");
            const QList<QListWidgetItem*> items = from->findItems(field, Qt::MatchExactly);
            if (items.size() == 1) {
                from->setCurrentItem(items.first());
                wizard->currentPage()->findChild<QPushButton*>(list + "Add")->click();
            }
        };
        for (const char* field : {"DATE", "PAYMENT", "BALANCE"})
            pick("field", field);
        wizard->next();
        pick("group", "DATE");
        // Next is pressed until the finish page. The cap of ten recorded answers stops a page that
        // will not advance from looping forever.
        while (wizard->currentId() != ReportWizardDialog::FinishPage && answered.size() < 10) {
            wizard->next();
            answered << QString::number(wizard->currentId());
        }
        // Choosing previewReport makes the wizard end on the designer's preview page, which is
        // checked below as page index 1.
        wizard->currentPage()->findChild<QRadioButton*>("previewReport")->click();
        answered << "report wizard";
        wizard->accept();
    });
    answer.start();
    // The trigger returns only after the timer has answered every modal window it opened.
    designer->action("actNew")->trigger();
    EXPECT_EQ(answered.first(), "new items");
    EXPECT_EQ(answered.last(), "report wizard");
    EXPECT_EQ(designer->pages().currentIndex(), 1) << "the preview, as asked";
    ASSERT_EQ(report.GroupCount(), 1);
    EXPECT_EQ(report.Group(0)->BreakName(), "DATE");
    // printToPages renders the report directly with a default page request, without a preview.
    const PageList grouped = printToPages(report, TppPageRequest());
    ASSERT_GE(grouped.size(), 2u);
    QStringList printed;
    for (const auto& page : grouped)
        printed += drawCommandLines(*page);
    QStringList months;
    for (const QString& line : printed.filter(QRegularExpression("\"\\d\\d/\\d{4}\"$")))
        months << line.section(u' ', 5);
    months.removeDuplicates();
    EXPECT_EQ(months.size(), 360) << "every month heads its group, again above a group a page cuts";
    EXPECT_FALSE(printed.filter("\"PAYMENT\"").isEmpty()) << "the column labels";

    answered.clear();
    // The second round asks for the label wizard over the report the first round made, which was
    // never saved.
    wizardToChoose = QStringLiteral("Label Templates");
    designer->action("actNew")->trigger();
    EXPECT_EQ(answered.first(), "not saved") << "the wizard's report was never saved";
    // Three windows in order: the save question, the new-items dialog and the label wizard.
    ASSERT_EQ(answered.size(), 3) << answered.join(", ").toStdString();
    EXPECT_EQ(answered.last(), "LabelWizardDialog");
    ASSERT_EQ(report.BandCount(), 1) << "a label is the detail band alone";
    const PageList labels = printToPages(report, TppPageRequest());
    EXPECT_GE(labels.size(), 1u) << "the sheet prints";
    designer->close();
    // The timer is stopped after the designer closes, so it cannot fire during a later test.
    answer.stop();
}

// What the window gives its templates to show while they read or write.
TEST(ApplicationWaitCursorTest, ShowsTheWaitCursorUntilPutBack) {
    // show pushes the wait cursor as the application's override cursor and restore pops it. With
    // no override before, none remains afterwards.
    ApplicationWaitCursor cursor;
    cursor.show();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursor.restore();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor before it is back";
}

TEST_F(ShowReportPreviewTest, ThePrintButtonPrintsTheChosenPagesOnThePrinter) {
    // A fake catalog with one installed printer, set as the default, that records every job it
    // receives.
    auto catalog = std::make_shared<FakePrinterCatalog>();
    catalog->install("Office", officeLaser());
    catalog->defaultName = "Office";
    // The printer list is a single instance shared by the whole process, so its catalog is
    // replaced with an empty fake right after printing.
    TppPrinterList::instance().setCatalog(catalog);
    QStringList printersOffered;
    const PrintedFromPreview printed = printFromPreview({[&](TppPrintDialog& dialog) {
        for (int i = 0; i < dialog.PrinterCombo()->count(); ++i)
            printersOffered << dialog.PrinterCombo()->itemText(i);
        // Pages 1 to 2, two copies, collated: the job must hold pages 1, 2, 1, 2.
        dialog.PagesButton()->setChecked(true);
        dialog.PagesEdit()->setText("1-2");
        dialog.CopiesBox()->setValue(2);
        dialog.CollateBox()->setChecked(true);
    }});
    TppPrinterList::instance().setCatalog(std::make_shared<FakePrinterCatalog>());

    EXPECT_TRUE(printed.printEnabled);
    // "Default" comes first in the combo box, followed by the installed printers.
    EXPECT_EQ(printersOffered, QStringList({"Default", "Office"}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();
    ASSERT_EQ(catalog->jobs.size(), 1u);
    const PrintedJob& job = *catalog->jobs.front();
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.size(), 4u) << "pages 1 and 2, twice, collated";
    std::vector<QStringList> sheets;
    for (const auto& page : job.pages)
        sheets.push_back(pictureContents(*page).texts);
    EXPECT_TRUE(sheets[0].contains("Month/Year")) << sheets[0].join(" | ").toStdString();
    EXPECT_EQ(sheets[0], sheets[2]);
    EXPECT_EQ(sheets[1], sheets[3]);
    EXPECT_NE(sheets[0], sheets[1]);
    EXPECT_EQ(printed.pageShownAfter, 1) << "the preview keeps its page";
}

// The text devices write only the bands and components marked for saving;
// the template copy beside the program marks the detail band and the six
// data texts of a payment.
void markPaymentsSaved(const QString& templatePath) {
    QFile file(templatePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Matches the object line of ppDetailBand1 and of each ppDBText with a single-digit number,
    // keeping the whole line in group 1.
    static const QRegularExpression saved(
        QStringLiteral("(object ppD(?:BText\\d: TppDBText|etailBand1: TppDetailBand)\r\n)"));
    // A "Save = True" line is added after each match. The file is read and written as Latin-1, so
    // every byte passes through unchanged.
    text = QString::fromLatin1(text).replace(saved, QStringLiteral("\\1    Save = True\r\n")).toLatin1();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Print to File from the preview's print dialog, once for every file type
// it offers; each file is read back by a reader of its own kind. The file
// names are typed without an extension, which the dialog adds.
TEST_F(ShowReportPreviewTest, PrintToFileWritesEveryFileTypeTheDialogOffers) {
    markPaymentsSaved(dir.filePath("Amortization.rtm"));
    const QStringList fileTypes = {"PdfFile", "TextFile", "ReportTextFile", "SpreadsheetFile", "ArchiveFile"};
    QStringList offered;
    std::vector<std::function<void(TppPrintDialog&)>> answers;
    for (const QString& type : fileTypes)
        answers.push_back([&, type](TppPrintDialog& dialog) {
            QComboBox* types = dialog.FileTypeCombo();
            // The offered types are read only once, on the first dialog.
            if (offered.isEmpty())
                for (int i = 0; i < types->count(); ++i)
                    offered << types->itemData(i).toString();
            dialog.PrintToFileBox()->setChecked(true);
            types->setCurrentIndex(types->findData(type));
            // No extension is typed, so the dialog has to add the one for the chosen type.
            dialog.FileNameEdit()->setText(dir.filePath("out-" + type));
        });
    const int pageCount = printFromPreview(answers).pageCount;

    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();
    for (const QString& type : fileTypes)
        EXPECT_TRUE(offered.contains(type)) << type.toStdString();
    // With this template the 360 payments fill 12 pages.
    ASSERT_EQ(pageCount, 12) << "30 years of payments";
    const auto written = [&](const QString& type) {
        // Looked up as "out-<type>.*", which must match exactly one file per type.
        const QStringList found = QDir(dir.path()).entryList({"out-" + type + ".*"}, QDir::Files);
        EXPECT_EQ(found.size(), 1) << type.toStdString() << " gets its extension";
        QFile file(dir.filePath(found.value(0)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    const QByteArray pdf = written("PdfFile");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Counts page objects: /Type /Page not followed by "s", so the /Pages tree node is not
    // counted.
    static const QRegularExpression pdfPage(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    EXPECT_EQ(QString::fromLatin1(pdf).count(pdfPage), pageCount);

    // Only the marked texts are written, one record per payment. In the first one, 100000 × 0.005
    // = 500.00 is interest, so 99.55 of the 599.55 payment repays principal and leaves 99,900.45,
    // quoted because of its comma.
    const QList<QByteArray> records = written("TextFile").split('\n');
    ASSERT_EQ(records.size(), 360) << "a record for each payment";
    EXPECT_EQ(records.front().trimmed(), "04/2024,599.55,99.55,500.00,500.00,\"99,900.45\"");

    const QByteArray grid = written("ReportTextFile");
    // The grid comes from the fixed-pitch font: as many lines on every
    // page, none after the report's last.
    EXPECT_EQ((grid.count('\n') + 1) % pageCount, 0) << grid.count('\n');
    EXPECT_TRUE(grid.contains("99,900.45"));

    const QStringList archives = QDir(dir.path()).entryList({"out-ArchiveFile.*"}, QDir::Files);
    ASSERT_EQ(archives.size(), 1);
    // The archive reader returns one entry per page, so its size must equal the page count.
    EXPECT_EQ(int(ReadArchiveFile(dir.filePath(archives.front())).size()), pageCount);

    const QStringList books = QDir(dir.path()).entryList({"out-SpreadsheetFile.*"}, QDir::Files);
    ASSERT_EQ(books.size(), 1);
    const QJsonObject book = readWorkbook(dir.filePath(books.front()));
    // Row 1 holds the headings and rows 2 to 361 hold the payments.
    EXPECT_EQ(book.value("maxRow").toInt(), 361) << "the column headings and a row for each payment";
    QStringList headings;
    for (const QJsonValue cell : book.value("cells").toArray())
        if (cell["ref"].toString().endsWith(u'1') && cell["ref"].toString().size() == 2)
            headings << cell["value"].toString();
    EXPECT_EQ(headings, QStringList({"Month/Year", "Payment", "Principal Paid", "Interest Paid",
                                     "Total Interest", "Balance"}));
}

// From the preview's print button through Qt's printer to a real CUPS queue,
// as the desktop program prints; the queue's PDF has every page.
TEST_F(ShowReportPreviewTest, ThePreviewPrintsOnACupsQueue) {
    // The real Qt catalog lists the printers the system has installed.
    auto catalog = std::make_shared<QtPrinterCatalog>();
    QStringList installed;
    for (const InstalledPrinter& printer : catalog->printers())
        installed << printer.name;
    // find looks for the PDF queue among the installed printers. When it is missing the test is
    // skipped, or it fails if the queue is required.
    const CupsPdfQueue queue = CupsPdfQueue::find(installed);
    if (!queue.missing.isEmpty()) {
        if (queue.required)
            FAIL() << queue.missing.toStdString();
        GTEST_SKIP() << queue.missing.toStdString();
    }
    // A unique document title is written into the template's DocumentName, so the PDF the queue
    // writes can be picked out from any others.
    const QString title = CupsPdfQueue::uniqueTitle();
    {
        QFile file(dir.filePath("Amortization.rtm"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray text =
            file.readAll().replace("DocumentName = 'Report'", "DocumentName = '" + title.toLatin1() + "'");
        file.resize(0);
        file.write(text);
    }
    TppPrinterList::instance().setCatalog(catalog);
    const int pageCount =
        printFromPreview({[&](TppPrintDialog& dialog) {
            dialog.PrinterCombo()->setCurrentIndex(dialog.PrinterCombo()->findText(queue.name));
            dialog.AllButton()->setChecked(true);
        }}).pageCount;
    TppPrinterList::instance().setCatalog(std::make_shared<FakePrinterCatalog>());

    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();
    const std::vector<DrawnPage> landed = CupsPdfQueue::landedPages(title, 1);
    ASSERT_EQ(int(landed.size()), pageCount)
        << "every page landed in " << CupsPdfQueue::outFolder().toStdString() << " within 30 s";
    for (std::size_t k = 0; k < landed.size(); ++k)
        EXPECT_EQ(landed[k].points, QSize(612, 792)) << "page " << k + 1 << " on the report's Letter";
}

} // namespace
