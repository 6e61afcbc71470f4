/*
 * Reads profile files from disk and writes them back, turning away paths that are not regular
 * files or exceed kProfileFileLimit. refusalOf judges an existing path by its file info,
 * readBounded reads it with a cap, and loadProfile and writeProfileStrings join both with
 * ProfileDocument's parse and bytes. A write applies every entry to one parsed document and
 * replaces the file once at the end.
 */
#include "ProfileFile.h"

#include "FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace platform {

namespace {

// Whether a file that exists may be read as a profile; a missing one is none of these.
ProfileRefusal refusalOf(const QFileInfo& info)
{
    if (!info.exists())
        return ProfileRefusal::None;
    if (!info.isFile())
        return ProfileRefusal::NotAFile;
    if (info.size() > kProfileFileLimit)
        return ProfileRefusal::TooLarge;
    return ProfileRefusal::None;
}

// At most the limit, even from a file that grew since it was looked at.
std::optional<QByteArray> readBounded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asking for one byte past the limit tells a file of exactly the limit (kept) from a larger
    // one (refused) without reading the rest.
    QByteArray bytes = file.read(kProfileFileLimit + 1);
    if (bytes.size() > kProfileFileLimit)
        return std::nullopt;
    return bytes;
}

} // namespace

ProfileDocument loadProfile(const QString& path, ProfileRefusal* refusal)
{
    ProfileRefusal found = refusalOf(QFileInfo(path));
    ProfileDocument profile;
    if (found == ProfileRefusal::None) {
        // When the read fails and the file no longer exists, the profile stays empty with no
        // refusal; otherwise the failure is reported as TooLarge.
        if (const std::optional<QByteArray> bytes = readBounded(path))
            profile = ProfileDocument::parse(*bytes);
        else if (QFileInfo::exists(path))
            found = ProfileRefusal::TooLarge;
    }
    if (refusal)
        *refusal = found;
    return profile;
}

QString readProfileString(
    const QString& path, const QString& section, const QString& key, const QString& defaultValue)
{
    // Each call loads and parses the whole file again, and any refusal yields only the default.
    return loadProfile(path).read(section, key, defaultValue);
}

bool writeProfileStrings(const QString& path, const QList<ProfileEntry>& entries)
{
    ProfileDocument profile;
    const QFileInfo info(path);
    // A missing file starts from an empty profile, so the replacement creates it.
    if (info.exists()) {
        if (refusalOf(info) != ProfileRefusal::None || !info.isWritable())
            return false;
        const std::optional<QByteArray> bytes = readBounded(path);
        if (!bytes)
            return false;
        profile = ProfileDocument::parse(*bytes);
    }
    for (const ProfileEntry& entry : entries) {
        // Returning at the first refused entry skips replaceFileContents, so entries already
        // applied in memory never reach the disk.
        if (!profile.write(entry.section, entry.key, entry.value))
            return false;
    }
    return replaceFileContents(path, profile.bytes());
}

bool writeProfileString(
    const QString& path, const QString& section, const QString& key, const QString& value)
{
    return writeProfileStrings(path, {{section, key, value}});
}

} // namespace platform
