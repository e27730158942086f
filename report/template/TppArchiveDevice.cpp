/*
 * Writes a report archive. BeginJob opens a temporary file for the page data and leaves four bytes
 * at the start of the output for D. Each WritePage appends an index entry to the output and the
 * page's stream to the temporary file. CompleteFile copies the page data after the index and
 * writes D in front.
 */
#include "TppArchiveDevice.h"

#include "ClassBuilder.h"
#include "ComponentWriter.h"
#include "OutputClasses.h"
#include "OutputFile.h"
#include "TppOutlineDrawCommand.h"
#include "TppPage.h"
#include "TppResourceManager.h"

#include <QDir>
#include <QtEndian>
#include <limits>

namespace {

constexpr int kArchiveFile = 34;      // "Archive File"
constexpr int kUnableToOpenFile = 67; // "Unable to open file: <filename>."

QByteArray littleEndian(qint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

const ClassInfo& TppArchiveDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppArchiveDevice>("TppArchiveDevice", &TppFileDevice::staticClassInfo(), [](auto& c) {
            using T = TppArchiveDevice;
            // Declared with default true, as the member is initialised.
            c.property(
                 "RemoveInnerOutlines", [](const T& t) { return t.RemoveInnerOutlines; },
                 [](T& t, bool v) { t.RemoveInnerOutlines = v; })
                .withDefault(true);
        });
    return info;
}

const FileDeviceTraits& TppArchiveDevice::Traits() {
    static const FileDeviceTraits traits{[] { return LanguageString(kArchiveFile); }, QStringLiteral("raf"),
                                         QStringLiteral("Archive files|*.RAF|All files|*.*")};
    return traits;
}

void registerArchiveDevice() {
    // The text devices first, whoever registered before: the print dialog
    // lists file devices in the order of registration.
    registerOutputClasses();
    DeviceClasses::instance().RegisterFileDevice(
        QStringLiteral("ArchiveFile"), TppArchiveDevice::staticClassInfo(), TppArchiveDevice::Traits());
}

TppArchiveDevice::TppArchiveDevice(OwnedComponent* owner) : TppFileDevice(owner) {}

// The temporary is dropped last, after FinishOnDestroy; when CompleteFile has already run, it is
// gone already and the reset does nothing.
TppArchiveDevice::~TppArchiveDevice() {
    markDestroying();
    FinishOnDestroy();
    discardTemporary();
}

QString TppArchiveDevice::TempFileName() const {
    return pages_ ? pages_->fileName() : QString();
}

void TppArchiveDevice::BeginJob() {
    if (InJob())
        return;
    // Beside the archive, where the user finds what a killed run left, and
    // on the disk the archive is going to.
    auto pages = std::make_unique<QTemporaryFile>(
        QDir(scratchFolderFor(FileName())).filePath(QStringLiteral("arcXXXXXX")));
    // The file is opened before the base BeginJob, so a failure throws before the job has begun.
    if (!pages->open())
        throw EPrintError(LanguageStringFmt(kUnableToOpenFile, {pages->fileTemplate()}));
    TppFileDevice::BeginJob();
    pages_ = std::move(pages);
    // D goes in front once the number of pages is known.
    Output().seek(4);
}

void TppArchiveDevice::discardTemporary() {
    pages_.reset();
}

void TppArchiveDevice::WritePage(TppPage& page) {
    // Outside a job there is no temporary file, and the page is ignored.
    if (!pages_)
        return;
    QByteArray data;
    WriteSignature(data);
    // The outline is removed from a copy, so the page passed in keeps its outline.
    if (RemoveInnerOutlines && !page.LastPage && page.FindOutlineDrawCommand()) {
        TppPage stored;
        stored.Assign(page);
        TppOutlineDrawCommand* outline = stored.FindOutlineDrawCommand();
        stored.RemoveDrawCommand(outline);
        delete outline;
        WriteComponent(data, &stored, stored);
    } else {
        WriteComponent(data, &page, page);
    }
    try {
        const qint64 offset = pages_->pos();
        // Offsets are signed 32-bit numbers: an archive cannot grow past them.
        if (offset + data.size() > std::numeric_limits<qint32>::max())
            throw EWriteError(QStringLiteral("Stream write error"));
        // The index entry goes to the output and the data to the temporary file; the offset counts
        // from the start of the page data, that is from D.
        Write(littleEndian(qint32(offset)) + littleEndian(page.AbsolutePageNo));
        if (pages_->write(data) != data.size())
            throw EWriteError(QStringLiteral("Stream write error: %1").arg(pages_->errorString()));
    } catch (const EWriteError&) {
        discardTemporary();
        DiscardOutput();
        throw;
    }
}

void TppArchiveDevice::CompleteFile() {
    if (!pages_)
        return;
    QFileDevice& out = Output();
    // After the index, the position is D: with three pages it is 4 + 3 × 8 = 28.
    const qint64 start = out.pos();
    pages_->seek(0);
    while (!pages_->atEnd()) {
        const QByteArray chunk = pages_->read(1 << 16);
        // An empty chunk before the end means the read failed; without this check the loop would
        // never end.
        if (chunk.isEmpty())
            throw EWriteError(QStringLiteral("Stream write error: %1").arg(pages_->errorString()));
        Write(chunk);
    }
    // D is written last, into the four bytes BeginJob skipped.
    out.seek(0);
    Write(littleEndian(qint32(start)));
    discardTemporary();
}
