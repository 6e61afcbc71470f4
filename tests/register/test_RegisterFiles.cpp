/*
 * Checks how the register behaves as a SQLite file: how a new one is made, and how it handles
 * broken, empty, read-only, misplaced and full-disk files. The RegisterFile fixture owns a
 * temporary folder. Its healthyRegister() writes and closes a 200-line register and returns the
 * file's bytes, which the cases then cut, replace or compare against. The sqlite() helper opens a
 * separate raw connection on the same path to prepare or inspect a file without going through
 * CertificateRegister. Each loop case removes the file and rebuilds it, so the cases do not depend
 * on one another.
 */
#include "RegisterSamples.h"

#include "register/CertificateRegister.h"
#include "register/RegisterError.h"
#include "support/Files.h"
#include "support/Wine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

// Runs statements on the file through a connection of the test's own.
QStringList sqlite(const QString& path, const QStringList& statements)
{
    // The connection lives in an inner block so that it and its queries are gone before
    // removeDatabase. The fixed name "raw" is added and removed on every call, so calls must not
    // nest.
    QStringList answers;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            // Only the first column of the first row is kept. A statement with no row gives an
            // empty string, so answers line up one to one with statements.
            answers.append(query.next() ? query.value(0).toString() : QString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return answers;
}

class RegisterFile : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("journal.sqlite")); }

    // A register of 200 lines, closed: everything is in the main file.
    QByteArray healthyRegister()
    {
        {
            // The register is closed at the end of this block, which is what leaves no -wal file
            // checked just below.
            CertificateRegister reg(RegisterLocation::sqliteFile(path()));
            QList<RegisterEntry> entries;
            for (int i = 1; i <= 200; ++i)
                entries.append(
                    sampleEntry(QStringLiteral("Выпускник %1").arg(i), QStringLiteral("АБ")));
            reg.record(entries);
        }
        EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
        return readBytes(path());
    }

    QTemporaryDir folder;
};

TEST_F(RegisterFile, aNewRegisterIsCreatedVersionedWithAWriteAheadJournal)
{
    CertificateRegister reg(RegisterLocation::sqliteFile(path()));
    EXPECT_EQ(sqlite(path(),
                  {QStringLiteral("PRAGMA user_version"), QStringLiteral("PRAGMA journal_mode")}),
        (QStringList {
            QString::number(CertificateRegister::kSchemaVersion), QStringLiteral("wal")}));
}

// make turns the healthy bytes into the broken file. message is the UTF-8 fragment the error must
// contain.
struct BrokenFile {
    const char* name;
    std::function<QByteArray(QByteArray healthy)> make;
    const char* message;
};

TEST_F(RegisterFile, aBrokenFileIsReportedAndLeftUntouched)
{
    // The last two cases must be real SQLite files, so make returns nothing and the loop builds
    // their bytes through the raw connection.
    const BrokenFile cases[] = {
        {"garbage", [](QByteArray) { return QByteArray("это не база данных\n").repeated(300); },
            "повреждён"},
        {"cut inside the header", [](QByteArray healthy) { return healthy.left(60); }, "повреждён"},
        {"cut to half", [](QByteArray healthy) { return healthy.left(healthy.size() / 2); },
            "повреждён"},
        {"cut to its first page", [](QByteArray healthy) { return healthy.left(4096); },
            "повреждён"},
        {"another program's database", [](QByteArray) { return QByteArray(); },
            "не журнал выданных свидетельств"},
        {"written by a newer program", [](QByteArray) { return QByteArray(); },
            "более новой версией"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first makes healthyRegister start a fresh 200-line register instead of adding
        // to an old one. Removing again lets each case write its own file.
        QFile::remove(path());
        const QByteArray healthy = healthyRegister();
        QFile::remove(path());
        QByteArray broken = c.make(healthy);
        // Cases are told apart by their name strings, so a renamed case must be renamed here too.
        if (QByteArrayView(c.name) == "another program's database") {
            sqlite(path(), {QStringLiteral("CREATE TABLE pupils (name TEXT)")});
            broken = readBytes(path());
        } else if (QByteArrayView(c.name) == "written by a newer program") {
            writeBytes(path(), healthy);
            // A user_version one above kSchemaVersion stands for a file from a newer program.
            sqlite(path(),
                {QStringLiteral("PRAGMA user_version = %1")
                        .arg(CertificateRegister::kSchemaVersion + 1)});
            broken = readBytes(path());
        } else {
            writeBytes(path(), broken);
        }
        // record() is called as well, so a register that opens without throwing still fails the
        // case through ADD_FAILURE.
        try {
            CertificateRegister reg(RegisterLocation::sqliteFile(path()));
            reg.record({sampleEntry(QStringLiteral("Иванов"), QStringLiteral("АБ"))});
            ADD_FAILURE() << "the broken register was written";
        } catch (const RegisterError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.what();
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path()))) << error.what();
        }
        // The file must match the broken bytes exactly, and no journal may have been started
        // beside it.
        EXPECT_EQ(readBytes(path()), broken);
        EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
    }
}

