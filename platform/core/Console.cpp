#include "Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

namespace {

bool writeTo(HANDLE handle, const QString& text)
{
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    DWORD written = 0;
    // A console shows what it is given as characters; a file or pipe takes the bytes.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = text.toStdWString();
        return WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
    }
    if (GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    const QByteArray bytes = text.toUtf8();
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0;
}

} // namespace

void writeToConsole(const QString& text, bool error)
{
    if (writeTo(GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), text))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // The console's prompt was written before this text: a line break keeps them apart.
    writeTo(console, QStringLiteral("\r\n") + QString(text).replace(u'\n', QStringLiteral("\r\n")));
    if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    FreeConsole();
}

#else

void writeToConsole(const QString& text, bool error)
{
    std::FILE* stream = error ? stderr : stdout;
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

#endif

} // namespace platform
