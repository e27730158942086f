/*
 * Reads query rows from PostgreSQL through named scroll cursors. One SqlReadingSession, shared
 * among readers by shared_ptr, owns a cloned connection under its own name and a read-only
 * repeatable-read transaction. The first cursor opened begins that transaction and the last one
 * closed commits it, and a counter lets each reader tell whether its transaction still runs. Each
 * SqlCursorReader declares its cursor when built, fetches rows in batches that double from 128 to
 * 4096, and buffers them in a deque. When seek leaves that buffer, the reader repositions with
 * MOVE. Any failed statement rolls the transaction back and raises EDataError naming the database.
 */
#include "SqlCursorReader.h"

#include "PagewrightErrors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>

namespace {

[[noreturn]] void cannotRead(const QString& source, const QString& why) {
    throw EDataError(QStringLiteral("The rows of the database \"%1\" cannot be read: %2").arg(source, why));
}

} // namespace

// The session --------------------------------------------------------------------------

namespace {

// Each session's connection is a name of its own, though several datasets read one database.
QString readingConnectionName(const QSqlDatabase& database) {
    // The counter is shared by every session in the process, giving names such as "<base>/rows-3",
    // so no clone reuses a registered connection name.
    static std::atomic<int> sessions = 0;
    return QStringLiteral("%1/rows-%2").arg(database.connectionName()).arg(++sessions);
}

} // namespace

SqlReadingSession::SqlReadingSession(const QSqlDatabase& database)
    : base_(database), connectionName_(readingConnectionName(database)) {}

