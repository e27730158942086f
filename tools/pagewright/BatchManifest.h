#pragma once

#include "BatchJobList.h"
#include "BatchShard.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

// A file a job wrote and its size once complete.
struct ManifestOutput {
    QString file;
    qint64 bytes = 0;
    friend bool operator==(const ManifestOutput&, const ManifestOutput&) = default;
};

// One line of a batch's manifest: what became of one job.
struct ManifestEntry {
    QString job; // its id
    bool ok = false;
    int pages = 0;
    double seconds = 0;
    QString error;
    int index = 0;
    QString key; // BatchJob::key
    QList<ManifestOutput> outputs;

    qint64 bytes() const;
    // The JSON line: job, status ("ok" or "failed"), pages, bytes, seconds,
    // error, then index, key and outputs ([{"file", "bytes"} ...]).
    QByteArray line() const;
    // None for a line that is not an entry (such as one cut short when its
    // batch was killed while writing it).
    static std::optional<ManifestEntry> read(const QByteArray& line);
};

// Where a shard writes its manifest: the batch's manifest with ".K-of-N"
// before its extension ("jobs.manifest.2-of-4.jsonl"), so shards never
// write the same file; the manifest itself for the whole list.
QString shardManifestPath(const QString& manifest, const BatchShard& shard);

// The ids of the jobs that a run of the batch has done already: an entry
// of the manifest or of any shard's says "ok" for the job as it stands (the
// same key), and every file it recorded is there with the size recorded.
QSet<QString> jobsDone(const QString& manifest, const std::vector<BatchJob>& jobs);

// A manifest, written one whole line per job as each job ends, after what
// earlier runs wrote.
class ManifestWriter {
public:
    // False with `error` when the file cannot be opened.
    bool open(const QString& path, QString& error);
    // False with `error` when the line could not be written.
    bool append(const ManifestEntry& entry, QString& error);

private:
    QFile file_;
};
