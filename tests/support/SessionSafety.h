#pragma once

#include <chrono>

// How long a test waits for a window it drives before a safety ends it, so that no test can
// hang: one setting for every session. Under the sanitizers on two cores a preview or a
// dialog takes several times as long as in the release build, and under Wine a print does
// (Wine's spooler writes the job in small unbuffered pieces), so those builds wait longer.
inline std::chrono::milliseconds sessionSafety()
{
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    return std::chrono::seconds(40);
#else
    return std::chrono::seconds(10);
#endif
}
