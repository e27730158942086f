/*
 * Implements pagewright archive: it reads the options and a single FILE, then writes the archive's
 * pages through the same page output that render uses. Status 2 covers every usage mistake, caught
 * as UsageError or reported by outputClash, and these return before any archive is read. Status 1
 * covers an EPagewrightError raised while reading or writing, with its message printed. Status 0
 * means the pages were written.
 */
#include "ArchiveCommand.h"

#include "ArchiveReader.h"
#include "CommandOptions.h"
#include "HeadlessLayers.h"
#include "HeadlessPrint.h"
#include "PagewrightErrors.h"

namespace {

constexpr const char* kSynopsis =
    "pagewright archive FILE (--dump | --png DIR | --pdf FILE [--reproducible])";

constexpr const char* kDetails = "Reads FILE, an archive that pagewright render --archive or a report's\n"
                                 "ArchiveFile output wrote, and writes its pages as pagewright render does:\n"
                                 "--dump prints each page as text, --png DIR writes page-0001.png ... at\n"
                                 "100 %, --pdf FILE writes them as a PDF file (with --reproducible\n"
                                 "or SOURCE_DATE_EPOCH, the same bytes every time). No template or\n"
                                 "data is needed. A damaged or truncated archive prints\n"
                                 "what is wrong with it and the status is 1; a usage mistake gives 2.\n";

} // namespace

int runArchiveCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options(PageOutput::commandLineOptions());
    std::optional<PageOutput> output;
    QString archive;
    try {
        options.read(arguments);
        QString error;
        output = PageOutput::read(options, error);
        // PageOutput::read reports a bad combination of output options through error, and the same
        // usage message prints it.
        if (!output)
            throw UsageError{error};
        const QStringList rest = options.positional();
        // Exactly one positional is allowed; with "a.arc b c" the message names everything after
        // the first, giving unexpected "b c".
        if (rest.size() != 1)
            throw UsageError{rest.isEmpty()
                                 ? QStringLiteral("which FILE?")
                                 : QStringLiteral("unexpected \"%1\"").arg(rest.mid(1).join(u' '))};
        archive = rest.first();
    } catch (const UsageError& error) {
        err << "pagewright archive: " << error.message << "\nUsage: " << kSynopsis << "\n" << kDetails;
        return 2;
    }
    // Runs before any reading, so an output that would overwrite or sit on the archive is refused
    // with status 2.
    if (const QString clash =
            outputClash({{QStringLiteral("the archive"), archive}}, output->files(), output->pageFolders());
        !clash.isEmpty()) {
        err << "pagewright archive: " << clash << "\n";
        return 2;
    }
    // Reached only once arguments and outputs have passed, so usage failures return without it.
    registerHeadlessLayers();
    try {
        writePages(ReadArchiveFile(archive), *output, out);
    } catch (const EPagewrightError& failure) {
        err << "pagewright archive: " << failure.message() << "\n";
        return 1;
    }
    return 0;
}

const PagewrightCommand archiveCommand = {"archive", kSynopsis, runArchiveCommand, kDetails};
