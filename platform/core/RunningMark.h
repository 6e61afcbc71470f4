#pragma once

#include <memory>

namespace platform {

// While it lives, the system knows that the program runs: on Windows a named mutex
// ("Global\Vorsela.Program", seen from every session of the computer) that the installer and
// the uninstaller look for before they replace or remove the program's files. Elsewhere it
// marks nothing: the package manager replaces a running program's files safely.
class ProgramRunningMark {
public:
    ProgramRunningMark();

    // The name the installer looks for.
    static const wchar_t* name();

private:
    struct Close {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Close> fHandle; // the mutex on Windows
};

} // namespace platform
