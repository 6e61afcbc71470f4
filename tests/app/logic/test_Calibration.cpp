// Calibration by measurement: the margins worked out from the measured distances.

#include "app/logic/Calibration.h"

#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

// Each case's new margins follow printed minus (measured minus 15). For "too far right and too
// high", left is 15 − (18 − 15) = 12 and top is 15 − (12 − 15) = 18. For the hundredths case, 15 −
// 2.344 = 12.656, which is offered as 12.66.
TEST(CalibrationByMeasurement, movesTheMarginsByTheMeasuredError)
{
    const struct {
        const char* why;
        // A printed pair, a measured pair, whether the result is accepted, and the margins
        // expected when it is.
        double printedLeft, printedTop, measuredLeft, measuredTop;
        bool accepted;
        double left, top;
    } cases[] = {
        {"in place: nothing changes", 15, 15, 15, 15, true, 15, 15},
        {"too far right and too high", 15, 15, 18, 12, true, 12, 18},
        {"from margins other than 15", 12, 16, 14.5, 15, true, 12.5, 16},
        {"the edges of the range", 45, 0, 60, 0, true, 0, 15},
        {"to hundredths, as the offer shows them", 15, 15, 17.344, 13.456, true, 12.66, 16.54},
        {"a negative distance", 15, 15, -0.5, 15, false, 0, 0},
        {"beyond 60 mm", 15, 15, 15, 60.5, false, 0, 0},
        {"the left margin would become negative", 2, 15, 17.5, 15, false, 0, 0},
        {"the top margin would become negative", 15, 0, 15, 16, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const CalibrationResult result
            = calibrateByMeasurement(c.printedLeft, c.printedTop, c.measuredLeft, c.measuredTop);
        EXPECT_EQ(result.Accepted, c.accepted);
        // A refusal text is present exactly when the measurement is not accepted.
        EXPECT_EQ(result.Refusal.isEmpty(), c.accepted);
        // Refused cases carry 0, 0 only to fill the row; their margins are never compared.
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(result.LeftMargin, c.left);
            EXPECT_DOUBLE_EQ(result.TopMargin, c.top);
        }
    }
}

} // namespace

namespace {

using namespace Qt::Literals::StringLiterals;

// Calibrated margins go onto every page of both templates, or onto none: the first page
// they would leave without room is named.
TEST(CalibrationByMeasurement, marginsThatLeaveAPageNoRoomAreRefusedForEveryPage)
{
    const TrpPageGeometry a5 {148, 210, 15, 15, 15, 15};
    const TrpPageGeometry narrow {100, 100, 15, 15, 40, 15};
    // An empty string means every page keeps room, so the margins may be applied.
    EXPECT_EQ(calibratedMarginsProblem({a5, a5}, 12.5, 16), QString());
    const QString refusal = u"С такими измерениями на листе не осталось бы места для печати, "
                            u"поля не изменены. Проверьте измерение. "_s;
    // The second page's left and right margins would fill its width; the page's own reason
    // follows.
    const QString problem = calibratedMarginsProblem({a5, narrow}, 60, 16);
    // The fixed refusal sentence comes first, and the failing page's own reason is appended after
    // it, so the message is strictly longer.
    EXPECT_TRUE(problem.startsWith(refusal)) << problem.toStdString();
    EXPECT_GT(problem.size(), refusal.size());
    // Only the left margin differs from the refused call: 60 is refused on the 100 mm page while
    // 45 passes, and the A5 page accepts both.
    EXPECT_EQ(calibratedMarginsProblem({a5, narrow}, 45, 16), QString());
}

TEST(CalibrationByMeasurement, theOfferSaysHowFarEachMarginMoved)
{
    // The decimal comma is set for this scope, so the offer prints "13,50" rather than "13.50".
    const platform::ScopedNumberFormat comma(u',');
    // A shift is shown with two decimals and a sign: "−" for a negative move and "+" for a
    // positive one.
    EXPECT_EQ(calibrationOffer(13.5, 15.25, -1.5, 0.25),
        u"Новые поля бланка и тестовой страницы:\n"
        u"левое 13,50 мм (−1,50 мм), верхнее 15,25 мм (+0,25 мм).\n"
        u"Поля тестовой страницы действуют до выхода из программы.\n"
        u"Сохранить поля бланка в файле настроек сейчас?"_s);
    // section(u'\n', 1, 1) takes the second line alone; a zero move carries no sign, as in "(0,00
    // мм)".
    EXPECT_EQ(calibrationOffer(15, 15, 0, 0).section(u'\n', 1, 1),
        u"левое 15,00 мм (0,00 мм), верхнее 15,00 мм (0,00 мм)."_s);
}

} // namespace
