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

#include "BenchRows.h"
#include "FirstPaintedPage.h"
#include "PeakMemory.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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

// The floor under the figure above: the same pages (38 rows of 8 framed texts, the heads and
// the foot) drawn straight onto Qt's PDF writer, with no report, preview pages or canvas in
// between. What the print command can reach is bounded by this.
void BM_TablePagesDrawnStraightIntoQtPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    for (auto _ : state) {
        QPdfWriter pdf(folder.filePath(QStringLiteral("straight.pdf")));
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&pdf);
        painter.scale(600.0 / 96, 600.0 / 96);
        painter.setFont(font);
        for (int page = 0; page < state.range(0); ++page) {
            if (page > 0)
                pdf.newPage();
            painter.drawText(QRectF(0, 0, 1040, 30), QStringLiteral("Таблица строк"));
            for (int row = 0; row <= 38; ++row) {
                for (int cell = 1; cell <= 8; ++cell) {
                    const QRectF box((cell - 1) * 130, 50 + (row - 1) * 17, 130, row ? 17 : 20);
                    painter.drawRect(box);
                    painter.drawText(box,
                        row ? QStringLiteral("Ячейка %1 строки %2").arg(cell).arg(page * 38 + row)
                            : QStringLiteral("Столбец %1").arg(cell));
                }
            }
            painter.drawText(QRectF(0, 700, 1040, 20), Qt::AlignRight,
                QStringLiteral("Лист %1 из %2").arg(page + 1).arg(state.range(0)));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_TablePrepared)->Arg(benchRows(100000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFirstPaintedPage)
    ->Arg(benchRows(100000))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TablePagesIntoPdf)->Arg(benchRows(4000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePagesDrawnStraightIntoQtPdf)->Arg(100)->Unit(benchmark::kMillisecond);
