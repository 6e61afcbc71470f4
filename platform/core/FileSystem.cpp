/*
 * Finds the program's folders and installed documents, deletes files with Windows error codes, and
 * reads a size-capped text file as lines. It also replaces a file's contents, through a temporary
 * renamed over the file where the folder allows one and in place otherwise. replaceFileContents
 * reports each step it reaches to one process-wide function pointer, which
 * setReplacementStepObserver sets.
 */
#include "FileSystem.h"

#include "Exception.h"
#include "TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_WIN
#include <string>

#include <windows.h>
#endif

namespace platform {

namespace {

void (*stepObserver)(ReplacementStep) = nullptr;

void reached(ReplacementStep step)
{
    if (stepObserver)
        stepObserver(step);
}

// Turns an errno value into the Windows code shown for a failed deletion; any value not listed
// counts as access denied.
int windowsErrorCode(const std::error_code& error)
{
    switch (error.value()) {
    case ENOENT:
        return kErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return kErrorPathNotFound;
    case EBUSY:
    case ETXTBSY:
        return kErrorSharingViolation;
    default:
        return kErrorAccessDenied;
    }
}

} // namespace

QString currentDirectoryFile(const QString& name) { return QDir::current().filePath(name); }

QString userDataFolder(const QString& windowsName)
{
#ifdef Q_OS_WIN
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .filePath(windowsName);
    QDir().mkpath(folder);
    return folder;
#else
    Q_UNUSED(windowsName);
    return QDir::homePath();
#endif
}

QString programFolder()
{
#ifdef Q_OS_WIN
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    return QFileInfo(QString::fromWCharArray(path.data(), int(length))).absolutePath();
#else
    // Elsewhere the /proc link to the running executable is resolved, and section drops the file
    // name, leaving its folder.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
#endif
}

bool unfitForTheProgramsFiles(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    const QString own = QFileInfo(programFolder()).canonicalFilePath();
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    // Canonical paths resolve links and dot segments before comparing, and on Windows the names
    // match regardless of case.
    return (!own.isEmpty() && canonical.compare(own, names) == 0) || !info.isWritable();
}

QString installedDocumentPath(const QString& package, const QString& name)
{
#ifdef Q_OS_WIN
    Q_UNUSED(package);
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
#else
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/")
        + package + QLatin1Char('/') + name);
#endif
}

int deleteFileWithErrorCode(const QString& path)
{
    const std::filesystem::path target(path.toStdU16String());
    std::error_code error;
    // symlink_status looks at a link itself rather than its target, so a link is judged, and
    // removed, as a link.
    const auto status = std::filesystem::symlink_status(target, error);
    if (error || !std::filesystem::exists(status))
        return windowsErrorCode(
            error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    // Deleting a file never removes a folder, even an empty one.
    if (std::filesystem::is_directory(status))
        return kErrorAccessDenied;
    // remove returns false without an error when the file vanished after the check, and that is
    // reported as file not found.
    if (!std::filesystem::remove(target, error))
        return windowsErrorCode(
            error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    return 0;
}

namespace {

std::optional<QByteArray> fileContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool replaceFileContents(const QString& path, const QByteArray& bytes)
{
    // A folder that refuses new files makes the save write into the file itself, where a
    // failure has already cut the file: its old bytes are kept to be put back (they fit in
    // the room the cut freed).
    const bool inPlace = !QFileInfo(QFileInfo(path).absolutePath()).isWritable();
    // Only an in-place write needs the old bytes; a file that cannot be read gives no copy and is
    // not restored.
    const std::optional<QByteArray> old = inPlace ? fileContents(path) : std::nullopt;
    QSaveFile file(path);
    // Lets QSaveFile write the file directly when no temporary can be created beside it.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    reached(ReplacementStep::Opened);
    // A small write only fills the file's buffer: a full disk or a file-size limit shows in
    // the flush, whose failure the commit would not notice, so every byte is confirmed
    // before the new file takes the old one's place.
    const bool written
        = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    if (!written)
        file.cancelWriting();
    else
        reached(ReplacementStep::Written);
    if (written && file.commit()) {
        reached(ReplacementStep::Committed);
        return true;
    }
    // Put back only when the failed attempt changed the file, so an open that failed or a cancel
    // that left it alone writes nothing.
    if (old && fileContents(path) != old)
        writeInPlace(path, *old);
    return false;
}

void setReplacementStepObserver(void (*observer)(ReplacementStep step)) { stepObserver = observer; }

QStringList readTextFileLines(const QString& path)
{
    const auto refuse = [&path](const QString& why) {
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, why));
    };
    const QFileInfo info(path);
    // A missing file passes here and fails at the open below, with the open's own error text.
    if (info.exists() && !info.isFile())
        refuse(QStringLiteral("Not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(file.errorString());
    // Reading one byte past the limit tells a file of exactly the limit from a larger one, without
    // reading the rest.
    const QByteArray bytes = file.read(kTextFileLimit + 1);
    if (bytes.size() > kTextFileLimit)
        refuse(QStringLiteral("File too large"));
    const QString text = decodeText(bytes).text;
    QStringList lines;
    for (const TextLine& line : splitLines(text))
        lines.append(line.text.toString());
    return lines;
}

} // namespace platform
