/*
 * Checks page geometry in millimetres and how it maps to printer dots. rpPageGeometryProblem
 * returns an empty string for a usable page, or a full message naming the first broken rule.
 * TrpSheetGeometry holds a device's dpi, sheet size, offset and printable size in whole dots. It
 * is built either from border margins or from an imageable area measured from the lower-left
 * corner. Paper() converts it back to whole-millimetre page geometry, and Mapping() gives the
 * scale used to draw page millimetres on the device.
 */
#include "platform/core/NumberFormat.h"
#include "report/model/rpPageGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A5 with the certificate's 15 mm margins, changed by each case.
TrpPageGeometry a5(double left = 15, double top = 15, double right = 15, double bottom = 15)
{
    // The fields are, in order: paper width, paper height, then the left, top, right and bottom
    // margins, all in millimetres.
    return {148, 210, left, top, right, bottom};
}

struct GeometryCase {
    const char* name;
    TrpPageGeometry geometry;
    const char* problem; // empty: the page is sound
};

TEST(PageGeometry, aPageMustLeaveSomethingToPrintOnTheSheet)
{
    // The comma decimal separator holds for the whole test, which is why 60.5 and 5000.5 appear as
    // "60,5" and "5000,5" in the expected messages.
    const platform::ScopedNumberFormat comma {QLatin1Char(',')};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each margin must be at least 0 and less than its paper side; opposite margins together must
    // be less than that side; each paper side must be above 0 and at most 5000. NaN and infinity
    // print as "?". 74 + 73.5 = 147.5 passes, while 74 + 74 = 148 fails.
    const GeometryCase cases[] = {
        {"theCertificate", a5(), ""},
        {"noMargins", a5(0, 0, 0, 0), ""},
        {"aSliverLeft", a5(74, 15, 73.5, 15), ""},
        {"leftAsTypedInCentimetresForMillimetres", a5(150),
            "Левое поле (150 мм) должно быть не меньше 0 мм и меньше ширины бумаги (148 мм)."},
        {"tenMetres", a5(10000),
            "Левое поле (10000 мм) должно быть не меньше 0 мм и меньше ширины бумаги (148 мм)."},
        {"farBeyondAnyPaper", a5(15, 1e308),
            "Верхнее поле (1E308 мм) должно быть не меньше 0 мм и меньше высоты бумаги (210 мм)."},
        {"negative", a5(15, 15, -1e5),
            "Правое поле (-100000 мм) должно быть не меньше 0 мм и меньше ширины бумаги (148 мм)."},
        {"notANumber", a5(15, 15, 15, nan),
            "Нижнее поле (?) должно быть не меньше 0 мм и меньше высоты бумаги (210 мм)."},
        {"bothSidesMeet", a5(74, 15, 74, 15),
            "Левое и правое поля (74 мм и 74 мм) вместе не меньше ширины бумаги (148 мм): печатать "
            "негде."},
        {"topAndBottomOverlap", a5(15, 150, 15, 60.5),
            "Верхнее и нижнее поля (150 мм и 60,5 мм) вместе не меньше высоты бумаги (210 мм): "
            "печатать негде."},
        {"noPaper", {0, 210, 0, 0, 0, 0},
            "Размер бумаги (0 мм × 210 мм) должен быть больше 0 и не больше 5000 мм с каждой "
            "стороны."},
        {"endlessPaper", {148, inf, 15, 15, 15, 15},
            "Размер бумаги (148 мм × ?) должен быть больше 0 и не больше 5000 мм с каждой "
            "стороны."},
        {"fiveMetresAndABit", {5000.5, 210, 15, 15, 15, 15},
            "Размер бумаги (5000,5 мм × 210 мм) должен быть больше 0 и не больше 5000 мм с каждой "
            "стороны."},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rpPageGeometryProblem(c.geometry), QString::fromUtf8(c.problem));
    }
}

struct DotsCase {
    const char* why;
    int dpi;
    double mm;
    int dots;
};

