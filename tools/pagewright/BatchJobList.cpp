/*
 * Turns a job list, one JSON object a line, into BatchJobs whose renderArguments are the command
 * line of pagewright render. JobReader checks one object's keys and value types, makes every file
 * path absolute against the list's folder, and builds the arguments in a fixed order with the
 * template first. readJobList then has render's own option parser check them, rejects ids and
 * outputs repeated across lines, and derives each job's key from its id and arguments. The first
 * line that fails ends reading with an empty list and a message naming that line.
 */
#include "BatchJobList.h"

#include "RenderOptions.h"
#include "SqlSourceAddress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// A line that is not a job.
struct JobProblem {
    QString message;
};

// The file outputs of a job, by their key in "outputs" and the option of
// render that writes them.
constexpr std::pair<const char*, const char*> kOutputs[] = {
    {"pdf", "--pdf"},   {"text", "--text"},       {"report-text", "--report-text"},
    {"xlsx", "--xlsx"}, {"archive", "--archive"}, {"png", "--png"},
};

// Every key a job may have; any other key fails the line. "id" is read by readJobList and is not
// turned into an argument.
constexpr const char* kKeys[] = {"id",
                                 "template",
                                 "data",
                                 "link",
                                 "search",
                                 "pass",
                                 "pages",
                                 "outputs",
                                 "dpi",
                                 "burst-by",
                                 "ignore-read-errors",
                                 "strict",
                                 "reproducible",
                                 "allow-file-access",
                                 "script-timeout",
                                 "script-total-timeout",
                                 "script-memory",
                                 "script-objects"};

// Builds one job's render arguments from its JSON object. The paths it writes are collected in
// outputFiles_ while arguments() runs, so outputFiles() is complete only after that call.
class JobReader {
public:
    JobReader(const QJsonObject& job, const QDir& folder) : job_(job), folder_(folder) {}

    QStringList arguments() {
        // Unknown keys are refused before any value is read, so a misspelt key is reported even
        // when other values are also wrong.
        for (auto key = job_.begin(); key != job_.end(); ++key)
            if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* known) {
                    return key.key() == QLatin1String(known);
                }) == std::end(kKeys))
                throw JobProblem{QStringLiteral("\"%1\" is not a key of a job").arg(key.key())};
        // The template comes first and is required; runBatchCommand reads it back as
        // renderArguments.first().
        QStringList arguments{path(text("template", true))};
        const QJsonObject data = object("data");
        // "data" maps a source name to a file or address: {"sales": "q1.csv"} becomes --data
        // sales=<folder>/q1.csv.
        for (auto source = data.begin(); source != data.end(); ++source)
            arguments << QStringLiteral("--data")
                      << source.key() + u'=' + dataSource(textOf(source.value(), "data"));
        for (const QString& link : texts("link"))
            arguments << QStringLiteral("--link") << link;
        const QJsonObject search = object("search");
        for (auto criterion = search.begin(); criterion != search.end(); ++criterion)
            arguments << QStringLiteral("--search")
                      << criterion.key() + u'=' + searchValue(criterion.value());
        // An empty text counts as absent, so "pass": "" adds nothing.
        for (const char* option : {"pass", "pages", "burst-by", "script-timeout", "script-total-timeout",
                                   "script-memory", "script-objects"})
            if (const QString value = text(option); !value.isEmpty())
                arguments << QStringLiteral("--%1").arg(QLatin1String(option)) << value;
        // Only true adds the flag; false and absent both add nothing.
        for (const char* flag : {"ignore-read-errors", "strict", "reproducible", "allow-file-access"})
            if (flagOf(flag))
                arguments << QStringLiteral("--%1").arg(QLatin1String(flag));
        const QJsonObject outputs = object("outputs");
        for (auto output = outputs.begin(); output != outputs.end(); ++output) {
            // An output key outside kOutputs fails the line; each known one adds its render option
            // and records the absolute file.
            const auto* known =
                std::find_if(std::begin(kOutputs), std::end(kOutputs),
                             [&](const auto& entry) { return output.key() == QLatin1String(entry.first); });
            if (known == std::end(kOutputs))
                throw JobProblem{
                    QStringLiteral("\"%1\" is not an output (pdf, text, report-text, xlsx, archive, "
                                   "png)")
                        .arg(output.key())};
            const QString file = path(textOf(output.value(), "outputs"));
            arguments << QLatin1String(known->second) << file;
            outputFiles_ << file;
        }
        // A job must write at least one file.
        if (outputFiles_.isEmpty())
            throw JobProblem{QStringLiteral("the job has no \"outputs\"")};
        if (const QString dpi = text("dpi"); !dpi.isEmpty())
            arguments << QStringLiteral("--dpi") << dpi;
        return arguments;
    }

    const QStringList& outputFiles() const { return outputFiles_; }

    static QString idOf(const QJsonValue& value) {
        const QString id = textOf(value, "id");
        if (id.isEmpty())
            throw JobProblem{QStringLiteral("the \"id\" is empty")};
        return id;
    }

