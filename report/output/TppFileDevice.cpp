/*
 * Writes a job's pages to a single output file. BeginJob opens the file by name, AcceptPage
 * updates the status text and passes each wanted page to the concrete device's WritePage, and
 * FinishJob lets the device complete the file before committing it. When completing or committing
 * throws, the output is discarded, so an earlier file of that name stays unchanged. The destructor
 * discards any file still open; concrete devices call FinishOnDestroy first to complete it.
 */
#include "TppFileDevice.h"

#include "ClassBuilder.h"
#include "OutputFile.h"
#include "TppPage.h"
#include "TppResourceManager.h"

#include <QtDebug>

namespace {

constexpr int kAccessingData = 2; // "Accessing data..."
constexpr int kPrintingPage = 27; // "Printing page <page> for report <documentname> on the <printername>"
constexpr int kPrintingPageOfCount = 28; // "... page <page> of <pagecount> ..."
constexpr int kUnableToOpenFile = 67;    // "Unable to open file: <filename>."

} // namespace

const ClassInfo& TppFileDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppFileDevice>("TppFileDevice", &TppDevice::staticClassInfo(), [](auto& c) {
            c.property("FileName", &TppFileDevice::FileName, &TppFileDevice::SetFileName);
        });
    return info;
}

TppFileDevice::TppFileDevice(OwnedComponent* owner) : TppDevice(owner) {}

TppFileDevice::~TppFileDevice() {
    // The concrete device has completed its file already (FinishOnDestroy);
    // a file still open here was never meant to be finished.
    markDestroying();
    if (file_)
        discardOutputFile(*file_);
    file_.reset();
}

void TppFileDevice::SetFileName(const QString& value) {
    // An aborted job still has its file open until the device completes it.
    if (!InJob() && !file_)
        fileName_ = value;
}

void TppFileDevice::BeginJob() {
    // A second BeginJob during a job does nothing and keeps the open file.
    if (InJob())
        return;
    if (fileName_.isEmpty())
        throw EPrintError(LanguageStringFmt(kUnableToOpenFile, {fileName_}));
    auto file = createOutputFile(fileName_);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EPrintError(QStringLiteral("%1 %2").arg(LanguageStringFmt(kUnableToOpenFile, {fileName_}),
                                                      file->errorString()));
    file_ = std::move(file);
    TppDevice::BeginJob();
    // A null page shows the "Accessing data" status.
    updateStatus(nullptr);
}

void TppFileDevice::AcceptPage(TppPage& page) {
    TppDevice::AcceptPage(page);
    // Pages the base does not want get no status and are not written.
    if (!WantedPage())
        return;
    updateStatus(&page);
    // Once the output has been discarded, later pages are not written.
    if (ShouldOutput() && file_)
        WritePage(page);
}

void TppFileDevice::FinishJob() {
    TppDevice::FinishJob();
    // Without an open file (never opened, or discarded) there is nothing to complete.
    if (!file_)
        return;
    try {
        CompleteFile();
        // A failed commit is handled like a failed write: the catch discards the output and
        // rethrows.
        if (!commitOutputFile(*file_))
            throw WriteError();
    } catch (...) {
        DiscardOutput();
        throw;
    }
    file_.reset();
}

void TppFileDevice::Write(QByteArrayView bytes) {
    // A short write and a missing file both throw. With no file, the message has no cause.
    if (!file_ || file_->write(bytes.data(), bytes.size()) != bytes.size())
        throw WriteError();
}

EWriteError TppFileDevice::WriteError() const {
    const QString cause = file_ ? outputFileCause(*file_) : QString();
    return EWriteError(cause.isEmpty() ? QStringLiteral("Stream write error")
                                       : QStringLiteral("Stream write error: %1").arg(cause));
}

void TppFileDevice::DiscardOutput() {
    if (file_)
        discardOutputFile(*file_);
    file_.reset();
}

void TppFileDevice::DiscardFile() {
    // An unfinished job is aborted first, then its file is dropped.
    if (InJob())
        AbortJob();
    DiscardOutput();
}

void TppFileDevice::FinishOnDestroy() {
    if (!file_)
        return;
    try {
        // A job that was aborted ends here, its file completed with what it holds.
        FinishJob();
    } catch (const Exception& error) {
        if (OnCloseError)
            OnCloseError(error.message());
        else
            qWarning().noquote() << error.message();
    }
}

void TppFileDevice::updateStatus(const TppPage* page) {
    QString text;
    if (!page)
        text = LanguageString(kAccessingData);
    else if (StatusOnlyPage())
        return;
    else if (DeviceRequest().PageSetting != psAll || page->PassSetting != psTwoPass)
        text = LanguageStringFmt(kPrintingPage,
                                 {QString::number(page->AbsolutePageNo), page->DocumentName, fileName_});
    else
        text = LanguageStringFmt(kPrintingPageOfCount,
                                 {QString::number(page->AbsolutePageNo),
                                  QString::number(page->AbsolutePageCount), page->DocumentName, fileName_});
    // The status is set only when the text changes.
    if (text != StatusText())
        SetStatusText(text);
}
