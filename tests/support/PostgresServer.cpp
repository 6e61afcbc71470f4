/*
 * Runs a private PostgreSQL cluster for the tests through shell commands on the host. binaries()
 * finds the newest installed server programs, and unavailable() says why none can be had. start()
 * makes a temporary folder, initialises a cluster there and starts it with pg_ctl, sending every
 * server program through run(), which enters the folder and drops root. testPostgres() starts one
 * server on first use and keeps it until the program ends, when the destructor stops it and
 * deletes the folder.
 */
#include "PostgresServer.h"

#include "HostCommand.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Trimming drops the newline that echo and the server programs end their output with.
QString text(const QByteArray& bytes) { return QString::fromLocal8Bit(bytes).trimmed(); }

// The Windows client library reaches no Unix socket: under Wine the server listens on the
// loopback, on a port of the test program's own, tried again with the next one when taken.
#ifdef Q_OS_WIN
constexpr bool kOverTcp = true;
#else
constexpr bool kOverTcp = false;
#endif

} // namespace

QString PostgresServer::binaries()
{
    // The search runs once per program. `sort -rV` orders the version folders newest first (16
    // before 9), so the first folder holding both executables wins.
    static const QString found = [] {
        const HostOutput output = runOnHost(u"sh"_s,
            {u"-c"_s,
                u"for bin in $(ls -d /usr/lib/postgresql/*/bin | sort -rV); do "
                "[ -x $bin/initdb ] && [ -x $bin/pg_ctl ] && echo $bin && break; done"_s});
        return text(output.out);
    }();
    return found;
}

QString PostgresServer::unavailable()
{
    // The driver is checked first, so its absence is the reason given even when the server
    // programs are also missing.
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        return u"Qt's PostgreSQL driver (QPSQL) is not installed"_s;
    if (binaries().isEmpty())
        return u"PostgreSQL server programs (initdb, pg_ctl) are not installed under "
               "/usr/lib/postgresql: install the postgresql package"_s;
    return {};
}

// The server's programs run in its folder, as the `postgres` user when the tests run as
// root (initdb refuses root).
bool PostgresServer::run(const QStringList& command, QString& output) const
{
    // Static, so `id -u` runs only once per program.
    static const bool asRoot = text(runOnHost(u"id"_s, {u"-u"_s}).out) == u"0"_s;
    // The script gets the folder as $0 and the command as $@. exec replaces the shell, so the exit
    // code is the command's own.
    QStringList arguments {u"-c"_s, u"cd \"$0\" && exec \"$@\""_s, fFolder};
    if (asRoot)
        arguments << u"runuser"_s << u"-u"_s << u"postgres"_s << u"--"_s;
    arguments << command;
    // A 120 s limit, since initdb and a waiting pg_ctl can take long under sanitizers.
    const HostOutput result = runOnHost(u"sh"_s, arguments, 120000);
    // stdout and stderr are joined, so an error message reaches the caller whichever stream
    // carried it.
    output = text(result.out + result.err);
    return result.exitCode == 0;
}

std::unique_ptr<PostgresServer> PostgresServer::start(QString& error)
{
    const QString bin = binaries();
    // Built with new because the constructor is private to the class.
    std::unique_ptr<PostgresServer> server(new PostgresServer);
    // Under Wine the folder lies in the test session's, whose end stops what a crashed
    // program left running.
    const QString parent = qEnvironmentVariable("VORSELA_TEST_SPOOLER", u"/tmp"_s);
    const HostOutput made = runOnHost(u"mktemp"_s, {u"-d"_s, parent + u"/postgres.XXXXXX"_s});
    server->fFolder = text(made.out);
    if (made.exitCode != 0 || server->fFolder.isEmpty()) {
        error = u"no temporary folder for the server: "_s + text(made.err);
        return nullptr;
    }
    // The server's own user must reach and write the folder.
    runOnHost(u"chmod"_s, {u"777"_s, server->fFolder});
    const QString data = server->fFolder + u"/data"_s;
    QString output;
    // -A trust lets user() connect without a password, -U makes it the cluster's superuser, and
    // --no-sync skips flushing the new files to disk.
    if (!server->run({bin + u"/initdb"_s, u"-D"_s, data, u"-A"_s, u"trust"_s, u"-U"_s, user(),
                         u"-E"_s, u"UTF8"_s, u"--no-sync"_s},
            output)) {
        error = u"initdb failed: "_s + output;
        return nullptr;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        QString listen = u"-k %1 -c listen_addresses='' -c fsync=off"_s.arg(server->fFolder);
        if (kOverTcp) {
            // The port stays in 20000–39999 and differs per process. For example, pid 1000 gives
            // 7000 on attempt 0, so port 27000, then 27001 on the next attempt.
            server->fPort = 20000 + int((QCoreApplication::applicationPid() * 7 + attempt) % 20000);
            listen = u"-k '' -c listen_addresses=127.0.0.1 -p %1 -c fsync=off"_s.arg(server->fPort);
        }
        if (server->run({bin + u"/pg_ctl"_s, u"-D"_s, data, u"-o"_s, listen, u"-l"_s,
                            server->fFolder + u"/log"_s, u"-w"_s, u"start"_s},
                output)) {
            server->fStarted = true;
            return server;
        }
        // On a Unix socket a failure is no taken port, so another attempt would fail alike.
        if (!kOverTcp)
            break;
    }
    // output holds the last attempt's messages.
    error = u"pg_ctl start failed: "_s + output;
    return nullptr;
}

PostgresServer::~PostgresServer()
{
    // An empty folder means mktemp failed and nothing was made.
    if (fFolder.isEmpty())
        return;
    QString output;
    // Fast mode ends client sessions instead of waiting for them, so open test connections cannot
    // hold up the exit.
    if (fStarted)
        run({binaries() + u"/pg_ctl"_s, u"-D"_s, fFolder + u"/data"_s, u"-m"_s, u"fast"_s, u"-w"_s,
                u"stop"_s},
            output);
    runOnHost(u"rm"_s, {u"-rf"_s, fFolder});
}

// The client library treats a host that starts with a slash as the folder of a Unix socket.
QString PostgresServer::host() const { return kOverTcp ? u"127.0.0.1"_s : fFolder; }

bool PostgresServer::createDatabase(const QString& name) const
{
    // The block ends the QSqlDatabase object before removeDatabase, which otherwise finds the
    // connection still in use.
    bool created = false;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"postgres-server-admin"_s);
        admin.setHostName(host());
        admin.setPort(port());
        admin.setDatabaseName(u"postgres"_s);
        admin.setUserName(user());
        // Quoting the name as an identifier keeps its case. A failed open skips the query.
        created = admin.open() && QSqlQuery(admin).exec(u"CREATE DATABASE \"%1\""_s.arg(name));
        admin.close();
    }
    QSqlDatabase::removeDatabase(u"postgres-server-admin"_s);
    return created;
}

PostgresServer* testPostgres(QString& error)
{
    static QString startError;
    // Function-local statics: the first call starts the server, and later calls get the same
    // pointer and reason. The unique_ptr is destroyed at program exit, which runs the destructor.
    static std::unique_ptr<PostgresServer> server = [] {
        startError = PostgresServer::unavailable();
        if (!startError.isEmpty())
            return std::unique_ptr<PostgresServer>();
        return PostgresServer::start(startError);
    }();
    error = startError;
    return server.get();
}
