/*
 * Builds the standard preview panel inside the parent. Above is a toolbar of buttons and edit
 * boxes placed at 96-dpi coordinates and scaled to the screen. Below it is a splitter holding the
 * outline tree and the viewer, and below that a hidden find bar. Buttons send their codes to
 * PerformPreviewAction, and the edit boxes zoom or show a page through RunGuarded. An event filter
 * on the edit boxes, the tree and the find box hands page and scroll keys to HandleKey. The
 * overridden hooks keep the controls in step with the viewer, and FindText steps through pages
 * using textHits and nextHitOnPage, keeping the last hit in lastHit_.
 */
#include "TppPreview.h"

#include "TppOutlineDrawCommand.h"
#include "TppOutlineViewer.h"
#include "TppPage.h"
#include "TppProducer.h"
#include "TppResourceManager.h"
#include "TppViewer.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Toolbar geometry at the design resolution of 96 pixels per inch.
constexpr int kDesignPixelsPerInch = 96;
// Every value below is in design pixels and goes through scaled before use.
constexpr int kToolbarHeight = 26;
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kButtonTop = 2;
constexpr int kSearchLeft = 41;
constexpr int kInnerPanelLeftWithSearch = 80;
constexpr int kInnerPanelWidth = 477;
constexpr int kEditWidth = 37;
constexpr int kEditGap = 8;
constexpr int kOutlineWidth = 175;

// Keeps every digit and drops everything else, for example "125 %" gives 125 and "1 2" gives 12.
// Text without digits sets ok to false.
int digitsOf(const QString& text, bool* ok) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits.toInt(ok);
}

