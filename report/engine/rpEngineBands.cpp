// The run of a page with bands: its data read row by row into a flow of bands, laid out on
// pages by TrpBandLayout, each page put into the prepared pages as it is finished.

#include "rpEngine.h"

#include "report/model/rpBands.h"
#include "report/model/rpPages.h"
#include "report/model/rpRes.h"
#include "report/model/rpViews.h"
#include "report/render/rpRenderMemo.h"
#include "rpBandLayout.h"
#include "rpPreviewPages.h"
#include "rpPrintCycle.h"
#include "rpReport.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

QList<TrpReportComponent*> componentsOf(const TrpBand& band)
{
    QList<TrpReportComponent*> components;
    for (TrpComponent* object : band.AllObjects()) {
        if (auto* component = dynamic_cast<TrpReportComponent*>(object))
            components.append(component);
    }
    return components;
}

QList<TrpCustomMemoView*> memosOf(const TrpComponent& container)
{
    QList<TrpCustomMemoView*> memos;
    for (TrpComponent* object : container.AllObjects()) {
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(object))
            memos.append(memo);
    }
    return memos;
}

TrpExpressionNames namesOf(const TrpComponent* container)
{
    TrpExpressionNames all;
    if (!container)
        return all;
    for (const TrpCustomMemoView* memo : memosOf(*container)) {
        if (!memo->AllowExpressions())
            continue;
        const TrpExpressionNames found
            = rpExpressionNames(memo->Text(), memo->ExpressionDelimiters());
        for (const QString& name : found.names) {
            if (!all.names.contains(name, Qt::CaseInsensitive))
                all.names.append(name);
        }
        for (const TrpAggregateCall& call : found.aggregates) {
            if (!all.aggregates.contains(call))
                all.aggregates.append(call);
        }
    }
    return all;
}

// One aggregate counted over the rows of a group or of the whole data.
class Accumulator {
public:
    explicit Accumulator(TrpAggregateCall call) : fCall(std::move(call)) { }

    bool answers(const QString& function, const QString& argument) const
    {
        return fCall.function.compare(function, Qt::CaseInsensitive) == 0
            && fCall.argument == argument;
    }
    void reset()
    {
        fCount = 0;
        fIntegerSum = 0;
        fSum = 0;
    }
    void add(const TrpSystemVariables& variables, const QString& band)
    {
        ++fCount;
        if (fCall.function.compare(QLatin1String("SUM"), Qt::CaseInsensitive) != 0)
            return;
        TrpValue value;
        try {
            value = rpEvaluate(fCall.argument, variables);
        } catch (const EExpressionError& e) {
            throw EExpressionError(QStringLiteral("%1: %2").arg(band, e.message()));
        }
        if (value.kind() == TrpValue::Integer) {
            if (__builtin_add_overflow(fIntegerSum, value.asInteger(), &fIntegerSum))
                throw EExpressionError(
                    QStringLiteral("%1: SUM(%2) is too large").arg(band, fCall.argument));
        } else if (value.isNumeric() || rpIsDateKind(value.kind())) {
            fSum += value.asFloat();
        } else if (!(value.kind() == TrpValue::String && value.asString().isEmpty())) {
            throw EExpressionError(QStringLiteral("%1: SUM(%2) adds up numbers, not \"%3\"")
                                       .arg(band, fCall.argument, value.toText()));
        }
    }
    TrpValue value() const
    {
        if (fCall.function.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0)
            return TrpValue::integer(fCount);
        if (fSum == 0)
            return TrpValue::integer(fIntegerSum);
        return TrpValue::number(fSum + double(fIntegerSum));
    }

private:
    TrpAggregateCall fCall;
    qint64 fCount = 0;
    qint64 fIntegerSum = 0;
    double fSum = 0;
};

