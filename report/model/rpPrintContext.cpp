/*
 * Splits ExpressionDelimiters at its first comma into opening and closing delimiters.
 */
#include "rpPrintContext.h"

QStringView rpOpeningDelimiter(QStringView delimiters)
{
    const qsizetype comma = delimiters.indexOf(u',');
    return comma < 0 ? delimiters : delimiters.left(comma);
}

TrpDelimiters rpSplitDelimiters(const QString& delimiters)
{
    const QStringView open = rpOpeningDelimiter(delimiters);
    // With no comma, the whole text opens and nothing closes; "[,]" gives "[" and "]".
    if (open.size() == delimiters.size())
        return {delimiters, QString()};
    return {open.toString(), delimiters.mid(open.size() + 1)};
}
