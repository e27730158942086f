#pragma once

#include <QString>
#include <optional>

// Where a --data source's rows are when they are in a database, as written:
//
//   sqlite:PATH?table=T                      a SQLite file
//   postgresql://USER@HOST:PORT/DB?table=T   a server, in the form of a URL
//   postgresql://USER@%2Fsocket%2Ffolder/DB?query=SELECT ...
//   odbc:DSN?table=T                         a data source of the driver
//
// The scheme names the Qt SQL driver: sqlite (QSQLITE), postgresql or
// postgres (QPSQL), mysql (QMYSQL), mariadb (QMARIADB), odbc (QODBC),
// oracle (QOCI), firebird or interbase (QIBASE), db2 (QDB2), and any other
// NAME whose driver QNAME is installed. After "?" come KEY=VALUE parameters
// joined by "&": table=NAME, or query=SQL last (it runs to the end, "&" and
// "?" included), host=HOST (a host name, or a socket folder such as
// /var/run/postgresql), port=PORT, and any other key the driver takes as a connection
// option (sslmode=require, connect_timeout=5). User, host and database are
// %-decoded, the table and the query are taken as written.
struct SqlSourceAddress {
    QString scheme;
    QString driver; // Qt's name of the driver
    QString host;
    int port = -1;
    QString user;
    QString database; // a file, a database's name or the driver's data source
    QString options;  // "key=value;key=value", the driver's connection options
    QString table;
    QString query;

    // The address `source` gives, or none when it names no database (a CSV
    // file). A written password is refused in `problem`: the address shows
    // in the list of processes and in the shell's history.
    static std::optional<SqlSourceAddress> parse(const QString& source, QString& problem);

    bool isSqlite() const { return driver == u"QSQLITE"; }
};
