#pragma once

#include "FileSystem.h"
#include "ProfileDocument.h"

#include <QList>
#include <QString>

namespace platform {

// INI ("profile") files read and written the way the Windows profile services do it, so
// that a file written by either side loads on the other (the rules are those of
// `ProfileDocument`, the encoding is recognised as `decodeText` does it).

// The largest file taken as a profile: far above any settings file (a school's has a few
// hundred bytes), so what is larger is no profile, and reading it would only fill the memory.
constexpr qint64 kProfileFileLimit = kTextFileLimit;

// Why a file's keys were not read: it is not a regular file (a device, a pipe, a folder), it
// is larger than kProfileFileLimit, or it holds binary data rather than text.
enum class ProfileRefusal { None, NotAFile, TooLarge, NotText };

// The file parsed once, for any number of reads; an empty profile when the file is missing
// or cannot be read, and also, with the reason in `refusal`, when it is not a regular file or
// is too large (neither is opened then). Binary data is parsed and said so by the profile's
// isText().
ProfileDocument loadProfile(const QString& path, ProfileRefusal* refusal = nullptr);

// The stored value, or the default (without trailing spaces) when the file, the section or
// the key is missing.
QString readProfileString(
    const QString& path, const QString& section, const QString& key, const QString& defaultValue);

struct ProfileEntry {
    QString section;
    QString key;
    QString value;
};

// Writes the keys in order, creating the file and the sections as needed, with one read of
// the file and one replacement of it (`replaceFileContents`): the file afterwards holds
// either all of the keys or, when the write fails, exactly what it held before. Returns
// false when the file could not be written (a folder in its place, a missing folder, a full
// disk, a file that may not be written, a device or pipe in its place, a file too large to be
// a profile) or a key's value holds a line break.
bool writeProfileStrings(const QString& path, const QList<ProfileEntry>& entries);

bool writeProfileString(
    const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace platform
