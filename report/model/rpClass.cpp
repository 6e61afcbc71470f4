/*
 * Resolves a class name to the model's class information by a linear search over a fixed table of
 * the model's classes.
 */
#include "rpClass.h"

#include <array>

const TrpClassInfo* rpFindClass(QStringView name)
{
    // Built once, on the first call. A new class needs both an entry and a larger size: a slot
    // left unlisted holds nullptr, which the loop dereferences.
    static const std::array<const TrpClassInfo*, 23> classes {
        &TrpComponent::staticClassInfo(),
        &TrpReportComponent::staticClassInfo(),
        &TrpView::staticClassInfo(),
        &TrpStretcheable::staticClassInfo(),
        &TrpCustomMemoView::staticClassInfo(),
        &TrpMemoView::staticClassInfo(),
        &TrpCustomLineView::staticClassInfo(),
        &TrpLineView::staticClassInfo(),
        &TrpShapeView::staticClassInfo(),
        &TrpBand::staticClassInfo(),
        &TrpNullBand::staticClassInfo(),
        &TrpPageHeaderBand::staticClassInfo(),
        &TrpReportTitleBand::staticClassInfo(),
        &TrpColumnHeaderBand::staticClassInfo(),
        &TrpGroupHeaderBand::staticClassInfo(),
        &TrpMasterDataBand::staticClassInfo(),
        &TrpGroupFooterBand::staticClassInfo(),
        &TrpReportSummaryBand::staticClassInfo(),
        &TrpPageFooterBand::staticClassInfo(),
        &TrpPage::staticClassInfo(),
        &TrpReportPage::staticClassInfo(),
        &TrpDataPage::staticClassInfo(),
        &TrpCustomReport::staticClassInfo(),
    };
    for (const TrpClassInfo* info : classes) {
        // The comparison is exact and case-sensitive, unlike rpSameName for object names, and the
        // first match wins.
        if (info->name == name)
            return info;
    }
    // A name that no listed class has gives nullptr.
    return nullptr;
}
