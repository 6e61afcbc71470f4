#include "rpPageNumbers.h"

#include "platform/core/Exception.h"
#include "report/model/rpRes.h"

#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

// The message of the string table's entry, with the list as typed first and then the
// details.
[[noreturn]] void refuse(const char* key, const QString& typed, const QStringList& details = {})
{
    const QString text = rpGet(QString::fromLatin1(key));
    // All at once, so that a "%2" typed into the list stays as it was typed.
    switch (details.size()) {
    case 0:
        throw platform::EConvertError(text.arg(typed));
    case 1:
        throw platform::EConvertError(text.arg(typed, details[0]));
    default:
        throw platform::EConvertError(
            text.arg(typed, details.value(0), details.value(1), details.value(2)));
    }
}

// A page number written with digits only; one past any report's pages stays the largest int,
// which selects nothing, rather than failing as a number too long to convert.
int pageNumber(const QString& typed, const QString& digits)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c.isDigit() && c.unicode() < 128;
        }))
        refuse("prnListNotNumber", typed, {digits});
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
            refuse("prnListComma", s);
        const qsizetype dash = piece.indexOf(u'-');
        if (dash < 0) {
            pages.append(pageNumber(s, piece));
            continue;
        }
        if (piece.indexOf(u'-', dash + 1) >= 0)
            refuse("prnListDashes", s, {piece});
        if (dash == 0)
            refuse("prnListNoStart", s, {piece});
        const int from = pageNumber(s, piece.left(dash));
        const bool toLastPage = dash == piece.size() - 1;
        const int to = toLastPage ? pageCount : pageNumber(s, piece.mid(dash + 1));
        // A range written from the higher page down would print nothing; on numbered blanks
        // the operator must see that instead of a job that skips them.
        if (to < from && !toLastPage)
            refuse("prnListBackward", s, {piece, QString::number(to), QString::number(from)});
        // Only pages the report has are listed, however far the range was written.
        for (int page = std::max(from, 1); page <= std::min(to, pageCount); ++page)
            pages.append(page);
    }
    return pages;
}
