#include "DataSourceOption.h"

#include "CsvDataset.h"
#include "MemoryTable.h"
#include "PagewrightErrors.h"
#include "SqlDataset.h"
#include "SqlSourceAddress.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

std::optional<DataSourceOption> DataSourceOption::parse(const QString& text) {
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0 || equals == text.size() - 1)
        return std::nullopt;
    return DataSourceOption{text.left(equals), text.mid(equals + 1)};
}

QString DataSourceOption::problem() const {
    QString problem;
    SqlSourceAddress::parse(source, problem);
    return problem;
}

namespace {

// The column of each condition, by the dataset's own field names.
std::vector<int> searchedFields(const Dataset& rows, const std::vector<SearchCondition>& conditions,
                                const QString& source) {
    std::vector<int> fields;
    for (const SearchCondition& condition : conditions) {
        const int field = rows.fieldIndex(condition.fieldName);
        if (field < 0)
            throw EDataError(
                QStringLiteral("\"%1\" has no field %2 to search").arg(source, condition.fieldName));
        fields.push_back(field);
    }
    return fields;
}

// The query's rows that pass: its SQL stays as written inside the FROM, the
// values go in as parameters.
void restrictQuery(SqlDataset& dataset, const QSqlDatabase& database,
                   const std::vector<SearchCondition>& conditions, const QString& source) {
    const std::vector<int> fields = searchedFields(dataset, conditions, source);
    QString query = dataset.query().trimmed();
    while (query.endsWith(u';'))
        query = query.chopped(1).trimmed();
    QStringList where;
    QList<std::pair<QString, QVariant>> parameters;
    const auto quote = [&](const QString& name) {
        return database.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
    };
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        SearchCondition condition = conditions[i];
        condition.fieldName = dataset.fieldDefs().at(fields[i]).name;
        where << condition.sql(quote, parameters, database.driver()->dbmsType());
    }
    dataset.close();
    // Some servers (PostgreSQL among them) want a name for every query in a FROM.
    dataset.setQuery(QStringLiteral("SELECT * FROM (%1) AS pagewright_rows WHERE %2")
                         .arg(query, where.join(QStringLiteral(" AND "))),
                     parameters);
    dataset.open();
}

// The rows of `rows` that pass, read through once into memory.
std::unique_ptr<Dataset> keepMatching(Dataset& rows, const std::vector<SearchCondition>& conditions,
                                      const QString& source) {
    const std::vector<int> fields = searchedFields(rows, conditions, source);
    auto kept = std::make_unique<MemoryTable>();
    kept->setFieldDefs(rows.fieldDefs());
    kept->open();
    kept->disableControls();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!matchesAll(conditions, rows, fields))
            continue;
        kept->append();
        for (int field = 0; field < rows.fieldDefs().size(); ++field)
            kept->setValue(field, rows.value(field));
        kept->post();
    }
    kept->enableControls();
    kept->first();
    return kept;
}

QString connectionName() {
    static int connections = 0;
    return QStringLiteral("pagewright-data-%1").arg(++connections);
}

QSqlDatabase openSqliteFile(const SqlSourceAddress& address) {
    if (address.database.isEmpty())
        throw EDataError(QStringLiteral("\"%1:\" names no database file").arg(address.scheme));
    // Opening a file that is not there would create an empty database.
    if (address.database != u":memory:" && !QFileInfo::exists(address.database))
        throw EDataError(QStringLiteral("The database \"%1\" does not exist.").arg(address.database));
    QSqlDatabase database = SqlDataset::openSqlite(address.database, connectionName());
    return database;
}

// A server's database, reached as the address says. The password, when the
// server asks for one, is the driver's to find (PostgreSQL's PGPASSWORD or
// ~/.pgpass), never the command line's.
QSqlDatabase connectToServer(const SqlSourceAddress& address, const QString& where) {
    if (!QSqlDatabase::isDriverAvailable(address.driver))
        throw EDataError(
            QStringLiteral("\"%1:\" needs Qt's SQL driver %2, which is not installed here (these are: %3)")
                .arg(address.scheme, address.driver, QSqlDatabase::drivers().join(QStringLiteral(", "))));
    QSqlDatabase database = QSqlDatabase::addDatabase(address.driver, connectionName());
    database.setHostName(address.host);
    database.setPort(address.port);
    database.setUserName(address.user);
    database.setDatabaseName(address.database);
    database.setConnectOptions(address.options);
    if (!database.open()) {
        const QString why = database.lastError().text().trimmed();
        const QString name = database.connectionName();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw EDataError(QStringLiteral("Cannot connect to \"%1\": %2").arg(where, why));
    }
    return database;
}

std::unique_ptr<Dataset> openDatabase(const SqlSourceAddress& address, const QString& source,
                                      const std::vector<SearchCondition>& conditions) {
    if (address.table.isEmpty() && address.query.isEmpty())
        throw EDataError(
            QStringLiteral("\"%1\": say which rows, with ?table=NAME or ?query=SELECT ...").arg(source));
    const QSqlDatabase database =
        address.isSqlite() ? openSqliteFile(address) : connectToServer(address, source.section(u'?', 0, 0));
    auto dataset = std::make_unique<SqlDataset>();
    // The connection is the dataset's alone and goes with it: a server
    // counts its connections, and a program that renders again must not
    // run out of them.
    QObject::connect(dataset.get(), &QObject::destroyed, [name = database.connectionName()] {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    });
    // The database first: the table's name is quoted as its driver quotes names.
    dataset->setDatabase(database);
    if (!address.table.isEmpty())
        dataset->setTable(address.table);
    else
        dataset->setQuery(address.query);
    dataset->open();
    if (!conditions.empty())
        restrictQuery(*dataset, database, conditions, source);
    return dataset;
}

} // namespace

QString DataSourceOption::file() const {
    QString problem;
    const std::optional<SqlSourceAddress> address = SqlSourceAddress::parse(source, problem);
    if (!address)
        return problem.isEmpty() ? source : QString();
    // A server's database is no file of this machine's.
    return address->isSqlite() && address->database != u":memory:" ? address->database : QString();
}

std::unique_ptr<Dataset> DataSourceOption::open(const std::vector<SearchCondition>& conditions) const {
    QString problem;
    if (const std::optional<SqlSourceAddress> address = SqlSourceAddress::parse(source, problem))
        return openDatabase(*address, source, conditions);
    if (!problem.isEmpty())
        throw EDataError(problem);
    auto csv = std::make_unique<CsvDataset>();
    csv->setFileName(source);
    csv->open();
    if (conditions.empty())
        return csv;
    return keepMatching(*csv, conditions, source);
}
