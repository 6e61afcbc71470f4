/*
 * Reads register lines one row at a time from a query on a connection of the cursor's own. first()
 * rebinds the saved values and runs the query again. next() advances. fetch() builds the current
 * line from the column table, or empties it at the end. Failures go to the given callback.
 */
#include "RegisterLineCursor.h"

#include "RegisterColumns.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

RegisterLine registerLineOf(const QSqlQuery& query)
{
    RegisterLine line;
    const QList<RegisterColumn>& columns = registerColumns();
    // Query column i is read by column i, which only works because the statement selects in
    // registerColumns() order.
    for (qsizetype i = 0; i < columns.size(); ++i)
        columns[i].read(line, query.value(int(i)));
    return line;
}

RegisterLineCursor::RegisterLineCursor(
    QString connection, std::unique_ptr<QSqlQuery> query, QVariantList values, Failure fail)
    : fConnection(std::move(connection)),
      fQuery(std::move(query)),
      fValues(std::move(values)),
      fFail(std::move(fail))
{
}

RegisterLineCursor::~RegisterLineCursor()
{
    // The query is destroyed before the connection is closed and removed, so no query still uses
    // that connection.
    fQuery.reset();
    QSqlDatabase::database(fConnection, false).close();
    QSqlDatabase::removeDatabase(fConnection);
}

void RegisterLineCursor::first()
{
    if (fAtStart)
        return;
    // The previous result is released before the values are bound again.
    fQuery->finish();
    for (qsizetype i = 0; i < fValues.size(); ++i)
        fQuery->bindValue(int(i), fValues[i]);
    if (!fQuery->exec())
        fFail(*fQuery);
    fetch();
    fAtStart = true;
}

void RegisterLineCursor::next()
{
    if (!fAtEnd)
        fetch();
    fAtStart = false;
}

void RegisterLineCursor::fetch()
{
    // next() returns false both at the real end and on an error, so lastError() is what tells them
    // apart.
    fAtEnd = !fQuery->next();
    if (fAtEnd) {
        // A connection lost in the middle of the lines is no end of them.
        if (fQuery->lastError().isValid())
            fFail(*fQuery);
        fLine = RegisterLine();
        return;
    }
    fLine = registerLineOf(*fQuery);
}
