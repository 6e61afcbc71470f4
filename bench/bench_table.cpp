// A table report with bands: 100,000 rows of 8 text cells on A4 landscape (about 2,500 pages)
// prepared from a source that makes its rows as they are read, its preview's first page, and
// a table of such pages printed into the PDF file of the print command.

#include "report/engine/rpDataSource.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/print/rpPrintCommand.h"

#include "report/preview/rpPreviewViewer.h"

#include "support/BandTable.h"
#include "support/SpoolerEnvironment.h"

#include "FirstPaintedPage.h"
#include "PeakMemory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_TablePrepared(benchmark::State& state)
{
    TrpReport report;
    loadBandTable(report, 8);
    GeneratedRows rows(state.range(0));
    report.SetDataSource(QStringLiteral("Строки"), &rows);
    for (auto _ : state) {
        if (!report.PrepareReport()) {
            state.SkipWithError("the table was not prepared");
            break;
        }
    }
    state.counters["pages"] = report.PreviewPages().Count();
    state.counters["peak_rss_MiB"] = double(peakResidentKiB()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The table's preview from the command to its first painted page, while the other pages are
// still being made.
void BM_TableFirstPaintedPage(benchmark::State& state)
{
    TrpReport report;
    loadBandTable(report, 8);
    report.SetViewerFactory(rpPreviewWindows());
    GeneratedRows rows(state.range(0));
    report.SetDataSource(QStringLiteral("Строки"), &rows);
    for (auto _ : state) {
        const qint64 elapsed = nanosecondsToFirstPaintedPage(
            report, [&] { report.ShowReport(true); }, true);
        state.SetIterationTime(double(elapsed) / 1e9);
    }
}

const SpoolerEnvironment& scheduler()
{
    static SpoolerEnvironment running({{QStringLiteral("Bench"), TestPpd().text(), true}});
    [[maybe_unused]] static const bool started = (running.start(), true);
    return running;
}

// Pages of the table printed into the PDF file of the print command: pages per second.
void BM_TablePagesIntoPdf(benchmark::State& state)
{
    scheduler();
    TrpReport report;
    loadBandTable(report, 8);
    GeneratedRows rows(state.range(0));
    report.SetDataSource(QStringLiteral("Строки"), &rows);
    report.PrepareReport();
    QTemporaryDir folder;
    report.PrintOptions().ShowDialog = false;
    report.PrintOptions().PrnOutFileName = folder.filePath(QStringLiteral("table.prn"));
    for (auto _ : state)
        rpPrintPreparedPages(report);
    state.SetItemsProcessed(state.iterations() * report.PreviewPages().Count());
}

} // namespace

BENCHMARK(BM_TablePrepared)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFirstPaintedPage)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TablePagesIntoPdf)->Arg(4000)->Unit(benchmark::kMillisecond);