private:
    // Numbers become text in their shortest form, so 300 gives "300" and 0.5 gives "0.5";
    // booleans, null, arrays and objects fail.
    static QString textOf(const QJsonValue& value, const char* key) {
        if (value.isString())
            return value.toString();
        if (value.isDouble())
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        throw JobProblem{QStringLiteral("\"%1\" holds texts or numbers").arg(QLatin1String(key))};
    }

    // An absent key yields an empty text unless required; a present value goes through textOf.
    QString text(const char* key, bool required = false) const {
        const QJsonValue value = job_.value(QLatin1String(key));
        if (value.isUndefined()) {
            if (required)
                throw JobProblem{QStringLiteral("the job has no \"%1\"").arg(QLatin1String(key))};
            return QString();
        }
        return textOf(value, key);
    }

    // An absent key gives an empty object, so a missing "data", "search" or "outputs" loops over
    // nothing.
    QJsonObject object(const char* key) const {
        const QJsonValue value = job_.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isObject())
            throw JobProblem{QStringLiteral("\"%1\" is an object").arg(QLatin1String(key))};
        return value.toObject();
    }

    // A single text is taken as a list of one.
    QStringList texts(const char* key) const {
        const QJsonValue value = job_.value(QLatin1String(key));
        if (value.isUndefined())
            return {};
        if (value.isString())
            return {value.toString()};
        if (!value.isArray())
            throw JobProblem{QStringLiteral("\"%1\" is a text or a list of texts").arg(QLatin1String(key))};
        QStringList list;
        for (const auto& entry : value.toArray())
            list << textOf(entry, key);
        return list;
    }

    bool flagOf(const char* key) const {
        const QJsonValue value = job_.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isBool())
            throw JobProblem{QStringLiteral("\"%1\" is true or false").arg(QLatin1String(key))};
        return value.toBool();
    }

    // A list of values is the criterion's values separated by commas.
    static QString searchValue(const QJsonValue& value) {
        // A scalar criterion passes through textOf; ["a", 2] gives "a,2".
        if (!value.isArray())
            return textOf(value, "search");
        QStringList values;
        for (const auto& entry : value.toArray())
            values << textOf(entry, "search");
        return values.join(u',');
    }

    // Relative names resolve against the job list's folder; absolute ones stay as given.
    QString path(const QString& given) const {
        if (given.isEmpty())
            throw JobProblem{QStringLiteral("a file name is empty")};
        return folder_.absoluteFilePath(given);
    }

    // A CSV file, or the database file of "sqlite:PATH?..."; a server's
    // address stays as written (and one render refuses, as render says).
    QString dataSource(const QString& source) const {
        QString problem;
        const std::optional<SqlSourceAddress> address = SqlSourceAddress::parse(source, problem);
        // Neither an address nor a complaint means a file name, which is made absolute.
        if (!address && problem.isEmpty())
            return path(source);
        // An address that parse rejected, or a non-SQLite one, is passed on unchanged for render
        // to judge.
        if (!address || !address->isSqlite())
            return source;
        // spec is what follows "sqlite:". The file part ends at the first '?', and left(-1) keeps
        // all of spec when there is none.
        const QString spec = source.mid(int(std::char_traits<char>::length("sqlite:")));
        const qsizetype question = spec.indexOf(u'?');
        const QString file = spec.left(question);
        if (file.isEmpty() || file == u":memory:")
            return source;
        // The query is kept: from folder /jobs, "sqlite:db/x.db?table=t" becomes
        // "sqlite:/jobs/db/x.db?table=t". An empty file part or ":memory:" stays as written.
        return QStringLiteral("sqlite:") + path(file) + (question < 0 ? QString() : spec.mid(question));
    }

    QJsonObject job_;
    QDir folder_;
    QStringList outputFiles_;
};

