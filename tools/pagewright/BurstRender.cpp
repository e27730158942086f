#include "BurstRender.h"

#include "BurstFileNames.h"
#include "PagewrightErrors.h"
#include "RenderForm.h"
#include "TppReport.h"
#include "ValueRunDataset.h"

#include <QFile>
#include <QHash>
#include <sys/stat.h>

namespace {

// The outputs of one value: every "{value}" in their names filled in.
ReportOutputs outputsOfValue(const RenderOptions& options, const QString& value) {
    ReportOutputs outputs{options.output, options.files, options.pdfCreated};
    for (QString* path : {&outputs.files.text, &outputs.files.reportText, &outputs.files.archive,
                          &outputs.files.pdf, &outputs.files.xlsx})
        if (!path->isEmpty())
            *path = withBurstValue(*path, value);
    if (outputs.pages) {
        outputs.pages->file =
            outputs.pages->file.isEmpty() ? QString() : withBurstValue(outputs.pages->file, value);
        outputs.pages->folder =
            outputs.pages->folder.isEmpty() ? QString() : withBurstValue(outputs.pages->folder, value);
    }
    return outputs;
}

QList<CommandFile> filesOf(const ReportOutputs& outputs) {
    QList<CommandFile> files = outputs.files.named();
    if (outputs.pages)
        files << outputs.pages->files() << outputs.pages->pageFolders();
    return files;
}

// Whether the value's outputs would write over an input (a value that
// makes an output's name that of the data, say) or over each other.
QString clashOf(const RenderOptions& options, const ReportOutputs& outputs) {
    QList<CommandFile> files = outputs.files.named();
    QList<CommandFile> folders;
    if (outputs.pages) {
        files << outputs.pages->files();
        folders = outputs.pages->pageFolders();
    }
    return outputClash(options.inputs(), files, folders);
}

// The files and folders the values of this burst have written, by what
// they are on disk: a name that leads to one of them again (the same value
// further down, or another that the file system takes for the same name)
// would replace a value's files with another's.
class WrittenFiles {
public:
    void refuseRewrite(const ReportOutputs& outputs, const QString& value) const {
        for (const CommandFile& file : filesOf(outputs)) {
            const auto earlier = values_.constFind(identity(file.path));
            if (earlier == values_.constEnd())
                continue;
            if (*earlier == value)
                throw EDataError(
                    QStringLiteral("The rows of \"%1\" do not stand together: it comes again after "
                                   "other values. Sort the data by the field to burst by.")
                        .arg(value));
            throw EDataError(
                QStringLiteral("The files of \"%1\" would replace %2, written for \"%3\" (on a file "
                               "system that ignores case, names that differ only by it are one).")
                    .arg(value, file.path, *earlier));
        }
    }

    void note(const ReportOutputs& outputs, const QString& value) {
        for (const CommandFile& file : filesOf(outputs))
            if (const Key key = identity(file.path); key != Key{})
                values_.insert(key, value);
    }

private:
    using Key = std::pair<quint64, quint64>; // device, inode

    static Key identity(const QString& path) {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0 ||
            !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)))
            return {};
        return {quint64(status.st_dev), quint64(status.st_ino)};
    }

    QHash<Key, QString> values_;
};

} // namespace

void renderBurst(const RenderOptions& options, RenderData& data, QTextStream& out, QTextStream& err,
                 const Clock& clock, RenderOutcome& outcome) {
    const std::size_t burstAt = data.indexOf(options.burst->pipelineName);
    {
        // The search criteria live in the template: a first load says which
        // rows every value's report reads.
        RenderForm first(data, options.links);
        if (const QString problem = first.loadTemplate(options, err, clock); !problem.isEmpty())
            throw RenderUsageError{problem};
        data.keepSearchedRows(first.report());
    }
    Dataset& rows = data.dataset(burstAt);
    const int field = rows.fieldIndex(options.burst->fieldName);
    if (field < 0)
        throw EDataError(QStringLiteral("The pipeline %1 has no field %2 to burst by.")
                             .arg(options.burst->pipelineName, options.burst->fieldName));
    rows.first();
    WrittenFiles written;
    for (int start = 0;;) {
        ValueRunDataset run(rows, field, start);
        if (run.recNo() < 0)
            break;
        const QString value = run.runValue();
        const ReportOutputs outputs = outputsOfValue(options, value);
        if (const QString clash = clashOf(options, outputs); !clash.isEmpty())
            throw EDataError(QStringLiteral("The value \"%1\": %2").arg(value, clash));
        written.refuseRewrite(outputs, value);
        RenderForm form(data, options.links, {{burstAt, &run}});
        // The first load told its warnings; this one would only repeat them.
        if (const QString problem = form.loadTemplate(options, err, clock, true); !problem.isEmpty())
            throw RenderUsageError{problem};
        writeReportOutputs(form.report(), options.request, outputs, out, outcome);
        refuseCancelled(form.report());
        written.note(outputs, value);
        start += run.recordCount();
    }
}