// The keys that turn pages when Ctrl is held, as HandleKey handles them.
bool turnsPages(int key) {
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

TppPreview::TppPreview(QWidget* parent, QStatusBar* statusBar) : TppCustomPreview(parent, statusBar) {
    // The layout is installed on the parent and holds, top to bottom, the toolbar, the splitter
    // (stretch 1) and the find bar.
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolbar_ = new QWidget(parent);
    toolbar_->setFixedHeight(scaled(kToolbarHeight));
    // The toolbar's sizes were made for 8-point type.
    QFont font = toolbar_->font();
    font.setPointSize(8);
    toolbar_->setFont(font);
    layout->addWidget(toolbar_);
    printButton_ = addButton(toolbar_, 2, PreviewGlyph::Printer, paPrint);
    searchButton_ = addButton(toolbar_, kSearchLeft, PreviewGlyph::Search, paAutoSearch);

    // The panel starts at 80 to leave room for the search button; updateAutoSearchButton moves it
    // to 41 when that button is hidden.
    innerPanel_ = new QWidget(toolbar_);
    innerPanel_->setGeometry(scaled(kInnerPanelLeftWithSearch), 0, scaled(kInnerPanelWidth),
                             scaled(kToolbarHeight));
    wholePageButton_ = addButton(innerPanel_, 0, PreviewGlyph::WholePage, paWholePage);
    pageWidthButton_ = addButton(innerPanel_, kButtonWidth, PreviewGlyph::PageWidth, paPageWidth);
    zoom100Button_ = addButton(innerPanel_, 2 * kButtonWidth, PreviewGlyph::Zoom100, pa100Percent);
    for (QToolButton* button : {wholePageButton_, pageWidthButton_, zoom100Button_})
        button->setCheckable(true);
    // The zoom buttons sit at 0, 23 and 46 and end at 69, and the zoom box starts at 4 × 23 = 92,
    // leaving a one-button gap.
    const int zoomBoxLeft = 2 * kButtonWidth + 2 * kButtonWidth;
    zoomBox_ = addEditBox(innerPanel_, zoomBoxLeft, QStringLiteral("000 %; "));
    // With 37-wide boxes: First sits at 152, Prior at 175, the page box at 206, Next at 251, Last
    // at 274, and the cancel button at 343.
    const int firstLeft = zoomBoxLeft + kEditWidth + kButtonWidth;
    firstButton_ = addButton(innerPanel_, firstLeft, PreviewGlyph::FirstPage, paFirstPage);
    priorButton_ = addButton(innerPanel_, firstLeft + kButtonWidth, PreviewGlyph::PriorPage, paPriorPage);
    const int pageBoxLeft = firstLeft + 2 * kButtonWidth + kEditGap;
    pageBox_ = addEditBox(innerPanel_, pageBoxLeft, QStringLiteral("00000; "));
    const int nextLeft = pageBoxLeft + kEditWidth + kEditGap;
    nextButton_ = addButton(innerPanel_, nextLeft, PreviewGlyph::NextPage, paNextPage);
    const int lastLeft = nextLeft + kButtonWidth;
    lastButton_ = addButton(innerPanel_, lastLeft, PreviewGlyph::LastPage, paLastPage);
    cancelButton_ = new QPushButton(innerPanel_);
    cancelButton_->setFlat(true);
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->move(scaled(lastLeft + 3 * kButtonWidth), scaled(kButtonTop - 1));
    // The one button cancels while the viewer is busy and closes otherwise; when Embedded,
    // updateCancelButton disables it while idle.
    QObject::connect(cancelButton_, &QPushButton::clicked, this,
                     [this] { PerformPreviewAction(Viewer()->Busy() ? paCancel : paClose); });
    QObject::connect(zoomBox_, &QLineEdit::returnPressed, this, [this] { zoomBoxEntered(); });
    QObject::connect(pageBox_, &QLineEdit::returnPressed, this, [this] { pageBoxEntered(); });

    splitter_ = new QSplitter(Qt::Horizontal, parent);
    splitter_->setChildrenCollapsible(false);
    // The outline is added first, so it sits left of the viewer. Stretch factor 1 gives any extra
    // width to the viewer.
    outlineTree_ = new TppOutlineViewer(splitter_);
    outlineTree_->SetViewer(Viewer());
    outlineTree_->setBackgroundRole(QPalette::Button);
    // The tree starts 175 design pixels wide and hidden; PageChanged shows it for a report with an
    // outline.
    outlineTree_->resize(scaled(kOutlineWidth), outlineTree_->height());
    outlineTree_->hide();
    // The tree would take Ctrl with Page Up/Down, Home and End for its own
    // selection; in the preview they turn pages wherever the focus is.
    outlineTree_->installEventFilter(this);
    splitter_->addWidget(outlineTree_);
    splitter_->addWidget(Viewer());
    splitter_->setStretchFactor(1, 1);
    layout->addWidget(splitter_, 1);
    buildFindBar(parent);
    layout->addWidget(findBar_);

    // Run once here so tooltips, the search button, the cancel caption and the zoom controls are
    // right before any report is set.
    LanguageChanged();
    updateAutoSearchButton();
    updateCancelButton();
    syncZoomControls();
}

void TppPreview::buildFindBar(QWidget* parent) {
    findBar_ = new QWidget(parent);
    findBar_->setObjectName(QStringLiteral("FindBar"));
    auto* row = new QHBoxLayout(findBar_);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("Find:"), findBar_));
    findBox_ = new QLineEdit(findBar_);
    findBox_->setObjectName(QStringLiteral("FindBox"));
    findBox_->setClearButtonEnabled(true);
    findBox_->installEventFilter(this);
    row->addWidget(findBox_, 1);
    auto* previous = new QPushButton(QStringLiteral("Previous"), findBar_);
    previous->setObjectName(QStringLiteral("FindPrevious"));
    auto* next = new QPushButton(QStringLiteral("Next"), findBar_);
    next->setObjectName(QStringLiteral("FindNext"));
    row->addWidget(previous);
    row->addWidget(next);
    findStatus_ = new QLabel(findBar_);
    findStatus_->setMinimumWidth(scaled(160));
    row->addWidget(findStatus_);
    findBar_->hide();
    QObject::connect(previous, &QPushButton::clicked, this, [this] { FindText(findBox_->text(), false); });
    QObject::connect(next, &QPushButton::clicked, this, [this] { FindText(findBox_->text(), true); });
    auto* find = new QShortcut(QKeySequence::Find, parent);
    // Wherever the focus is in the window; a preview page the designer hides takes no keys.
    find->setContext(Qt::WindowShortcut);
    QObject::connect(find, &QShortcut::activated, this, [this] { ShowFindBar(); });
}

void TppPreview::ShowFindBar() {
    findBar_->show();
    findBox_->setFocus();
    findBox_->selectAll();
}

void TppPreview::HideFindBar() {
    findBar_->hide();
    // Page 0 with command -1 clears the highlight.
    Viewer()->SetHighlight(0, -1);
    Viewer()->setFocus();
}

// Turns one page for the search. At the end of the report it wraps, from last to first going
// forward or from first to last going back, and wrapped stays true once set. Returns false when
// the page number did not change, for example in a one-page report or when the turn threw, so
// FindText stops.
bool TppPreview::turnForSearch(bool forward, bool& wrapped) {
    TppViewer& viewer = *Viewer();
    const int before = viewer.AbsolutePageNo();
    // Going forward the end is the page marked LastPage; going back it is page 1.
    const bool atEnd = forward ? viewer.CurrentPage().LastPage : before <= 1;
    RunGuarded([&] {
        if (!atEnd)
            forward ? viewer.ShowNextPage() : viewer.ShowPriorPage();
        else
            forward ? viewer.ShowFirstPage() : viewer.ShowLastPage();
    });
    wrapped = wrapped || atEnd;
    return viewer.AbsolutePageNo() != before;
}

