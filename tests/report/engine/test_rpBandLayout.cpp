// The page-breaking layout of band reports: which band goes on which page at which height.

#include "report/engine/rpBandLayout.h"

#include <gtest/gtest.h>

namespace {

// A page written as its bands: role, the flow band's number, "@" and its top; a clipped band
// adds "!" and the height shown ("PH@0 CH@10 D1@15 PF@90").
QString describe(const TrpLaidPage& page)
{
    QStringList bands;
    for (const TrpPlacedBand& band : page) {
        QString text;
        // Only group headers, data bands and group footers write their Source; the other roles are
        // written by role alone, so these tests do not compare Source on them.
        switch (band.Role) {
        case TrpBandRole::PageHeader:
            text = QStringLiteral("PH");
            break;
        case TrpBandRole::ReportTitle:
            text = QStringLiteral("T");
            break;
        case TrpBandRole::ColumnHeader:
            text = QStringLiteral("CH");
            break;
        case TrpBandRole::GroupHeader:
            text = QStringLiteral("GH%1").arg(band.Source);
            break;
        case TrpBandRole::Data:
            text = QStringLiteral("D%1").arg(band.Source);
            break;
        case TrpBandRole::GroupFooter:
            text = QStringLiteral("GF%1").arg(band.Source);
            break;
        case TrpBandRole::Summary:
            text = QStringLiteral("S");
            break;
        case TrpBandRole::PageFooter:
            text = QStringLiteral("PF");
            break;
        }
        // arg's default format writes a whole top such as 15.0 as "15", which is how the expected
        // strings spell it.
        text += QStringLiteral("@%1").arg(band.Top);
        // The height is written only for a clipped band, where it is the room the page had rather
        // than the band's own height: in kFramed a data band of 200 shows "!75".
        if (band.Clipped)
            text += QStringLiteral("!%1").arg(band.Height);
        bands.append(text);
    }
    return bands.join(u' ');
}

// Flow bands for the cases: the last member is left value-initialised, and the clipped-row test
// sets Name on one such band afterwards.
TrpFlowBand data(int source, double height) { return {TrpBandRole::Data, source, height, {}}; }
TrpFlowBand groupHeader(int source, double height)
{
    return {TrpBandRole::GroupHeader, source, height, {}};
}
TrpFlowBand groupFooter(int source, double height)
{
    return {TrpBandRole::GroupFooter, source, height, {}};
}
TrpFlowBand summary(double height) { return {TrpBandRole::Summary, 0, height, {}}; }

// A page of 100 pixels: a page header of 10, a column header of 5 and a page footer of 10,
// which leave 75 pixels for the flow, from 15 to 90.
const TrpPageFrame kFramed {100, 10, 5, 10, true, 0};

// One layout case: the frame and flow handed in, the pages expected as describe strings, and how
// many error strings the layout must report (0 unless given).
struct LayoutCase {
    const char* name;
    TrpPageFrame frame;
    QList<TrpFlowBand> flow;
    QStringList pages;
    int errors = 0;
};

TEST(BandLayout, bandsGoOnPagesAsTheRulesSay)
{
    // Worked group header case: D1 of 60 ends at 75, and GH1 of 10 would fit (75 to 85), but D2
    // would then need 85 to 95, past 90, so GH1 moves with D2. Title case: with a title of 20, CH
    // sits at 30 and the flow starts at 35. D1 of 50 ends at 85, D2 of 10 would end at 95, and on
    // page two the title is gone, so CH is back at 10.
    const LayoutCase cases[] = {
        {"a row that fills the room exactly stays on its page", kFramed, {data(1, 75)},
            {"PH@0 CH@10 D1@15 PF@90"}},
        {"rows that fill the room exactly, and one more", kFramed,
            {data(1, 25), data(2, 25), data(3, 25), data(4, 25)},
            {"PH@0 CH@10 D1@15 D2@40 D3@65 PF@90", "PH@0 CH@10 D4@15 PF@90"}},
        {"a row one pixel taller than the room left goes to the next page", kFramed,
            {data(1, 74), data(2, 2)}, {"PH@0 CH@10 D1@15 PF@90", "PH@0 CH@10 D2@15 PF@90"}},
        {"a stretched row moves whole to the next page", kFramed, {data(1, 40), data(2, 50)},
            {"PH@0 CH@10 D1@15 PF@90", "PH@0 CH@10 D2@15 PF@90"}},
        {"a group header never ends a page: it moves with its first row", kFramed,
            {data(1, 60), groupHeader(1, 10), data(2, 10)},
            {"PH@0 CH@10 D1@15 PF@90", "PH@0 CH@10 GH1@15 D2@25 PF@90"}},
        {"nested group headers move together with the first row", kFramed,
            {data(1, 50), groupHeader(1, 5), groupHeader(2, 5), data(2, 20)},
            {"PH@0 CH@10 D1@15 PF@90", "PH@0 CH@10 GH1@15 GH2@20 D2@25 PF@90"}},
        {"groups across pages", kFramed,
            {groupHeader(1, 5), data(1, 30), data(2, 30), groupFooter(1, 5), groupHeader(2, 5),
                data(3, 30), groupFooter(2, 5), summary(10)},
            {"PH@0 CH@10 GH1@15 D1@20 D2@50 GF1@80 PF@90",
                "PH@0 CH@10 GH2@15 D3@20 GF2@50 S@55 PF@90"}},
        {"a summary that does not fit goes to a page of its own", kFramed,
            {data(1, 70), summary(10)}, {"PH@0 CH@10 D1@15 PF@90", "PH@0 CH@10 S@15 PF@90"}},
        {"empty data prints its headers and footer", kFramed, {}, {"PH@0 CH@10 PF@90"}},
        {"empty data with PrintIfEmpty off prints nothing", {100, 10, 5, 10, false, 0}, {}, {}},
        {"without headers and footer the flow has the whole page", {100, 0, 0, 0, true, 0},
            {data(1, 60), data(2, 40), data(3, 1)}, {"D1@0 D2@60", "D3@0"}},
        {"header and footer heights decide the room", {100, 30, 0, 20, true, 0},
            {data(1, 50), data(2, 1)}, {"PH@0 D1@30 PF@80", "PH@0 D2@30 PF@80"}},
        {"a row taller than a page is clipped on a page of its own", kFramed,
            {data(1, 10), data(2, 200), data(3, 10)},
            {"PH@0 CH@10 D1@15 PF@90", "PH@0 CH@10 D2@15!75 PF@90", "PH@0 CH@10 D3@15 PF@90"}, 1},
        {"a tall first row leaves no empty page behind", kFramed, {data(1, 200)},
            {"PH@0 CH@10 D1@15!75 PF@90"}, 1},
        {"the title stands on the first page only, between the headers", {100, 10, 5, 10, true, 20},
            {data(1, 50), data(2, 10)}, {"PH@0 T@10 CH@30 D1@35 PF@90", "PH@0 CH@10 D2@15 PF@90"}},
        {"an empty report still has its title", {100, 10, 5, 10, true, 20}, {},
            {"PH@0 T@10 CH@30 PF@90"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole flow is laid out in one call, which returns the finished pages and the error
        // strings together.
        const TrpBandLayoutResult result = rpLayOutBands(c.frame, c.flow);
        QStringList pages;
        for (const TrpLaidPage& page : result.Pages)
            pages.append(describe(page));
        EXPECT_EQ(pages, c.pages);
        // On a mismatch the error strings are printed joined by "|".
        EXPECT_EQ(result.Errors.size(), c.errors) << result.Errors.join(u'|').toStdString();
    }
}

TEST(BandLayout, aClippedRowIsNamedInTheErrors)
{
    TrpFlowBand named = data(8, 300);
    named.Name = QStringLiteral("Строки");
    // Band 7 has no Name and is reported by its number; band 8 is reported by its Name. Errors
    // follow flow order, so band 7's comes first.
    const TrpBandLayoutResult result = rpLayOutBands(kFramed, {data(1, 10), data(7, 200), named});
    // ASSERT rather than EXPECT, so the indexing below never runs on a short list.
    ASSERT_EQ(result.Errors.size(), 2);
    EXPECT_EQ(result.Errors[0],
        QStringLiteral("Band 7 is 200 pixels high, more than the 75 pixels a page has for it: "
                       "it was cut at the page's bottom"));
    EXPECT_TRUE(result.Errors[1].startsWith(QStringLiteral("Band Строки is 300 pixels high")));
}

// A source of any length is laid out as it is read: each page goes out as soon as the band
// after it arrives, and the count of pages is known at the end (what "TotalPages" needs).
TEST(BandLayout, pagesGoOutAsTheFlowArrivesAndAreCounted)
{
    int delivered = 0;
    TrpBandLayout layout(kFramed, [&delivered](const TrpLaidPage&) { ++delivered; });
    for (int row = 1; row <= 3; ++row)
        layout.Add(data(row, 25));
    // Three rows of 25 fill the 75 pixels exactly, but the page is not delivered yet, because a
    // later band could still fit.
    EXPECT_EQ(delivered, 0);
    layout.Add(data(4, 25));
    // Row 4 does not fit, so it opens page two, and page one goes out.
    EXPECT_EQ(delivered, 1);
    for (int row = 5; row <= 3000; ++row)
        layout.Add(data(row, 25));
    layout.Finish();
    // 3000 rows at three per page make 1000 pages. Finish sends the last one, whose end no further
    // band signals.
    EXPECT_EQ(delivered, 1000);
    EXPECT_EQ(layout.PageCount(), 1000);
}

} // namespace
