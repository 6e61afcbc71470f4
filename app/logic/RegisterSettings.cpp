/*
 * Reads where the register is kept from the settings file's register section. A non-empty server
 * host gives a server location; without one, the register is a file in the current directory.
 * registerLocationEntries returns that section's raw non-empty values so they can be written back
 * unchanged.
 */
#include "app/logic/RegisterSettings.h"

#include "app/logic/SettingsFile.h"
#include "app/logic/SettingsLayout.h"
#include "platform/core/FileSystem.h"
#include "platform/core/IniFile.h"

RegisterLocation registerLocation()
{
    const platform::TIniFile ini(settingsFilePath());
    const QString& section = settings::kRegister;
    const QString host = ini.ReadString(section, settings::kServer, QString()).trimmed();
    if (host.isEmpty())
        return RegisterLocation::sqliteFile(
            platform::currentDirectoryFile(QString::fromLatin1(kRegisterFileName)));
    bool isNumber = false;
    const int port = ini.ReadString(section, settings::kPort, QString()).trimmed().toInt(&isNumber);
    // A port that is missing or not a number falls back to the port of a default-constructed
    // RegisterLocation.
    return RegisterLocation::server(host, isNumber ? port : RegisterLocation().port,
        ini.ReadString(section, settings::kDatabase, QString()).trimmed(),
        ini.ReadString(section, settings::kUser, QString()).trimmed());
}

QList<platform::ProfileEntry> registerLocationEntries()
{
    const platform::TIniFile ini(settingsFilePath());
    QList<platform::ProfileEntry> entries;
    // Only the keys listed by registerKeys are copied, and empty values are skipped.
    for (const QString& key : settings::registerKeys()) {
        const QString value = ini.ReadString(settings::kRegister, key, QString());
        if (!value.isEmpty())
            entries.append({settings::kRegister, key, value});
    }
    return entries;
}
