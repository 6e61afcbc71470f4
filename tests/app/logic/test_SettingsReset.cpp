// "Сбросить настройки": the settings file goes, the register's location stays.

#include "app/logic/SettingsReset.h"

#include "platform/core/IniFile.h"
#include "support/EmptyFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// Returns empty bytes when the file cannot be opened, such as a file the reset deleted.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT here ends only this helper on failure; the test carries on.
void write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(SettingsReset, theSettingsGoTheSharedRegistersLocationStays)
{
    const EmptyCurrentFolder folder;
    write(folder.filePath(u"default.zrf"_s),
        "[Организация]\r\nНазвание=Автошкола\r\n[Журнал]\r\nСервер=school-server\r\n"
        "База_данных=school\r\nПользователь=vorsela\r\nПорт=\r\n[Страница]\r\nЛевое_поле=12\r\n");
    // The kept location shows port 5432 although the file's Порт key is empty.
    EXPECT_EQ(resetSettingsKeepingRegister(),
        u"Файл настроек удален...\nРасположение журнала выданных свидетельств "
        u"(vorsela@school-server:5432/school) сохранено."_s);
    // Read back as the program reads it (a new file is written in the Windows code page).
    const platform::TIniFile kept(folder.filePath(u"default.zrf"_s));
    // Only the three [Журнал] keys survive; organisation and page keys return their fallback
    // "нет".
    EXPECT_EQ(kept.ReadString(u"Журнал"_s, u"Сервер"_s, {}), u"school-server"_s);
    EXPECT_EQ(kept.ReadString(u"Журнал"_s, u"База_данных"_s, {}), u"school"_s);
    EXPECT_EQ(kept.ReadString(u"Журнал"_s, u"Пользователь"_s, {}), u"vorsela"_s);
    EXPECT_EQ(kept.ReadString(u"Организация"_s, u"Название"_s, u"нет"_s), u"нет"_s);
    EXPECT_EQ(kept.ReadString(u"Страница"_s, u"Левое_поле"_s, u"нет"_s), u"нет"_s);
    // The empty Порт key is dropped when the file is written again.
    EXPECT_FALSE(contentOf(folder.filePath(u"default.zrf"_s)).contains("=\r\n"))
        << "an empty key is not written back";
}

TEST(SettingsReset, withoutARegisterSectionTheFileIsGone)
{
    const EmptyCurrentFolder folder;
    write(folder.filePath(u"default.zrf"_s), "[Организация]\r\nНазвание=Автошкола\r\n");
    // With no [Журнал] section nothing is kept, so the folder ends up empty.
    EXPECT_EQ(resetSettingsKeepingRegister(), u"Файл настроек удален..."_s);
    EXPECT_EQ(folder.entries(), QStringList());
}

TEST(SettingsReset, aFileThatCannotBeDeletedIsSaidWithItsErrorAndNothingIsWritten)
{
    const EmptyCurrentFolder folder;
    // A folder in the settings file's place cannot be deleted as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"default.zrf"_s));
    EXPECT_TRUE(
        resetSettingsKeepingRegister().startsWith(u"Не могу удалить файл настроек!!! ошибка = "_s));
    EXPECT_TRUE(QFileInfo(folder.filePath(u"default.zrf"_s)).isDir());
}

} // namespace
