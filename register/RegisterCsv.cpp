/*
 * Turns register lines into the CSV export. It writes a heading row, then one row per line, using
 * only the columns with an export heading and keeping the table's order. Cells are separated by
 * semicolons and rows by CRLF.
 */
#include "RegisterCsv.h"

#include "RegisterColumns.h"

#include "platform/core/NumberFormat.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A cell is quoted when it holds a separator, a quote or a line break; a text that a
// spreadsheet would take for a formula is kept a text with a leading apostrophe.
QString textCell(const QString& text)
{
    QString cell = text;
    // For example "-5" becomes "'-5". The apostrophe is added before the quoting check, so it ends
    // up inside any quotes.
    if (!cell.isEmpty() && QStringView(u"=+-@").contains(cell.front()))
        cell.prepend(u'\'');
    if (cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n')
        || cell.contains(u'\r')) {
        // Quotes inside a cell are doubled before it is wrapped: a"b becomes "a""b".
        cell.replace(u"\""_s, u"\"\""_s);
        cell = u'"' + cell + u'"';
    }
    return cell;
}

QString cell(const RegisterColumn& column, const RegisterLine& line)
{
    const QVariant value = column.value(line);
    // Numbers, times, margins and dates are formatted without quoting. An invalid date gives an
    // empty cell. The time comes in local time, because the column's getter converts it.
    switch (column.kind) {
    case RegisterColumn::Kind::Number:
        return QString::number(value.toLongLong());
    case RegisterColumn::Kind::Timestamp:
        return value.toDateTime().toString(u"dd.MM.yyyy HH:mm:ss"_s);
    case RegisterColumn::Kind::Margin:
        return platform::FloatToStr(value.toDouble());
    case RegisterColumn::Kind::Date:
        return value.toDate().toString(u"dd.MM.yyyy"_s);
    case RegisterColumn::Kind::Text:
        break;
    }
    return textCell(value.toString());
}

} // namespace

QByteArray registerCsv(const QList<RegisterLine>& lines)
{
    QList<const RegisterColumn*> exported;
    QStringList headings;
    for (const RegisterColumn& column : registerColumns()) {
        if (!column.csvHeading.isEmpty()) {
            exported.append(&column);
            headings.append(column.csvHeading);
        }
    }
    QStringList rows {headings.join(u';')};
    for (const RegisterLine& line : lines) {
        QStringList cells;
        for (const RegisterColumn* column : exported)
            cells.append(cell(*column, line));
        rows.append(cells.join(u';'));
    }
    // The output is prefixed with the UTF-8 byte order mark, and the last row also ends in CRLF.
    return "\xEF\xBB\xBF" + rows.join(u"\r\n"_s).toUtf8() + "\r\n";
}
