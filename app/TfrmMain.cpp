/*
 * The main window for a loan calculator: it builds its input form, advertisement strip, summary
 * tab and schedule grid in code, then wires each button, combo box and filtered widget to a
 * handler run through guarded, which shows any thrown std::exception as a message. btnComputeClick
 * fills tblTemp_ from the current inputs and copies the summary texts into labels. The grid, the
 * report commands and the workbook export all read that same table. Each time the window becomes
 * active, FormActivate rereads CONFIG.INI and recentres the window, while Timer1 rotates the
 * advertisement strip.
 */
#include "TfrmMain.h"

#include "AdvertisementStrip.h"
#include "AdvisoryMessages.h"
#include "DatasetItemModel.h"
#include "ElidedLabel.h"
#include "NumberFormat.h"
#include "NumberParse.h"
#include "ReportCommands.h"
#include "ScheduleWorkbook.h"
#include "WindowStates.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Joined to services_.appDir by reportTemplatePath; both "Show Report" and "Design Report" use
// this one file.
const QString kTemplateFileName = QStringLiteral("Amortization.rtm");

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

QLineEdit* edit(const char* name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Tab leaves the picker, as it leaves every other box, instead of stepping
// through its day, month and year; the arrow keys still move between them.
class OneStopDateEdit final : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;

protected:
    // Calling QWidget's version skips QDateTimeEdit's own override, so the ordinary focus chain
    // decides where Tab goes.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// The format shows the day without a leading zero, the abbreviated month name and a four-digit
// year; the calendar popup is the only picker besides typing.
QDateTimeEdit* datePicker(const char* name, QWidget* parent) {
    auto* picker = new OneStopDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    return picker;
}

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Returned as a plain QLabel*, so callers set text through the QLabel interface only.
QLabel* elidedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Only the look of a link: clicks are caught by TfrmMain::eventFilter on the label or its parent,
// not by the label itself.
void styleAsLink(QLabel* label, bool bold) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
}

// The grid shows the amounts as the schedule rounds them, to three decimals;
// a running total's binary noise ("0.0779999999999745") stays in the table.
class ThreeDecimalsModel final : public QIdentityProxyModel {
public:
    // table_ is held by reference and settings_ by copy; the proxy is parented to the window that
    // owns the table, so both go together.
    ThreeDecimalsModel(QAbstractItemModel* source, const Dataset& table, const FormatSettings& settings,
                       QObject* parent)
        : QIdentityProxyModel(parent), table_(table), settings_(settings) {
        setSourceModel(source);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the display text of Float columns is rewritten; the value is read from the table
        // itself rather than through the source model.
        if (role == Qt::DisplayRole && index.isValid() &&
            table_.fieldDefs().value(index.column()).type == FieldType::Float) {
            const QVariant value = table_.valueAt(index.row(), index.column());
            // With the settings' separators, 0.0779999999999745 shows as "0.078" and 12345.6789 as
            // "12,345.679"; a null cell falls through to the source model's own text.
            if (!value.isNull())
                return formatFloat(QStringLiteral("#,0.000"), value.toDouble(), settings_);
        }
        // Other roles, such as edit or alignment, and non-float columns pass through unchanged.
        return QIdentityProxyModel::data(index, role);
    }

private:
    const Dataset& table_;
    FormatSettings settings_;
};

} // namespace

// Integer halves: a 1920x1080 screen and a 720x582 window give (960-360, 540-291) = (600, 249).
// Only the screen's size is used, not its position, and a window larger than the screen yields
// negative coordinates.
QPoint centredTopLeft(QSize screen, QSize window) {
    return {screen.width() / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2};
}