SqlReadingSession::~SqlReadingSession() {
    // A session that never connected has nothing to undo.
    if (!connection_.isValid())
        return;
    if (inTransaction_)
        connection_.rollback();
    connection_.close();
    // The session's own handle is dropped before removeDatabase, which expects no QSqlDatabase
    // still referring to the connection.
    connection_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

QString SqlReadingSession::sourceName() const {
    return base_.databaseName().isEmpty() ? base_.connectionName() : base_.databaseName();
}

QSqlDatabase& SqlReadingSession::connection() {
    // The clone is made lazily, on first use, and a closed connection is opened again; failure
    // throws.
    if (!connection_.isValid())
        connection_ = QSqlDatabase::cloneDatabase(base_, connectionName_);
    if (!connection_.isOpen() && !connection_.open())
        cannotRead(sourceName(), connection_.lastError().text());
    return connection_;
}

void SqlReadingSession::execute(const QString& sql) {
    QSqlQuery query(connection());
    if (!query.exec(sql)) {
        const QString why = query.lastError().text();
        failed();
        cannotRead(sourceName(), why);
    }
}

QString SqlReadingSession::newCursorName() {
    // Cursor names count up per session, so cursors open on one connection never share a name.
    return QStringLiteral("pagewright_rows_%1").arg(++cursorsMade_);
}

int SqlReadingSession::cursorOpened() {
    // If BEGIN fails, execute throws before either counter changes, so the caller has nothing to
    // undo.
    if (!inTransaction_) {
        // Repeatable read: every cursor of the run reads the same rows,
        // however long the report takes and whatever changes meanwhile.
        execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
        inTransaction_ = true;
        ++transaction_;
    }
    ++openCursors_;
    return transaction_;
}

void SqlReadingSession::cursorClosed() {
    // Only the last open cursor commits, and only if no failure has already ended the transaction;
    // the result of COMMIT is not checked.
    if (--openCursors_ > 0 || !inTransaction_)
        return;
    inTransaction_ = false;
    QSqlQuery(connection_).exec(QStringLiteral("COMMIT"));
}

void SqlReadingSession::closeCursor(const QString& name) noexcept {
    // Called from a destructor, so any error from CLOSE is ignored rather than thrown.
    if (connection_.isOpen())
        QSqlQuery(connection_).exec(QStringLiteral("CLOSE ") + name);
}

void SqlReadingSession::failed() {
    // A repeated call does nothing, since the flag is already cleared.
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    if (connection_.isOpen())
        QSqlQuery(connection_).exec(QStringLiteral("ROLLBACK"));
}

// The reader ---------------------------------------------------------------------------

SqlCursorReader::SqlCursorReader(std::shared_ptr<SqlReadingSession> session, const QString& sql)
    : session_(std::move(session)), name_(session_->newCursorName()) {
    // cursorOpened runs first so the cursor is declared inside the transaction. If it throws, the
    // count was never raised, which is why it sits outside the try.
    transaction_ = session_->cursorOpened();
    try {
        statement(QStringLiteral("DECLARE %1 SCROLL CURSOR FOR %2").arg(name_, sql));
        fetch();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the open count is balanced
        // here.
        session_->cursorClosed();
        throw;
    }
}

SqlCursorReader::~SqlCursorReader() {
    // CLOSE is sent only while the cursor's own transaction runs; after a failure the cursor is
    // already gone. cursorClosed may then commit.
    if (session_->runs(transaction_))
        session_->closeCursor(name_);
    session_->cursorClosed();
}

void SqlCursorReader::fail(const QString& why) {
    session_->failed();
    cannotRead(session_->sourceName(), why);
}

QSqlQuery SqlCursorReader::statement(const QString& sql) {
    if (!session_->runs(transaction_))
        cannotRead(session_->sourceName(), QStringLiteral("an earlier failure ended the reading"));
    QSqlQuery query(session_->connection());
    // Forward-only, because each result is read once, in order.
    query.setForwardOnly(true);
    if (!query.exec(sql))
        fail(query.lastError().text());
    return query;
}

void SqlCursorReader::fetch() {
    QSqlQuery query = statement(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(batch_).arg(name_));
    if (record_.isEmpty())
        record_ = query.record();
    const int columns = query.record().count();
    int fetched = 0;
    while (query.next()) {
        QVariantList row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = query.value(i);
        rows_.push_back(std::move(row));
        ++fetched;
    }
    if (query.lastError().isValid())
        fail(query.lastError().text());
    // A short batch means the server has no more rows: asking for 128 and getting 50 sets atEnd_.
    // A full final batch leaves it false until the next fetch returns nothing.
    atEnd_ = fetched < batch_;
    // Batches grow as 128, 256 and so on up to 4096, then stay there.
    batch_ = std::min(batch_ * 2, kMostBatch);
}

qint64 SqlCursorReader::move(const QString& how) {
    return statement(QStringLiteral("MOVE %1 IN %2").arg(how, name_)).numRowsAffected();
}

qint64 SqlCursorReader::seek(qint64 ordinal) {
    // The server's cursor stands on the last row fetched, just before the
    // row that follows the buffered ones.
    const qint64 fetchedEnd = next_ + qint64(rows_.size());
    // A target inside the buffer, or just past it, needs no round trip. With next_ 100 and 128
    // rows buffered, seek(150) drops 50 rows.
    if (ordinal >= next_ && ordinal <= fetchedEnd) {
        rows_.erase(rows_.begin(), rows_.begin() + std::ptrdiff_t(ordinal - next_));
        next_ = ordinal;
        return ordinal;
    }
    rows_.clear();
    // Past the end of a fully fetched result, the position is clamped to the row count.
    if (ordinal > fetchedEnd && atEnd_) {
        next_ = fetchedEnd;
        return fetchedEnd;
    }
    atEnd_ = false;
    // A jump starts small batches again.
    batch_ = kFirstBatch;
    // ABSOLUTE n stands on the n-th row counted from 1, so the next fetch
    // gives the row whose ordinal (from 0) is n; ABSOLUTE 0 is before the first.
    if (move(QStringLiteral("ABSOLUTE %1").arg(ordinal)) == 1 || ordinal == 0) {
        next_ = ordinal;
        return ordinal;
    }
    // Fewer rows than that: count them, which leaves the cursor after the last.
    move(QStringLiteral("ABSOLUTE 0"));
    // With 40 rows, FORWARD ALL reports 40, so next_ becomes 40, the position after the last row.
    next_ = move(QStringLiteral("FORWARD ALL"));
    atEnd_ = true;
    return next_;
}

bool SqlCursorReader::read(QVariantList& row) {
    // A fetch happens only when the buffer is empty and the server may still have rows; next_ then
    // keeps naming the front row.
    if (rows_.empty() && !atEnd_)
        fetch();
    if (rows_.empty())
        return false;
    row = std::move(rows_.front());
    rows_.pop_front();
    ++next_;
    return true;
}
