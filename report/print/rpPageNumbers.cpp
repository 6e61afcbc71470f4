#include "rpPageNumbers.h"

#include "platform/core/Exception.h"

#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

[[noreturn]] void refuse(const QString& typed, const QString& what)
{
    throw platform::EConvertError(QStringLiteral("Список страниц «%1»: %2").arg(typed, what));
}

// A page number written with digits only; one past any report's pages stays the largest int,
// which selects nothing, rather than failing as a number too long to convert.
int pageNumber(const QString& typed, const QString& digits)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c.isDigit() && c.unicode() < 128;
        }))
        refuse(typed, QStringLiteral("«%1» — не номер страницы").arg(digits));
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok);
    return ok && number < INT_MAX ? int(number) : INT_MAX;
}

} // namespace

QList<int> rpParsePageNumbers(const QString& text, int pageCount)
{
    QString s = text;
    s.remove(u' ');
    QList<int> pages;
    if (s.isEmpty()) {
        for (int page = 1; page <= pageCount; ++page)
            pages.append(page);
        return pages;
    }
    for (const QString& piece : s.split(u',')) {
        if (piece.isEmpty())
            refuse(s, QStringLiteral("лишняя запятая"));
        const qsizetype dash = piece.indexOf(u'-');
        if (dash < 0) {
            pages.append(pageNumber(s, piece));
            continue;
        }
        if (piece.indexOf(u'-', dash + 1) >= 0)
            refuse(s, QStringLiteral("в «%1» больше одного дефиса").arg(piece));
        if (dash == 0)
            refuse(s, QStringLiteral("у диапазона «%1» нет первой страницы").arg(piece));
        const int from = pageNumber(s, piece.left(dash));
        const bool toLastPage = dash == piece.size() - 1;
        const int to = toLastPage ? pageCount : pageNumber(s, piece.mid(dash + 1));
        // A range written from the higher page down would print nothing; on numbered blanks
        // the operator must see that instead of a job that skips them.
        if (to < from && !toLastPage)
            refuse(s,
                QStringLiteral("диапазон «%1» идёт от большей страницы к меньшей; напишите %2-%3")
                    .arg(piece)
                    .arg(to)
                    .arg(from));
        // Only pages the report has are listed, however far the range was written.
        for (int page = std::max(from, 1); page <= std::min(to, pageCount); ++page)
            pages.append(page);
    }
    return pages;
}