// The aggregates of one band that counts them (a group footer, the summary).
class Scope {
public:
    Scope() = default;
    Scope(const TrpBand* band, const QList<TrpAggregateCall>& calls)
        : fName(band ? band->Name() : QString())
    {
        for (const TrpAggregateCall& call : calls)
            fAccumulators.emplace_back(call);
    }
    void reset()
    {
        for (Accumulator& accumulator : fAccumulators)
            accumulator.reset();
    }
    void add(const TrpSystemVariables& variables)
    {
        for (Accumulator& accumulator : fAccumulators)
            accumulator.add(variables, fName);
    }
    std::optional<TrpValue> value(const QString& function, const QString& argument) const
    {
        for (const Accumulator& accumulator : fAccumulators) {
            if (accumulator.answers(function, argument))
                return accumulator.value();
        }
        return std::nullopt;
    }

private:
    QString fName;
    std::vector<Accumulator> fAccumulators;
};

// A band evaluated for one of its outputs: the texts its objects took and the heights they
// and the band stretched to, kept until the layout gives it its place.
struct Evaluated {
    TrpBand* band = nullptr;
    QList<QStringList> texts;
    QList<double> heights;
    double height = 0;
};

} // namespace

class TrpEngine::BandRun {
public:
    BandRun(TrpEngine& engine, TrpReportPage& page, const TrpPageBands& bands,
        TrpDataSource* source, bool output)
        : fEngine(engine), fPage(page), fBands(bands), fSource(source), fOutput(output)
    {
        for (qsizetype i = 0; i < bands.GroupHeaders.size(); ++i) {
            const TrpBand* footer = bands.GroupFooters[i];
            fScopes.emplace_back(footer, namesOf(footer).aggregates);
        }
        fScopes.emplace_back(bands.Summary, namesOf(bands.Summary).aggregates);
        for (const TrpBand* band : bands.GroupFooters + QList<TrpBand*> {bands.Summary}) {
            for (const QString& name : namesOf(band).names) {
                if (!fHeldNames.contains(name, Qt::CaseInsensitive))
                    fHeldNames.append(name);
            }
        }
    }

    // Runs the flow; the number of pages it took.
    int Run()
    {
        TrpPageFrame frame;
        frame.Height = fPage.PrintableHeight();
        frame.PageHeader = fBands.PageHeader ? fBands.PageHeader->Height() : 0;
        frame.ColumnHeader = fBands.ColumnHeader ? fBands.ColumnHeader->Height() : 0;
        frame.PageFooter = fBands.PageFooter ? fBands.PageFooter->Height() : 0;
        frame.PrintIfEmpty = !fBands.Data || fBands.Data->PrintIfEmpty();
        if (fBands.ReportTitle) {
            fTitle = evaluate(*fBands.ReportTitle);
            frame.ReportTitle = fTitle.height;
        }
        TrpBandLayout layout(frame, [this](const TrpLaidPage& laid) { outputPage(laid); });
        fLayout = &layout;
        bool rows = false;
        if (fBands.Data)
            rows = runRows();
        if (fBands.Summary && (rows || frame.PrintIfEmpty))
            addFlow(*fBands.Summary, TrpBandRole::Summary, &fScopes.back());
        layout.Finish();
        fLayout = nullptr;
        if (fOutput) {
            for (const QString& error : layout.Errors())
                fEngine.AddError(error);
        }
        return layout.PageCount();
    }

private:
    // Reads the rows; false when there were none.
    bool runRows()
    {
        TrpSystemVariables& variables = fEngine.FVariables;
        const qsizetype groups = fBands.GroupHeaders.size();
        QStringList previous;
        qint64 row = 0;
        fSource->First();
        while (!fSource->Eof() && !fEngine.FReport.Terminated()) {
            ++row;
            variables.line
                = static_cast<int>(std::min<qint64>(row, std::numeric_limits<int>::max()));
            variables.lineAbsolute = variables.line;
            const QStringList values = groupValues();
            qsizetype changed = 0;
            if (row > 1) {
                changed = groups;
                for (qsizetype level = 0; level < groups; ++level) {
                    if (values[level] != previous[level]) {
                        changed = level;
                        break;
                    }
                }
                closeGroups(changed);
            }
            for (qsizetype level = changed; level < groups; ++level)
                addFlow(*fBands.GroupHeaders[level], TrpBandRole::GroupHeader, nullptr);
            for (Scope& scope : fScopes)
                scope.add(variables);
            addFlow(*fBands.Data, TrpBandRole::Data, nullptr);
            previous = values;
            holdRow();
            fSource->Next();
        }
        if (row > 0)
            closeGroups(0);
        return row > 0;
    }

