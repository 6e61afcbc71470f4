/*
 * Produces the text each of the blank's 42 fields prints for a certificate form.
 * certificateFieldText looks up the field's role and part and returns the form's text, or shapes
 * it first. Dates go through Monthstr as day, month name and year digit. Copy_categ takes the
 * category's code and Copy_trans the transmission's adjective.
 */
#include "app/logic/CertificateText.h"

#include "app/logic/Certificate.h"
#include "app/logic/CertificateFields.h"
#include "app/logic/Placeholders.h"

#include <array>

namespace {

// Month names indexed by month number minus one, in the genitive case a date's month takes.
const std::array<const char*, 12> Mes = {
    "января",
    "февраля",
    "марта",
    "апреля",
    "мая",
    "июня",
    "июля",
    "августа",
    "сентября",
    "октября",
    "ноября",
    "декабря",
};

// The day, month or year of a date, as its part of a date's three fields.
QString datePart(const QDate& date, int part)
{
    // part must be 0, 1 or 2, for day, month and year.
    const char* const parts[] = {"day", "month", "year"};
    return Monthstr(QString::fromLatin1(parts[part]), date);
}

} // namespace

QString Monthstr(const QString& nbr, const QDate& myDate)
{
    if (nbr == QLatin1String("day"))
        return QStringLiteral("%1").arg(myDate.day(), 2, 10, QLatin1Char('0'));
    if (nbr == QLatin1String("month"))
        return QString::fromUtf8(Mes.at(myDate.month() - 1));
    if (nbr == QLatin1String("year"))
        return QString::number(myDate.year()).mid(3);
    return QString();
}

QString Copy_categ(const QString& source)
{
    const qsizetype length = source.size();
    const qsizetype windowStart = std::max<qsizetype>(0, length - 7);
    qsizetype closing = -1;
    qsizetype opening = -1;
    int quotes = 0;
    // Scans backwards over at most the last seven characters. The first quote found is the closing
    // one and the last found the opening one, so a text ending in "BE" between quotes gives BE.
    // Quotes before the window are never seen.
    for (qsizetype i = length - 1; i >= windowStart; --i) {
        if (source.at(i) != QLatin1Char('"'))
            continue;
        if (closing < 0)
            closing = i;
        opening = i;
        ++quotes;
    }
    if (quotes < 2)
        return QString();
    return source.mid(opening + 1, closing - opening - 1);
}

QString Copy_trans(const QString& source)
{
    // Positions are counted from 1: the last blank among positions 3 to L-3.
    const qsizetype length = source.size();
    qsizetype blank = 0;
    for (qsizetype p = 3; p <= length - 3; ++p) {
        if (source.at(p - 1) == QLatin1Char(' '))
            blank = p;
    }
    if (blank == 0)
        return QString();
    // Keeps position 2 up to the character before that blank and drops position 1. For "с
    // механической трансмиссией" (27 characters), the last blank within 3 to 24 is at 15, giving
    // the 13 characters " механической". Without such a blank the result is empty.
    return source.mid(1, blank - 2);
}

QString certificateFieldText(const Certificate& form, int number)
{
    using namespace Qt::Literals::StringLiterals;
    const CertificateField field = certificateFieldAt(number);
    switch (field.role) {
    case CertificateRole::School:
        return form.school;
    case CertificateRole::School2:
        return form.school2 == placeholders::kSchoolName ? u" "_s : form.school2;
    case CertificateRole::Locality:
        return form.locality;
    case CertificateRole::Series:
        return form.series;
    case CertificateRole::Graduate:
        return form.graduate;
    case CertificateRole::PeriodFrom:
        return datePart(form.periodFrom, field.part);
    case CertificateRole::PeriodTo:
        return datePart(form.periodTo, field.part);
    case CertificateRole::Category:
        return form.category;
    case CertificateRole::Hours: {
        const QString hours = form.hours.value(field.part);
        // A zero hour count prints as "x"; a missing hour entry gives an empty text.
        return hours == u"0"_s ? u"x"_s : hours;
    }
    case CertificateRole::TotalHours:
        return form.hours.value(Certificate::kHourCount - 1);
    case CertificateRole::IssuedOn:
        return datePart(form.issuedOn, field.part);
    case CertificateRole::Head:
        return form.head;
    case CertificateRole::Grade:
        return form.grades.value(field.part);
    case CertificateRole::TotalLineMark:
        return u"X"_s;
    case CertificateRole::CategoryCode:
        return Copy_categ(form.category);
    case CertificateRole::Transmission:
        break;
    }
    // The transmission role leaves the switch and ends here, taking the adjective of the
    // transmission phrase.
    return Copy_trans(form.transmission);
}
