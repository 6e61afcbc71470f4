#pragma once

#include "RegisterEntry.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlQuery;

// The line in the current row of a query that selects the register's line columns in the order
// of their table (registerColumns()).
RegisterLine registerLineOf(const QSqlQuery& query);

// Lines of the register read one at a time as the database hands them over, so that a book of
// a hundred thousand lines is never held whole. first() runs the query again from its start,
// unless the cursor stands on its first line already.
// It reads through a connection of its own, so that the register's other queries meanwhile
// never cut its rows short, and it must not outlive the register. A line that cannot be read
// throws RegisterError.
class RegisterLineCursor {
public:
    using Failure = std::function<void(const QSqlQuery&)>;

    // Takes over the open connection of that name, removed when the cursor ends.
    RegisterLineCursor(
        QString connection, std::unique_ptr<QSqlQuery> query, QVariantList values, Failure fail);
    ~RegisterLineCursor();
    RegisterLineCursor(const RegisterLineCursor&) = delete;
    RegisterLineCursor& operator=(const RegisterLineCursor&) = delete;

    void first();
    void next();
    bool atEnd() const { return fAtEnd; }
    // The current line; an empty line at the end.
    const RegisterLine& line() const { return fLine; }

private:
    void fetch();

    QString fConnection;
    std::unique_ptr<QSqlQuery> fQuery;
    QVariantList fValues;
    Failure fFail;
    RegisterLine fLine;
    bool fAtEnd = true;
    // Whether the query has run and no line has been read past its first.
    bool fAtStart = false;
};
