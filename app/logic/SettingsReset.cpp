/*
 * Deletes the settings file but keeps the register's location. The register section is read before
 * the deletion and written into a fresh file afterwards.
 */
#include "app/logic/SettingsReset.h"

#include "app/logic/RegisterSettings.h"
#include "app/logic/SettingsFile.h"

#include "platform/core/FileSystem.h"
#include "platform/core/IniFile.h"

using namespace Qt::Literals::StringLiterals;

QString resetSettingsKeepingRegister()
{
    // The entries must be read before the file is deleted, since nothing remains to read after.
    const QList<platform::ProfileEntry> location = registerLocationEntries();
    if (const int error = platform::deleteFileWithErrorCode(settingsFilePath()); error != 0)
        return u"Не могу удалить файл настроек!!! ошибка = "_s + QString::number(error);
    if (location.isEmpty())
        return u"Файл настроек удален..."_s;
    // This runs only after a successful deletion, so the new file holds just the register section.
    platform::TIniFile(settingsFilePath()).WriteStrings(location);
    return u"Файл настроек удален...\nРасположение журнала выданных свидетельств (%1) сохранено."_s
        .arg(registerLocation().describe());
}
