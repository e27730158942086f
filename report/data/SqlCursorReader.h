#pragma once

#include "StreamedDataset.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <deque>
#include <memory>

// The reading side of one dataset over a PostgreSQL server: a connection of
// its own (a clone of the dataset's), which holds one read-only transaction
// while any of its cursors is open. A cursor lives only inside a
// transaction; keeping it away from the application's connection means the
// application's own transactions are never begun or ended by a report, and
// everything the dataset reads (a pass, the next pass, a page made again)
// sees one snapshot of the data.
class SqlReadingSession {
public:
    explicit SqlReadingSession(const QSqlDatabase& database);
    ~SqlReadingSession();
    SqlReadingSession(const SqlReadingSession&) = delete;
    SqlReadingSession& operator=(const SqlReadingSession&) = delete;

    // The connection, opened on first use. EDataError when it cannot be.
    QSqlDatabase& connection();
    // Runs a statement that returns no rows; EDataError with the server's
    // reason when it fails, after which the transaction is given up.
    void execute(const QString& sql);
    QString newCursorName();
    // A cursor about to be declared begins the transaction when none is
    // running, and is told which one it lives in; the last one to close ends it.
    int cursorOpened();
    void cursorClosed();
    // CLOSE of a cursor whose transaction runs; a failure is the transaction's end, no news.
    void closeCursor(const QString& name) noexcept;
    // Whether the transaction a cursor was declared in still runs: after a
    // failure its cursors are gone, and a statement naming one would fail
    // the next transaction too.
    bool runs(int transaction) const { return inTransaction_ && transaction == transaction_; }
    // A statement failed: the server has ended the transaction and its
    // cursors with it, so it is rolled back for the next cursor to start anew.
    void failed();
    // The database as a message names it.
    QString sourceName() const;

private:
    QSqlDatabase base_;
    QString connectionName_;
    QSqlDatabase connection_;
    int openCursors_ = 0;
    bool inTransaction_ = false;
    int transaction_ = 0; // counts the transactions begun
    int cursorsMade_ = 0;
};

// The rows of a query through a scrollable server cursor, fetched a batch at
// a time as they are read: the first rows come as soon as the server has
// them, whatever the size of the whole result, and going to any row (back to
// a bookmark, or far ahead) is one MOVE the server does without sending the
// rows between. Qt's PostgreSQL driver would fetch a prepared statement's
// whole result before handing over its first row, and a result it streams
// is lost as soon as another statement runs on the same connection; cursors
// have neither trouble. EDataError, naming the database, when the server
// refuses the query or fails while it is read.
class SqlCursorReader final : public RowReader {
public:
    SqlCursorReader(std::shared_ptr<SqlReadingSession> session, const QString& sql);
    ~SqlCursorReader() override;
    SqlCursorReader(const SqlCursorReader&) = delete;
    SqlCursorReader& operator=(const SqlCursorReader&) = delete;

    // The columns of the query.
    const QSqlRecord& record() const { return record_; }

    qint64 seek(qint64 ordinal) override;
    bool read(QVariantList& row) override;

private:
    // A query on the cursor, EDataError when its transaction was lost.
    QSqlQuery statement(const QString& sql);
    void fetch();
    // "MOVE …" and the number of rows it passed or reached.
    qint64 move(const QString& how);
    [[noreturn]] void fail(const QString& why);

    std::shared_ptr<SqlReadingSession> session_;
    QString name_;
    int transaction_ = 0;
    QSqlRecord record_;
    std::deque<QVariantList> rows_; // fetched, not yet read
    qint64 next_ = 0;               // the ordinal of rows_.front()
    bool atEnd_ = false;            // no rows on the server after those fetched
    int batch_ = kFirstBatch;

    // A first page rarely needs more than a hundred rows; a long walk gets
    // larger batches, up to a few thousand rows a round trip.
    static constexpr int kFirstBatch = 128;
    static constexpr int kMostBatch = 4096;
};
