#pragma once

#include "ProfileFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// An INI file accessor for one load or one save, on top of the profile-file service. The
// file is parsed at the first read and that profile serves every later read, until a write.
class TIniFile {
public:
    explicit TIniFile(QString fileName);

    const QString& FileName() const { return fFileName; }

    // The stored text, at most 2047 characters, or the default.
    QString ReadString(
        const QString& section, const QString& ident, const QString& defaultValue) const;
    // Throws platform::Exception "Unable to write to <file>" when the file cannot be written.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    // All the keys in one replacement of the file: written all together or, with the same
    // exception, not at all.
    void WriteStrings(const QList<ProfileEntry>& entries);

    // An empty or unconvertible stored text gives the default, without a message.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;

    // Why the file's keys are not read (none for a file of text, or no file at all): a file
    // refused reads as empty, so every read gives its default; it is never changed by that.
    ProfileRefusal Refusal() const;

private:
    const ProfileDocument& loaded() const;

    QString fFileName;
    mutable std::optional<ProfileDocument> fLoaded;
    mutable ProfileRefusal fRefusal = ProfileRefusal::None;
};

} // namespace platform