TEST(SheetGeometry, millimetresBecomeWholeDotsWithTiesToEven)
{
    // 254 dpi makes 10 dots a millimetre, so the halves below are exact.
    const DotsCase cases[] = {
        {"a 12 pt border at 600 dpi", 600, 12 * 25.4 / 72, 100},
        {"a 14.16 pt border at 600 dpi", 600, 14.16 * 25.4 / 72, 118},
        {"an 18 pt border at 300 dpi", 300, 18 * 25.4 / 72, 75},
        {"2.5 dots go down to the even 2, not up to 3", 254, 0.25, 2},
        {"3.5 dots go up to the even 4", 254, 0.35, 4},
        {"12.5 dots go down to 12", 254, 1.25, 12},
        // A Windows driver's whole dots as Qt hands them on, in hundredths of a millimetre.
        {"100 dots as 4.23 mm (99.92 dots) are 100 again", 600, 4.23, 100},
        {"166 dots as 7.03 mm (166.06 dots) are 166 again", 600, 7.03, 166},
    };
    for (const DotsCase& c : cases) {
        SCOPED_TRACE(c.why);
        const TrpSheetGeometry sheet({c.dpi, c.dpi}, {}, {}, {});
        EXPECT_EQ(sheet.ToDotsX(c.mm), c.dots);
        EXPECT_EQ(sheet.ToDotsY(c.mm), c.dots);
        // withBorder places the offset at the left and top borders and takes both borders off the
        // sheet. The bottom border here is 0, so the printable height is 2000 minus only the top
        // dots.
        const TrpSheetGeometry bordered = TrpSheetGeometry::withBorder(
            {c.dpi, c.dpi}, {1000, 2000}, QMarginsF(c.mm, c.mm, c.mm, 0));
        EXPECT_EQ(bordered.Offset(), QPoint(c.dots, c.dots));
        EXPECT_EQ(bordered.Printable(), QSize(1000 - 2 * c.dots, 2000 - c.dots));
    }
}

// Sheet and borders in points, and the offset and printable size in dots expected for them.
struct ImageableAreaCase {
    const char* why;
    int dpi;
    QSizeF sheetPt;
    QMarginsF borderPt;
    QPoint offset;
    QSize printable;
};

// Converts points to millimetres at 72 points to the inch.
QSizeF millimetres(QSizeF points) { return points * 25.4 / 72; }
QMarginsF millimetres(QMarginsF points) { return points * 25.4 / 72; }

// A printer's description gives its imageable area in points from the sheet's lower-left
// corner; the dots are those the Windows driver reports of it (GetDeviceCaps under Wine:
// PHYSICALOFFSETX/Y, HORZRES, VERTRES).
TEST(SheetGeometry, anImageableAreaIsTheWholeDotsAWindowsDriverMakesOfIt)
{
    // At 600 dpi a point is 25/3 dots, so 420 pt is exactly 3500 dots.
    const QSizeF a5(420, 595); // 3500 x 4958.33 dots at 600 dpi
    const QSizeF a4(595, 842); // 4958.33 x 7016.67
    // Each edge is taken in dots and cut down, with values a hair under a whole dot keeping it.
    // The top offset is the sheet height cut to whole dots minus the top edge. For example, 595 −
    // 8 = 587 pt is 4891.67 dots, cut to 4891, and 4958 − 4891 gives 67. The printable height is
    // that top edge minus the bottom edge: 4891 − 125 = 4766.
    const ImageableAreaCase cases[] = {
        {"whole dots stay: 12 pt is 100 dots, 15 pt 125", 600, a5, {12, 15, 12, 15}, {100, 125},
            {3300, 4708}},
        {"14.16 pt, 118 dots, as a PPD's float gives it (117.9999987 dots)", 600, a5,
            {double(14.16f), 15, 12, 15}, {118, 125}, {3282, 4708}},
        {"whole dots at 300 dpi: 18 pt is 75 dots, 24 pt 100", 300, a5, {18, 24, 18, 24}, {75, 100},
            {1600, 2279}},
        {"20 pt is 166.67 dots, cut to 166; the top edge at 4891.67 dots of 4958.33 is 4891 "
         "of 4958, 67 below",
            600, a5, {20, 8, 12, 15}, {166, 67}, {3234, 4766}},
        {"8 pt below the top of A4 is the edge at 6950 dots exactly, 66 below 7016", 600, a4,
            {20, 8, 12, 15}, {166, 66}, {4692, 6825}},
        {"every edge off the dot: 169.17, 4890.83 of 4958.33, 3397.5 and 129.17 dots", 600, a5,
            {20.3, 8.1, 12.3, 15.5}, {169, 68}, {3228, 4761}},
    };
    for (const ImageableAreaCase& c : cases) {
        SCOPED_TRACE(c.why);
        // toSize rounds, so A4's 7016.67 dots give a sheet height of 7017, while the offset above
        // is counted from 7016.
        const QSize sheet = (c.sheetPt * c.dpi / 72).toSize();
        const TrpSheetGeometry g = TrpSheetGeometry::withImageableArea(
            {c.dpi, c.dpi}, sheet, millimetres(c.sheetPt), millimetres(c.borderPt));
        EXPECT_EQ(g.Sheet(), sheet);
        EXPECT_EQ(g.Offset(), c.offset);
        EXPECT_EQ(g.Printable(), c.printable);
    }
}