    QStringList groupValues()
    {
        QStringList values;
        for (const TrpGroupHeaderBand* header : std::as_const(fBands.GroupHeaders)) {
            if (header->Condition().trimmed().isEmpty()) {
                values.append(QString());
                continue;
            }
            try {
                values.append(rpEvaluate(header->Condition(), fEngine.FVariables).toText());
            } catch (const EExpressionError& e) {
                const QString line = header->Name() + QStringLiteral(": ") + e.message();
                fEngine.AddError(line);
                throw EExpressionError(line);
            }
        }
        return values;
    }

    // The values the footers and the summary read, as the row before the next one has them.
    void holdRow()
    {
        for (const QString& name : std::as_const(fHeldNames)) {
            if (std::optional<TrpValue> value = fEngine.FReport.Data().Lookup(name))
                fHeld.insert(name.toLower(), *std::move(value));
        }
    }

    // Ends the groups from the innermost out to `level`: their footers, then their counts
    // start again.
    void closeGroups(qsizetype level)
    {
        for (qsizetype i = fBands.GroupHeaders.size() - 1; i >= level; --i) {
            if (TrpBand* footer = fBands.GroupFooters[i])
                addFlow(*footer, TrpBandRole::GroupFooter, &fScopes[static_cast<size_t>(i)]);
            fScopes[static_cast<size_t>(i)].reset();
        }
    }

    // Evaluates a band of the flow now, while the source stands on its row, and hands it to
    // the layout. Footers and the summary read the held row and their scope's aggregates.
    void addFlow(TrpBand& band, TrpBandRole role, const Scope* scope)
    {
        Evaluated evaluated;
        {
            const HeldScope held(fEngine, scope ? &fHeld : nullptr, scope);
            evaluated = evaluate(band);
        }
        // Kept before the layout hears of it: a band it must cut ends its page at once.
        const int id = ++fLastId;
        const double height = evaluated.height;
        if (fOutput)
            fPending.emplace(id, std::move(evaluated));
        fLayout->Add({role, id, height, band.Name()});
    }

    // While a footer is evaluated the engine reads the held row and the scope's aggregates.
    class HeldScope {
    public:
        HeldScope(TrpEngine& engine, const QHash<QString, TrpValue>* held, const Scope* scope)
            : fEngine(engine)
        {
            fEngine.FHeldRow = held;
            if (scope)
                fEngine.FVariables.aggregate
                    = [scope](const QString& function, const QString& argument) {
                          return scope->value(function, argument);
                      };
        }
        ~HeldScope()
        {
            fEngine.FHeldRow = nullptr;
            fEngine.FVariables.aggregate = nullptr;
        }
        HeldScope(const HeldScope&) = delete;
        HeldScope& operator=(const HeldScope&) = delete;

    private:
        TrpEngine& fEngine;
    };

    // The print cycle of a band's objects, with their texts and heights kept.
    const QList<TrpReportComponent*>& components(const TrpBand& band)
    {
        auto found = fComponents.find(&band);
        if (found == fComponents.end())
            found = fComponents.insert(&band, componentsOf(band));
        return *found;
    }

    Evaluated evaluate(TrpBand& band)
    {
        const QList<TrpReportComponent*> objects = components(band);
        Evaluated result;
        result.band = &band;
        result.height = band.Height();
        rpPrintCycle(band, objects, &fEngine, [&] {
            for (TrpReportComponent* object : objects) {
                const auto* memo = rpAs<TrpCustomMemoView>(object);
                result.texts.append(memo ? memo->Memo() : QStringList());
                result.heights.append(object->Height());
            }
            if (band.Stretched())
                stretch(objects, result);
        });
        return result;
    }

