#include "PostgresServer.h"

// The Windows build has no PostgreSQL client library nor Qt's driver for it yet: its tests
// of the register on a server are skipped, with that reason, and those of the register file run.

QString PostgresServer::binaries() { return {}; }

QString PostgresServer::unavailable()
{
    return QStringLiteral("the Windows build has no PostgreSQL client library nor Qt's "
                          "PostgreSQL driver yet");
}

std::unique_ptr<PostgresServer> PostgresServer::start(QString& error)
{
    error = unavailable();
    return nullptr;
}

PostgresServer::~PostgresServer() = default;

bool PostgresServer::createDatabase(const QString&) const { return false; }

PostgresServer* testPostgres(QString& error)
{
    error = PostgresServer::unavailable();
    return nullptr;
}
