#pragma once

#include "rpValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// Rows a report reads in order through a cursor: first, next, at the end, and a field's value
// in the current row by name. A source of any length (database rows as they are fetched) is
// read without being copied first.
class TrpDataSource {
public:
    virtual ~TrpDataSource() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // Whether the rows have a field of that name (letter case does not matter).
    virtual bool HasField(const QString& field) const = 0;
    // The current row's value of the field; an invalid QVariant for a field the rows lack
    // or a missing value.
    virtual QVariant Value(const QString& field) const = 0;
    // How many rows there are, where that is known without reading them; -1 otherwise.
    virtual qint64 RowCount() const { return -1; }
};

// Rows held in memory, each a list of values in the order of the field names.
class TrpListDataSource final : public TrpDataSource {
public:
    TrpListDataSource(QStringList fields, QList<QVariantList> rows);

    void First() override { FRow = 0; }
    void Next() override { ++FRow; }
    bool Eof() const override { return FRow >= FRows.size(); }
    bool HasField(const QString& field) const override { return column(field) >= 0; }
    QVariant Value(const QString& field) const override;
    qint64 RowCount() const override { return FRows.size(); }

private:
    int column(const QString& field) const;

    QStringList FFields;
    QList<QVariantList> FRows;
    qsizetype FRow = 0;
};

// A value handed to a report as the evaluator holds it: text, whole and other numbers,
// dates and times, true and false; anything else, and a missing value, as its text.
TrpValue rpValueOf(const QVariant& value);

// What a report's texts read besides the system variables: values handed in by name, and
// the fields of named data sources ("Source.field", the source's current row). Names are
// matched without regard to letter case. A value is inserted as it is: its text is never
// read as an expression again.
class TrpReportData {
public:
    void SetValue(const QString& name, const QVariant& value);
    // The report reads the source, which its owner keeps alive while the report runs;
    // nullptr takes a source away.
    void SetDataSource(const QString& name, TrpDataSource* source);
    TrpDataSource* DataSource(const QString& name) const;
    void Clear();

    // The value of a name, or none when it names neither a value nor a source's field.
    std::optional<TrpValue> Lookup(const QString& name) const;

private:
    // What a name as written in a text stands for, worked out once: a band report asks for
    // the same few names on every row.
    struct Resolved {
        bool isValue = false; // a passed-in value, under this key:
        QString value;
        TrpDataSource* source = nullptr; // or a source's field
        QString field;
    };
    const Resolved& resolve(const QString& name) const;

    QHash<QString, QVariant> FValues;
    QHash<QString, TrpDataSource*> FSources;
    mutable QHash<QString, Resolved> FResolved; // emptied whenever a value or source changes
};
