/*
 * Holds the one table of register columns and turns each column's value from a RegisterLine into
 * the form the register's table stores, and back again. Each column gets a getter and a setter
 * built from a pointer to a RegisterLine member. stored() and read() then convert by the column's
 * kind, and the two must stay inverse so that a line survives a round trip. The table is built
 * once, on the first call to registerColumns(), and every caller relies on its order.
 */
#include "RegisterColumns.h"

#include <QDateTime>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// T is deduced from the member pointer, so the setter converts the QVariant to that member's own
// type: &RegisterLine::leftMargin gives T = double and value<double>().
template <typename T>
RegisterColumn column(QString name, RegisterColumn::Kind kind, int since, QString csvHeading,
    QString screenHeading, bool recorded, T RegisterLine::*member)
{
    return RegisterColumn {std::move(name), kind, since, std::move(csvHeading),
        std::move(screenHeading), recorded,
        [member](const RegisterLine& line) { return QVariant::fromValue(line.*member); },
        [member](RegisterLine& line, const QVariant& value) { line.*member = value.value<T>(); }};
}

// A line read from the register holds the instant of printing as the register stores it, in
// UTC: turning each into local time costs a look at the system's time zone, which a book of
// 100,000 lines would pay for nothing. The window and the export show it in local time.
RegisterColumn printedAtColumn()
{
    RegisterColumn printedAt = column(u"printed_at"_s, RegisterColumn::Kind::Timestamp, 1,
        u"Дата и время печати"_s, u"Напечатано"_s, true, &RegisterLine::printedAt);
    // Only the getter is replaced: read() still sets the member in UTC, and stored() turns this
    // local value back to UTC, so the stored text names the same instant whatever the system's
    // zone.
    printedAt.value
        = [](const RegisterLine& line) { return QVariant(line.printedAt.toLocalTime()); };
    return printedAt;
}

QList<RegisterColumn> makeColumns()
{
    using K = RegisterColumn::Kind;
    // registerLineOf() reads query column i into entry i, so every query must select in this
    // order. Columns with a sinceVersion of 2 or 3 were added by upgrades. The spoiled columns are
    // not recorded. spoiled_on has no headings, so neither the export nor the window shows it.
    return {
        column(u"number"_s, K::Number, 1, u"№"_s, u"№"_s, true, &RegisterLine::number),
        printedAtColumn(),
        column(u"printer"_s, K::Text, 1, u"Принтер"_s, u"Принтер"_s, true, &RegisterLine::printer),
        column(u"desk"_s, K::Text, 2, u"Рабочее место"_s, u"Рабочее место"_s, true,
            &RegisterLine::desk),
        column(
            u"left_margin"_s, K::Margin, 1, u"Левое поле"_s, {}, true, &RegisterLine::leftMargin),
        column(
            u"top_margin"_s, K::Margin, 1, u"Верхнее поле"_s, {}, true, &RegisterLine::topMargin),
        column(u"right_margin"_s, K::Margin, 1, u"Правое поле"_s, {}, true,
            &RegisterLine::rightMargin),
        column(u"bottom_margin"_s, K::Margin, 1, u"Нижнее поле"_s, {}, true,
            &RegisterLine::bottomMargin),
        column(u"series"_s, K::Text, 1, u"Серия"_s, u"Серия"_s, true, &RegisterLine::series),
        column(u"graduate"_s, K::Text, 1, u"ФИО"_s, u"ФИО"_s, true, &RegisterLine::graduate),
        column(u"period_from"_s, K::Date, 1, u"Начало обучения"_s, {}, true,
            &RegisterLine::periodFrom),
        column(
            u"period_to"_s, K::Date, 1, u"Окончание обучения"_s, {}, true, &RegisterLine::periodTo),
        column(u"category"_s, K::Text, 1, u"Категория"_s, u"Категория"_s, true,
            &RegisterLine::category),
        column(
            u"transmission"_s, K::Text, 1, u"Трансмиссия"_s, {}, true, &RegisterLine::transmission),
        column(u"issued_on"_s, K::Date, 1, u"Дата выдачи"_s, u"Дата выдачи"_s, true,
            &RegisterLine::issuedOn),
        column(u"head"_s, K::Text, 1, u"Руководитель"_s, {}, true, &RegisterLine::head),
        column(u"spoiled_reason"_s, K::Text, 1, u"Испорчен"_s, u"Испорчен"_s, false,
            &RegisterLine::spoiledReason),
        column(u"spoiled_on"_s, K::Date, 3, {}, {}, false, &RegisterLine::spoiledOn),
    };
}

} // namespace

QString storedText(const QString& text) { return text.isNull() ? u""_s : text; }

QString storedDate(const QDate& date)
{
    // An invalid QDate, such as a default one, is stored as an empty text, and QDate::fromString
    // of that text gives an invalid date again.
    return date.isValid() ? date.toString(Qt::ISODate) : u""_s;
}

QVariant RegisterColumn::stored(const RegisterLine& line) const
{
    // For a Timestamp, a printing at 12:00 local time in a UTC+3 zone is stored as 09:00 UTC, in
    // ISO form with milliseconds.
    QVariant v = value(line);
    switch (kind) {
    case Kind::Timestamp:
        return v.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    case Kind::Text:
        return storedText(v.toString());
    case Kind::Date:
        return storedDate(v.toDate());
    case Kind::Number:
    case Kind::Margin:
        // Numbers and margins are stored as the getter gives them, a qint64 or a double.
        break;
    }
    return v;
}

void RegisterColumn::read(RegisterLine& line, const QVariant& stored) const
{
    // A value that is empty or null (a column an older schema lacked, or a date the sheet did not
    // tell) reads as 0, an empty text or an invalid date or time.
    switch (kind) {
    case Kind::Number:
        setValue(line, stored.toLongLong());
        return;
    case Kind::Timestamp:
        setValue(line, QDateTime::fromString(stored.toString(), Qt::ISODateWithMs));
        return;
    case Kind::Text:
        setValue(line, stored.toString());
        return;
    case Kind::Margin:
        setValue(line, stored.toDouble());
        return;
    case Kind::Date:
        setValue(line, QDate::fromString(stored.toString(), Qt::ISODate));
        return;
    }
}

const QList<RegisterColumn>& registerColumns()
{
    // Built once on first use; C++ makes this initialisation happen only once, even under
    // concurrent first calls.
    static const QList<RegisterColumn> columns = makeColumns();
    return columns;
}

const RegisterColumn& registerColumn(const QString& name)
{
    const QList<RegisterColumn>& columns = registerColumns();
    const auto found = std::find_if(columns.begin(), columns.end(),
        [&name](const RegisterColumn& c) { return c.name == name; });
    // An unknown name is a programming error, not bad data, so it throws logic_error instead of
    // returning anything.
    if (found == columns.end())
        throw std::logic_error("no register column " + name.toStdString());
    return *found;
}
