#pragma once

#include <QString>

#include <memory>

// A PostgreSQL server of the tests' own: a fresh cluster of the machine's server programs in
// a temporary folder, with password-free access for one user. It listens only on a Unix
// socket in that folder; under Wine, whose client library reaches no Unix socket, only on the
// loopback. The server's programs run as the `postgres` user when the tests run as root
// (initdb refuses root).
class PostgresServer {
public:
    // The folder of initdb and pg_ctl; empty when the server is not installed.
    static QString binaries();
    // Why the tests on this machine cannot have the server, or nothing when they can.
    static QString unavailable();

    // Starts the server; nothing when it cannot be started (why goes to `error`).
    static std::unique_ptr<PostgresServer> start(QString& error);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // What clients take as the host name: the socket's folder, or the loopback's address.
    QString host() const;
    int port() const { return fPort; }
    static QString user() { return QStringLiteral("vorsela"); }
    // Creates an empty database; false when the server refused.
    bool createDatabase(const QString& name) const;

private:
    PostgresServer() = default;
    bool run(const QStringList& command, QString& output) const;

    QString fFolder;
    int fPort = 5432;
    bool fStarted = false;
};

// The program's PostgreSQL server, started with the first test that asks for it and stopped
// when the program ends; nothing when it cannot be started (why goes to `error`).
PostgresServer* testPostgres(QString& error);
