// A school's desks on both systems share one register on its server: the Windows program
// (this one, under Wine) and the Linux program's writer on the machine write at once.

#include "RegisterSamples.h"

#include "register/CertificateRegister.h"
#include "support/HostCommand.h"
#include "support/PostgresServer.h"

#include <QSet>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Splits the writer's output at newlines, skips blank lines and parses each trimmed line as an
// integer. Because the result is a set, a number printed twice counts once, so the final
// comparison checks which numbers are present, not how often.
QSet<qint64> numbersIn(const QByteArray& output)
{
    QSet<qint64> numbers;
    for (const QByteArray& line : output.split('\n'))
        if (!line.trimmed().isEmpty())
            numbers.insert(line.trimmed().toLongLong());
    return numbers;
}

} // namespace

TEST(DesksOfBothSystems, aLinuxDeskAndAWindowsDeskGetEveryRunningNumberOnceAndSeeEachOthersLines)
{
    // The Linux build's writer, which the Windows suite's set-up names.
    const QString linuxDesk = qEnvironmentVariable("VORSELA_LINUX_REGISTER_WRITER");
    ASSERT_FALSE(linuxDesk.isEmpty())
        << "VORSELA_LINUX_REGISTER_WRITER names no Linux register_writer: run the Windows "
           "suite through scripts/test windows";
    QString error;
    PostgresServer* server = testPostgres(error);
    ASSERT_NE(server, nullptr) << error.toStdString();
    ASSERT_TRUE(server->createDatabase(QStringLiteral("desks")));
    const RegisterLocation location = RegisterLocation::server(
        server->host(), server->port(), QStringLiteral("desks"), PostgresServer::user());
    // The Linux writer takes these after its subcommand in this order: host, port, database, user.
    const QStringList where {
        location.host, QString::number(location.port), location.database, location.user};

    // Each desk writes 40 lines, so the 80 running numbers 1…80 must be shared between the two
    // desks.
    constexpr int kEach = 40;
    HostOutput linuxWrote;
    // The Linux writer runs on its own thread so that its writes overlap the Windows loop below.
    // linuxWrote is captured by reference and is read only after join().
    std::thread linuxDeskWrites([&] {
        linuxWrote = runOnHost(linuxDesk,
            QStringList {QStringLiteral("postgres")} + where << QString::number(kEach)
                                                             << QStringLiteral("линукс"),
            120000);
    });
    CertificateRegister reg(location, 30000);
    for (int i = 1; i <= kEach; ++i)
        reg.record({sampleEntry(QStringLiteral("виндоус %1").arg(i), QStringLiteral("виндоус"))});
    // Joining before reading linuxWrote keeps the test from seeing a half-written result and makes
    // sure both desks have finished before the search.
    linuxDeskWrites.join();
    ASSERT_EQ(linuxWrote.exitCode, 0) << linuxWrote.err.toStdString();

    QSet<qint64> all;
    for (qint64 n = 1; n <= 2 * kEach; ++n)
        all.insert(n);
    QSet<qint64> windowsLines;
    QSet<qint64> linuxLinesSeenHere;
    for (const RegisterLine& line : reg.search({QStringLiteral("виндоус"), {}, {}}))
        windowsLines.insert(line.number);
    for (const RegisterLine& line : reg.search({QStringLiteral("линукс"), {}, {}}))
        linuxLinesSeenHere.insert(line.number);
    // Two sets of 40 whose union is exactly the 80 numbers in all must be disjoint, so no number
    // was given twice and none was skipped.
    EXPECT_EQ(windowsLines.size(), kEach);
    EXPECT_EQ(linuxLinesSeenHere.size(), kEach);
    EXPECT_EQ(windowsLines + linuxLinesSeenHere, all);

    // The Linux side must find the same Windows lines, so each system reads what the other wrote.
    const HostOutput seenThere = runOnHost(
        linuxDesk, QStringList {QStringLiteral("search")} + where << QStringLiteral("виндоус"));
    ASSERT_EQ(seenThere.exitCode, 0) << seenThere.err.toStdString();
    EXPECT_EQ(numbersIn(seenThere.out), windowsLines);
}
