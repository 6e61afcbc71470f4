/*
 * Checks rpParsePageNumbers, which turns a typed page list and the report's page count into the
 * page numbers to print. An empty or blank list yields every page. Numbers and ranges keep the
 * written order and their repeats, and an open range runs to the last page. Ranges are clipped to
 * the report's pages, while a lone number is kept even when out of range. Text that is no list
 * throws platform::EConvertError, and the message quotes the list and its first bad piece.
 */
#include "platform/core/Exception.h"
#include "report/print/rpPageNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

// Builds the inclusive list from..to, e.g. run(5, 12) gives the eight pages 5 to 12; from greater
// than to gives an empty list.
QList<int> run(int from, int to)
{
    QList<int> pages;
    for (int page = from; page <= to; ++page)
        pages.append(page);
    return pages;
}

struct PageListCase {
    const char* text;
    int pageCount;
    QList<int> expected;
};

TEST(PageNumbers, numbersAndRangesInTheOrderWritten)
{
    // " 1 - 3 , 2 " shows that spaces around numbers, dashes and commas are dropped, giving {1, 2,
    // 3, 2}; "99999999999" overflows int and is kept as INT_MAX.
    const PageListCase cases[] = {
        {"", 7, run(1, 7)},
        {"   ", 7, run(1, 7)},
        {"1,3,5-12", 20, QList<int> {1, 3} + run(5, 12)},
        {"3-", 7, run(3, 7)},
        {"4,2,2", 7, {4, 2, 2}},
        {" 1 - 3 , 2 ", 7, {1, 2, 3, 2}},
        {"5-5", 7, {5}},
        {"2-4,1-", 5, QList<int> {2, 3, 4} + run(1, 5)},
        {"3-,1", 4, {3, 4, 1}},
        // A lone number is kept as written, for the print command to refuse.
        {"0,8", 7, {0, 8}},
        {"99999999999", 7, {INT_MAX}},
    };
    for (const PageListCase& c : cases) {
        // Tags any failure with the typed text, so a table row that fails can be found.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rpParsePageNumbers(QString::fromUtf8(c.text), c.pageCount), c.expected);
    }
}

// A range lists only the report's pages: one written past the last page selects nothing
// (never every page), and a range of a billion pages costs no more than the report's pages.
TEST(PageNumbers, aRangeListsOnlyThePagesTheReportHas)
{
    // "2-9" on 3 pages is clipped to {2, 3} and "0-2" on 7 pages to {1, 2}; "1-" on a report of no
    // pages selects nothing.
    const PageListCase cases[] = {
        {"5-", 3, {}},
        {"9-", 7, {}},
        {"5-9", 3, {}},
        {"2-9", 3, {2, 3}},
        {"0-2", 7, {1, 2}},
        {"1-1000000000", 3, run(1, 3)},
        {"1-99999999999", 2, run(1, 2)},
        {"1-", 0, {}},
    };
    for (const PageListCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rpParsePageNumbers(QString::fromUtf8(c.text), c.pageCount), c.expected);
    }
}

TEST(PageNumbers, whatIsNoPageListIsRefusedNamingWhatIsWrongWithWhatWasTyped)
{
    // Each pair is the typed text and the exact message expected; "2-3, 5-4" shows that the
    // message quotes the list with its spaces removed, and "%2" comes back as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "Page list \"a\": \"a\" is not a page number"},
        {"1,x3", "Page list \"1,x3\": \"x3\" is not a page number"},
        {"+3", "Page list \"+3\": \"+3\" is not a page number"},
        {"2,7a-9", "Page list \"2,7a-9\": \"7a\" is not a page number"},
        {"-3", "Page list \"-3\": the range \"-3\" has no first page"},
        {"1--3", "Page list \"1--3\": \"1--3\" has more than one dash"},
        {"1-2-3", "Page list \"1-2-3\": \"1-2-3\" has more than one dash"},
        {"1,,2", "Page list \"1,,2\": a comma too many"},
        {"12,", "Page list \"12,\": a comma too many"},
        {",4", "Page list \",4\": a comma too many"},
        {"9-3",
            "Page list \"9-3\": the range \"9-3\" runs from the higher page down; write it "
            "as 3-9"},
        {"2-3, 5-4",
            "Page list \"2-3,5-4\": the range \"5-4\" runs from the higher page down; "
            "write it as 4-5"},
        {"%2,x", "Page list \"%2,x\": \"%2\" is not a page number"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            // With 10 pages, every case fails on its text alone, not on the page count.
            rpParsePageNumbers(QString::fromUtf8(text), 10);
            ADD_FAILURE() << "no error";
        } catch (const platform::EConvertError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(message));
        }
    }
}

} // namespace
