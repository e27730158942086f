/*
 * Ties a preview panel to its viewer. The constructor routes the viewer's page, print-state,
 * status and error callbacks into virtual hooks that subclasses override. SetReport switches the
 * viewer's screen device off for the old report and on for the new one. Every toolbar, menu and
 * key command goes through PerformPreviewAction, which runs it under RunGuarded, so an exception
 * becomes a shown message instead of leaving the event handler.
 */
#include "TppCustomPreview.h"

#include "LanguageStringNumbers.h"
#include "PagewrightErrors.h"
#include "Prompter.h"
#include "TppPage.h"
#include "TppProducer.h"
#include "TppResourceManager.h"
#include "TppScreenDevice.h"
#include "TppViewer.h"

#include <QStatusBar>
#include <QWidget>
#include <QtDebug>

// The viewer is made with the parent control as its Qt parent; this class keeps a raw pointer and
// does not delete it.
TppCustomPreview::TppCustomPreview(QWidget* parent, QStatusBar* statusBar)
    : parent_(parent), statusBar_(statusBar), viewer_(new TppViewer(parent)) {
    // The callbacks capture this and call virtual hooks, so a subclass's overrides see every
    // change the viewer reports.
    viewer_->OnPageChange = [this] { PageChanged(); };
    viewer_->OnPrintStateChange = [this] { PrintStateChanged(); };
    viewer_->OnStatusChange = [this] { StatusChanged(); };
    viewer_->OnError = [this](const QString& message) { showError(message); };
}

TppCustomPreview::~TppCustomPreview() {
    // In a destructor this runs the base SetReport, not an override; TppPreview calls its own
    // SetReport in its destructor.
    SetReport(nullptr);
}

void TppCustomPreview::SetReport(TppProducer* report) {
    // The same report again does nothing, so the screen device is not toggled needlessly.
    if (report_ == report)
        return;
    // The device is switched off before the viewer gets the new report. It is switched on again
    // only for a non-null report, so releasing the report leaves it off.
    if (report_)
        viewer_->ScreenDevice().SetEnabled(false);
    report_ = report;
    viewer_->SetReport(report);
    if (report_)
        viewer_->ScreenDevice().SetEnabled(true);
}

void TppCustomPreview::SetLanguageIndex(int index) {
    languageIndex_ = index;
    LanguageChanged();
}

void TppCustomPreview::PageChanged() {
    if (OnPageChange)
        OnPageChange();
}

void TppCustomPreview::StatusChanged() {
    // The status is shown only while the viewer is busy.
    if (statusBar_ && viewer_->Busy())
        statusBar_->showMessage(viewer_->Status());
}

void TppCustomPreview::PerformPreviewAction(int code) {
    RunGuarded([&] { perform(code); });
}

// The library's Exception gives its message, and a std::exception's what() is read as local 8-bit
// text. Other thrown types are not caught and leave this call.
bool TppCustomPreview::RunGuarded(const std::function<void()>& step) const {
    try {
        step();
        return true;
    } catch (const Exception& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void TppCustomPreview::showError(const QString& message) const {
    if (ErrorPrompter)
        ErrorPrompter->showMessage(message);
    else
        qWarning().noquote() << message;
}

void TppCustomPreview::perform(int code) {
    switch (code) {
    // AfterPreviewPrint runs whether printing succeeds or throws, so it always follows
    // BeforePreviewPrint. The exception is then rethrown for RunGuarded to report.
    case paPrint:
        if (!report_)
            return;
        if (BeforePreviewPrint)
            BeforePreviewPrint();
        try {
            viewer_->PrintReport();
        } catch (...) {
            if (AfterPreviewPrint)
                AfterPreviewPrint();
            throw;
        }
        if (AfterPreviewPrint)
            AfterPreviewPrint();
        break;
    case paAutoSearch:
        viewer_->AutoSearch();
        break;
    case paWholePage:
    case paPageWidth:
    case pa100Percent:
        // Maps the three zoom codes to their settings, for example paPageWidth to zsPageWidth.
        SetZoom(code == paWholePage ? zsWholePage : code == paPageWidth ? zsPageWidth : zs100Percent);
        if (statusBar_)
            statusBar_->setFocus();
        break;
    case paFirstPage:
    case paPriorPage:
    case paNextPage:
    case paLastPage:
        turnPage(code);
        break;
    case paCancel:
        // Cancel acts only while the report is printing; otherwise nothing happens.
        if (report_ && report_->Printing())
            report_->Cancel();
        break;
    case paClose:
        if (OnClose)
            OnClose();
        break;
    }
}

void TppCustomPreview::turnPage(int code) {
    // A turn after a cancel does nothing; silence would look like a broken button.
    if (viewer_->PagesCancelled()) {
        if (statusBar_)
            statusBar_->showMessage(
                LanguageStringFmt(kMsgPagesCancelled, {viewer_->CurrentPage().PageText()}));
        return;
    }
    switch (code) {
    case paFirstPage:
        viewer_->ShowFirstPage();
        break;
    case paPriorPage:
        viewer_->ShowPriorPage();
        break;
    case paNextPage:
        viewer_->ShowNextPage();
        break;
    case paLastPage:
        viewer_->ShowLastPage();
        break;
    }
}

// The percentage is used only for zsPercentage; every setting ends in the ZoomChanged hook.
void TppCustomPreview::SetZoom(TppZoomSettingType setting, int percentage) {
    if (setting == zsPercentage)
        viewer_->SetZoomPercentage(percentage);
    else
        viewer_->SetZoomSetting(setting);
    ZoomChanged();
}

bool TppCustomPreview::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    // With Ctrl held, only the four page keys are handled. Any other Ctrl key, arrows included,
    // returns false and is left to the caller.
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_PageUp:
            PerformPreviewAction(paPriorPage);
            return true;
        case Qt::Key_PageDown:
            PerformPreviewAction(paNextPage);
            return true;
        case Qt::Key_Home:
            PerformPreviewAction(paFirstPage);
            return true;
        case Qt::Key_End:
            PerformPreviewAction(paLastPage);
            return true;
        }
        return false;
    }
    // Without Ctrl, Page Up and Page Down scroll like the up and down arrows instead of turning
    // pages.
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        viewer_->ScrollView(ScrollDirection::Up);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        viewer_->ScrollView(ScrollDirection::Down);
        return true;
    case Qt::Key_Left:
        viewer_->ScrollView(ScrollDirection::Left);
        return true;
    case Qt::Key_Right:
        viewer_->ScrollView(ScrollDirection::Right);
        return true;
    }
    return false;
}
