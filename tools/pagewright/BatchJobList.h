#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One job of a batch: a render, as `pagewright render` would be given it.
struct BatchJob {
    int index = 0; // its place among the jobs of the list, from 0
    int line = 0;  // its line in the file, from 1
    QString id;    // the job's "id", else its index as text
    // The arguments of `pagewright render`, every path made absolute.
    QStringList renderArguments;
    // The files and picture folders it writes, as absolute paths ({value}
    // in them for a burst).
    QStringList outputs;
    // Stands for the job's id and arguments: a job that changed is not the
    // job a manifest recorded under its id.
    QString key;
};

// The jobs of a job list: one JSON object a line (blank lines aside), with
// the keys the README lists ("template", "data", "outputs" ...). Relative
// paths are read from the job list's folder, so a list and its files move
// together. An empty list with `problem` saying what is wrong, by line, when
// a line is not a job render would take, two jobs share an id, or two jobs
// write one file.
std::vector<BatchJob> readJobList(const QString& path, QString& problem);
