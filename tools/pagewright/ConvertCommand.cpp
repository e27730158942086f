/*
 * Implements the convert subcommand. It takes IN, OUT and --to from parseInOutArguments, reads all
 * of IN into memory, parses it with parseComponentStream and writes the objects again with
 * writeComponentStream. OUT goes through createOutputFile and commitOutputFile, and is discarded
 * when any step fails.
 */
#include "ConvertCommand.h"

#include "ComponentStream.h"
#include "InOutArguments.h"
#include "OutputFile.h"
#include "PagewrightErrors.h"

#include <QFile>

namespace {

constexpr const char* kSynopsis = "pagewright convert IN OUT --to text|binary";

constexpr const char* kDetails =
    "Reads IN, a template or any component stream in either form, and writes its\n"
    "objects to OUT in the form asked for: text (\"object ... end\" blocks) or binary\n"
    "(each object after \"TPF0\", then the end-of-list byte, as templates hold them).\n"
    "Nothing is created or instantiated: every value keeps its stored type. OUT is\n"
    "replaced only once it has been written completely.\n";

// Status 2 marks a usage mistake, so the whole help follows the problem.
int usageError(QTextStream& err, const QString& problem) {
    err << "pagewright convert: " << problem << "\nUsage: " << kSynopsis << "\n" << kDetails;
    return 2;
}

// Status 1, for reading, parsing or writing that fails after the arguments were accepted; only the
// message is printed.
int failure(QTextStream& err, const QString& problem) {
    err << "pagewright convert: " << problem << "\n";
    return 1;
}

} // namespace

int runConvertCommand(const QStringList& arguments, QTextStream&, QTextStream& err) {
    QString problem;
    const std::optional<InOutArguments> parsed = parseInOutArguments(arguments, problem);
    if (!parsed)
        return usageError(err, problem);
    // The parser accepts a missing --to, but convert cannot choose a form itself, so the absence
    // is a usage mistake.
    if (!parsed->form)
        return usageError(err, QStringLiteral("say which form to write with --to text or --to binary"));
    const QStringList paths{parsed->in, parsed->out};

    QFile input(paths[0]);
    if (!input.open(QIODevice::ReadOnly))
        return failure(err, QStringLiteral("cannot read %1: %2").arg(paths[0], input.errorString()));
    const QByteArray data = input.readAll();
    QByteArray converted;
    try {
        const std::vector<StreamObject> objects = parseComponentStream(data);
        // Checked before OUT is created, so an empty stream leaves any existing OUT as it was.
        if (objects.empty())
            return failure(err, QStringLiteral("%1 holds no objects").arg(paths[0]));
        converted = writeComponentStream(objects, *parsed->form);
    } catch (const EPagewrightError& error) {
        return failure(err, QStringLiteral("%1: %2").arg(paths[0], error.message()));
    }

    const std::unique_ptr<QFileDevice> output = createOutputFile(paths[1]);
    // Open, full write and commit run in this order and stop at the first failure; a short write
    // counts as one.
    if (!output->open(QIODevice::WriteOnly) || output->write(converted) != converted.size() ||
        !commitOutputFile(*output)) {
        // Read before discardOutputFile, while the device still reports the step that failed.
        const QString cause = output->errorString();
        discardOutputFile(*output);
        return failure(err, QStringLiteral("cannot write %1: %2").arg(paths[1], cause));
    }
    return 0;
}

const PagewrightCommand convertCommand = {"convert", kSynopsis, runConvertCommand, kDetails};
