// Where the installed program finds its documents and where, started from the menu, it keeps
// the user's files.

#include "platform/core/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InstalledFolders, theGuideLiesWhereTheSystemsPackagesPutDocuments)
{
    const QString program = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    EXPECT_EQ(platform::installedDocumentPath(QStringLiteral("vorsela"), QStringLiteral("a.txt")),
        program + QStringLiteral("/a.txt"));
#else
    EXPECT_EQ(platform::installedDocumentPath(QStringLiteral("vorsela"), QStringLiteral("a.txt")),
        QDir::cleanPath(program + QStringLiteral("/../share/doc/vorsela/a.txt")));
#endif
}

TEST(InstalledFolders, theUsersDataFolderIsMadeWhereTheUserMayWrite)
{
    const QString name = QString::fromUtf8("Ворсела проверка");
#ifdef Q_OS_WIN
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QDir(documents.filePath(name)).removeRecursively();
    const QString folder = platform::userDataFolder(name);
    EXPECT_EQ(folder, documents.filePath(name));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(platform::userDataFolder(name), folder) << "a second start finds the same folder";
    QDir(folder).removeRecursively();
#else
    EXPECT_EQ(platform::userDataFolder(name), QDir::homePath());
#endif
}

// Started from its own folder (Program Files on Windows), the program keeps no file there;
// any other folder the user may write is fit.
TEST(InstalledFolders, theProgramsOwnFolderIsUnfitForItsFiles)
{
    const QString program = QCoreApplication::applicationDirPath();
    EXPECT_EQ(QFileInfo(platform::programFolder()).canonicalFilePath(),
        QFileInfo(program).canonicalFilePath());
    EXPECT_TRUE(platform::unfitForTheProgramsFiles(program));
    EXPECT_TRUE(platform::unfitForTheProgramsFiles(program + QStringLiteral("/.")));
#ifdef Q_OS_WIN
    // Windows names the same folder in any letter case.
    EXPECT_TRUE(platform::unfitForTheProgramsFiles(program.toUpper()));
#endif
    const QTemporaryDir elsewhere;
    EXPECT_FALSE(platform::unfitForTheProgramsFiles(elsewhere.path()));
}

} // namespace
