/*
 * Parses a --data source text into a SqlSourceAddress. The scheme picks a Qt SQL driver. The part
 * before "?" gives either a URL authority and database, or a path or data-source name. The part
 * after "?" gives the table, query, host, port and driver options. Text without a recognised
 * scheme gives no address, so it can be read as a file. A written password also gives no address,
 * with its reason left in problem.
 */
#include "SqlSourceAddress.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStringList>
#include <QUrl>

namespace {

// Schemes whose driver is not simply "Q" and the scheme in capitals.
QString driverOf(const QString& scheme) {
    static const std::pair<const char*, const char*> kAliases[] = {
        {"sqlite", "QSQLITE"},  {"sqlite3", "QSQLITE"},  {"postgresql", "QPSQL"}, {"postgres", "QPSQL"},
        {"mysql", "QMYSQL"},    {"mariadb", "QMARIADB"}, {"odbc", "QODBC"},       {"oracle", "QOCI"},
        {"firebird", "QIBASE"}, {"interbase", "QIBASE"}, {"db2", "QDB2"},
    };
    // The aliases are matched ignoring case, before any driver name is guessed.
    for (const auto& [alias, driver] : kAliases)
        if (scheme.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(driver);
    // An unlisted "foo" becomes "QFOO" and is kept only if that driver is available; otherwise the
    // empty result marks the text as no database address.
    const QString guessed = u'Q' + scheme.toUpper();
    return QSqlDatabase::isDriverAvailable(guessed) ? guessed : QString();
}

QString decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// "USER@HOST:PORT": a password after the user is refused.
bool readAuthority(const QString& authority, SqlSourceAddress& address, QString& problem) {
    // The last "@" splits user from host. With no "@", at is -1 and mid(0) below takes the whole
    // authority as host and port.
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) {
        const QString user = authority.left(at);
        if (user.contains(u':')) {
            problem =
                QStringLiteral("a password does not belong in the --data address, where other users can read "
                               "it; give it in PGPASSWORD or ~/.pgpass (PostgreSQL), or the driver's own "
                               "password file");
            return false;
        }
        address.user = decoded(user);
    }
    QString hostPort = authority.mid(at + 1);
    static const QRegularExpression portAtEnd(QStringLiteral(":(\\d+)$"));
    // For "db.local:5433" the port is 5433 and the host "db.local"; for "[::1]:5432" the port
    // comes off first, then the brackets, leaving "::1".
    if (const QRegularExpressionMatch port = portAtEnd.match(hostPort); port.hasMatch()) {
        address.port = port.captured(1).toInt();
        hostPort.chop(port.capturedLength());
    }
    if (hostPort.startsWith(u'[') && hostPort.endsWith(u']'))
        hostPort = hostPort.mid(1, hostPort.size() - 2);
    address.host = decoded(hostPort);
    return true;
}

// "table=T", "host=…&query=SELECT …": a query takes the rest of the text.
bool readParameters(const QString& parameters, SqlSourceAddress& address, QString& problem) {
    QStringList options;
    qsizetype from = 0;
    while (from < parameters.size()) {
        // A query takes everything left, including any "&", so it must come last.
        if (parameters.mid(from).startsWith(u"query=")) {
            address.query = parameters.mid(from + 6);
            break;
        }
        qsizetype end = parameters.indexOf(u'&', from);
        if (end < 0)
            end = parameters.size();
        const QString parameter = parameters.mid(from, end - from);
        from = end + 1;
        // The key runs to the first "="; the value is everything after it, so "a=b=c" gives value
        // "b=c".
        const QString key = parameter.section(u'=', 0, 0);
        const QString value = parameter.section(u'=', 1);
        if (key == u"table")
            address.table = value;
        else if (key == u"host")
            address.host = decoded(value);
        else if (key == u"port" && value.toInt() > 0)
            address.port = value.toInt();
        else if (key.compare(u"password", Qt::CaseInsensitive) == 0) {
            problem =
                QStringLiteral("a password does not belong in the --data address, where other users can read "
                               "it; give it in PGPASSWORD or ~/.pgpass (PostgreSQL), or the driver's own "
                               "password file");
            return false;
        } else if (!key.isEmpty())
            options << key + u'=' + decoded(value);
    }
    // The driver options are joined with ";" in the form that options describes.
    address.options = options.join(u';');
    return true;
}

} // namespace

std::optional<SqlSourceAddress> SqlSourceAddress::parse(const QString& source, QString& problem) {
    problem.clear();
    // Two letters at least, so that a Windows path ("C:\rows.csv") stays a file.
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch scheme = schemePattern.match(source);
    if (!scheme.hasMatch())
        return std::nullopt;
    SqlSourceAddress address;
    address.scheme = scheme.captured(1);
    address.driver = driverOf(address.scheme);
    if (address.driver.isEmpty())
        return std::nullopt;
    QString rest = source.mid(scheme.capturedLength());
    // The first "?" splits the text. With none, left(-1) keeps the whole text and there are no
    // parameters.
    const qsizetype question = rest.indexOf(u'?');
    const QString parameters = question < 0 ? QString() : rest.mid(question + 1);
    rest = rest.left(question);
    if (rest.startsWith(u"//") && !address.isSqlite()) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf(u'/');
        // With no slash, left(-1) makes the whole rest the authority and the database is left
        // empty.
        if (!readAuthority(rest.left(slash), address, problem))
            return std::nullopt;
        address.database = slash < 0 ? QString() : decoded(rest.mid(slash + 1));
    } else {
        // A file, or the driver's name for a data source, as written.
        address.database = rest;
    }
    if (!readParameters(parameters, address, problem))
        return std::nullopt;
    return address;
}
