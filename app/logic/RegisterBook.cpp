#include "app/logic/RegisterBook.h"

#include "app/logic/Placeholders.h"

#include "register/RegisterLineCursor.h"
#include "report/engine/rpReport.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// A field of the school as the form holds it, without the grey hint of a field left untouched.
QString schoolText(const QString& text, const QString& hint)
{
    return text == hint ? QString() : text.simplified();
}

QString dayText(const QDate& date) { return date.toString(u"dd.MM.yyyy"_s); }

QString monthText(const QDate& date)
{
    if (!date.isValid())
        return {};
    QString month = QLocale(QLocale::Russian).standaloneMonthName(date.month());
    if (!month.isEmpty())
        month[0] = month[0].toUpper();
    return month + u' ' + QString::number(date.year());
}

QString spoiledMark(const RegisterLine& line)
{
    if (!line.spoiled())
        return {};
    QString mark = u"ИСПОРЧЕН: "_s + line.spoiledReason;
    if (line.spoiledOn.isValid())
        mark += u" ("_s + dayText(line.spoiledOn) + u')';
    return mark;
}

// The words of the name: the first, the second, and the rest as they follow.
QString nameWords(const QString& graduate, int part)
{
    const QStringList words = graduate.split(u' ', Qt::SkipEmptyParts);
    if (part < 2)
        return words.value(part);
    return words.mid(2).join(u' ');
}

} // namespace

QString RegisterBookSource::Name() { return u"Книга"_s; }

void RegisterBookSource::First()
{
    fCursor.first();
    fPlace = 1;
}

void RegisterBookSource::Next()
{
    fCursor.next();
    ++fPlace;
}

bool RegisterBookSource::Eof() const { return fCursor.atEnd(); }

bool RegisterBookSource::HasField(const QString& field) const
{
    static const QStringList fields {u"ПП"_s, u"Номер"_s, u"ДатаВыдачи"_s, u"Бланк"_s, u"Фамилия"_s,
        u"Имя"_s, u"Отчество"_s, u"Категория"_s, u"КемВыдано"_s, u"Отметка"_s, u"Месяц"_s,
        u"Выдан"_s, u"Испорчен"_s};
    return fields.contains(field, Qt::CaseInsensitive);
}

QVariant RegisterBookSource::Value(const QString& field) const
{
    if (Eof())
        return {};
    const RegisterLine& line = fCursor.line();
    const auto is
        = [&field](const QString& name) { return field.compare(name, Qt::CaseInsensitive) == 0; };
    if (is(u"ПП"_s))
        return fPlace;
    if (is(u"Номер"_s))
        return line.number;
    if (is(u"ДатаВыдачи"_s))
        return dayText(bookDateOf(line));
    if (is(u"Бланк"_s))
        return line.series;
    if (is(u"Фамилия"_s))
        return nameWords(line.graduate, 0);
    if (is(u"Имя"_s))
        return nameWords(line.graduate, 1);
    if (is(u"Отчество"_s))
        return nameWords(line.graduate, 2);
    if (is(u"Категория"_s))
        return line.category;
    if (is(u"КемВыдано"_s))
        return line.desk;
    if (is(u"Отметка"_s))
        return spoiledMark(line);
    if (is(u"Месяц"_s))
        return monthText(bookDateOf(line));
    if (is(u"Выдан"_s))
        return line.spoiled() ? 0 : 1;
    if (is(u"Испорчен"_s))
        return line.spoiled() ? 1 : 0;
    return {};
}

QDate bookDateOf(const RegisterLine& line)
{
    return line.issuedOn.isValid() ? line.issuedOn : line.printedAt.toUTC().date();
}

void handBookValues(TrpReport& report, const Certificate& school, const RegisterBookQuery& query,
    const QDate& printedOn, bool empty)
{
    report.SetValue(u"Школа"_s,
        (schoolText(school.school, placeholders::kSchoolName) + u' '
            + schoolText(school.school2, placeholders::kSchoolName))
            .trimmed());
    report.SetValue(u"НаселенныйПункт"_s, schoolText(school.locality, placeholders::kLocality));
    report.SetValue(u"Период"_s,
        u"с %1 по %2"_s.arg(
            query.from.isNull() ? u"начала журнала"_s : dayText(query.from) + u" г."_s,
            query.to.isNull() ? u"сегодняшний день"_s : dayText(query.to) + u" г."_s));
    switch (query.lines) {
    case RegisterBookQuery::Lines::All:
        report.SetValue(u"ОтборСтрок"_s, QString());
        break;
    case RegisterBookQuery::Lines::Issued:
        report.SetValue(u"ОтборСтрок"_s, u"(только выданные бланки)"_s);
        break;
    case RegisterBookQuery::Lines::Spoiled:
        report.SetValue(u"ОтборСтрок"_s, u"(только испорченные бланки)"_s);
        break;
    }
    report.SetValue(u"ДатаПечати"_s, dayText(printedOn));
    report.SetValue(u"НетЗаписей"_s, empty ? u"Записей нет."_s : QString());
}

QString bookPeriodProblem(const QDate& from, const QDate& to)
{
    if (from.isValid() && to.isValid() && to < from)
        return u"Конец периода (%1) раньше его начала (%2): укажите период заново."_s.arg(
            dayText(to), dayText(from));
    return {};
}
