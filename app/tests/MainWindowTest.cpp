/*
 * Drives the main window through MainWindowHarness: each test gets a fresh window from SetUp,
 * presses buttons, sets text or sends focus events, and reads back the labels, the schedule grid,
 * the prompter's recorded messages and the report service's recorded calls. The figures come from
 * the default inputs, 10000 over 12 months at 6 %, which give a payment of 860.664. The report and
 * configuration tests write their files into the harness folder before acting, because the window
 * looks the files up at each press or activation. Two free tests cover how the message-box
 * prompter picks its parent and the centring arithmetic.
 */
#include "AdvisoryMessages.h"
#include "MainWindowHarness.h"
#include "MessageBoxPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public testing::Test, protected MainWindowHarness {
protected:
    // SetUp runs before each TEST_F body, so every test gets its own window from openWindow and
    // starts from the default inputs.
    void SetUp() override { openWindow(); }
};

TEST_F(MainWindowTest, ComputingTheDefaultsFillsGridAndSummary) {
    // The size is pinned, and the start date comes from the harness clock rather than the system
    // time, so the dates in the schedule repeat from run to run.
    EXPECT_EQ(window->size(), QSize(720, 582));
    EXPECT_EQ(child<QDateTimeEdit>("dtpDateStart")->dateTime(), clock.now());
    click("btnCompute");
    EXPECT_TRUE(prompter.messages.isEmpty());
    // A 12-month term gives twelve rows. The labels below round to two decimals, while the grid
    // keeps three.
    EXPECT_EQ(child<QTableView>("DBGrid1")->model()->rowCount(), 12);
    EXPECT_EQ(text("lLoanAmmount"), "10,000.00");
    EXPECT_EQ(text("lLoanTerm"), "12 months to pay");
    EXPECT_EQ(text("lInterestRate"), "6 %");
    // 6 % a year is 0.5 % a month: the first month's interest is 10000 × 0.005 = 50, and the level
    // payment that clears the loan in 12 months is 860.664, shown as 860.66.
    EXPECT_EQ(text("lMonthlyPayment"), "860.66");
    EXPECT_EQ(text("lTotalInterestToBePaid"), "327.97");
    EXPECT_EQ(text("lTotalPayment"), "10,327.97");

    // Every amount in the grid to the three decimals the schedule rounds to.
    const QAbstractItemModel& grid = *child<QTableView>("DBGrid1")->model();
    // Accepts an optional minus sign, thousands grouped by commas and exactly three decimals, such
    // as 9,189.336 or 0.000. The loop starts at column 1, so column 0 is left out of the check.
    const QRegularExpression threeDecimals(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d{3}$"));
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 1; column < grid.columnCount(); ++column) {
            const QString shown = grid.index(row, column).data().toString();
            EXPECT_TRUE(threeDecimals.match(shown).hasMatch())
                << row << "," << column << ": " << shown.toStdString();
        }
    // The first row's payment keeps its third decimal, and the last row's column 5 reads zero once
    // the loan is paid off.
    EXPECT_EQ(grid.index(0, 1).data().toString(), "860.664");
    EXPECT_EQ(grid.index(11, 5).data().toString(), "0.000");
}

TEST_F(MainWindowTest, RefusedInputIsResetAndFocused) {
    // Focus only sticks in a window that is shown and active, so the hasFocus check below needs
    // both of these steps.
    window->show();
    QApplication::setActiveWindow(window.get());
    // A first good compute leaves a schedule behind, so the test can show that the refusal keeps
    // it.
    click("btnCompute");
    auto* amount = child<QLineEdit>("edtLoanAmt");
    amount->setText(QStringLiteral("abc"));
    click("btnCompute");
    EXPECT_EQ(prompter.messages.value(0), advisory::notNumeric);
    // A refused amount is reset to 0 and given the focus, but the grid and labels keep the last
    // good results.
    EXPECT_EQ(amount->text(), "0");
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(window->scheduleTable().recordCount(), 12) << "the previous schedule stays";
    EXPECT_EQ(text("lMonthlyPayment"), "860.66");
}

