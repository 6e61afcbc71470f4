/*
 * Reads settings from one profile file. The file is parsed on the first read and kept for later
 * reads, and a write drops it so the next read parses the file again. A file that is not text is
 * kept as an empty profile, with its refusal recorded.
 */
#include "IniFile.h"

#include "Exception.h"
#include "NumberFormat.h"

namespace platform {

TIniFile::TIniFile(QString fileName) : fFileName(std::move(fileName)) { }

const ProfileDocument& TIniFile::loaded() const
{
    if (!fLoaded) {
        fLoaded = loadProfile(fFileName, &fRefusal);
        // Binary data yields no settings: what it would give is chance, not the school's.
        if (!fLoaded->isText()) {
            fRefusal = ProfileRefusal::NotText;
            fLoaded = ProfileDocument();
        }
    }
    return *fLoaded;
}

QString TIniFile::ReadString(
    const QString& section, const QString& ident, const QString& defaultValue) const
{
    return loaded().read(section, ident, defaultValue);
}

ProfileRefusal TIniFile::Refusal() const
{
    // Forces the load, so the refusal reflects the file even before any read.
    loaded();
    return fRefusal;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    WriteStrings({{section, ident, value}});
}

void TIniFile::WriteStrings(const QList<ProfileEntry>& entries)
{
    // Dropped before writing, so even after a failed write the next read parses the file again.
    fLoaded.reset();
    if (!writeProfileStrings(fFileName, entries))
        throw Exception(QStringLiteral("Unable to write to %1").arg(fFileName));
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const
{
    const QString text = ReadString(section, ident, QString());
    double value = defaultValue;
    if (text.isEmpty() || !TryStrToFloat(text, value))
        return defaultValue;
    return value;
}

} // namespace platform
