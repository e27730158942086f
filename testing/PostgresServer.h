#pragma once

// A PostgreSQL server of the test process's own: a fresh cluster in a
// temporary folder, listening on a socket in that folder and on a free
// loopback port, started on first use, shared by every test of the process
// and stopped when they end. Processes running at once each have their own
// folder and port. ./test.sh installs the server; as root it runs as the
// unprivileged user ./test.sh creates (PW_POSTGRES_USER), since the server
// refuses to run as root.
//
// The superuser "pagewright" may connect over the socket without a
// password; over TCP every role needs its password, so a test can meet a
// server that asks for one (the role "reader", password kReaderPassword).

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

class PostgresServer {
public:
    static constexpr const char* kSuperuser = "pagewright";
    static constexpr const char* kDatabase = "postgres";
    static constexpr const char* kReader = "reader";
    static constexpr const char* kReaderPassword = "reader-secret";

    // Why the server does not run; empty when it does.
    QString problem;
    QString socketFolder;
    int port = 0;

    // The process's server, started on the first call and stopped when the
    // process's tests end (before static objects go, while Qt's SQL drivers
    // are still loaded).
    static PostgresServer& shared() {
        static PostgresServer server;
        if (!server.started_) {
            server.started_ = true;
            testing::AddGlobalTestEnvironment(new Stopper(server));
            server.start();
        }
        return server;
    }

    // Should the tests end without the environment's tear-down, the server still goes.
    ~PostgresServer() { stopServer(); }

    // A connection as the superuser over the socket, under its own name.
    QSqlDatabase admin(const QString& connectionName = QStringLiteral("pw-test-admin")) const {
        QSqlDatabase db = QSqlDatabase::contains(connectionName)
                              ? QSqlDatabase::database(connectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(socketFolder);
        db.setPort(port);
        db.setUserName(QString::fromLatin1(kSuperuser));
        db.setDatabaseName(QString::fromLatin1(kDatabase));
        if (!db.isOpen())
            db.open();
        return db;
    }

    // Runs statements as the superuser; a failure fails the test with the server's reason.
    void execute(const QStringList& statements) const {
        QSqlDatabase db = admin();
        ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
        for (const QString& sql : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(sql))
                << sql.toStdString() << ": " << query.lastError().text().toStdString();
        }
    }

    // A source for --data as the superuser over the socket, the folder
    // written into the address as %2F…, e.g. "table=orders".
    QString socketSource(const QString& selection) const {
        // Put together, not through arg(): "%2F" would be taken for a place to fill.
        return QStringLiteral("postgresql://") + QString::fromLatin1(kSuperuser) + u'@' +
               QString::fromLatin1(QUrl::toPercentEncoding(socketFolder)) + u':' + QString::number(port) +
               u'/' + QString::fromLatin1(kDatabase) + u'?' + selection;
    }

    // A source for --data as `user` over TCP on the loopback address.
    QString tcpSource(const QString& user, const QString& selection) const {
        return QStringLiteral("postgresql://") + user + QStringLiteral("@127.0.0.1:") +
               QString::number(port) + u'/' + QString::fromLatin1(kDatabase) + u'?' + selection;
    }

private:
    PostgresServer() = default;

    class Stopper : public testing::Environment {
    public:
        explicit Stopper(PostgresServer& server) : server_(server) {}
        void TearDown() override {
            if (QSqlDatabase::contains(QStringLiteral("pw-test-admin")))
                QSqlDatabase::removeDatabase(QStringLiteral("pw-test-admin"));
            server_.stopServer();
        }

    private:
        PostgresServer& server_;
    };

    // The folder of the newest server installed, e.g. /usr/lib/postgresql/15/bin.
    static QString binaries() {
        if (qEnvironmentVariableIsSet("PW_POSTGRES_BIN"))
            return qEnvironmentVariable("PW_POSTGRES_BIN");
        const QDir versions(QStringLiteral("/usr/lib/postgresql"));
        QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(found.begin(), found.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        for (auto version = found.crbegin(); version != found.crend(); ++version)
            if (QFile::exists(versions.filePath(*version + QStringLiteral("/bin/initdb"))))
                return versions.filePath(*version + QStringLiteral("/bin"));
        return {};
    }

    // A loopback port nobody listens on now; the server's start is tried
    // again on another should someone take it first.
    static int freePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    // Runs a server program, as the server's user when the tests run as root;
    // its output when it fails, else empty.
    QString run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setWorkingDirectory(folder_->path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!runAs_.isEmpty())
            process.start(QStringLiteral("runuser"),
                          QStringList{"-u", runAs_, "--", bin_ + u'/' + program} + arguments);
        else
            process.start(bin_ + u'/' + program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
            return QStringLiteral("%1 failed: %2")
                .arg(program, output.isEmpty() ? process.errorString() : output);
        }
        return {};
    }

