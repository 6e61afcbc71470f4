/*
 * Checks the report model's length, paper and component rules through its public calls. Lengths
 * are held in units of rp01cm per millimetre and turned into whole screen units by rpRound.
 * TrpReportPage keeps a paper code, a paper size, an orientation and four margins in step with one
 * another. TrpMemoView splits its text into lines, fonts pass from container to child until a
 * child sets its own, and names must be unique within their report. Most tests build their objects
 * fresh, so no state is shared between cases.
 */
#include "report/model/rpClass.h"

#include "report/model/rpPrinterDefaults.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

TEST(rpUnits, MillimetresUseTheStoredConstantExactly)
{
    // rp01cm works out at 3.77953 units per millimetre (56.69295 / 15); exact doubles here mean
    // the constant is used unchanged, with no rounding on the way.
    EXPECT_DOUBLE_EQ(15 * rp01cm, 56.69295);
    EXPECT_DOUBLE_EQ(210 * rp01cm, 793.7013);
    EXPECT_DOUBLE_EQ(5 * rp01cm, 18.89765);
    EXPECT_DOUBLE_EQ(rp1cm, 10 * rp01cm);
}

// One row of the rounding table: a gtest case name, the input, and the integer rpRound must
// return.
struct RoundCase {
    const char* name;
    double value;
    long long rounded;
};

class rpRoundTable : public ::testing::TestWithParam<RoundCase> { };

// Ties such as 0.5, 1.5 and 2.5 give 0, 2 and 2, so halves go to the even neighbour rather than
// away from zero.
TEST_P(rpRoundTable, TiesGoToEven) { EXPECT_EQ(rpRound(GetParam().value), GetParam().rounded); }

// A printer driver may leave the processor rounding another way: lengths round the same.
TEST_P(rpRoundTable, TiesGoToEvenWhateverTheProcessorsRoundingMode)
{
    // The rounding mode is process-wide state, so it is saved and put back straight after each
    // call; an assertion failure then cannot leave later tests in the wrong mode.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const long long rounded = rpRound(GetParam().value);
        std::fesetround(saved);
        EXPECT_EQ(rounded, GetParam().rounded) << "mode " << mode;
    }
}

