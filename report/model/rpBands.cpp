/*
 * Registers the class info of every band class, publishes the bands' own properties, and checks
 * and sorts the bands of a report page. rpBandPlacementProblem judges one band only by the bands
 * that come before it among its page's children. rpPageBands walks the page in order and runs that
 * check on each band with a role, so the first misplaced band stops the walk. It then files each
 * band under its part and pairs the group footers with their headers.
 */
#include "rpBands.h"

#include "rpPages.h"
#include "rpPublish.h"

RP_CLASS_INFO(TrpBand, TrpReportComponent)
RP_CLASS_INFO(TrpPageHeaderBand, TrpBand)
RP_CLASS_INFO(TrpReportTitleBand, TrpBand)
RP_CLASS_INFO(TrpColumnHeaderBand, TrpBand)
RP_CLASS_INFO(TrpGroupHeaderBand, TrpBand)
RP_CLASS_INFO(TrpMasterDataBand, TrpBand)
RP_CLASS_INFO(TrpGroupFooterBand, TrpBand)
RP_CLASS_INFO(TrpReportSummaryBand, TrpBand)
RP_CLASS_INFO(TrpPageFooterBand, TrpBand)
RP_CLASS_INFO(TrpNullBand, TrpBand)

void TrpBand::publishOwn(TrpPropertyList& list)
{
    list.append(rpField<TrpBand>(
        "Stretched", TrpPropType::Bool, [](TrpBand & b) -> auto& { return b.FStretched; }));
}

void TrpMasterDataBand::publishOwn(TrpPropertyList& list)
{
    using C = TrpMasterDataBand;
    list.append(rpField<C>(
        "DataSet", TrpPropType::String, [](C & c) -> auto& { return c.FDataSet; }));
    list.append(rpField<C>(
        "PrintIfEmpty", TrpPropType::Bool, [](C & c) -> auto& { return c.FPrintIfEmpty; }));
}

void TrpGroupHeaderBand::publishOwn(TrpPropertyList& list)
{
    using C = TrpGroupHeaderBand;
    list.append(rpField<C>(
        "Condition", TrpPropType::String, [](C & c) -> auto& { return c.FCondition; }));
}

// Children come first, then borrowed objects. With nothing borrowed, the children are returned
// without building a joined list.
QList<TrpComponent*> TrpNullBand::GetContainerObjects() const
{
    if (FBorrowed.isEmpty())
        return Objects();
    return Objects() + FBorrowed;
}

namespace {

// Gives the part's name for the "a second …" message. The empty string at the end is reached only
// for a value outside the enum.
QString roleName(TrpBandRole role)
{
    switch (role) {
    case TrpBandRole::PageHeader:
        return QStringLiteral("page header");
    case TrpBandRole::ReportTitle:
        return QStringLiteral("report title");
    case TrpBandRole::ColumnHeader:
        return QStringLiteral("column header");
    case TrpBandRole::GroupHeader:
        return QStringLiteral("group header");
    case TrpBandRole::Data:
        return QStringLiteral("data band");
    case TrpBandRole::GroupFooter:
        return QStringLiteral("group footer");
    case TrpBandRole::Summary:
        return QStringLiteral("summary");
    case TrpBandRole::PageFooter:
        return QStringLiteral("page footer");
    }
    return {};
}

} // namespace

// A band without a role is never a problem. The message names the band, or its class when it has
// no name.
QString rpBandPlacementProblem(const TrpBand& band)
{
    const std::optional<TrpBandRole> role = band.Role();
    if (!role)
        return {};
    const QString name = band.Name().isEmpty() ? band.ClassName() : band.Name();
    const auto* page = dynamic_cast<const TrpReportPage*>(band.Parent());
    if (!page)
        return QStringLiteral("%1: a band lies only on a report page").arg(name);
    int headers = 0;
    int footers = 0;
    bool data = false;
    // Only bands before this one are counted, so a misplaced band is reported where it first goes
    // wrong.
    for (const TrpComponent* object : page->Objects()) {
        if (object == &band)
            break;
        const auto* before = dynamic_cast<const TrpBand*>(object);
        const std::optional<TrpBandRole> other = before ? before->Role() : std::nullopt;
        if (!other)
            continue;
        if (*other == TrpBandRole::GroupHeader)
            ++headers;
        else if (*other == TrpBandRole::GroupFooter)
            ++footers;
        else if (*other == TrpBandRole::Data)
            data = true;
        // Group headers and footers may repeat; any other part met again before this band makes
        // this band a second one.
        if (*other == *role && *role != TrpBandRole::GroupHeader
            && *role != TrpBandRole::GroupFooter)
            return QStringLiteral("%1: a second %2 on page %3")
                .arg(name, roleName(*role), page->Name());
    }
    if (*role == TrpBandRole::GroupHeader && data)
        return QStringLiteral("%1: a group header after the data band").arg(name);
    if (*role == TrpBandRole::GroupFooter && !data)
        return QStringLiteral("%1: a group footer before the data band").arg(name);
    // Headers H1, H2, then Data, then footers F1, F2, F3: F2 sees 2 headers and 1 footer and
    // passes, while F3 sees 2 headers and 2 footers and is refused.
    if (*role == TrpBandRole::GroupFooter && footers >= headers)
        return QStringLiteral("%1: a group footer without a group to end").arg(name);
    return {};
}

TrpPageBands rpPageBands(const TrpReportPage& page, QString& problem)
{
    // Cleared first, so an empty problem after the call means the bands are usable; any refusal
    // returns a TrpPageBands with every field empty.
    problem.clear();
    TrpPageBands bands;
    QList<TrpBand*> footers;
    for (TrpComponent* object : page.Objects()) {
        auto* band = dynamic_cast<TrpBand*>(object);
        if (!band || !band->Role())
            continue;
        problem = rpBandPlacementProblem(*band);
        if (!problem.isEmpty())
            return {};
        // The placement check refuses a second band of a single part, so each single field is set
        // at most once.
        switch (*band->Role()) {
        case TrpBandRole::PageHeader:
            bands.PageHeader = band;
            break;
        case TrpBandRole::ReportTitle:
            bands.ReportTitle = band;
            break;
        case TrpBandRole::ColumnHeader:
            bands.ColumnHeader = band;
            break;
        case TrpBandRole::GroupHeader:
            bands.GroupHeaders.append(static_cast<TrpGroupHeaderBand*>(band));
            break;
        case TrpBandRole::Data:
            bands.Data = static_cast<TrpMasterDataBand*>(band);
            break;
        case TrpBandRole::GroupFooter:
            footers.append(band);
            break;
        case TrpBandRole::Summary:
            bands.Summary = band;
            break;
        case TrpBandRole::PageFooter:
            bands.PageFooter = band;
            break;
        }
    }
    // The placement check cannot catch this, since it looks only at bands before each header.
    if (!bands.GroupHeaders.isEmpty() && !bands.Data) {
        problem = QStringLiteral("%1: a group header without a data band")
                      .arg(bands.GroupHeaders.first()->Name());
        return {};
    }
    // The footer nearest the data band ends the innermost group.
    bands.GroupFooters.fill(nullptr, bands.GroupHeaders.size());
    // With 3 headers and footers F1, F2 in page order, F1 goes to index 2 and F2 to index 1, and
    // index 0 stays empty. The placement check keeps footers no more numerous than headers, so the
    // index never drops below 0.
    for (qsizetype i = 0; i < footers.size(); ++i)
        bands.GroupFooters[bands.GroupHeaders.size() - 1 - i] = footers[i];
    return bands;
}
