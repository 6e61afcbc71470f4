#pragma once

// How many rows (lines, pages, certificates) a benchmark's data has: its full count, or fewer
// where VORSELA_BENCH_ROWS asks for fewer. The suite's run of each benchmark, which only checks
// that it runs, asks for a few thousand; a measurement leaves it unset.

#include <QtGlobal>

#include <algorithm>

inline int benchRows(int full)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("VORSELA_BENCH_ROWS", &ok);
    return ok && asked > 0 ? std::min(asked, full) : full;
}