// The A5 and A4 rows trace real page sizes: 148 × 3.77953 is 559.37, giving 559; 297 × 3.77953 is
// 1122.52, giving 1123. Out-of-range inputs saturate at the long long limits, and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, rpRoundTable,
    ::testing::Values(RoundCase {"HalfToZero", 0.5, 0}, RoundCase {"OneAndHalfUp", 1.5, 2},
        RoundCase {"TwoAndHalfDown", 2.5, 2}, RoundCase {"NegativeHalf", -0.5, 0},
        RoundCase {"NegativeOneAndHalf", -1.5, -2}, RoundCase {"NegativeTwoAndHalf", -2.5, -2},
        RoundCase {"NegativeBelowHalf", -2.4999, -2}, RoundCase {"NegativePastHalf", -2.5001, -3},
        RoundCase {"JustAboveMinusOne", -0.9999, -1}, RoundCase {"BelowHalf", 2.4999, 2},
        RoundCase {"PastTwoToTheFiftyThree", 9007199254740994.0, 9007199254740994},
        RoundCase {"A5Width", 148 * rp01cm, 559}, RoundCase {"A5Height", 210 * rp01cm, 794},
        RoundCase {"A4Height", 297 * rp01cm, 1123},
        RoundCase {"HugeSaturates", 1e300, std::numeric_limits<long long>::max()},
        RoundCase {"HugeNegativeSaturates", -1e300, std::numeric_limits<long long>::min()},
        RoundCase {"NotANumberGivesZero", std::nan(""), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes run from 1 to 68, and 48 and 49 are missing, so there are 66 entries. Unknown codes, 0 and
// the custom code 256 all yield an empty optional.
TEST(rpPaper, TableHoldsSixtySixCodesWithoutFortyEightAndFortyNine)
{
    const QList<int> codes = rpPaperCodes();
    ASSERT_EQ(codes.size(), 66);
    EXPECT_EQ(codes.front(), 1);
    EXPECT_EQ(codes.back(), 68);
    EXPECT_FALSE(codes.contains(48));
    EXPECT_FALSE(codes.contains(49));
    const auto a4 = rpGetPaperDimensions(9);
    ASSERT_TRUE(a4);
    EXPECT_DOUBLE_EQ(a4->width, 210);
    EXPECT_DOUBLE_EQ(a4->height, 297);
    const auto a5 = rpGetPaperDimensions(11);
    ASSERT_TRUE(a5);
    EXPECT_DOUBLE_EQ(a5->width, 148);
    EXPECT_DOUBLE_EQ(a5->height, 210);
    const auto tabloid = rpGetPaperDimensions(3);
    ASSERT_TRUE(tabloid);
    EXPECT_DOUBLE_EQ(tabloid->width, 279.4);
    EXPECT_FALSE(rpGetPaperDimensions(256));
    EXPECT_FALSE(rpGetPaperDimensions(48));
    EXPECT_FALSE(rpGetPaperDimensions(0));
}

// Width and Height are in screen units: rpRound(210 × rp01cm) is 794 and rpRound(297 × rp01cm) is
// 1123.
TEST(TrpReportPage, PageCreatedInCodeIsA4PortraitWithZeroMargins)
{
    TrpReportPage page;
    EXPECT_EQ(page.PaperSize(), 9);
    EXPECT_EQ(page.PaperWidth(), 210);
    EXPECT_EQ(page.PaperHeight(), 297);
    EXPECT_EQ(page.Orientation(), poPortrait);
    EXPECT_EQ(page.Width(), 794);
    EXPECT_EQ(page.Height(), 1123);
    EXPECT_EQ(page.LeftMargin(), 0);
    EXPECT_EQ(page.TopMargin(), 0);
    EXPECT_EQ(page.RightMargin(), 0);
    EXPECT_EQ(page.BottomMargin(), 0);
    EXPECT_EQ(page.Bin(), 7);
    EXPECT_EQ(page.PageCount(), 1);
}

// Turning to landscape moves each margin one side round: the old top becomes the left, the old
// right becomes the top, the old bottom becomes the right, and the old left becomes the bottom. So
// 15/5/10/20 (left/top/right/bottom) become 5/10/20/15.
TEST(TrpReportPage, OrientationRotatesMarginsAndTurnsBack)
{
    TrpReportPage page;
    page.SetPaperSize(11);
    page.SetLeftMargin(15);
    page.SetRightMargin(10);
    page.SetTopMargin(5);
    page.SetBottomMargin(20);

    page.SetOrientation(poLandscape);
    EXPECT_EQ(page.PaperWidth(), 210);
    EXPECT_EQ(page.PaperHeight(), 148);
    EXPECT_EQ(page.Width(), 794);
    // In landscape A5 the sides swap, and the height becomes the A5 width's 559 units.
    EXPECT_EQ(page.Height(), 559);
    EXPECT_EQ(page.LeftMargin(), 5);
    EXPECT_EQ(page.RightMargin(), 20);
    EXPECT_EQ(page.TopMargin(), 10);
    EXPECT_EQ(page.BottomMargin(), 15);

    // Setting the same orientation again must not rotate the margins a second time.
    page.SetOrientation(poLandscape);
    EXPECT_EQ(page.LeftMargin(), 5) << "setting the orientation it has changes nothing";

    // Turning back rotates the other way, so the portrait margins return exactly and the paper
    // code stays 11.
    page.SetOrientation(poPortrait);
    EXPECT_EQ(page.PaperWidth(), 148);
    EXPECT_EQ(page.PaperHeight(), 210);
    EXPECT_EQ(page.LeftMargin(), 15);
    EXPECT_EQ(page.RightMargin(), 10);
    EXPECT_EQ(page.TopMargin(), 5);
    EXPECT_EQ(page.BottomMargin(), 20);
    EXPECT_EQ(page.PaperSize(), 11);
}

// The paper code is read in the current orientation, so A5 set on a landscape page comes out 210 ×
// 148.
TEST(TrpReportPage, PaperSizeFollowsOrientationAndUnknownCodesKeepTheSize)
{
    TrpReportPage page;
    page.SetOrientation(poLandscape);
    page.SetPaperSize(11);
    EXPECT_EQ(page.PaperWidth(), 210);
    EXPECT_EQ(page.PaperHeight(), 148);

    // A code missing from the table (48) or the custom code (256) is stored, but the last width
    // and height are kept.
    page.SetPaperSize(48);
    EXPECT_EQ(page.PaperSize(), 48);
    EXPECT_EQ(page.PaperWidth(), 210);
    page.SetPaperSize(256);
    EXPECT_EQ(page.PaperHeight(), 148);
}

// Writing either dimension switches the code to 256, and the value is rounded to 8 decimals before
// Width and Height are derived from it.
TEST(TrpReportPage, WritingWidthOrHeightMakesTheSizeCustomRoundedToEightDecimals)
{
    TrpReportPage page;
    page.SetPaperSize(11);
    page.SetPaperWidth(100.123456789);
    EXPECT_EQ(page.PaperSize(), 256);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 100.12345679);
    EXPECT_EQ(page.Width(), rpRound(100.12345679 * rp01cm));
    page.SetPaperSize(11);
    page.SetPaperHeight(200);
    EXPECT_EQ(page.PaperSize(), 256);
    // 200 × 3.77953 is 755.906, so the height in units is 756.
    EXPECT_EQ(page.Height(), 756);
}

// Printer settings to apply, and the paper code and oriented width and height the page should end
// up with.
struct DefaultsCase {
    const char* why;
    TrpPrinterDefaults printer;
    int paper;
    double width;
    double height;
};

TEST(TrpReportPage, SetDefaultsTakesTheDefaultPrinterPaperAndTenMillimetreMargins)
{
    // The printer reports its paper in portrait terms; a landscape printer turns it, so 100 × 150
    // becomes a page 150 wide and 100 high.
    const DefaultsCase cases[] = {
        {"no printer: A4 portrait", {}, 9, 210, 297},
        {"A5 of the paper table, turned", {11, 148, 210, poLandscape}, 11, 210, 148},
        {"a size without a paper number, turned", {256, 100, 150, poLandscape}, 256, 150, 100},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.why);
        TrpReportPage page;
        page.SetLeftMargin(15);
        // SetDefaults overwrites earlier margins, which is why the 15 mm left margin set above
        // must become 10.
        page.SetDefaults(c.printer);
        EXPECT_EQ(page.LeftMargin(), 10);
        EXPECT_EQ(page.RightMargin(), 10);
        EXPECT_EQ(page.TopMargin(), 10);
        EXPECT_EQ(page.BottomMargin(), 10);
        EXPECT_EQ(page.Orientation(), c.printer.Orientation);
        EXPECT_EQ(page.PaperSize(), c.paper);
        EXPECT_DOUBLE_EQ(page.PaperWidth(), c.width);
        EXPECT_DOUBLE_EQ(page.PaperHeight(), c.height);
    }
}

