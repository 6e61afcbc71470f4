#pragma once

#include "rpComponent.h"

#include <optional>

class TrpReportPage;

// What a band is to the page-breaking layout.
enum class TrpBandRole {
    PageHeader,
    ReportTitle,
    ColumnHeader,
    GroupHeader,
    Data,
    GroupFooter,
    Summary,
    PageFooter
};

// A band: a strip across the page that holds text and line objects and is output as a whole,
// once per page (headers, footer), once (title, summary), once per row of its data (data
// band) or per group. A band lies on a report page; its objects count their Top from the
// band's top. When Stretched, its text objects whose StretchMode says so grow to their text
// (smActualHeight) and the band with them, and those with smMaxHeight take the band's new
// height, so the lines of a row's cells stay joined.
class TrpBand : public TrpReportComponent {
public:
    using TrpReportComponent::TrpReportComponent;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList& list);
    QString BaseName() const override { return QStringLiteral("Band"); }

    // Its part in the layout; none for a band that is no part of a flow (the page-level
    // container).
    virtual std::optional<TrpBandRole> Role() const { return std::nullopt; }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool value) { FStretched = value; }

private:
    bool FStretched = false;
};

// A band that its part in the layout alone sets apart.
template <TrpBandRole R> class TrpRoleBand : public TrpBand {
public:
    using TrpBand::TrpBand;
    std::optional<TrpBandRole> Role() const override { return R; }
};

class TrpPageHeaderBand : public TrpRoleBand<TrpBandRole::PageHeader> {
public:
    using TrpRoleBand::TrpRoleBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }
};

class TrpReportTitleBand : public TrpRoleBand<TrpBandRole::ReportTitle> {
public:
    using TrpRoleBand::TrpRoleBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }
};

class TrpColumnHeaderBand : public TrpRoleBand<TrpBandRole::ColumnHeader> {
public:
    using TrpRoleBand::TrpRoleBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }
};

class TrpGroupFooterBand : public TrpRoleBand<TrpBandRole::GroupFooter> {
public:
    using TrpRoleBand::TrpRoleBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }
};

class TrpReportSummaryBand : public TrpRoleBand<TrpBandRole::Summary> {
public:
    using TrpRoleBand::TrpRoleBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }
};

class TrpPageFooterBand : public TrpRoleBand<TrpBandRole::PageFooter> {
public:
    using TrpRoleBand::TrpRoleBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }
};

// The data band: output once for every row of its data source, named by its DataSet (or else
// the page's). With PrintIfEmpty off, a source without rows prints nothing of the page's flow.
class TrpMasterDataBand : public TrpBand {
public:
    using TrpBand::TrpBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList& list);
    std::optional<TrpBandRole> Role() const override { return TrpBandRole::Data; }

    const QString& DataSet() const { return FDataSet; }
    void SetDataSet(const QString& value) { FDataSet = value; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool value) { FPrintIfEmpty = value; }

private:
    QString FDataSet;
    bool FPrintIfEmpty = true;
};

// A group header: a new group starts at the first row and wherever the value of its Condition
// (an expression, "Книга.Месяц") changes from one row to the next.
class TrpGroupHeaderBand : public TrpBand {
public:
    using TrpBand::TrpBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList& list);
    std::optional<TrpBandRole> Role() const override { return TrpBandRole::GroupHeader; }

    const QString& Condition() const { return FCondition; }
    void SetCondition(const QString& value) { FCondition = value; }

private:
    QString FCondition;
};

// The container of a page's objects while the page is output: it
// shows the page's objects without owning them, so their parent stays the page. In a
// prepared page it is the parent of the rebuilt objects. It is never drawn.
class TrpNullBand : public TrpBand {
public:
    using TrpBand::TrpBand;
    static const TrpClassInfo& staticClassInfo();
    const TrpClassInfo& classInfo() const override;
    static void publishOwn(TrpPropertyList&) { }

    // Shows the objects inside the band, in order, without changing their parent.
    void Borrow(const QList<TrpComponent*>& objects) { FBorrowed = objects; }
    void ReleaseBorrowed() { FBorrowed.clear(); }
    const QList<TrpComponent*>& Borrowed() const { return FBorrowed; }

    // Its children followed by the borrowed objects.
    QList<TrpComponent*> GetContainerObjects() const override;

private:
    QList<TrpComponent*> FBorrowed;
};

// The bands of a report page by their part, in the page's order of children: the groups
// from the outermost in, each group's footer (or none) at the group's index.
struct TrpPageBands {
    TrpBand* PageHeader = nullptr;
    TrpBand* ReportTitle = nullptr;
    TrpBand* ColumnHeader = nullptr;
    QList<TrpGroupHeaderBand*> GroupHeaders;
    TrpMasterDataBand* Data = nullptr;
    QList<TrpBand*> GroupFooters;
    TrpBand* Summary = nullptr;
    TrpBand* PageFooter = nullptr;

    bool Any() const
    {
        return PageHeader || ReportTitle || ColumnHeader || Data || Summary || PageFooter;
    }
};

// What is wrong with a band where it stands among the objects before it on its page: a band
// that does not lie on a report page, a second band of a part a page has once, a group header
// after the data band or without one, a group footer before the data band or with no group
// left to end. Empty when it is well placed.
QString rpBandPlacementProblem(const TrpBand& band);

// The bands of a page; a problem of their structure (as rpBandPlacementProblem finds it, or
// group headers without a data band) goes to `problem` and gives no bands.
TrpPageBands rpPageBands(const TrpReportPage& page, QString& problem);