    // The height of a text laid out in its object. Rows repeat many texts (a date, a category,
    // an empty cell), so a run keeps the heights it has measured, object by object; the
    // objects keep their size and font for the whole run.
    double textHeight(const TrpCustomMemoView& memo, const QStringList& lines)
    {
        if (fTextHeights.size() > kTextHeightsKept)
            fTextHeights.clear();
        const std::pair<const TrpCustomMemoView*, QString> key {
            &memo, lines.size() == 1 ? lines.front() : lines.join(u'\n')};
        if (const auto known = fTextHeights.constFind(key); known != fTextHeights.cend())
            return *known;
        const double height = rpMemoTextHeight(memo, lines);
        fTextHeights.insert(key, height);
        return height;
    }

    // Text objects that grow to their text do, the band grows to its tallest object, and the
    // objects that take the band's height take its new one. A text that takes the band's
    // height counts its own text too, so that a table's cell grows its row to its text and
    // every cell of the row keeps the row's height.
    void stretch(const QList<TrpReportComponent*>& objects, Evaluated& result)
    {
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const auto* memo = rpAs<TrpCustomMemoView>(objects[i]);
            if (memo && memo->Visible() && memo->StretchMode() != smDontStretch)
                result.heights[i] = std::max(result.heights[i], textHeight(*memo, result.texts[i]));
            result.height = std::max(result.height, objects[i]->Top() + result.heights[i]);
        }
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const auto* stretcheable = rpAs<TrpStretcheable>(objects[i]);
            if (stretcheable && stretcheable->StretchMode() == smMaxHeight)
                result.heights[i] = result.height - objects[i]->Top();
        }
    }

    // A finished page of the layout goes into the prepared pages: the page itself, its own
    // objects, then its bands at their places.
    void outputPage(const TrpLaidPage& laid)
    {
        if (!fOutput)
            return;
        fEngine.BeginPreparedPage(fPage);
        fEngine.ShowPageObjects(fPage);
        for (const TrpPlacedBand& placed : laid) {
            switch (placed.Role) {
            case TrpBandRole::PageHeader:
                show(evaluate(*fBands.PageHeader), placed);
                break;
            case TrpBandRole::ColumnHeader:
                show(evaluate(*fBands.ColumnHeader), placed);
                break;
            case TrpBandRole::PageFooter:
                show(evaluate(*fBands.PageFooter), placed);
                break;
            case TrpBandRole::ReportTitle:
                show(fTitle, placed);
                break;
            case TrpBandRole::GroupHeader:
            case TrpBandRole::Data:
            case TrpBandRole::GroupFooter:
            case TrpBandRole::Summary: {
                auto pending = fPending.find(placed.Source);
                if (pending == fPending.end())
                    break;
                show(pending->second, placed);
                fPending.erase(pending);
                break;
            }
            }
        }
    }

    // Puts an evaluated band at its place: its objects take the kept texts and heights; a
    // band cut at the page's bottom shows what lies above the cut.
    void show(const Evaluated& evaluated, const TrpPlacedBand& placed)
    {
        TrpBand& band = *evaluated.band;
        const QList<TrpReportComponent*> objects = components(band);
        QList<bool> visible;
        for (const TrpReportComponent* object : objects)
            visible.append(object->Visible());
        try {
            rpPrintCycle(band, objects, nullptr, [&] {
                band.SetTop(placed.Top);
                band.SetHeight(placed.Height);
                for (qsizetype i = 0; i < objects.size() && i < evaluated.texts.size(); ++i) {
                    TrpReportComponent* object = objects[i];
                    if (auto* memo = rpAs<TrpCustomMemoView>(object))
                        memo->SetMemo(evaluated.texts[i]);
                    double height = evaluated.heights[i];
                    if (placed.Clipped) {
                        if (object->Top() >= placed.Height)
                            object->SetVisible(false);
                        height = std::min(height, placed.Height - object->Top());
                    }
                    object->SetHeight(height);
                }
                fEngine.AddBand(band);
            });
        } catch (...) {
            restoreVisible(objects, visible);
            throw;
        }
        restoreVisible(objects, visible);
    }

    static void restoreVisible(
        const QList<TrpReportComponent*>& objects, const QList<bool>& visible)
    {
        for (qsizetype i = 0; i < objects.size(); ++i)
            objects[i]->SetVisible(visible[i]);
    }

    TrpEngine& fEngine;
    TrpReportPage& fPage;
    const TrpPageBands& fBands;
    TrpDataSource* fSource;
    bool fOutput;
    TrpBandLayout* fLayout = nullptr;
    // The groups' footers' aggregates, outermost first, then the summary's.
    std::vector<Scope> fScopes;
    QStringList fHeldNames;
    QHash<QString, TrpValue> fHeld;
    Evaluated fTitle;
    int fLastId = 0;
    std::unordered_map<int, Evaluated> fPending;
    static constexpr qsizetype kTextHeightsKept = 20000;
    QHash<std::pair<const TrpCustomMemoView*, QString>, double> fTextHeights;
    // The objects of each band, found once: a band's objects do not change while it runs.
    QHash<const TrpBand*, QList<TrpReportComponent*>> fComponents;
};

