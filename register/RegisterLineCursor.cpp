#include "RegisterLineCursor.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

RegisterLine registerLineOf(const QSqlQuery& query)
{
    RegisterLine line;
    line.number = query.value(0).toLongLong();
    line.printedAt
        = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs).toLocalTime();
    line.printer = query.value(2).toString();
    line.leftMargin = query.value(3).toDouble();
    line.topMargin = query.value(4).toDouble();
    line.rightMargin = query.value(5).toDouble();
    line.bottomMargin = query.value(6).toDouble();
    line.series = query.value(7).toString();
    line.graduate = query.value(8).toString();
    line.periodFrom = QDate::fromString(query.value(9).toString(), Qt::ISODate);
    line.periodTo = QDate::fromString(query.value(10).toString(), Qt::ISODate);
    line.category = query.value(11).toString();
    line.transmission = query.value(12).toString();
    line.issuedOn = QDate::fromString(query.value(13).toString(), Qt::ISODate);
    line.head = query.value(14).toString();
    line.spoiledReason = query.value(15).toString();
    line.desk = query.value(16).toString();
    line.spoiledOn = QDate::fromString(query.value(17).toString(), Qt::ISODate);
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
    fQuery.reset();
    QSqlDatabase::database(fConnection, false).close();
    QSqlDatabase::removeDatabase(fConnection);
}

void RegisterLineCursor::first()
{
    if (fAtStart)
        return;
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