bool TppPreview::FindText(const QString& text, bool forward) {
    TppViewer& viewer = *Viewer();
    // A different text, ignoring case, restarts from the first or last hit of the page; the same
    // text in other case carries on from the last hit.
    if (text.compare(foundText_, Qt::CaseInsensitive) != 0)
        lastHit_ = {};
    foundText_ = text;
    findStatus_->clear();
    // With no text or no page shown, the highlight is cleared and nothing is searched.
    if (text.isEmpty() || viewer.AbsolutePageNo() <= 0) {
        viewer.SetHighlight(0, -1);
        return false;
    }
    const int start = viewer.AbsolutePageNo();
    bool wrapped = false;
    for (;;) {
        const int page = viewer.AbsolutePageNo();
        const int hit = nextHitOnPage(textHits(viewer.CurrentPage(), text), page, lastHit_, forward);
        if (hit >= 0) {
            // The page is stored too, so after a turn nextHitOnPage starts at the new page's first
            // or last hit.
            lastHit_ = {page, hit};
            viewer.SetHighlight(page, hit);
            findStatus_->setText(viewer.CurrentPage().PageText());
            return true;
        }
        // Round the report once: back on the page the search began on, its
        // hits before the last one count again, then the search ends.
        if (wrapped && page == start)
            break;
        if (!turnForSearch(forward, wrapped))
            break;
        // For example, start on page 3 at hit 5 going forward, where page 3 holds hits {2, 5} and
        // no other page has a hit. The search runs to the last page, wraps to 1 and 2, and returns
        // to 3 with lastHit_ cleared, so hit 2 is found.
        if (wrapped && viewer.AbsolutePageNo() == start)
            lastHit_ = {};
    }
    viewer.SetHighlight(0, -1);
    findStatus_->setText(QStringLiteral("Not found"));
    return false;
}

TppPreview::~TppPreview() {
    SetReport(nullptr);
}

int TppPreview::scaled(int designPixels) const {
    const int screen = Parent() ? Parent()->logicalDpiX() : kDesignPixelsPerInch;
    // For example, at 144 dpi, 23 design pixels become lround(34.5) = 35. Without a parent, 96 is
    // used and nothing is scaled.
    return int(std::lround(double(designPixels) * screen / kDesignPixelsPerInch));
}

QToolButton* TppPreview::addButton(QWidget* panel, int left, PreviewGlyph glyph, int command) {
    auto* button = new QToolButton(panel);
    button->setAutoRaise(true);
    // NoFocus: clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(previewGlyph(glyph));
    button->setGeometry(scaled(left), scaled(kButtonTop), scaled(kButtonWidth), scaled(kButtonHeight));
    QObject::connect(button, &QToolButton::clicked, this, [this, command] { PerformPreviewAction(command); });
    return button;
}

QLineEdit* TppPreview::addEditBox(QWidget* panel, int left, const QString& mask) {
    auto* box = new QLineEdit(panel);
    box->setInputMask(mask);
    box->setMaxLength(5);
    // ClickFocus: the boxes get focus only from a click, never from Tab.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setTextMargins(0, 0, 0, 0);
    // The style's frame and padding would leave too little of the narrow box
    // for "100 %", which then scrolls its first digit out of sight.
    box->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid); padding: 0px; }"));
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(scaled(left), scaled(kButtonTop), scaled(kEditWidth), scaled(kButtonHeight));
    // The filter lets page and scroll keys work while a box has the focus.
    box->installEventFilter(this);
    return box;
}

