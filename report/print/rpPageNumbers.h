#pragma once

#include <QList>
#include <QString>

// The pages a print job is to print, from the text of its page list: numbers and ranges
// separated by commas ("1,3,5-12"), spaces ignored, a range without its end ("3-") running to
// the page count. An empty text lists every page. Numbers keep the order written and may
// repeat; a lone number is kept as written, a range lists only the report's pages within it,
// so a list may select nothing ("9-" on 7 pages, "5-9" on 3 pages) and the print command
// says so. What is not a page list (a letter, a sign, a stray comma or dash, a range from the
// higher page down) throws platform::EConvertError naming what was typed and what is wrong.
QList<int> rpParsePageNumbers(const QString& text, int pageCount);
