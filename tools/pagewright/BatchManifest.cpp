/*
 * Writes and reads a batch's manifest, a JSON Lines file with one entry per ended job.
 * ManifestEntry::line builds the line by hand, and ManifestEntry::read parses one back, returning
 * none for anything that is not a whole entry. jobsDone reads the manifest and every shard's
 * manifest, named as shardManifestPath names them, to find jobs whose ok entry still matches the
 * current key and whose files are on disk at their recorded sizes. ManifestWriter appends each
 * entry with one unbuffered write.
 */
#include "BatchManifest.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

constexpr QLatin1StringView kExtension(".jsonl");

// A text as JSON, with its quotes.
QByteArray jsonText(const QString& text) {
    // Qt's JSON writer escapes the text: a one-element array compacts to ["..."], and dropping the
    // brackets leaves the quoted text, so a"b gives "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// The manifest's name without its extension, and the extension.
std::pair<QString, QString> stemOf(const QString& fileName) {
    // "jobs.manifest.jsonl" splits into "jobs.manifest" and ".jsonl". A name that is only
    // ".jsonl", or has another ending, keeps the whole name with no extension, so a "run.log"
    // shard becomes "run.log.2-of-4".
    if (fileName.endsWith(kExtension) && fileName.size() > kExtension.size())
        return {fileName.chopped(kExtension.size()), kExtension};
    return {fileName, QString()};
}

// Every manifest the shards of `manifest` write, and the manifest itself.
QStringList manifestFamily(const QString& manifest) {
    const QFileInfo info(manifest);
    const auto [stem, extension] = stemOf(info.fileName());
    // Matches shard files of any index and count, so entries from an earlier run sharded
    // differently are found too.
    const QRegularExpression shard(
        QStringLiteral("^%1\\.\\d+-of-\\d+%2$")
            .arg(QRegularExpression::escape(stem), QRegularExpression::escape(extension)));
    QStringList files;
    const QDir folder = info.absoluteDir();
    // Hidden files are included, so a manifest whose name begins with a dot is found.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name == info.fileName() || shard.match(name).hasMatch())
            files << folder.filePath(name);
    return files;
}

bool outputsIntact(const ManifestEntry& entry) {
    for (const ManifestOutput& output : entry.outputs) {
        const QFileInfo file(output.file);
        // A missing file or any size change, larger or smaller, stops the entry from counting.
        if (!file.isFile() || file.size() != output.bytes)
            return false;
    }
    return true;
}

} // namespace

qint64 ManifestEntry::bytes() const {
    qint64 total = 0;
    for (const ManifestOutput& output : outputs)
        total += output.bytes;
    return total;
}

QByteArray ManifestEntry::line() const {
    QByteArray files;
    for (const ManifestOutput& output : outputs)
        files += (files.isEmpty() ? "" : ",") + QByteArray("{\"file\":") + jsonText(output.file) +
                 ",\"bytes\":" + QByteArray::number(output.bytes) + "}";
    // read() looks fields up by name, so their order matters only to other readers. seconds keeps
    // three decimals, so 1.23456 prints as 1.235.
    return "{\"job\":" + jsonText(job) + ",\"status\":\"" + (ok ? "ok" : "failed") +
           "\",\"pages\":" + QByteArray::number(pages) + ",\"bytes\":" + QByteArray::number(bytes()) +
           ",\"seconds\":" + QByteArray::number(seconds, 'f', 3) + ",\"error\":" + jsonText(error) +
           ",\"index\":" + QByteArray::number(index) + ",\"key\":" + jsonText(key) + ",\"outputs\":[" +
           files + "]}\n";
}

std::optional<ManifestEntry> ManifestEntry::read(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Only "job" as a string and a status of "ok" or "failed" are required; other missing fields
    // read as 0 or empty.
    const QString status = object.value(QLatin1String("status")).toString();
    if (!object.value(QLatin1String("job")).isString() || (status != u"ok" && status != u"failed"))
        return std::nullopt;
    ManifestEntry entry;
    entry.job = object.value(QLatin1String("job")).toString();
    entry.ok = status == u"ok";
    entry.pages = object.value(QLatin1String("pages")).toInt();
    entry.seconds = object.value(QLatin1String("seconds")).toDouble();
    entry.error = object.value(QLatin1String("error")).toString();
    entry.index = object.value(QLatin1String("index")).toInt();
    entry.key = object.value(QLatin1String("key")).toString();
    for (const auto& output : object.value(QLatin1String("outputs")).toArray())
        entry.outputs << ManifestOutput{output[QLatin1String("file")].toString(),
                                        qint64(output[QLatin1String("bytes")].toDouble())};
    return entry;
}

QString shardManifestPath(const QString& manifest, const BatchShard& shard) {
    if (shard.whole())
        return manifest;
    const QFileInfo info(manifest);
    const auto [stem, extension] = stemOf(info.fileName());
    return info.dir().filePath(
        QStringLiteral("%1.%2-of-%3%4").arg(stem).arg(shard.index).arg(shard.count).arg(extension));
}

QSet<QString> jobsDone(const QString& manifest, const std::vector<BatchJob>& jobs) {
    QHash<QString, QString> keys; // by id
    for (const BatchJob& job : jobs)
        keys.insert(job.id, job.key);
    QSet<QString> done;
    for (const QString& path : manifestFamily(manifest)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const std::optional<ManifestEntry> entry = ManifestEntry::read(file.readLine());
            // An id missing from the list gives an empty key from keys; the non-empty check keeps
            // that from matching an entry with an empty key.
            if (entry && entry->ok && keys.value(entry->job) == entry->key && !entry->key.isEmpty() &&
                outputsIntact(*entry))
                done.insert(entry->job);
        }
    }
    return done;
}

bool ManifestWriter::open(const QString& path, QString& error) {
    file_.setFileName(path);
    // ReadWrite lets open read the last byte, Append puts every write at the end, and Unbuffered
    // sends each write straight to the file.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        error = QStringLiteral("cannot write the manifest %1: %2").arg(path, file_.errorString());
        return false;
    }
    // A line an earlier run was killed in the middle of stays a line of its
    // own, which readers pass over.
    if (file_.size() > 0 && file_.seek(file_.size() - 1) && file_.read(1) != "\n" && file_.write("\n") != 1) {
        error = QStringLiteral("cannot write the manifest %1: %2").arg(path, file_.errorString());
        return false;
    }
    return true;
}

bool ManifestWriter::append(const ManifestEntry& entry, QString& error) {
    const QByteArray line = entry.line();
    // One write of the whole line, unbuffered: a batch killed after it has
    // the line, one killed before has none of it.
    if (file_.write(line) != line.size()) {
        error = QStringLiteral("cannot write the manifest %1: %2").arg(file_.fileName(), file_.errorString());
        return false;
    }
    return true;
}