bool TrpEngine::CheckBands()
{
    bool sound = true;
    for (int i = 0; i < FReport.PagesCount(); ++i) {
        const auto* page = dynamic_cast<const TrpReportPage*>(FReport.Pages(i));
        if (!page)
            continue;
        QString problem;
        const TrpPageBands bands = rpPageBands(*page, problem);
        if (!problem.isEmpty()) {
            AddError(problem);
            sound = false;
            continue;
        }
        if (!bands.Data) {
            // A page without a data band prints once per row of the page's own source.
            if (!page->DataSet().isEmpty() && !FReport.Data().DataSource(page->DataSet())) {
                AddError(
                    rpGet(QStringLiteral("bndNoDataSource")).arg(page->Name(), page->DataSet()));
                sound = false;
            }
            continue;
        }
        const QString name
            = bands.Data->DataSet().isEmpty() ? page->DataSet() : bands.Data->DataSet();
        if (name.isEmpty()) {
            AddError(rpGet(QStringLiteral("bndNoDataSet")).arg(bands.Data->Name()));
            sound = false;
        } else if (!FReport.Data().DataSource(name)) {
            AddError(rpGet(QStringLiteral("bndNoDataSource")).arg(bands.Data->Name(), name));
            sound = false;
        }
    }
    return sound;
}

void TrpEngine::RunBandPage(TrpReportPage& page, const TrpPageBands& bands)
{
    TrpDataSource* source = nullptr;
    if (bands.Data)
        source = FReport.Data().DataSource(
            bands.Data->DataSet().isEmpty() ? page.DataSet() : bands.Data->DataSet());
    // A text that shows the count of pages needs it before the first page is made: a first
    // run lays the flow out only to count them.
    bool counted = false;
    for (const TrpCustomMemoView* memo : memosOf(page)) {
        const QStringList names
            = rpExpressionNames(memo->Text(), memo->ExpressionDelimiters()).names;
        if (memo->AllowExpressions()
            && names.contains(QStringLiteral("TotalPages"), Qt::CaseInsensitive))
            counted = true;
    }
    if (counted) {
        const int pages = BandRun(*this, page, bands, source, false).Run();
        FVariables.totalPages = FPageNo + pages;
        FVariables.totalPagesAbsolute = FVariables.totalPages;
    }
    BandRun(*this, page, bands, source, true).Run();
}

void TrpEngine::AddBand(TrpBand& band) { FReport.PreviewPages().AddObject(band); }
