#include "RunningMark.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

const wchar_t* ProgramRunningMark::name() { return L"Global\\Vorsela.Program"; }

#ifdef Q_OS_WIN

// A second copy of the program opens the same mutex, which is what the installer asks
// about; a mark that cannot be made only leaves the installer without the warning.
ProgramRunningMark::ProgramRunningMark() : fHandle(CreateMutexW(nullptr, FALSE, name())) { }

void ProgramRunningMark::Close::operator()(void* handle) const { CloseHandle(handle); }

#else

ProgramRunningMark::ProgramRunningMark() = default;

void ProgramRunningMark::Close::operator()(void*) const { }

#endif

} // namespace platform
