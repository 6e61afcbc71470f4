/*
 * Checks the settings menu's viewer and reset, which work on default.zrf in the current directory.
 * After N3 is triggered it checks the viewer's layout, its text for a missing, empty, unreadable
 * or differently encoded file, and when the viewer rereads the file; after N2 it checks the
 * deletion and its messages. Each test runs in a fresh empty current folder with a recorder
 * catching message boxes, and SetUp makes the windows only once both exist.
 */
#include "app/Startup.h"
#include "app/fmMemo.h"
#include "app/main_unit.h"
#include "platform/core/CodePage1251.h"
#include "support/EmptyFolder.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/Utf8.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the program's windows with the current directory in a fresh temporary folder.
class SettingsMenu : public ::testing::Test {
protected:
    void SetUp() override { windows = createProgramWindows(); }

    void writeSettings(const QByteArray& bytes)
    {
        writeBytes(folder.filePath(QStringLiteral("default.zrf")), bytes);
    }
    TfmMain& main() { return *windows->fmMain; }
    TformMemo& viewer() { return *windows->formMemo; }

    // Declared first, so it is built before and destroyed after the recorder and the windows; the
    // windows never outlive the temporary current folder.
    const EmptyCurrentFolder folder;
    // Declared before the windows, so it already records while they are created and still exists
    // while they are destroyed.
    MessageRecorder recorder;
    std::unique_ptr<ProgramWindows> windows;
};

TEST_F(SettingsMenu, ViewerWindowLayout)
{
    main().N3->trigger();
    EXPECT_EQ(viewer().windowTitle(), QStringLiteral("formMemo"));
    EXPECT_EQ(viewer().size(), QSize(358, 271));
    EXPECT_TRUE(viewer().Memo1->isReadOnly());
    EXPECT_EQ(viewer().Memo1->geometry(), QRect(8, 8, 345, 185));
    EXPECT_EQ(viewer().Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(viewer().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(viewer().Button1->text(), u("Выход"));
    EXPECT_EQ(viewer().Button1->geometry(), QRect(8, 211, 345, 54));
}

TEST_F(SettingsMenu, ViewerWithoutFileSaysItIsEmpty)
{
    main().N3->trigger();
    EXPECT_TRUE(viewer().isVisible());
    // With no file at all the viewer shows this message rather than an empty text, and raises no
    // error box; in the EmptyFile case an existing empty file shows nothing instead.
    EXPECT_EQ(viewer().Memo1->toPlainText(), u("Файл настроек пуст..."));
    EXPECT_TRUE(recorder.messages.isEmpty());
}

struct ViewedFile {
    const char* name;
    QByteArray bytes;
    const char* shown;
};

class ViewerShowsRawText : public SettingsMenu,
                           public ::testing::WithParamInterface<ViewedFile> { };

TEST_P(ViewerShowsRawText, InTheFilesEncoding)
{
    writeSettings(GetParam().bytes);
    main().N3->trigger();
    EXPECT_EQ(viewer().Memo1->toPlainText(), u(GetParam().shown));
}

// Every case below expects this one text: line breaks come out as \n whether the file used \r\n or
// \n, and there is no final line break even where the bytes end with one.
const char* const kSettingsText = "[Часы]\n_1=42,00\n_11=42";

// The UTF-16 case writes the QString's code units after a byte order mark, twice its length in
// bytes since each unit takes two; each case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Files, ViewerShowsRawText,
    ::testing::Values(
        ViewedFile {"Windows1251",
            platform::encodeWindows1251(u("[Часы]\r\n_1=42,00\r\n_11=42\r\n")), kSettingsText},
        ViewedFile {"Utf16LE",
            QByteArray("\xFF\xFE", 2)
                + QByteArray(
                    reinterpret_cast<const char*>(u("[Часы]\r\n_1=42,00\r\n_11=42").utf16()),
                    2 * u("[Часы]\r\n_1=42,00\r\n_11=42").size()),
            kSettingsText},
        ViewedFile {"Utf8WithMark",
            QByteArray("\xEF\xBB\xBF") + u("[Часы]\n_1=42,00\n_11=42").toUtf8(), kSettingsText},
        // As a Linux editor writes it, read as the load reads it.
        ViewedFile {"Utf8WithoutMark", u("[Часы]\n_1=42,00\n_11=42").toUtf8(), kSettingsText},
        ViewedFile {"EmptyFile", QByteArray(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsMenu, ViewerReloadsOnlyWhenItBecomesVisible)
{
    // The second write lands while the viewer is still visible, so the second trigger must leave
    // the old text in place.
    writeSettings("[A]\r\nx=1\r\n");
    main().N3->trigger();
    writeSettings("[A]\r\nx=2\r\n");
    main().N3->trigger();
    EXPECT_EQ(viewer().Memo1->toPlainText(), QStringLiteral("[A]\nx=1"));

    // Closing with the button hides the viewer; only the next trigger that shows it again rereads
    // the file.
    QTest::mouseClick(viewer().Button1, Qt::LeftButton);
    EXPECT_FALSE(viewer().isVisible());
    main().N3->trigger();
    EXPECT_EQ(viewer().Memo1->toPlainText(), QStringLiteral("[A]\nx=2"));
}

TEST_F(SettingsMenu, UnreadableFileIsReportedInTheErrorBox)
{
    // A folder under the file's name exists but cannot be opened as a file, so the viewer's open
    // has to fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("default.zrf")));
    main().N3->trigger();
    ASSERT_EQ(recorder.messages.size(), 1);
    const QString path = QDir::current().filePath(QStringLiteral("default.zrf"));
    EXPECT_TRUE(
        recorder.messages[0].text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)))
        << recorder.messages[0].text.toStdString();
    EXPECT_EQ(recorder.messages[0].icon, platform::MessageIcon::Error);
}

TEST_F(SettingsMenu, ResetDeletesTheFile)
{
    writeSettings("[A]\r\n");
    main().N2->trigger();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("default.zrf"))));
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.messages[0].text, u("Файл настроек удален..."));
    EXPECT_EQ(recorder.messages[0].caption, QStringLiteral("vorsela"));
}

TEST_F(SettingsMenu, ResetReportsTheSystemErrorCode)
{
    // The first reset finds no file and the second meets a folder it cannot delete; each gives one
    // message with its own system code and no deletion message.
    main().N2->trigger();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("default.zrf")));
    main().N2->trigger();
    EXPECT_EQ(recorder.texts(),
        (QStringList {u("Не могу удалить файл настроек!!! ошибка = 2"),
            u("Не могу удалить файл настроек!!! ошибка = 5")}));
}

TEST_F(SettingsMenu, PathFollowsTheCurrentDirectory)
{
    QTemporaryDir other;
    writeBytes(other.filePath(QStringLiteral("default.zrf")), "[B]\r\n");
    // The file is looked up in whatever the current directory is at trigger time, not where it was
    // when the windows were made.
    ASSERT_TRUE(QDir::setCurrent(other.path()));
    main().N3->trigger();
    EXPECT_EQ(viewer().Memo1->toPlainText(), QStringLiteral("[B]"));
}

} // namespace