TEST_F(MainWindowTest, TermChecksOnLeavingAndOnChangingTheUnit) {
    auto* term = child<QLineEdit>("edtTerm");
    term->setText(QStringLiteral("12.5"));
    // Changing the term unit runs no check, so 12.5 stays in the field for now.
    child<QComboBox>("cbxTermType")->setCurrentIndex(1);
    EXPECT_TRUE(prompter.messages.isEmpty()) << "a change of unit accepts a fractional term";
    // Calling the exit handler directly checks the term as leaving the field would. A term must be
    // whole, so 12.5 is refused and reset to 0.
    window->edtTermExit();
    EXPECT_EQ(prompter.messages, QStringList{advisory::termNotNumeric});
    EXPECT_EQ(term->text(), "0");

    term->setText(QStringLiteral("twelve"));
    // Unlike the unit box above, changing cbxMonthPay does check the term, so "twelve" adds a
    // second advisory.
    child<QComboBox>("cbxMonthPay")->setCurrentIndex(3);
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST_F(MainWindowTest, TermIsCheckedWhenTheFocusMovesToAnotherControlOnly) {
    auto* term = child<QLineEdit>("edtTerm");
    // Each focus-out reason is paired with whether it should run the term check. Only a move to
    // another control by Tab or mouse checks.
    const struct {
        Qt::FocusReason reason;
        bool checks;
    } cases[] = {
        {Qt::ActiveWindowFocusReason, false}, // the user switched to another application
        {Qt::PopupFocusReason, false},
        {Qt::TabFocusReason, true},
        {Qt::MouseFocusReason, true},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        term->setText(QStringLiteral("12.5"));
        // The event is sent straight to the field instead of moving the focus, so the reason is
        // the only thing that changes between cases.
        QFocusEvent leaving(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(term, &leaving);
        EXPECT_EQ(prompter.messages.size(), c.checks ? 1 : 0) << c.reason;
        // A check refuses 12.5 and resets the field to 0. With no check the text stays as typed.
        EXPECT_EQ(term->text(), c.checks ? "0" : "12.5") << c.reason;
    }
}

TEST_F(MainWindowTest, ShowReportChecksRowsThenTheTemplate) {
    // Before any compute the schedule is empty, so the row check refuses first. After computing,
    // the template is still missing from the harness folder, so that check refuses and nothing is
    // loaded.
    click("Button1");
    EXPECT_EQ(prompter.messages, QStringList{advisory::noRecords});
    click("btnCompute");
    click("Button1");
    EXPECT_EQ(prompter.messages.last(), advisory::noReportFile);
    EXPECT_TRUE(reports.loaded.isEmpty());
}

TEST_F(MainWindowTest, ShowReportTakesTheInputsAsTheyStandNow) {
    // A short template text is enough here: the test only looks at the path that was loaded and
    // the header that was previewed.
    writeFile(QStringLiteral("Amortization.rtm"), "object ppReport1: TppReport\nend\n");
    click("btnCompute");
    // The header is built from the inputs as they stand at the press, not at the last compute. A
    // rate changed after computing therefore shows as 7.00%, while the other fields match the
    // earlier figures.
    child<QLineEdit>("edtInterest")->setText(QStringLiteral("7"));
    click("Button1");
    ASSERT_EQ(reports.previewed.size(), 1u);
    EXPECT_EQ(reports.loaded, QStringList{dir.filePath(QStringLiteral("Amortization.rtm"))});
    const ReportHeader& header = reports.previewed.front();
    EXPECT_EQ(header.interestRate, "7.00%") << "the rows are still those of 6 %";
    EXPECT_EQ(header.loanAmount, "10,000.00");
    EXPECT_EQ(header.loanTerm, "12 months to pay");
    EXPECT_EQ(header.monthPay, "860.66");
    EXPECT_EQ(header.totalInterest, "327.97");
    EXPECT_EQ(header.totalPay, "10,327.97");
}

TEST_F(MainWindowTest, DesignReportNeedsOnlyTheTemplate) {
    // Designing needs no computed rows. Only a missing template refuses it, and once the template
    // is written the designer opens once.
    click("Button2");
    EXPECT_EQ(prompter.messages, QStringList{advisory::noReportFile});
    writeFile(QStringLiteral("Amortization.rtm"), "object ppReport1: TppReport\nend\n");
    click("Button2");
    EXPECT_EQ(reports.designed.size(), 1);
}

TEST_F(MainWindowTest, ActivationReadsTheConfiguration) {
    // With no CONFIG.INI the window uses its defaults: the title, a 30000 ms rotation interval and
    // an empty ad label.
    window->FormActivate();
    EXPECT_EQ(window->windowTitle(), "Kestrel");
    EXPECT_EQ(window->rotationTimer().interval(), 30000);
    EXPECT_TRUE(text("LAds1").isEmpty());

    // ID_12 is read in seconds, so 5 gives a 5000 ms interval. ID_13 sets the title, ID_2 the
    // link's text, ID_3 the target the link opens, and ID_8 the text of LAds1.
    writeFile(QStringLiteral("CONFIG.INI"),
              "[GENERAL]\nID_13=Loan Desk\nID_12=5\nID_2=Acme\nID_3=https://acme.example\nID_8=Headline\n");
    // A second activation reads the file again, so these values replace the defaults read above.
    window->FormActivate();
    EXPECT_EQ(window->windowTitle(), "Loan Desk");
    EXPECT_EQ(window->rotationTimer().interval(), 5000);
    EXPECT_EQ(text("lCompanyLink"), "Acme");
    EXPECT_EQ(text("LAds1"), "Headline");
    window->lCompanyLinkClick();
    EXPECT_EQ(opened, QStringList{"https://acme.example"});
}

// The keyboard alone gets through the window: Tab leaves a date picker in
// one stop, and Enter presses the button that has the focus.
TEST_F(MainWindowTest, TheKeyboardGetsThroughTheWindow) {
    window->show();
    QApplication::setActiveWindow(window.get());
    auto* start = child<QDateTimeEdit>("dtpDateStart");
    start->setFocus();
    // One Tab must leave the date editor completely, not step into its day, month or year sections
    // or into one of its child widgets.
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), start) << "one Tab stop for day, month and year";
    EXPECT_FALSE(start->isAncestorOf(QApplication::focusWidget()));

    auto* compute = child<QPushButton>("btnCompute");
    compute->setFocus();
    // Return on the focused button must press it, and pressing it computes the schedule.
    QTest::keyClick(compute, Qt::Key_Return);
    EXPECT_EQ(child<QTableView>("DBGrid1")->model()->rowCount(), 12) << "Enter computed the schedule";
}

// A message opens over the dialog that asks for it, so that no other window
// rises between them.
TEST(MessageBoxPrompterTest, OpensOverTheModalDialogThatAsks) {
    // The prompter works out its parent when it asks. While a modal dialog is shown it uses that
    // dialog; once the dialog is hidden it uses the active window.
    QWidget main;
    main.show();
    MessageBoxPrompter prompter(&main);
    QDialog dialog(&main);
    dialog.setModal(true);
    dialog.show();
    EXPECT_EQ(prompter.asker(), &dialog);
    dialog.hide();
    QApplication::setActiveWindow(&main);
    EXPECT_EQ(prompter.asker(), &main);
}

TEST(CentredTopLeft, TruncatesHalves) {
    // (1025 − 720) / 2 = 152.5 and (769 − 582) / 2 = 93.5 are truncated to 152 and 93, the same as
    // 512 − 360 and 384 − 291.
    EXPECT_EQ(centredTopLeft(QSize(1025, 769), QSize(720, 582)), QPoint(512 - 360, 384 - 291));
}

} // namespace
