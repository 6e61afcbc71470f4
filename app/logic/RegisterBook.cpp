/*
 * Feeds the register book's report. RegisterBookSource walks a RegisterLineCursor one line at a
 * time and turns each line into the thirteen values named in kFields. handBookValues sets the
 * title and closing values once per book, and bookPeriodProblem checks the period the operator
 * asked for. The report must call First, then Value for the current row, then Next, until Eof.
 * Each move clears the cached row, so the next Value call rebuilds it from the cursor's new line.
 */
#include "app/logic/RegisterBook.h"

#include "app/logic/Placeholders.h"

#include "register/RegisterLineCursor.h"
#include "report/engine/rpReport.h"

#include <QHash>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// A field of the school as the form holds it, without the grey hint of a field left untouched.
QString schoolText(const QString& text, const QString& hint)
{
    // The text is compared with the hint before it is simplified. A field still equal to its
    // placeholder gives an empty string; any other text has its ends trimmed and its inner runs of
    // whitespace cut to single spaces.
    return text == hint ? QString() : text.simplified();
}

// Days as the book writes them, "dd.MM.yyyy", without a locale's formatting.
QString dayText(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Each part is padded with zeros, so day 5, month 3 and year 987 give "05.03.0987".
    return u"%1.%2.%3"_s.arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// Month and year of issue, as in the "Месяц" field. The twelve names are built once from the
// Russian standalone forms, each with its first letter raised to upper case.
QString monthText(const QDate& date)
{
    static const QStringList months = [] {
        QStringList names;
        const QLocale russian(QLocale::Russian);
        for (int month = 1; month <= 12; ++month) {
            QString name = russian.standaloneMonthName(month);
            if (!name.isEmpty())
                name[0] = name[0].toUpper();
            names.append(name);
        }
        return names;
    }();
    // The validity check must stay before the lookup: an invalid date's month() is 0, which would
    // index months[-1].
    if (!date.isValid())
        return {};
    // QDate counts months from 1, so month 6 reads months[5].
    return months[date.month() - 1] + u' ' + QString::number(date.year());
}

// Gives an empty string for a blank that is not spoiled. Otherwise it gives the reason, then the
// day the blank was marked in parentheses when that day is known.
QString spoiledMark(const RegisterLine& line)
{
    if (!line.spoiled())
        return {};
    QString mark = u"ИСПОРЧЕН: "_s + line.spoiledReason;
    if (line.spoiledOn.isValid())
        mark += u" ("_s + dayText(line.spoiledOn) + u')';
    return mark;
}

// The fields of a book's row, in the order its values are made in.
const QStringList kFields {u"ПП"_s, u"Номер"_s, u"ДатаВыдачи"_s, u"Бланк"_s, u"Фамилия"_s, u"Имя"_s,
    u"Отчество"_s, u"Категория"_s, u"КемВыдано"_s, u"Отметка"_s, u"Месяц"_s, u"Выдан"_s,
    u"Испорчен"_s};

} // namespace

QString RegisterBookSource::Name() { return u"Книга"_s; }

// fPlace restarts at 1, so "ПП" numbers the lines from one on every pass over the cursor.
void RegisterBookSource::First()
{
    fCursor.first();
    fPlace = 1;
    fRow.clear();
}

void RegisterBookSource::Next()
{
    fCursor.next();
    ++fPlace;
    fRow.clear();
}

bool RegisterBookSource::Eof() const { return fCursor.atEnd(); }

// Two lookups are made: first the name as asked, then its lower case against the lower-case keys.
// For example, "НОМЕР" misses the first lookup, and "номер" then finds 1.
int RegisterBookSource::fieldIndex(const QString& field)
{
    // The book's template writes the names as they are made; any other case is found too.
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> made;
        for (int i = 0; i < kFields.size(); ++i) {
            made.insert(kFields[i], i);
            made.insert(kFields[i].toLower(), i);
        }
        return made;
    }();
    if (const auto found = indexes.constFind(field); found != indexes.cend())
        return *found;
    return indexes.value(field.toLower(), -1);
}

bool RegisterBookSource::HasField(const QString& field) const { return fieldIndex(field) >= 0; }

QVariant RegisterBookSource::Value(const QString& field) const
{
    const int index = fieldIndex(field);
    // An unknown field, or a read past the last line, gives an empty QVariant rather than touching
    // the cursor.
    if (index < 0 || Eof())
        return {};
    // A row's texts are made once, when the first of them is read.
    if (fRow.isEmpty()) {
        const RegisterLine& line = fCursor.line();
        const QDate issued = bookDateOf(line);
        // The name is split on spaces with empty parts skipped. A name "A B C D" gives "A", "B"
        // and "C D". A one-word name leaves "Имя" and "Отчество" empty, because value() returns an
        // empty string past the end.
        const QStringList words = line.graduate.split(u' ', Qt::SkipEmptyParts);
        // The order here must match kFields, since fieldIndex's result indexes this list. "Выдан"
        // and "Испорчен" are always opposite 1/0 values, so their totals split the lines between
        // them.
        fRow = {fPlace, line.number, dayText(issued), line.series, words.value(0), words.value(1),
            words.mid(2).join(u' '), line.category, line.desk, spoiledMark(line), monthText(issued),
            line.spoiled() ? 0 : 1, line.spoiled() ? 1 : 0};
    }
    return fRow[index];
}

QDate bookDateOf(const RegisterLine& line)
{
    // The fallback is the UTC date of the print time, so a print near midnight counts on the UTC
    // day.
    return line.issuedOn.isValid() ? line.issuedOn : line.printedAt.toUTC().date();
}

void handBookValues(TrpReport& report, const Certificate& school, const RegisterBookQuery& query,
    const QDate& printedOn, bool empty)
{
    // The two lines of the school name are joined with a space and then trimmed, so a missing
    // second line leaves no trailing space.
    report.SetValue(u"Школа"_s,
        (schoolText(school.school, placeholders::kSchoolName) + u' '
            + schoolText(school.school2, placeholders::kSchoolName))
            .trimmed());
    report.SetValue(u"НаселенныйПункт"_s, schoolText(school.locality, placeholders::kLocality));
    // A null end of the period is written in words ("начала журнала", "сегодняшний день") instead
    // of as a date.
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
    // A problem is reported only when both ends are valid and reversed; a period open at either
    // end is always accepted.
    if (from.isValid() && to.isValid() && to < from)
        return u"Конец периода (%1) раньше его начала (%2): укажите период заново."_s.arg(
            dayText(to), dayText(from));
    return {};
}