    // Servers left by test processes that died before stopping them.
    void stopAbandoned() const {
        const QDir temporary(QDir::tempPath());
        for (const QString& name :
             temporary.entryList({"pagewright-pg-*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile owner(temporary.filePath(name + QStringLiteral("/owner.pid")));
            if (!owner.open(QIODevice::ReadOnly))
                continue;
            const pid_t pid = owner.readAll().trimmed().toInt();
            if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
                continue;
            QFile postmaster(temporary.filePath(name + QStringLiteral("/data/postmaster.pid")));
            if (postmaster.open(QIODevice::ReadOnly))
                if (const pid_t server = postmaster.readLine().trimmed().toInt(); server > 0)
                    ::kill(server, SIGQUIT);
            QDir(temporary.filePath(name)).removeRecursively();
        }
    }

    void start() {
        bin_ = binaries();
        if (bin_.isEmpty()) {
            problem = QStringLiteral("PostgreSQL is not installed (./test.sh installs it)");
            return;
        }
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
            problem = QStringLiteral(
                "Qt's PostgreSQL driver is not installed (./test.sh installs libqt6sql6-psql)");
            return;
        }
        if (::geteuid() == 0) {
            runAs_ = qEnvironmentVariable("PW_POSTGRES_USER", QStringLiteral("pagewright-pg"));
            if (!::getpwnam(runAs_.toLocal8Bit().constData())) {
                problem = QStringLiteral("the user %1, which runs the server for root, is missing "
                                         "(./test.sh creates it)")
                              .arg(runAs_);
                return;
            }
        }
        stopAbandoned();
        folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pagewright-pg-XXXXXX"));
        if (!folder_->isValid()) {
            problem = QStringLiteral("no temporary folder: ") + folder_->errorString();
            return;
        }
        socketFolder = folder_->path();
        QFile owner(folder_->filePath(QStringLiteral("owner.pid")));
        if (owner.open(QIODevice::WriteOnly))
            owner.write(QByteArray::number(::getpid()));
        owner.close();
        if (!runAs_.isEmpty()) {
            const passwd* user = ::getpwnam(runAs_.toLocal8Bit().constData());
            if (::chown(folder_->path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0) {
                problem = QStringLiteral("cannot hand %1 to %2").arg(folder_->path(), runAs_);
                return;
            }
        }
        const QString data = folder_->filePath(QStringLiteral("data"));
        problem = run(QStringLiteral("initdb"),
                      {"-D", data, "-U", kSuperuser, "--auth-local=trust", "--auth-host=scram-sha-256",
                       "--no-sync", "--no-instructions", "-E", "UTF8", "--locale=C"});
        if (!problem.isEmpty())
            return;
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = freePort();
            problem = run(QStringLiteral("pg_ctl"),
                          {"-D", data, "-w", "-s", "-t", "60", "-l",
                           folder_->filePath(QStringLiteral("server.log")), "-o",
                           QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off "
                                          "-c full_page_writes=off -c synchronous_commit=off "
                                          "-c max_connections=40 -c shared_buffers=16MB")
                               .arg(port)
                               .arg(socketFolder),
                           "start"});
            if (problem.isEmpty())
                break;
        }
        if (!problem.isEmpty()) {
            QFile log(folder_->filePath(QStringLiteral("server.log")));
            if (log.open(QIODevice::ReadOnly))
                problem += QStringLiteral("\n") + QString::fromLocal8Bit(log.readAll().right(2000));
            return;
        }
        running_ = true;
        const QSqlDatabase db = admin();
        if (!db.isOpen()) {
            problem = QStringLiteral("the server started but takes no connection: ") + db.lastError().text();
            return;
        }
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'; GRANT pg_read_all_data TO %1")
                            .arg(QString::fromLatin1(kReader), QString::fromLatin1(kReaderPassword))))
            problem = query.lastError().text();
    }

    void stopServer() {
        if (running_)
            run(QStringLiteral("pg_ctl"),
                {"-D", folder_->filePath(QStringLiteral("data")), "-m", "immediate", "-w", "-s", "stop"});
        running_ = false;
        folder_.reset();
    }

    bool started_ = false;
    bool running_ = false;
    QString bin_;
    QString runAs_;
    std::unique_ptr<QTemporaryDir> folder_;
};
