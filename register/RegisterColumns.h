#pragma once

#include "RegisterEntry.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The columns of a register line, in one table: each column's name in the register's table
// `certificates`, the schema version that brought it, its heading in the CSV export and in the
// register window, and how a line's value is taken and given back. Writing a line, reading one
// (the register's queries and the book's cursor), the export and the window's list all go by
// this table, in its order (which is the export's order of columns).
struct RegisterColumn {
    enum class Kind {
        Number, // the line's number, given by the register when it records the line
        Timestamp, // when it was printed: UTC in ISO form with milliseconds, shown in local time
        Text, // an empty text, never a missing value
        Margin, // millimetres
        Date, // an ISO date, or an empty text for a date the sheet does not tell
    };

    QString name;
    Kind kind;
    // Registers of an earlier schema lack the column: their lines read it as empty.
    int sinceVersion;
    // The export's heading; empty for a column the export leaves out.
    QString csvHeading;
    // The window's heading; empty for a column the window leaves out.
    QString screenHeading;
    // Whether recording a line writes the column (the spoiled marks are written when a blank
    // is marked spoiled).
    bool recorded;
    std::function<QVariant(const RegisterLine&)> value;
    std::function<void(RegisterLine&, const QVariant&)> setValue;

    // The value as the register's table stores it.
    QVariant stored(const RegisterLine& line) const;
    // A stored value (as a query gives it) back into the line.
    void read(RegisterLine& line, const QVariant& stored) const;
};

// A text as a text column stores it: an empty field the form never touched is an empty text,
// not a missing value.
QString storedText(const QString& text);
// A date as a date column stores it: ISO, or an empty text for a date the sheet does not tell
// (a prepared report opened from a file prints only the last digit of its years), which
// reads back as no date.
QString storedDate(const QDate& date);

// Every column, in the export's order.
const QList<RegisterColumn>& registerColumns();

// The column of that name; the program names only columns the table has.
const RegisterColumn& registerColumn(const QString& name);
