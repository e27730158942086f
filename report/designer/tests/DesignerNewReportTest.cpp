/*
 * Opens a designer window on the fixture's report with dialogs that answer every question No. It
 * then checks what the New Report and New actions leave behind: a blank report, or one laid out by
 * the label wizard chosen from the list of wizards.
 */
#include "DesignerFixture.h"

#include "DesignerDialogs.h"
#include "LabelWizardDialog.h"
#include "TppDesignerWindow.h"
#include "TppWizardRegistry.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every yes/no/cancel question is answered No, file dialogs are cancelled and any shown text is
// recorded, so an empty asked list shows that no question or message came up.
class NoQuestions : public DesignerDialogs {
public:
    Answer askYesNoCancel(const QString& text) override {
        asked << text;
        return Answer::No;
    }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    void showMessage(const QString& text) override { asked << text; }
    QStringList asked;
};

class DesignerNewReportTest : public ::testing::Test, public DesignerFixture {
protected:
    DesignerNewReportTest() {
        registerReportWizards();
        window = std::make_unique<TppDesignerWindow>(*report, dialogs, events);
        window->show();
    }

    NoQuestions dialogs;
    std::unique_ptr<TppDesignerWindow> window;
};

} // namespace

TEST_F(DesignerNewReportTest, NewReportStartsABlankReportWithTheDefaultBands) {
    // Selecting everything first gives New Report a selection to clear.
    window->controller().selectAll();
    ASSERT_FALSE(window->controller().selection().isEmpty());
    EXPECT_EQ(window->action("actNewReport")->text(), "New &Report") << "the blank report asks nothing";
    window->action("actNewReport")->trigger();

    ASSERT_EQ(report->BandCount(), 3);
    for (TppBand* band : report->Bands())
        EXPECT_TRUE(band->Objects().isEmpty());
    EXPECT_TRUE(window->controller().selection().isEmpty()) << "nothing of the old layout stays selected";
    EXPECT_FALSE(window->controller().undoStack().canUndo());
    EXPECT_EQ(window->pages().currentIndex(), 0);
}

TEST_F(DesignerNewReportTest, NewOffersTheWizardsAndTheLabelWizardLaysOutASheet) {
    QStringList offered;
    // Answers the two dialogs as they come up: the list of wizards, then
    // the label wizard with its first label.
    QTimer answer;
    answer.setInterval(20);
    // The timer fires inside the modal dialogs' own event loops while trigger() is blocked; a tick
    // with no modal dialog up does nothing.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("wizards"))) {
            for (int row = 0; row < list->count(); ++row)
                offered << list->item(row)->text();
            // If Label Templates is missing, indexOf gives -1, which leaves no row current.
            list->setCurrentRow(int(offered.indexOf(QStringLiteral("Label Templates"))));
        }
        // Every modal dialog is accepted as it stands, so the label wizard keeps its first label.
        static_cast<QDialog*>(modal)->accept();
    });
    answer.start();
    window->action("actNew")->trigger();
    answer.stop();

    EXPECT_EQ(offered, (QStringList{"Report Wizard", "Report", "Label Templates"}));
    ASSERT_EQ(report->BandCount(), 1);
    EXPECT_EQ(report->GetBand(btDetail)->mmHeight(), UnitsToMM(1.33f, utInches, Axis::Vertical))
        << "2162 - Mini, the first standard label";
    EXPECT_EQ(report->PageDef().mmWidth, UnitsToMM(4.5f, utInches));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}
