#pragma once

#include "app/logic/Certificate.h"
#include "register/RegisterEntry.h"
#include "report/engine/rpDataSource.h"

#include <QDate>

class RegisterLineCursor;
class TrpReport;

// The register's lines as the register book's template reads them, one row per line as the
// cursor reads it: "ПП" (the line's place in the book), "Номер", "ДатаВыдачи", "Бланк",
// "Фамилия", "Имя", "Отчество" (the graduate's name in its words: the first, the second, the
// rest), "Категория", "КемВыдано" (the desk), "Отметка" (of a spoiled blank: its reasons and
// the day it was marked), "Месяц" of issue ("Июнь 2026"), and "Выдан" and "Испорчен" (1 or 0,
// which the book's totals add up).
class RegisterBookSource final : public TrpDataSource {
public:
    explicit RegisterBookSource(RegisterLineCursor& cursor) : fCursor(cursor) { }

    void First() override;
    void Next() override;
    bool Eof() const override;
    bool HasField(const QString& field) const override;
    QVariant Value(const QString& field) const override;

    // The name the book's template reads this source under.
    static QString Name();

private:
    // 0 … 12 for the fields in the order named above, in any letter case; -1 for another.
    static int fieldIndex(const QString& field);

    RegisterLineCursor& fCursor;
    qint64 fPlace = 1;
    // The current row's values, made when the first is read.
    mutable QVariantList fRow;
};

// A line's date of issue in the book: the one on its sheet, or where the sheet gave none, the
// day it was printed (as the register counts it).
QDate bookDateOf(const RegisterLine& line);

// What the title and the end of the book read besides its lines: "Школа" (both lines of the
// school's name), "НаселенныйПункт", "Период", "ОтборСтрок" (which lines the book lists, empty
// for all), "ДатаПечати" and "НетЗаписей" ("Записей нет." in a book without lines).
void handBookValues(TrpReport& report, const Certificate& school, const RegisterBookQuery& query,
    const QDate& printedOn, bool empty);

// A period's end before its start, said in the operator's words; empty for a sound period.
QString bookPeriodProblem(const QDate& from, const QDate& to);