// Hashes the id's UTF-8 with SHA-256, then each argument after a NUL byte, so ["ab","c"] and
// ["a","bc"] hash differently; the first 16 bytes give 32 hex characters. Because the arguments
// hold absolute paths, moving the list to another folder changes every key.
QString keyOf(const QString& id, const QStringList& arguments) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(id.toUtf8());
    for (const QString& argument : arguments) {
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(argument.toUtf8());
    }
    return QString::fromLatin1(hash.result().left(16).toHex());
}

} // namespace

std::vector<BatchJob> readJobList(const QString& path, QString& problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot read the job list %1: %2").arg(path, file.errorString());
        return {};
    }
    // Relative paths in jobs resolve against this folder, not the working directory.
    const QDir folder = QFileInfo(path).absoluteDir();
    std::vector<BatchJob> jobs;
    // Both map to the line that first used an id or a cleaned output path; lines start at 1, so
    // value() returning 0 means unseen.
    QHash<QString, int> lineOfId;
    QHash<QString, int> lineOfOutput;
    // Counts blank lines too, so messages point at the file's own line, while job.index counts
    // only jobs.
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        // Sets problem with the path and line and returns an empty list, so one bad line discards
        // every job read so far.
        const auto failed = [&](const QString& message) {
            problem = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNumber).arg(message);
            return std::vector<BatchJob>();
        };
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError)
            return failed(
                QStringLiteral("not JSON: %1 at character %2").arg(error.errorString()).arg(error.offset));
        if (!document.isObject())
            return failed(QStringLiteral("a job is a JSON object"));
        BatchJob job;
        job.index = int(jobs.size());
        job.line = lineNumber;
        try {
            JobReader reader(document.object(), folder);
            // arguments() runs before the id is read, so a bad key or value is reported before a
            // bad id.
            job.renderArguments = reader.arguments();
            const QJsonValue id = document.object().value(QLatin1String("id"));
            // Without "id", the job's index becomes its id, such as "0" for the first job; a given
            // id must be non-empty text or a number.
            job.id = id.isUndefined() ? QString::number(job.index) : JobReader::idOf(id);
            // Render's own parser checks the arguments; a RenderUsageError from it fails this line
            // just like a JobProblem.
            parseRenderOptions(job.renderArguments);
            job.outputs = reader.outputFiles();
            for (const QString& output : reader.outputFiles()) {
                // Paths are compared after cleanPath, so "/out/./a.pdf" and "/out/a.pdf" count as
                // one file shared by two lines.
                const QString clean = QDir::cleanPath(output);
                if (const int earlier = lineOfOutput.value(clean); earlier > 0)
                    return failed(QStringLiteral("line %1 writes %2 too").arg(earlier).arg(output));
                lineOfOutput.insert(clean, lineNumber);
            }
        } catch (const JobProblem& jobProblem) {
            return failed(jobProblem.message);
        } catch (const RenderUsageError& usage) {
            return failed(usage.message);
        }
        // Duplicate ids are checked after outputs, so a line with both problems reports the
        // output.
        if (const int earlier = lineOfId.value(job.id); earlier > 0)
            return failed(QStringLiteral("the id \"%1\" is the id of line %2 too").arg(job.id).arg(earlier));
        lineOfId.insert(job.id, lineNumber);
        job.key = keyOf(job.id, job.renderArguments);
        jobs.push_back(job);
    }
    return jobs;
}
