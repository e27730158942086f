#pragma once

#include "Dataset.h"
#include "SearchConditions.h"

#include <QString>
#include <memory>
#include <optional>

// What one `--data NAME=SOURCE` option names: the pipeline's user name and
// where its rows come from, a CSV file or a database (SqlSourceAddress:
// "sqlite:PATH?table=T", "postgresql://USER@HOST:PORT/DB?query=SELECT ...").
struct DataSourceOption {
    QString pipelineName;
    QString source;

    // None when the text is not NAME=SOURCE with both parts given.
    static std::optional<DataSourceOption> parse(const QString& text);
    // Why SOURCE cannot be used as written (a password in a database's
    // address); empty when it can.
    QString problem() const;

    // The file the rows are read from (the CSV file, the SQLite database);
    // empty for a database in memory or on a server.
    QString file() const;

    // The open dataset, holding only the rows that pass `conditions`: a SQL
    // source runs its query within a WHERE clause of bound parameters, the
    // rows of a CSV file are kept in memory. EDataError when the source
    // cannot be read (a server that cannot be reached or refuses the user,
    // a query it refuses) or has no field a condition names.
    std::unique_ptr<Dataset> open(const std::vector<SearchCondition>& conditions = {}) const;
};
