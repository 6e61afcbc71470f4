#include "rpEngine.h"

#include "report/model/rpBands.h"
#include "report/model/rpPages.h"
#include "report/model/rpRes.h"
#include "report/model/rpViews.h"
#include "rpFormat.h"
#include "rpPreviewPages.h"
#include "rpPrintCycle.h"
#include "rpReport.h"

class TrpEngine::RunningScope {
public:
    explicit RunningScope(TrpEngine& engine) : fEngine(engine) { fEngine.FRunning = true; }
    ~RunningScope() { fEngine.FRunning = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    TrpEngine& fEngine;
};

TrpEngine::TrpEngine(TrpReport& report) : FReport(report)
{
    FVariables.start = QDateTime::currentDateTime();
}

QString TrpEngine::ExpandExpressions(const QString& text, const QString& delimiters,
    TrpFormatKind displayKind, const QString& displayFormat) const
{
    // Only a report's own texts come here, so the plans stay few; the bound keeps a report
    // that builds its texts at run time from collecting them.
    constexpr qsizetype maxPlans = 4096;
    auto plan = FTextPlans.constFind(text);
    if (plan == FTextPlans.cend() || plan->Delimiters() != delimiters) {
        if (FTextPlans.size() >= maxPlans)
            FTextPlans.clear();
        plan = FTextPlans.insert(text, TrpTextPlan(text, delimiters));
    }
    return plan->Expand(FVariables, displayKind, displayFormat);
}

QString TrpEngine::FieldText(const QString& dataSet, const QString& field,
    TrpFormatKind displayKind, const QString& displayFormat) const
{
    const std::optional<TrpValue> value = FVariables.lookup(dataSet + u'.' + field);
    if (!value)
        throw EExpressionError(rpGet(QStringLiteral("bndNoField")).arg(dataSet + u'.' + field));
    return rpFormatValue(*value, displayKind, displayFormat);
}

void TrpEngine::AddError(const QString& text) { FReport.AddError(text); }

bool TrpEngine::Run(bool ARunDialogs, bool AClearLast, TrpPage* APage)
{
    Q_UNUSED(ARunDialogs) // the program's reports have no dialog pages
    TrpPreviewPages& pages = FReport.PreviewPages();
    if (AClearLast)
        pages.Clear();

    // The store begins filling under the report's name; the system variables start from now.
    pages.Initialize(FReport.ReportOptions().Name);
    pages.SetAddPageAction(apAdd);
    FVariables = TrpSystemVariables {};
    FVariables.start = QDateTime::currentDateTime();
    FVariables.ignoreDivByZero = FReport.EngineOptions().IgnoreDevByZero;
    FVariables.lookup = [this](const QString& name) -> std::optional<TrpValue> {
        if (FHeldRow)
            if (const auto held = FHeldRow->constFind(name.toLower()); held != FHeldRow->cend())
                return *held;
        return FReport.Data().Lookup(name);
    };
    FPageNo = 0;
    if (!CheckBands()) {
        pages.Finish();
        return false;
    }
    const RunningScope running(*this);
    try {
        RunPages(APage);
    } catch (...) {
        pages.Clear();
        pages.Finish();
        throw;
    }
    pages.Finish();
    return true;
}

void TrpEngine::RunPages(TrpPage* only)
{
    TrpPreviewPages& pages = FReport.PreviewPages();
    QList<TrpReportPage*> reportPages;
    for (int i = 0; i < FReport.PagesCount(); ++i) {
        if (auto* page = dynamic_cast<TrpReportPage*>(FReport.Pages(i)))
            reportPages.append(page);
    }
    // Every report page first gets its source copy in the store; then the visible pages run.
    for (TrpReportPage* page : reportPages)
        pages.AddSourcePage(*page);
    for (TrpReportPage* page : reportPages) {
        if (FReport.Terminated())
            break;
        if (only && only != page)
            continue;
        if (page->Visible())
            RunPage(*page);
    }
}

void TrpEngine::RunPage(TrpReportPage& page)
{
    QString problem;
    const TrpPageBands bands = rpPageBands(page, problem);
    if (bands.Any() || !bands.GroupHeaders.isEmpty()) {
        RunBandPage(page, bands);
        return;
    }
    TrpDataSource* source
        = page.DataSet().isEmpty() ? nullptr : FReport.Data().DataSource(page.DataSet());
    if (!source) {
        OutputPage(page);
        return;
    }
    // One output of the page for every row of its data.
    int row = 0;
    for (source->First(); !source->Eof() && !FReport.Terminated(); source->Next()) {
        FVariables.line = ++row;
        FVariables.lineAbsolute = row;
        OutputPage(page);
    }
}

void TrpEngine::OutputPage(TrpReportPage& page)
{
    for (int i = 0; i < page.PageCount(); ++i) {
        if (FReport.Terminated())
            break;
        BeginPreparedPage(page);
        ShowPageObjects(page);
    }
}

void TrpEngine::BeginPreparedPage(TrpReportPage& page)
{
    // The printable area of the page, filled from its top left corner.
    FPageHeight = page.PrintableHeight();
    FPageWidth = page.PrintableWidth();
    FCurX = 0;
    FCurY = 0;

    TrpPreviewPages& pages = FReport.PreviewPages();
    pages.AddPage(page);
    ++FPageNo;
    FVariables.page = FPageNo;
    FVariables.pageAbsolute = pages.CurPage() + 1;
}

void TrpEngine::ShowPageObjects(TrpReportPage& page)
{
    const double savedY = FCurY;
    TrpNullBand band;
    band.SetWidth(FPageWidth);
    band.SetHeight(FPageHeight);
    QList<TrpComponent*> objects;
    for (TrpComponent* child : page.Objects()) {
        if (!dynamic_cast<TrpBand*>(child))
            objects.append(child);
    }
    // A page of bands whose own objects are none adds no empty container.
    if (objects.isEmpty() && page.Objects().size() > 0)
        return;
    band.Borrow(objects);
    TrpComponent::AlignObjects(objects, band.Width(), band.Height());
    ShowBand(band);
    FCurY = savedY;
    band.ReleaseBorrowed();
}

void TrpEngine::ShowBand(TrpNullBand& band)
{
    // Every object takes its values for printing, the band goes into the prepared page as
    // it stands, and every object gets its own values back.
    QList<TrpReportComponent*> objects;
    for (TrpComponent* object : band.Borrowed()) {
        if (auto* component = dynamic_cast<TrpReportComponent*>(object))
            objects.append(component);
    }
    rpPrintCycle(band, objects, this, [&] { FReport.PreviewPages().AddObject(band); });
    FCurY += band.Height();
}
