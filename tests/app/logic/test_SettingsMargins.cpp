// The certificate page's margins as the settings file keeps them: read over the page, refused
// as a whole when they leave no certificate on the sheet, and written back.

#include "app/logic/SettingsMargins.h"

#include "platform/core/NumberFormat.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// The A5 blank with the default margins.
TrpPageGeometry a5Page() { return {148, 210, 15, 15, 15, 15}; }

// Writes the bytes untouched as default.zrf in the folder and returns the path. EXPECT is used
// rather than ASSERT because an ASSERT needs a function that returns void.
QString settingsFile(const QTemporaryDir& folder, const QByteArray& text)
{
    const QString path = folder.filePath(u"default.zrf"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

TEST(SettingsMargins, theFilesMarginsAreTakenOnlyWhenTheyLeaveTheCertificateOnTheSheet)
{
    // With the decimal comma in effect, "12,5" reads as 12.5 and margins are written back with a
    // comma.
    const platform::ScopedNumberFormat comma(u',');
    // The whole [Страница] section that a case writes, the four margins expected after loading,
    // and whether the load refuses them.
    const struct {
        const char* why;
        const char* section;
        double left, top, right, bottom;
        bool refused;
    } cases[] = {
        {"all four, with the decimal comma",
            "[Страница]\nЛевое_поле=12,5\nВерхнее_поле=10\nПравое_поле=8\nНижнее_поле=20\n", 12.5,
            10, 8, 20, false},
        {"a key the file lacks, or cannot read, is 15 mm",
            "[Страница]\nЛевое_поле=abc\nВерхнее_поле=9\n", 15, 9, 15, 15, false},
        {"no section: the defaults", "[Организация]\nНазвание=Автошкола\n", 15, 15, 15, 15, false},
        {"150 for 1,50 cm leaves nothing of the width: all four are the defaults",
            "[Страница]\nЛевое_поле=150\nВерхнее_поле=10\n", 15, 15, 15, 15, true},
        {"left and right together fill the width", "[Страница]\nЛевое_поле=74\nПравое_поле=74\n",
            15, 15, 15, 15, true},
        {"a negative margin", "[Страница]\nНижнее_поле=-1\n", 15, 15, 15, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const platform::TIniFile ini(settingsFile(folder, c.section));
        // The paper size comes from the page passed in, never from the file, so the width stays
        // 148.
        const settings::LoadedMargins loaded = settings::loadMargins(ini, a5Page());
        EXPECT_DOUBLE_EQ(loaded.page.LeftMargin, c.left);
        EXPECT_DOUBLE_EQ(loaded.page.TopMargin, c.top);
        EXPECT_DOUBLE_EQ(loaded.page.RightMargin, c.right);
        EXPECT_DOUBLE_EQ(loaded.page.BottomMargin, c.bottom);
        EXPECT_DOUBLE_EQ(loaded.page.PaperWidth, 148);
        // A refusal text exists exactly when the file's margins were rejected.
        EXPECT_EQ(loaded.refusal.isEmpty(), !c.refused) << loaded.refusal.toStdString();
    }
}

TEST(SettingsMargins, aRefusalSaysWhatTheFileHoldsAndOnWhichSheet)
{
    const platform::ScopedNumberFormat comma(u',');
    QTemporaryDir folder;
    const platform::TIniFile ini(settingsFile(folder, "[Страница]\nЛевое_поле=150,5\n"));
    // The refusal repeats all four values as the file held them, including the defaulted ones, and
    // names the sheet's size.
    EXPECT_EQ(settings::loadMargins(ini, a5Page()).refusal,
        u"Поля страницы в файле настроек не приняты, свидетельство печатается с полями по 15 мм "
        u"(в файле: левое 150,5 мм, верхнее 15 мм, правое 15 мм, нижнее 15 мм; для свидетельства "
        u"на листе 148 × 210 мм не остаётся места)."_s);
}

TEST(SettingsMargins, theFormsSaveLeavesDefaultMarginsToTheFileTheCalibrationsWritesThemAll)
{
    const platform::ScopedNumberFormat comma(u',');
    TrpPageGeometry page = a5Page();
    page.LeftMargin = 12.25;
    // With false, only margins that differ from 15 are written, so left 12.25 is the single entry.
    const QList<platform::ProfileEntry> formsSave = settings::marginEntries(page, false);
    ASSERT_EQ(formsSave.size(), 1);
    EXPECT_EQ(formsSave[0].section, settings::kPage);
    EXPECT_EQ(formsSave[0].key, u"Левое_поле"_s);
    EXPECT_EQ(formsSave[0].value, u"12,25"_s);

    // With true, all four margins are written, in the order top, bottom, left, right.
    const QList<platform::ProfileEntry> calibrated = settings::marginEntries(page, true);
    QStringList written;
    for (const platform::ProfileEntry& entry : calibrated)
        written.append(entry.key + u'=' + entry.value);
    EXPECT_EQ(written,
        (QStringList {u"Верхнее_поле=15"_s, u"Нижнее_поле=15"_s, u"Левое_поле=12,25"_s,
            u"Правое_поле=15"_s}));
}

TEST(SettingsMargins, aFileThatIsNoSettingsFileIsNamedWithTheReason)
{
    QTemporaryDir folder;
    // A file that does not exist is no fault and gives an empty text, while a folder path is
    // reported as not a regular file.
    EXPECT_EQ(settings::readRefusal(platform::TIniFile(folder.filePath(u"none.zrf"_s))), QString());
    EXPECT_EQ(settings::readRefusal(platform::TIniFile(folder.path())),
        u"Не удалось прочитать файл настроек %1: это не обычный файл. Настройки взяты по "
        u"умолчанию."_s.arg(folder.path()));
}

} // namespace