TfrmMain::TfrmMain(MainWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Kestrel"));
    resize(720, 582);
    Timer1_.setObjectName(QStringLiteral("Timer1"));
    // One second until FormActivate replaces it with the interval from configuration.
    Timer1_.setInterval(1000);
    connect(&Timer1_, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    buildWidgets();
    // FormCreate needs the date pickers from buildWidgets, so the order matters; the timer starts
    // only once both have run.
    FormCreate();
    Timer1_.start();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildWidgets() {
    auto* root = new QVBoxLayout(this);

    // Loan inputs (left) and additional payments (right).
    auto* inputsRow = new QHBoxLayout;
    auto* loanPanel = new QGroupBox(QStringLiteral("Loan Ammount And Terms"), this);
    auto* loanGrid = new QGridLayout(loanPanel);
    // Defaults of 10000 at 6 % over 12 months let a first Calculate produce a schedule without
    // typing.
    edtLoanAmt_ = edit("edtLoanAmt", QStringLiteral("10000"), loanPanel);
    edtTerm_ = edit("edtTerm", QStringLiteral("12"), loanPanel);
    cbxTermType_ = new QComboBox(loanPanel);
    cbxTermType_->setObjectName(QStringLiteral("cbxTermType"));
    // Index 0 is months and 1 is years; only the index is handed on, as termTypeIndex.
    cbxTermType_->addItems({QStringLiteral("per Month"), QStringLiteral("per Year")});
    edtInterest_ = edit("edtInterest", QStringLiteral("6"), loanPanel);
    dtpDateStart_ = datePicker("dtpDateStart", loanPanel);
    loanGrid->addWidget(caption(QStringLiteral("Loan Amount"), loanPanel), 0, 0);
    loanGrid->addWidget(edtLoanAmt_, 0, 1, 1, 2);
    loanGrid->addWidget(caption(QStringLiteral("Loan Term"), loanPanel), 1, 0);
    loanGrid->addWidget(edtTerm_, 1, 1);
    loanGrid->addWidget(cbxTermType_, 1, 2);
    loanGrid->addWidget(caption(QStringLiteral("Interest Rate"), loanPanel), 2, 0);
    loanGrid->addWidget(edtInterest_, 2, 1);
    loanGrid->addWidget(caption(QStringLiteral("% Per Year"), loanPanel), 2, 2);
    loanGrid->addWidget(caption(QStringLiteral("Loan Start Date"), loanPanel), 3, 0);
    loanGrid->addWidget(dtpDateStart_, 3, 1, 1, 2);

    auto* extraPanel = new QGroupBox(QStringLiteral("Additional Loan Payment Option"), this);
    auto* extraGrid = new QGridLayout(extraPanel);
    edtAddMPay_ = edit("edtAddMPay", QStringLiteral("0"), extraPanel);
    edtAddSpecMonth_ = edit("edtAddSpecMonth", QStringLiteral("0"), extraPanel);
    cbxMonthPay_ = new QComboBox(extraPanel);
    cbxMonthPay_->setObjectName(QStringLiteral("cbxMonthPay"));
    // The index 0 to 11, not the text, becomes yearlyMonthIndex, so the caption "Sept" has no
    // effect on the result.
    cbxMonthPay_->addItems(
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"});
    edtAddSpec_ = edit("edtAddSpec", QStringLiteral("0"), extraPanel);
    dtpDateSpec_ = datePicker("dtpDateSpec", extraPanel);
    extraGrid->addWidget(caption(QStringLiteral("Additional Monthly Payment"), extraPanel), 0, 0);
    extraGrid->addWidget(edtAddMPay_, 0, 1, 1, 3);
    extraGrid->addWidget(caption(QStringLiteral("Recurring Yearly Payment Of"), extraPanel), 1, 0);
    extraGrid->addWidget(edtAddSpecMonth_, 1, 1);
    extraGrid->addWidget(caption(QStringLiteral("Every"), extraPanel), 1, 2);
    extraGrid->addWidget(cbxMonthPay_, 1, 3);
    extraGrid->addWidget(caption(QStringLiteral("One Time Payment Of"), extraPanel), 2, 0);
    extraGrid->addWidget(edtAddSpec_, 2, 1);
    extraGrid->addWidget(caption(QStringLiteral("In"), extraPanel), 2, 2);
    extraGrid->addWidget(dtpDateSpec_, 2, 3);
    inputsRow->addWidget(loanPanel);
    inputsRow->addWidget(extraPanel);
    root->addLayout(inputsRow);

    // Advertisement strip: the fallback texts from configuration.
    auto* adStrip = Panel1_ = new QWidget(this);
    adStrip->setObjectName(QStringLiteral("Panel1"));
    adStrip->setCursor(Qt::PointingHandCursor);
    auto* adLayout = new QVBoxLayout(adStrip);
    adLayout->setContentsMargins(4, 2, 4, 2);
    // An advertisement is cut to the strip, never the window stretched to it.
    LAds1_ = elidedLabel("LAds1", QStringLiteral("Ads Headline"), adStrip);
    LAds2_ = elidedLabel("LAds2", QStringLiteral("Ads Description"), adStrip);
    LAdsURL_ = elidedLabel("LAdsURL", QStringLiteral("Ads URL"), adStrip);
    styleAsLink(LAdsURL_, false);
    LAdsURL_->setCursor(Qt::PointingHandCursor);
    adLayout->addWidget(LAds1_);
    adLayout->addWidget(LAds2_);
    adLayout->addWidget(LAdsURL_);
    root->addWidget(adStrip);
    // A mouse release on the strip reaches Panel1Click through eventFilter.
    adStrip->installEventFilter(this);
    // The strip owns the three labels' contents from here; rotate, reload and openableTarget are
    // its only uses in this window.
    strip_ = new AdvertisementStrip({LAds1_, LAds2_, LAdsURL_}, services_.adsPage,
                                    services_.chooseAdvertisement, this);

    auto* btnCompute = new QPushButton(QStringLiteral("Calculate Loan And Amortization"), this);
    btnCompute->setObjectName(QStringLiteral("btnCompute"));
    QFont bold = btnCompute->font();
    bold.setBold(true);
    btnCompute->setFont(bold);
    root->addWidget(btnCompute);

    auto* tabs = new QTabWidget(this);
    auto* summaryTab = new QWidget(tabs);
    auto* summaryGrid = new QGridLayout(summaryTab);
    // Each entry pairs a caption with the member to fill, so the loop below both creates the label
    // and stores its pointer; every value starts as "0".
    const struct {
        const char* caption;
        const char* name;
        QLabel** label;
    } summaryRows[] = {
        {"Loan Ammount", "lLoanAmmount", &lLoanAmmount_},
        {"Loan Term", "lLoanTerm", &lLoanTerm_},
        {"Interest Rate", "lInterestRate", &lInterestRate_},
        {"Monthly Payment", "lMonthlyPayment", &lMonthlyPayment_},
        {"Total Interest To Be Paid", "lTotalInterestToBePaid", &lTotalInterestToBePaid_},
        {"Total Payment", "lTotalPayment", &lTotalPayment_},
    };
    int row = 0;
    for (const auto& r : summaryRows) {
        summaryGrid->addWidget(caption(QString::fromLatin1(r.caption), summaryTab), row, 0);
        *r.label = namedLabel(r.name, QStringLiteral("0"), summaryTab);
        summaryGrid->addWidget(*r.label, row, 1);
        ++row;
    }
    // The stretch row after the last entry keeps the rows at the top, and column 1 takes the spare
    // width.
    summaryGrid->setRowStretch(row, 1);
    summaryGrid->setColumnStretch(1, 1);
    tabs->addTab(summaryTab, QStringLiteral("Loan Summary"));

    auto* reportTab = new QWidget(tabs);
    auto* reportLayout = new QVBoxLayout(reportTab);
    DBGrid1_ = new QTableView(reportTab);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    // The item model gets a pointer to tblTemp_ before FormCreate defines its fields; the view
    // sees it only through the three-decimal proxy.
    gridModel_ = new DatasetItemModel(&tblTemp_, services_.settings, this);
    DBGrid1_->setModel(new ThreeDecimalsModel(gridModel_, tblTemp_, services_.settings, this));
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Rows are a little taller than the text: the font height plus 6 pixels.
    DBGrid1_->verticalHeader()->setDefaultSectionSize(DBGrid1_->fontMetrics().height() + 6);
    // Every reset, such as a new schedule, refits the column widths to their contents.
    connect(gridModel_, &QAbstractItemModel::modelReset, DBGrid1_, &QTableView::resizeColumnsToContents);
    reportLayout->addWidget(DBGrid1_);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(QStringLiteral("Export To Excel"), reportTab);
    exportButton->setObjectName(QStringLiteral("Button3"));
    auto* showButton = new QPushButton(QStringLiteral("Show Report"), reportTab);
    showButton->setObjectName(QStringLiteral("Button1"));
    auto* designButton = new QPushButton(QStringLiteral("Design Report"), reportTab);
    designButton->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(showButton);
    buttons->addWidget(designButton);
    reportLayout->addLayout(buttons);
    tabs->addTab(reportTab, QStringLiteral("Ammortization Report"));
    root->addWidget(tabs, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("Software Brought To You By:"), this));
    // The object name stays as text until FormActivate sets the configured company caption.
    lCompanyLink_ = namedLabel("lCompanyLink", QStringLiteral("lCompanyLink"), this);
    styleAsLink(lCompanyLink_, true);
    lCompanyLink_->installEventFilter(this);
    bottom->addWidget(lCompanyLink_);
    bottom->addStretch();
    root->addLayout(bottom);

    // Focus-out on the term box is what triggers edtTermExit.
    edtTerm_->installEventFilter(this);
    connect(btnCompute, &QPushButton::clicked, this, [this] { guarded([this] { btnComputeClick(); }); });
    connect(exportButton, &QPushButton::clicked, this, [this] { guarded([this] { Button3Click(); }); });
    connect(showButton, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(designButton, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    // Enter presses the button that has the focus, as Space does.
    for (QPushButton* button : {btnCompute, exportButton, showButton, designButton})
        button->setAutoDefault(true);
    // Both combos run cbxTermTypeChange, so choosing the month of the yearly payment also rechecks
    // the term.
    for (QComboBox* box : {cbxTermType_, cbxMonthPay_})
        connect(box, &QComboBox::currentIndexChanged, this,
                [this] { guarded([this] { cbxTermTypeChange(); }); });
}

void TfrmMain::FormCreate() {
    // Both pickers start at the injected clock's current time, not the system's.
    const QDateTime now = services_.clock->now();
    dtpDateStart_->setDateTime(now);
    dtpDateSpec_->setDateTime(now);
    // Gives the table its fields before any compute, so the grid has columns even while empty.
    AmortizationSchedule::defineTable(tblTemp_);
}

void TfrmMain::FormActivate() {
    // Read again on each activation, so edits to CONFIG.INI show after switching back to the
    // window.
    config_ = AppConfig::read(QDir(services_.appDir).filePath(QStringLiteral("CONFIG.INI")));
    setWindowTitle(config_.windowTitle());
    lCompanyLink_->setText(config_.companyCaption);
    Timer1_.setInterval(config_.rotationIntervalMs());
    strip_->reload({config_.adHeadline, config_.adDescription, config_.adTarget, config_.adLinkText},
                   config_.adsAddress);
    // screen() can be null before the window is placed; then position and size are left as they
    // are.
    if (const QScreen* s = screen()) {
        // Centred on the screen, yet never partly off it (a large scale factor
        // leaves fewer logical pixels than the window has).
        const QRect placed =
            fitOnScreen(QRect(centredTopLeft(s->geometry().size(), size()), size()), s->availableGeometry());
        // fitOnScreen only ever changes the size when the window does not fit, so resize happens
        // just in that case.
        if (placed.size() != size())
            resize(placed.size());
        move(placed.topLeft());
    }
}

// The texts go through unparsed; parsing and range checks belong to AmortizationSchedule::compute
// and the report commands.
LoanInputs TfrmMain::inputs() const {
    LoanInputs in;
    in.loanAmount = edtLoanAmt_->text();
    in.term = edtTerm_->text();
    in.termTypeIndex = cbxTermType_->currentIndex();
    in.interest = edtInterest_->text();
    in.startDate = dtpDateStart_->dateTime();
    in.extraMonthly = edtAddMPay_->text();
    in.extraYearly = edtAddSpecMonth_->text();
    in.yearlyMonthIndex = cbxMonthPay_->currentIndex();
    in.extraOnce = edtAddSpec_->text();
    // The one-time payment keeps only the date, while the start keeps date and time.
    in.onceDate = dtpDateSpec_->date();
    return in;
}

QLineEdit* TfrmMain::editFor(LoanInput input) const {
    switch (input) {
    case LoanInput::LoanAmount:
        return edtLoanAmt_;
    case LoanInput::Interest:
        return edtInterest_;
    case LoanInput::Term:
        return edtTerm_;
    case LoanInput::ExtraMonthly:
        return edtAddMPay_;
    case LoanInput::ExtraYearly:
        return edtAddSpecMonth_;
    case LoanInput::ExtraOnce:
        return edtAddSpec_;
    }
    // Reached only for a LoanInput value outside the listed cases.
    return nullptr;
}

// The message always shows; a refusal naming no input stops there, otherwise the named box is
// reset to "0" and focused.
void TfrmMain::refuse(const InputRefusal& refusal) {
    services_.prompter->showMessage(refusal.message);
    if (!refusal.input)
        return;
    QLineEdit* box = editFor(*refusal.input);
    box->setText(QStringLiteral("0"));
    box->setFocus();
}

void TfrmMain::btnComputeClick() {
    const auto outcome = AmortizationSchedule::compute(inputs(), tblTemp_, services_.settings);
    if (const auto* refusal = std::get_if<InputRefusal>(&outcome)) {
        refuse(*refusal);
        return;
    }
    // Taken only after a successful compute, so the export names its workbook after the loan that
    // produced the table, not after later edits.
    computedLoan_ = inputs();
    const ScheduleSummary& summary = std::get<ScheduleSummary>(outcome);
    lLoanAmmount_->setText(summary.loanAmount);
    lLoanTerm_->setText(summary.loanTerm);
    lInterestRate_->setText(summary.interestRate);
    lMonthlyPayment_->setText(summary.monthlyPayment);
    lTotalInterestToBePaid_->setText(summary.totalInterest);
    lTotalPayment_->setText(summary.totalPayment);
}

void TfrmMain::edtTermExit() {
    // A whole number is required here, so "12.5" is refused when leaving the box.
    if (parseInt32(edtTerm_->text()))
        return;
    services_.prompter->showMessage(advisory::termNotNumeric);
    edtTerm_->setText(QStringLiteral("0"));
    edtTerm_->setFocus();
}

void TfrmMain::cbxTermTypeChange() {
    // Unlike leaving the box, a change of unit accepts a fractional term such as 12.5.
    if (parseFloat(edtTerm_->text(), services_.settings))
        return;
    services_.prompter->showMessage(advisory::termNotNumeric);
    edtTerm_->setText(QStringLiteral("0"));
    edtTerm_->setFocus();
}

QString TfrmMain::reportTemplatePath() const {
    return QDir(services_.appDir).filePath(kTemplateFileName);
}

void TfrmMain::Button1Click() {
    // The report gets the inputs as they are now, not computedLoan_, together with the table from
    // the last compute.
    if (const auto refusal =
            showReport(inputs(), tblTemp_, reportTemplatePath(), *services_.reports, services_.settings))
        refuse(*refusal);
}

void TfrmMain::Button2Click() {
    if (const auto refusal = designReport(reportTemplatePath(), *services_.reports))
        refuse(*refusal);
}

void TfrmMain::lCompanyLinkClick() {
    // Nothing happens without a configured target or an opener; fromUserInput turns a bare host
    // name into a web URL.
    if (!config_.companyTarget.isEmpty() && services_.openTarget)
        services_.openTarget(QUrl::fromUserInput(config_.companyTarget));
}

void TfrmMain::Button3Click() {
    // Both a non-empty table and a successful compute are needed.
    if (tblTemp_.isEmpty() || !computedLoan_) {
        services_.prompter->showMessage(advisory::noRecords);
        return;
    }
    const WorkbookOutcome outcome =
        writeNewScheduleWorkbook(tblTemp_, services_.documentsDir, loanWorkbookName(*computedLoan_));
    if (!outcome.written()) {
        services_.prompter->showMessage(workbookNotWritten(outcome));
        return;
    }
    // The workbook is the user's from here on: it stays, whatever program shows it.
    if (!services_.openTarget || !services_.openTarget(QUrl::fromLocalFile(outcome.path)))
        services_.prompter->showMessage(workbookNotOpened(outcome.path));
}

void TfrmMain::Timer1Timer() {
    strip_->rotate();
}

void TfrmMain::Panel1Click() {
    // openableTarget yields nothing while no advertisement has a target, and then the click does
    // nothing.
    if (const auto target = strip_->openableTarget(); target && services_.openTarget)
        services_.openTarget(*target);
}

void TfrmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange fires on gaining and losing activation; isActiveWindow keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { FormActivate(); });
}

namespace {

// Switching to another application or opening a menu takes the focus from the window but leaves it
// on the box; only a move to another control of the window is leaving the term.
bool leavesForAnotherControl(const QEvent& event) {
    // The cast holds because the caller checks for FocusOut first.
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The && order makes the focus-event cast run only for FocusOut on the term box.
    if (watched == edtTerm_ && event->type() == QEvent::FocusOut && leavesForAnotherControl(*event))
        guarded([this] { edtTermExit(); });
    else if (watched == lCompanyLink_ && event->type() == QEvent::MouseButtonRelease)
        guarded([this] { lCompanyLinkClick(); });
    else if (watched == Panel1_ && event->type() == QEvent::MouseButtonRelease)
        guarded([this] { Panel1Click(); });
    // The event is never consumed, so the watched widgets still handle their own clicks and focus
    // changes.
    return QWidget::eventFilter(watched, event);
}

// Only std::exception is caught and shown from what(), decoded as UTF-8; any other exception
// leaves the handler.
void TfrmMain::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        services_.prompter->showMessage(QString::fromUtf8(error.what()));
    }
}