bool TppPreview::eventFilter(QObject* watched, QEvent* event) {
    // The find box is handled first and never reaches HandleKey: Return searches forward,
    // Shift+Return searches back, and other keys go to the box.
    if (watched == findBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Escape leaves the search, not the preview.
            HideFindBar();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FindText(findBox_->text(), !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // In the tree only Ctrl with the four page keys is taken; every other key, plain arrows
        // included, goes to the tree.
        if (watched == outlineTree_)
            return (key->modifiers() & Qt::ControlModifier) && turnsPages(key->key()) &&
                   HandleKey(key->key(), key->modifiers());
        // The edit boxes keep their own left and right arrows.
        const bool editing = watched == zoomBox_ || watched == pageBox_;
        if (editing && !(key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right))
            return false;
        // In the edit boxes, up and down arrows and Page Up/Down scroll the viewer, and Ctrl with
        // the page keys turns pages.
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TppPreview::SetReport(TppProducer* report) {
    // The base call switches the device and the viewer first, so the syncs below read the new
    // report's state.
    TppCustomPreview::SetReport(report);
    syncZoomControls();
    updateAutoSearchButton();
    if (StatusBar())
        StatusBar()->showMessage(Viewer()->Status());
    // Each report change clears and hides the outline; PageChanged shows it again on page 1 when
    // there is an outline.
    outlineTree_->ClearOutline();
    outlineTree_->SetOutlineVisible(false);
}

void TppPreview::updateAutoSearchButton() {
    const bool search = Report() && Report()->ShowAutoSearchDialog();
    searchButton_->setVisible(search);
    innerPanel_->move(scaled(search ? kInnerPanelLeftWithSearch : kSearchLeft), 0);
}

void TppPreview::syncZoomControls() {
    const TppZoomSettingType zoom = Viewer()->ZoomSetting();
    wholePageButton_->setChecked(zoom == zsWholePage);
    pageWidthButton_->setChecked(zoom == zsPageWidth);
    zoom100Button_->setChecked(zoom == zs100Percent);
    // The percent is padded to width 3 to fit the box's mask, for example 75 becomes " 75 %".
    zoomBox_->setText(QStringLiteral("%1 %").arg(Viewer()->ZoomPercent(), 3));
}

void TppPreview::ZoomChanged() {
    syncZoomControls();
}

void TppPreview::zoomBoxEntered() {
    bool ok = false;
    const int percent = digitsOf(zoomBox_->text(), &ok);
    // An entry without digits sets the zoom to 100 %.
    RunGuarded([&] { SetZoom(zsPercentage, ok ? percent : 100); });
}

void TppPreview::pageBoxEntered() {
    bool ok = false;
    const int page = digitsOf(pageBox_->text(), &ok);
    // An entry without digits does nothing.
    if (ok)
        RunGuarded([&] { Viewer()->ShowPage(page); });
}

void TppPreview::PageChanged() {
    const TppPage& page = Viewer()->CurrentPage();
    pageBox_->setText(QString::number(page.AbsolutePageNo));
    syncZoomControls();
    const bool first = page.AbsolutePageNo <= 1;
    const bool last = page.LastPage;
    firstButton_->setEnabled(!first);
    priorButton_->setEnabled(!first);
    nextButton_->setEnabled(!last);
    lastButton_->setEnabled(!last);
    // Only page 1 decides whether the outline is shown, and only when the viewer is not resizing;
    // other pages keep the current state.
    if (page.AbsolutePageNo == 1 && !Viewer()->Resizing())
        outlineTree_->SetOutlineVisible(page.FindOutlineDrawCommand() != nullptr);
    if (outlineTree_->OutlineVisible()) {
        outlineTree_->ShowPageOutline(page);
        outlineTree_->ScrollToPage(page.AbsolutePageNo);
    }
    // The base hook runs last, so OnPageChange sees the updated controls.
    TppCustomPreview::PageChanged();
}

void TppPreview::PrintStateChanged() {
    const bool busy = Viewer()->Busy();
    for (QWidget* widget : {static_cast<QWidget*>(Viewer()), toolbar_, static_cast<QWidget*>(StatusBar())}) {
        if (!widget)
            continue;
        if (busy)
            widget->setCursor(Qt::WaitCursor);
        else
            widget->unsetCursor();
    }
    zoomBox_->setEnabled(!busy);
    pageBox_->setEnabled(!busy);
    updateCancelButton();
    QCursor::setPos(QCursor::pos());
}

void TppPreview::updateCancelButton() {
    const bool busy = Viewer()->Busy();
    // The button reads cancel while busy or when embedded, and "Close" when standalone and idle.
    const QString caption = busy || Embedded ? LanguageString(kMsgCancel) : QStringLiteral("Close");
    cancelButton_->setText(caption);
    // The width is the caption's text width plus 30 design pixels, so longer captions in other
    // languages still fit.
    cancelButton_->resize(cancelButton_->fontMetrics().horizontalAdvance(caption) + scaled(30),
                          scaled(kButtonHeight));
    // Embedded, the button works only while busy; standalone, it stays enabled to close the
    // preview.
    if (Embedded) {
        cancelButton_->setEnabled(busy);
        cancelButton_->setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
    } else {
        cancelButton_->setCursor(Qt::ArrowCursor);
    }
}

void TppPreview::LanguageChanged() {
    cancelButton_->setToolTip(LanguageString(kMsgCancel));
    printButton_->setToolTip(LanguageString(kMsgPrint));
    wholePageButton_->setToolTip(LanguageString(kMsgWholePage));
    pageWidthButton_->setToolTip(LanguageString(kMsgPageWidth));
    zoom100Button_->setToolTip(LanguageString(kMsgZoom100));
    firstButton_->setToolTip(LanguageString(kMsgFirstPage));
    priorButton_->setToolTip(LanguageString(kMsgPriorPage));
    nextButton_->setToolTip(LanguageString(kMsgNextPage));
    lastButton_->setToolTip(LanguageString(kMsgLastPage));
    searchButton_->setToolTip(LanguageString(kMsgSearchData));
    // The cancel caption comes from the language strings, so it is laid out again after a language
    // change.
    updateCancelButton();
}
