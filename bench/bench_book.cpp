// The register book of the benchmarks' register of 100,000 lines: prepared whole, its preview
// from the dialog's OK to its first painted page, and the pages of two months printed into the
// PDF file of the print command; and the whole book from the same register on a server.

#include "app/register/RegisterBookReport.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/print/rpPrintCommand.h"

#include "support/PostgresServer.h"
#include "support/SpoolerEnvironment.h"

#include "BenchRegister.h"
#include "FirstPaintedPage.h"
#include "PeakMemory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::Literals::StringLiterals;

Certificate school()
{
    Certificate certificate;
    certificate.school = u"АНО ДПО «Автошкола»"_s;
    certificate.locality = u"г. Тверь"_s;
    return certificate;
}

// The whole register, by date of issue.
RegisterBookQuery everyLine()
{
    RegisterBookQuery query;
    query.order = RegisterBookQuery::Order::ByDate;
    return query;
}

// The whole register's book, prepared as often as the benchmark asks.
void prepareWholeBook(benchmark::State& state, CertificateRegister& reg)
{
    for (auto _ : state) {
        RegisterBookReport book(reg, everyLine(), school());
        if (!book.prepare()) {
            state.SkipWithError("the book was not prepared");
            break;
        }
        state.counters["pages"] = book.report().PreviewPages().Count();
    }
    state.counters["peak_rss_MiB"] = double(peakResidentKiB()) / 1024;
    state.SetItemsProcessed(state.iterations() * registerLines());
}

void BM_BookPrepared(benchmark::State& state) { prepareWholeBook(state, filledRegister()); }

// From the dialog's OK (the book's lines asked of the register) to the preview's first painted
// page, while the rest is still being made.
void BM_BookFirstPaintedPage(benchmark::State& state)
{
    CertificateRegister& reg = filledRegister();
    for (auto _ : state) {
        std::unique_ptr<RegisterBookReport> book;
        QElapsedTimer clock;
        clock.start();
        book = std::make_unique<RegisterBookReport>(reg, everyLine(), school());
        const qint64 asked = clock.nsecsElapsed();
        const qint64 elapsed = nanosecondsToFirstPaintedPage(
            book->report(), [&] { book->show(); }, true);
        state.SetIterationTime(double(asked + elapsed) / 1e9);
    }
}

const SpoolerEnvironment& scheduler()
{
    static SpoolerEnvironment running({{QStringLiteral("Bench"), TestPpd().text(), true}});
    [[maybe_unused]] static const bool started = (running.start(), true);
    return running;
}

// The book's pages printed into the PDF file of the print command: pages per second, over
// the book of two months (about 50 pages; the whole register's 2,785 pages take the suite's
// run under Wine past its time).
void BM_BookPagesIntoPdf(benchmark::State& state)
{
    scheduler();
    CertificateRegister& reg = filledRegister();
    RegisterBookQuery twoMonths = everyLine();
    twoMonths.from = QDate(2016, 1, 1);
    twoMonths.to = QDate(2016, 2, 29);
    RegisterBookReport book(reg, twoMonths, school());
    book.prepare();
    QTemporaryDir folder;
    book.report().PrintOptions().ShowDialog = false;
    book.report().PrintOptions().PrnOutFileName = folder.filePath(u"book.prn"_s);
    for (auto _ : state)
        rpPrintPreparedPages(book.report());
    state.SetItemsProcessed(state.iterations() * book.report().PreviewPages().Count());
}

// The same book from the same lines on the school's server (the tests' own PostgreSQL).
void BM_BookPreparedOnServer(benchmark::State& state)
{
    if (const QString why = PostgresServer::unavailable(); !why.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    QString error;
    static const std::unique_ptr<PostgresServer> server = PostgresServer::start(error);
    if (!server) {
        state.SkipWithError(("no server: " + error).toUtf8().constData());
        return;
    }
    static const std::unique_ptr<CertificateRegister> reg = [] {
        server->createDatabase(u"book"_s);
        auto made = std::make_unique<CertificateRegister>(RegisterLocation::server(
            server->host(), server->port(), u"book"_s, PostgresServer::user()));
        fillRegister(*made);
        return made;
    }();
    prepareWholeBook(state, *reg);
}

} // namespace

BENCHMARK(BM_BookPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookFirstPaintedPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BookPagesIntoPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookPreparedOnServer)->Unit(benchmark::kMillisecond);
