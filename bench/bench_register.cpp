// The register's searches over 100,000 lines in an SQLite file, as the register window asks
// them: a piece of a name, a series, a month of issue dates, one name within a year, the
// window's first view and everything (the export).

#include "BenchRegister.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::Literals::StringLiterals;

void search(benchmark::State& state, const RegisterQuery& query, int limit = 0)
{
    CertificateRegister& reg = filledRegister();
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<RegisterLine> lines = reg.search(query, limit);
        found = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_RegisterSearchName(benchmark::State& state)
{
    search(state, {u"выпускник 04217"_s, {}, {}});
}
BENCHMARK(BM_RegisterSearchName)->Unit(benchmark::kMillisecond);

void BM_RegisterSearchSeries(benchmark::State& state) { search(state, {u"аб996"_s, {}, {}}); }
BENCHMARK(BM_RegisterSearchSeries)->Unit(benchmark::kMillisecond);

void BM_RegisterSearchMonth(benchmark::State& state)
{
    search(state, {{}, QDate(2020, 3, 1), QDate(2020, 3, 31)});
}
BENCHMARK(BM_RegisterSearchMonth)->Unit(benchmark::kMillisecond);

void BM_RegisterSearchNameInYear(benchmark::State& state)
{
    search(state, {u"соколов"_s, QDate(2021, 1, 1), QDate(2021, 12, 31)});
}
BENCHMARK(BM_RegisterSearchNameInYear)->Unit(benchmark::kMillisecond);

// The window's first view: the newest 1,000 lines (and one to tell there are more).
void BM_RegisterNewestShown(benchmark::State& state) { search(state, {}, 1001); }
BENCHMARK(BM_RegisterNewestShown)->Unit(benchmark::kMillisecond);

// Every line of the register, as the export takes it.
void BM_RegisterSearchEverything(benchmark::State& state) { search(state, {}); }
BENCHMARK(BM_RegisterSearchEverything)->Unit(benchmark::kMillisecond);

} // namespace