struct PaperCase {
    const char* why;
    TrpSheetGeometry sheet;
    TrpPageGeometry expected;
};

TEST(SheetGeometry, paperRoundsEachLengthToWholeMillimetres)
{
    // A5 at 600 dpi is 3496 x 4961 dots; at 254 dpi the halves are exact.
    const PaperCase cases[] = {
        {"offset 100 dots at 600 dpi is 4.233 mm, rounded down",
            {{600, 600}, {3496, 4961}, {100, 125}, {3296, 4711}}, {148, 210, 4, 5, 4, 6}},
        {"offset 118 dots is 4.995 mm, rounded up",
            {{600, 600}, {3496, 4961}, {118, 125}, {3260, 4711}}, {148, 210, 5, 5, 5, 6}},
        {"halves go to the even neighbour", {{254, 254}, {1480, 2100}, {5, 15}, {1450, 2060}},
            {148, 210, 0, 2, 3, 2}},
        {"2.5 mm goes down to 2", {{254, 254}, {1480, 2100}, {25, 25}, {1430, 2045}},
            {148, 210, 2, 2, 3, 4}},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.why);
        const TrpPageGeometry g = c.sheet.Paper();
        EXPECT_EQ(g.PaperWidth, c.expected.PaperWidth);
        EXPECT_EQ(g.PaperHeight, c.expected.PaperHeight);
        EXPECT_EQ(g.LeftMargin, c.expected.LeftMargin);
        EXPECT_EQ(g.TopMargin, c.expected.TopMargin);
        EXPECT_EQ(g.RightMargin, c.expected.RightMargin);
        EXPECT_EQ(g.BottomMargin, c.expected.BottomMargin);
    }
}

struct PlacementCase {
    const char* why;
    int offset; // dots at 600 dpi
    double landsAt; // mm from the sheet's edge
};

// A page margin of 15 mm, drawn from the printable region's corner: the offset counts in
// whole millimetres, so the margin lands as far off as the offset is from its rounding.
TEST(SheetGeometry, aPageMarginLandsByTheWholeMillimetreOffset)
{
    // The offset rounds to 4 mm, so a 15 mm margin is drawn 11 mm from the printable corner and
    // lands 11 + 4.233 mm from the sheet edge.
    const PlacementCase cases[] = {
        {"100 dots are 4.233 mm, counted as 4", 100, 15.233},
        {"118 dots are 4.995 mm, counted as 5", 118, 14.995},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.why);
        const TrpSheetGeometry sheet(
            {600, 600}, {3496, 4961}, {c.offset, c.offset}, {3496 - 2 * c.offset, 4711});
        // A mapping with a zero origin, so MmX measures from the printable region's corner.
        const TrpDeviceMapping page = sheet.Mapping(0, 0);
        // 6.25 equals 600 divided by 96.
        EXPECT_EQ(page.ScaleX, 6.25);
        // Adding the offset converts the position from the printable corner to dots from the
        // sheet's own edge.
        const double dotsFromSheetEdge = page.MmX(15) + c.offset;
        EXPECT_NEAR(dotsFromSheetEdge / 600 * 25.4, c.landsAt, 0.0005);
    }
}

} // namespace