// A register file the desk's user may read but not write, or that lies in a folder where it
// may not make the journal's files beside it (another account's file or folder): the lines
// are found and read, a write is refused in words, and the file stays as it was.
TEST_F(RegisterFile, aFileOrFolderThisUserMayNotWriteIsOpenedReadOnly)
{
    if (runningUnderWine())
        GTEST_SKIP() << "the Windows programs run as root under Wine here, and root may write "
                        "any file";
    const QFileDevice::Permissions readable
        = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions searchable
        = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QFileDevice::Permissions writable
        = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    struct Refusal {
        const char* name;
        bool fileWritable;
        bool folderWritable;
    };
    const Refusal cases[] = {
        {"the file only", false, true},
        {"the folder only", true, false},
        {"both", false, false},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // A previous case may have left the folder unwritable, which would block removing and
        // remaking the file, so write permission is restored first.
        QFile::setPermissions(folder.path(), readable | searchable | writable);
        QFile::remove(path());
        const QByteArray healthy = healthyRegister();
        ASSERT_TRUE(QFile::setPermissions(
            path(), readable | (c.fileWritable ? writable : QFileDevice::Permissions())));
        ASSERT_TRUE(QFile::setPermissions(folder.path(),
            readable | searchable | (c.folderWritable ? writable : QFileDevice::Permissions())));

        // Root may write anything, so the other desk runs as an ordinary user there.
        QStringList command {
            QStringLiteral(VORSELA_REGISTER_WRITER), QStringLiteral("read"), path()};
#ifndef Q_OS_WIN
        // Root passes every permission check. The Other read and search bits set above let nobody
        // still reach the file.
        if (geteuid() == 0)
            command = QStringList {QStringLiteral("runuser"), QStringLiteral("-u"),
                          QStringLiteral("nobody"), QStringLiteral("--")}
                + command;
#endif
        QProcess desk;
        // Stderr is passed through to the test's own stderr, so only stdout is parsed.
        desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk.start(command.takeFirst(), command);
        ASSERT_TRUE(desk.waitForFinished(60000));
        const QStringList answer = QString::fromUtf8(desk.readAllStandardOutput()).split(u'\n');
        // Two answer lines plus the empty piece after the final newline make 3.
        ASSERT_EQ(answer.size(), 3) << answer.join(u'|').toStdString();
        EXPECT_EQ(answer[0], QStringLiteral("read-only 200"));
        EXPECT_EQ(answer[1],
            QStringLiteral("Журнал выданных свидетельств (%1) открыт только для чтения: это "
                           "рабочее место не может в него записывать.")
                .arg(QDir::toNativeSeparators(path())));

        // Owner write is given back so that QTemporaryDir can delete the folder and the next case
        // can remove the file.
        QFile::setPermissions(folder.path(), readable | searchable | QFileDevice::WriteOwner);
        EXPECT_EQ(readBytes(path()), healthy);
        // A reader may leave the journal's files in a folder it may write, with nothing in the
        // journal.
        EXPECT_EQ(QFileInfo(path() + QStringLiteral("-wal")).size(), 0);
        if (!c.folderWritable) {
            EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
        }
    }
}

TEST_F(RegisterFile, aFolderInTheFilesPlaceIsReported)
{
    // A directory takes the register file's exact path.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("journal.sqlite")));
    try {
        CertificateRegister reg(RegisterLocation::sqliteFile(path()));
        ADD_FAILURE() << "a folder was opened as the register";
    } catch (const RegisterError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("папка"))) << error.what();
    }
}

// What a register file cut off in a failed start leaves: an empty file. It is reported and
// left as it is, never taken as a new register whose numbers would begin again at 1.
TEST_F(RegisterFile, anEmptyFileIsReportedAndLeftAsItIs)
{
    writeBytes(path(), QByteArray());
    try {
        CertificateRegister reg(RegisterLocation::sqliteFile(path()));
        ADD_FAILURE() << "the empty file was opened as a register";
    } catch (const RegisterError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("пуст (0 байт)"))) << error.what();
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path()))) << error.what();
    }
    // Besides staying empty, the file must have no journal files made beside it; the folder holds
    // only journal.sqlite.
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(readBytes(path()), QByteArray());
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("journal.sqlite")});
}

#ifndef Q_OS_WIN
// A new register on a disk without room: the start fails with the system's words and leaves
// no file behind, so the next start, with room again, makes the register whole.
TEST_F(RegisterFile, aNewRegisterOnAFullDiskLeavesNoFileBehind)
{
    // A 1 MiB tmpfs inside the temporary folder gives a disk that can be filled quickly. Mounting
    // needs root, and without it the test fails instead of skipping.
    const QString disk = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("disk")));
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m") != 0)
        FAIL() << "cannot mount a tmpfs for the full-disk test (it needs root): "
               << std::strerror(errno);
    // MNT_DETACH unmounts even if something still holds the mount. The guard runs on every way
    // out, including failed assertions.
    const auto unmount
        = qScopeGuard([&] { umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    const QString file = disk + QStringLiteral("/register.sqlite");
    {
        QFile filler(disk + QStringLiteral("/filler"));
        // Unbuffered makes each write reach the disk at once, so the loop stops at the first short
        // write instead of at a later flush.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
    }
    try {
        CertificateRegister reg(RegisterLocation::sqliteFile(file));
        ADD_FAILURE() << "a register was made on a full disk";
    } catch (const RegisterError& error) {
        EXPECT_TRUE(error.message().contains(file)) << error.what();
    }
    // The failed start may leave only the filler; no register file or journal files remain.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files), QStringList {QStringLiteral("filler")});

    ASSERT_TRUE(QFile::remove(disk + QStringLiteral("/filler")));
    // Once room is back, the same path makes a whole new register, and its first line gets number
    // 1.
    CertificateRegister reg(RegisterLocation::sqliteFile(file));
    EXPECT_EQ(reg.record({sampleEntry(QStringLiteral("Иванов"), QStringLiteral("АБ"))}),
        QList<qint64> {1});
}
#endif

} // namespace
