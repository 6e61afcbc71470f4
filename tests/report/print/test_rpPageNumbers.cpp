#include "platform/core/Exception.h"
#include "report/print/rpPageNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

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
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rpParsePageNumbers(QString::fromUtf8(c.text), c.pageCount), c.expected);
    }
}

// A range lists only the report's pages: one written past the last page selects nothing
// (never every page), and a range of a billion pages costs no more than the report's pages.
TEST(PageNumbers, aRangeListsOnlyThePagesTheReportHas)
{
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
    const std::pair<const char*, const char*> cases[] = {
        {"a", "Список страниц «a»: «a» — не номер страницы"},
        {"1,x3", "Список страниц «1,x3»: «x3» — не номер страницы"},
        {"+3", "Список страниц «+3»: «+3» — не номер страницы"},
        {"2,7a-9", "Список страниц «2,7a-9»: «7a» — не номер страницы"},
        {"-3", "Список страниц «-3»: у диапазона «-3» нет первой страницы"},
        {"1--3", "Список страниц «1--3»: в «1--3» больше одного дефиса"},
        {"1-2-3", "Список страниц «1-2-3»: в «1-2-3» больше одного дефиса"},
        {"1,,2", "Список страниц «1,,2»: лишняя запятая"},
        {"12,", "Список страниц «12,»: лишняя запятая"},
        {",4", "Список страниц «,4»: лишняя запятая"},
        {"9-3",
            "Список страниц «9-3»: диапазон «9-3» идёт от большей страницы к меньшей; "
            "напишите 3-9"},
        {"2-3, 5-4",
            "Список страниц «2-3,5-4»: диапазон «5-4» идёт от большей страницы к "
            "меньшей; напишите 4-5"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            rpParsePageNumbers(QString::fromUtf8(text), 10);
            ADD_FAILURE() << "no error";
        } catch (const platform::EConvertError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(message));
        }
    }
}

} // namespace
