#include "rpBandLayout.h"

#include "report/model/rpRes.h"

#include <algorithm>
#include <utility>

namespace {

// Heights are sums of report pixels from texts and templates: a band that fills the room
// exactly must not fall to the next page by a rounding of the sum.
constexpr double kSlack = 1e-6;

double total(const QList<TrpFlowBand>& bands)
{
    double height = 0;
    for (const TrpFlowBand& band : bands)
        height += band.Height;
    return height;
}

} // namespace

TrpBandLayout::TrpBandLayout(const TrpPageFrame& frame, PageSink onPage)
    : FFrame(frame), FOnPage(std::move(onPage))
{
}

double TrpBandLayout::room() const
{
    return bottom() - FFrame.PageHeader - FFrame.ColumnHeader
        - (FPageCount == 0 ? FFrame.ReportTitle : 0);
}

void TrpBandLayout::beginPage()
{
    FPage.clear();
    FPageOpen = true;
    FPageHasFlow = false;
    FCursor = 0;
    const double title = FPageCount == 0 ? FFrame.ReportTitle : 0;
    for (const auto& [role, height] : {std::pair {TrpBandRole::PageHeader, FFrame.PageHeader},
             std::pair {TrpBandRole::ReportTitle, title},
             std::pair {TrpBandRole::ColumnHeader, FFrame.ColumnHeader}}) {
        if (height > 0) {
            FPage.append({role, 0, FCursor, height, false});
            FCursor += height;
        }
    }
}

void TrpBandLayout::endPage()
{
    if (FFrame.PageFooter > 0)
        FPage.append({TrpBandRole::PageFooter, 0, bottom(), FFrame.PageFooter, false});
    FPageOpen = false;
    ++FPageCount;
    if (FOnPage)
        FOnPage(FPage);
}

void TrpBandLayout::Add(const TrpFlowBand& band)
{
    FWaiting.append(band);
    // A group header waits for the band it heads.
    if (band.Role == TrpBandRole::GroupHeader)
        return;
    placeTogether(std::exchange(FWaiting, {}));
}

void TrpBandLayout::Finish()
{
    if (!FWaiting.isEmpty())
        placeTogether(std::exchange(FWaiting, {}));
    if (!FPageOpen && FPageCount == 0 && FFrame.PrintIfEmpty)
        beginPage();
    if (FPageOpen)
        endPage();
}

void TrpBandLayout::placeTogether(const QList<TrpFlowBand>& bands)
{
    if (!FPageOpen)
        beginPage();
    // What goes together moves to the next page together, unless it stands at the top of a
    // page already, where waiting would gain nothing.
    if (FPageHasFlow && FCursor + total(bands) > bottom() + kSlack) {
        endPage();
        beginPage();
    }
    for (const TrpFlowBand& band : bands)
        place(band);
}

void TrpBandLayout::place(const TrpFlowBand& band)
{
    if (!FPageOpen)
        beginPage();
    if (FPageHasFlow && FCursor + band.Height > bottom() + kSlack) {
        endPage();
        beginPage();
    }
    double height = band.Height;
    bool clipped = false;
    if (FCursor + height > bottom() + kSlack) {
        // Taller than a page's whole room: shown as far as the page reaches.
        height = std::max(bottom() - FCursor, 0.0);
        clipped = true;
        FErrors.append(rpGet(QStringLiteral("bndTallerThanPage"))
                           .arg(band.Name.isEmpty() ? QString::number(band.Source) : band.Name)
                           .arg(band.Height, 0, 'f', 0)
                           .arg(room(), 0, 'f', 0));
    }
    FPage.append({band.Role, band.Source, FCursor, height, clipped});
    FCursor += height;
    FPageHasFlow = true;
    // The flow goes on below the cut, on the next page.
    if (clipped)
        endPage();
}

TrpBandLayoutResult rpLayOutBands(const TrpPageFrame& frame, const QList<TrpFlowBand>& flow)
{
    TrpBandLayoutResult result;
    TrpBandLayout layout(frame, [&result](const TrpLaidPage& page) { result.Pages.append(page); });
    for (const TrpFlowBand& band : flow)
        layout.Add(band);
    layout.Finish();
    result.Errors = layout.Errors();
    return result;
}