struct SplitCase {
    const char* name;
    QString value;
    QStringList lines;
};

class SetTextSplitting : public ::testing::TestWithParam<SplitCase> { };

// Text is set twice so the test shows that SetText replaces the old lines rather than adding to
// them.
TEST_P(SetTextSplitting, EndsLinesAtCrLfAndLineSeparator)
{
    TrpMemoView memo;
    memo.SetText(QStringLiteral("old"));
    memo.SetText(GetParam().value);
    EXPECT_EQ(memo.Memo(), GetParam().lines);
}

// CR, LF, CRLF and U+2028 each end a line. LF followed by CR counts as two breaks, but CRLF
// followed by U+2028 counts as one. A break at the end adds no empty last line, and a lone break
// gives one empty line.
INSTANTIATE_TEST_SUITE_P(Cases, SetTextSplitting,
    ::testing::Values(SplitCase {"Empty", QString(), {}},
        SplitCase {"OneLine", QStringLiteral("a"), {"a"}},
        SplitCase {"CrLf", QStringLiteral("a\r\nb"), {"a", "b"}},
        SplitCase {"LoneCr", QStringLiteral("a\rb"), {"a", "b"}},
        SplitCase {"LoneLf", QStringLiteral("a\nb"), {"a", "b"}},
        SplitCase {"LfCrGivesEmptyLineBetween", QStringLiteral("a\n\rb"), {"a", "", "b"}},
        SplitCase {"LineSeparator", QStringLiteral("a\u2028b"), {"a", "b"}},
        SplitCase {"CrLfThenSeparatorIsOneBreak", QStringLiteral("a\r\n\u2028b"), {"a", "b"}},
        SplitCase {"TwoLfGiveEmptyLine", QStringLiteral("a\n\nb"), {"a", "", "b"}},
        SplitCase {"BreakAtEndAddsNoLine", QStringLiteral("a\r\n"), {"a"}},
        SplitCase {"OnlyBreak", QStringLiteral("\n"), {""}},
        SplitCase {"BlanksKept", QStringLiteral(" a \r\n b "), {" a ", " b "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Text() puts CRLF after every line, including the last, so an empty memo gives an empty string
// and "x" comes back as "x\r\n".
TEST(TrpMemoView, TextEndsEveryLineWithCrLf)
{
    TrpMemoView memo;
    EXPECT_EQ(memo.Text(), QString());
    memo.SetText(QStringLiteral("x"));
    EXPECT_EQ(memo.Text(), QStringLiteral("x\r\n"));
    memo.SetText(QStringLiteral("a\nb"));
    EXPECT_EQ(memo.Text(), QStringLiteral("a\r\nb\r\n"));
}

// The model's own cast answers as dynamic_cast does, for the class itself, its bases and
// classes outside its line.
TEST(TrpComponent, AnObjectIsTakenAsItsOwnClassAndItsBasesOnly)
{
    TrpMemoView memo;
    TrpLineView line;
    TrpMasterDataBand band;
    // The null entry checks that rpAs, like dynamic_cast, gives null for a null pointer.
    const TrpComponent* objects[] = {&memo, &line, &band, nullptr};
    for (const TrpComponent* object : objects) {
        EXPECT_EQ(rpAs<TrpView>(object), dynamic_cast<const TrpView*>(object));
        EXPECT_EQ(rpAs<TrpStretcheable>(object), dynamic_cast<const TrpStretcheable*>(object));
        EXPECT_EQ(rpAs<TrpCustomMemoView>(object), dynamic_cast<const TrpCustomMemoView*>(object));
        EXPECT_EQ(rpAs<TrpBand>(object), dynamic_cast<const TrpBand*>(object));
        EXPECT_EQ(rpAs<TrpComponent>(object), object);
    }
    EXPECT_NE(rpAs<TrpCustomMemoView>(&memo), nullptr);
    EXPECT_EQ(rpAs<TrpCustomMemoView>(&line), nullptr);
    EXPECT_NE(rpAs<TrpBand>(&band), nullptr);
}

TEST(TrpComponent, NewComponentDefaults)
{
    TrpMemoView memo;
    EXPECT_EQ(memo.Font().Name, QStringLiteral("Arial"));
    EXPECT_EQ(memo.Font().Height, -13);
    // A Height of -13 gives a Size of 10 points, matching the table in the FontPoints cases below.
    EXPECT_EQ(memo.Font().Size(), 10);
    EXPECT_EQ(memo.Font().Charset, rpCharset);
    EXPECT_EQ(memo.Font().Color, clBlack);
    EXPECT_TRUE(memo.ParentFont());
    EXPECT_TRUE(memo.Visible());
    EXPECT_EQ(memo.Color(), clTransparent);
    EXPECT_EQ(memo.Frame().Typ, 0);
    EXPECT_EQ(memo.GapX(), 2);
    EXPECT_EQ(memo.GapY(), 1);
    EXPECT_EQ(memo.LineSpacing(), 2);
    EXPECT_EQ(memo.ExpressionDelimiters(), QStringLiteral("[,]"));
    EXPECT_TRUE(memo.WordWrap());
    EXPECT_EQ(memo.BaseName(), QStringLiteral("Memo"));
    EXPECT_EQ(TrpLineView().BaseName(), QStringLiteral("Line"));
    EXPECT_EQ(TrpShapeView().BaseName(), QStringLiteral("Shape"));
    EXPECT_EQ(TrpReportPage().BaseName(), QStringLiteral("Page"));
    // TrpDataPage has its own fixed width of 1000 instead of one derived from paper.
    EXPECT_EQ(TrpDataPage().Width(), 1000);
}

// A font Height and the whole point size that Size() should report for it.
struct FontCase {
    const char* name;
    int height;
    int points;
};

class FontPoints : public ::testing::TestWithParam<FontCase> { };

TEST_P(FontPoints, HeightGivesWholePointsHalvesAwayFromZero)
{
    TrpFont font;
    font.Height = GetParam().height;
    EXPECT_EQ(font.Size(), GetParam().points);
}

// Every row fits Size equalling minus Height times 3/4, rounded with halves away from zero. For
// example, -13 gives 9.75 and so 10, -14 gives 10.5 and so 11, and +14 gives -10.5 and so -11.
INSTANTIATE_TEST_SUITE_P(Cases, FontPoints,
    ::testing::Values(FontCase {"Minus11", -11, 8}, FontCase {"Minus12", -12, 9},
        FontCase {"Minus13IsTenNotNineAndThreeQuarters", -13, 10}, FontCase {"Minus16", -16, 12},
        FontCase {"Minus19", -19, 14}, FontCase {"Minus14HalfUp", -14, 11},
        FontCase {"Plus14HalfAwayFromZero", 14, -11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrpComponent, ParentFontFollowsTheContainerUntilAnOwnFontIsGiven)
{
    TrpCustomReport report;
    auto* page = new TrpReportPage(&report);
    auto* memo = new TrpMemoView(page);
    TrpFont times;
    times.Name = QStringLiteral("Times New Roman");
    times.Height = -11;
    // Setting a font on the page clears its ParentFont flag, and the memo, which still inherits,
    // sees the page's font.
    page->SetFont(times);
    EXPECT_FALSE(page->ParentFont());
    EXPECT_EQ(memo->Font(), times);

    TrpFont own;
    own.Height = -19;
    memo->SetFont(own);
    EXPECT_FALSE(memo->ParentFont());
    // Once the memo has a font of its own, later changes to the page's font no longer reach it.
    page->SetFont(TrpFont());
    EXPECT_EQ(memo->Font().Height, -19);

    // Turning ParentFont back on drops the memo's own font and inherits the page's current one
    // again.
    memo->SetParentFont(true);
    EXPECT_EQ(memo->Font(), TrpFont());

    // A child with no parent at creation takes the parent's font when SetParent is called later.
    auto* late = new TrpMemoView;
    late->SetParent(page);
    EXPECT_EQ(late->Font(), page->Font());
}

// Any two components in one report, pages included, must have different names. Comparison ignores
// case only for A–Z, and a failed rename or reparent leaves the old state as it was.
TEST(TrpComponent, NamesAreUniqueInTheirReportComparedLikeFindObject)
{
    TrpCustomReport report;
    auto* page = new TrpReportPage(&report);
    page->SetName(QStringLiteral("Page1"));
    auto* memo1 = new TrpMemoView(page);
    memo1->SetName(QStringLiteral("Memo1"));
    auto* memo2 = new TrpMemoView(page);
    memo2->SetName(QStringLiteral("Memo2"));

    EXPECT_THROW(memo2->SetName(QStringLiteral("MEMO1")), EDuplicateName);
    EXPECT_EQ(memo2->Name(), QStringLiteral("Memo2"));
    EXPECT_THROW(memo2->SetName(QStringLiteral("page1")), EDuplicateName);
    // A component may change the case of its own name without clashing with itself.
    memo1->SetName(QStringLiteral("memo1"));
    EXPECT_EQ(memo1->Name(), QStringLiteral("memo1")) << "renaming to its own name is fine";

    TrpCustomReport other;
    auto* otherPage = new TrpReportPage(&other);
    otherPage->SetName(QStringLiteral("Page1"));
    auto* otherMemo = new TrpMemoView(otherPage);
    otherMemo->SetName(QStringLiteral("Memo1"));
    // Moving a subtree into another report checks its names against that report too. "Memo1"
    // clashes here, so the parent stays unchanged.
    EXPECT_THROW(otherMemo->SetParent(page), EDuplicateName);
    EXPECT_EQ(otherMemo->Parent(), otherPage);

    // Only A-Z fold: Cyrillic and Latin-1 letters in other case are other names.
    memo2->SetName(QStringLiteral("Поле"));
    // "Поле" and "поле" differ only in Cyrillic case, so both names are accepted and FindObject
    // matches them exactly.
    auto* memo3 = new TrpMemoView(page);
    memo3->SetName(QStringLiteral("поле"));
    EXPECT_EQ(report.FindObject(QStringLiteral("ПОЛЕ")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("поле")), memo3);
}

// Deleting a child takes it out of the parent's Objects list. A page may not be placed under its
// own child; the call throws and leaves the page with no parent.
TEST(TrpComponent, DeletingAChildRemovesItFromItsParentAndNoTreeHoldsItself)
{
    TrpReportPage page;
    auto* memo = new TrpMemoView(&page);
    new TrpShapeView(&page);
    delete memo;
    ASSERT_EQ(page.Objects().size(), 1);
    EXPECT_THROW(page.SetParent(page.Objects().front()), platform::Exception);
    EXPECT_EQ(page.Parent(), nullptr);
    EXPECT_EQ(page.Objects().front()->ClassName(), QStringLiteral("TrpShapeView"));
}

// A5 less two 15 mm margins leaves 118 mm. A right-aligned view of width 100 ends at the right of
// that area, measured from the left margin. The unaligned view's left of 11.33859 (3 × rp01cm)
// must stay exactly as it was.
TEST(TrpComponent, AlignChildrenMovesOnlyAlignedViews)
{
    TrpReportPage page;
    page.SetPaperSize(11);
    page.SetLeftMargin(15);
    page.SetRightMargin(15);
    auto* fixed = new TrpMemoView(&page);
    fixed->SetLeft(11.33859);
    fixed->SetWidth(100);
    auto* right = new TrpMemoView(&page);
    right->SetWidth(100);
    right->SetAlign(baRight);
    page.AlignChildren();
    EXPECT_EQ(fixed->Left(), 11.33859);
    EXPECT_DOUBLE_EQ(right->Left(), 118 * rp01cm - 100);
}

} // namespace
