// Where the installed program finds its documents and where, started from the menu, it keeps
// the user's files.

#include "platform/core/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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

} // namespace
