/*
 * Sets up and drives the tests' CUPS spooler. The constructor keeps the queue list. start(), built
 * per platform, brings the scheduler up and calls addQueue() for each queue, which writes the
 * queue's PPD and registers it with lpadmin, with a file under the root's out folder as its
 * device. Commands reach the scheduler through run(), whose combined output the waiting and
 * removal helpers inspect. The static `running` pointer is what spooler() hands out, and spooler()
 * throws while it is null.
 */
#include "SpoolerEnvironment.h"

#include "HostCommand.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

// Null until a start succeeds, and null again after stop().
SpoolerEnvironment* SpoolerEnvironment::running = nullptr;

namespace {

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    // The exception travels up to start(), where SetUp turns it into a failed exit.
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(text.toUtf8());
}

// A filter that moves every page of the job by the queue's feed error, as ink that such a
// printer puts on the sheet: Ghostscript redraws each page translated (PDF points, y up). The
// scheduler runs only filters that root owns in a folder that no one else may write to.
QString writeFeedErrorFilter(const QString& root, const TestQueue& queue)
{
    // `command -v` prints the program's path, or nothing when gs is not found.
    const QString ghostscript = QString::fromLocal8Bit(
        runOnHost(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v gs")})
            .out.trimmed());
    if (ghostscript.isEmpty())
        throw std::runtime_error("gs is not installed: a queue with a feed error needs Ghostscript "
                                 "(scripts/setup installs ghostscript)");
    const QString folder = root + QStringLiteral("/filter");
    QDir().mkpath(folder);
    // 72 points per inch over 25.4 mm per inch. A feed error of (2, 3) mm becomes `5.6693 -8.5039
    // translate`. The y value is negated because PDF's y grows upward while the feed error's grows
    // down.
    const double pointsPerMm = 72 / 25.4;
    const QString filter = folder + u'/' + queue.Name;
    // Per CUPS filter arguments, the sixth is the job file, absent when the job comes on stdin;
    // `${6:--}` then makes gs read "-", standard input. The PDF goes to stdout and gs's messages
    // to stderr, so they never mix.
    writeFile(filter,
        QStringLiteral("#!/bin/sh\n"
                       "exec %1 -q -dNOPAUSE -dBATCH -dSAFER -sstdout=%stderr -sDEVICE=pdfwrite "
                       "-sOutputFile=%stdout -c '<</BeginPage {%2 %3 translate}>> setpagedevice' "
                       "-f \"${6:--}\"\n")
            .arg(ghostscript, QString::number(queue.FeedError.x() * pointsPerMm, 'f', 4),
                QString::number(-queue.FeedError.y() * pointsPerMm, 'f', 4)));
    // 755 leaves the filter and its folder writable by the owner alone, as the scheduler demands.
    runOnHost(QStringLiteral("chmod"), {QStringLiteral("755"), hostPath(folder), hostPath(filter)});
    return hostPath(filter);
}

// The queue's PPD with its pass-through filter replaced by the feed error's, when it has one.
QString queuePpd(const QString& root, const TestQueue& queue)
{
    // isNull holds only when both offsets are zero, and such a queue keeps its PPD unchanged.
    if (queue.FeedError.isNull())
        return queue.Ppd;
    const QString passThrough = QStringLiteral("application/pdf 0 -\"");
    if (!queue.Ppd.contains(passThrough))
        throw std::runtime_error(
            "the PPD of " + queue.Name.toStdString() + " names no pass-through filter to replace");
    QString ppd = queue.Ppd;
    // For example, `application/pdf 0 -"` becomes `application/pdf 0 /root/filter/Name"`. The
    // filter is written only once the pass-through line is known to exist.
    return ppd.replace(passThrough,
        QStringLiteral("application/pdf 0 ") + writeFeedErrorFilter(root, queue) + u'"');
}

} // namespace

SpoolerEnvironment::SpoolerEnvironment(QList<TestQueue> queues) : FQueues(std::move(queues)) { }

// Stopping here too covers a program without a test runner, which owns the environment itself.
SpoolerEnvironment::~SpoolerEnvironment() { stop(); }

TestQueue SpoolerEnvironment::a5Laser()
{
    // The third field makes this queue the default. The feed error stays zero.
    return {QStringLiteral("A5Laser"), TestPpd().text(), true};
}

TestQueue SpoolerEnvironment::duplexTrays()
{
    TestPpd ppd;
    ppd.Slots = {QStringLiteral("Tray1/Tray 1"), QStringLiteral("Tray2/Tray 2"),
        QStringLiteral("Manual/Manual Feed"), QStringLiteral("Auto/Automatic")};
    ppd.Duplex = true;
    ppd.OddPaper = true;
    return {QStringLiteral("DuplexTrays"), ppd.text()};
}

void SpoolerEnvironment::SetUp()
{
    try {
        start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        // Exiting rather than returning keeps the test runner from running the tests without a
        // spooler.
        std::exit(1);
    }
}

void SpoolerEnvironment::waitForScheduler() const
{
    // Polls every 50 ms for up to 10 s.
    const QDeadlineTimer deadline(10000);
    while (
        !run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(u"scheduler is running")) {
        if (deadline.hasExpired())
            throw std::runtime_error("the test's CUPS scheduler did not start");
        QThread::msleep(50);
    }
}

void SpoolerEnvironment::addQueue(const TestQueue& queue) const
{
    const QString ppd = FRoot + QStringLiteral("/ppd/") + queue.Name + QStringLiteral(".ppd");
    writeFile(ppd, queuePpd(FRoot, queue));
    run(QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), queue.Name, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("file://") + hostPath(outputFile(queue.Name)), QStringLiteral("-P"),
            hostPath(ppd)});
    if (queue.Default)
        run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue.Name});
}

QString SpoolerEnvironment::outputFile(const QString& queue) const
{
    return FRoot + QStringLiteral("/out/") + queue + QStringLiteral(".pdf");
}

QStringList SpoolerEnvironment::pageLog() const
{
    QFile log(FRoot + QStringLiteral("/log/page_log"));
    // A missing log, as before any page printed, gives an empty list.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString SpoolerEnvironment::run(const QString& program, const QStringList& arguments) const
{
    const HostOutput output = runOnHost(program, arguments, 30000);
    return QString::fromLocal8Bit(output.out + output.err);
}

bool SpoolerEnvironment::waitForJobs(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // `lpstat -o` lists the jobs not yet done, so empty output means none is left.
    while (!run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool SpoolerEnvironment::removeQueue(const QString& queue) const
{
    // lpadmin prints nothing when it succeeds, so any output counts as a refusal.
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}).trimmed().isEmpty();
}

QString SpoolerEnvironment::output() const
{
    // The first queue marked default is taken.
    const auto queue = std::find_if(
        FQueues.begin(), FQueues.end(), [](const TestQueue& each) { return each.Default; });
    if (queue == FQueues.end())
        throw std::logic_error("the test spooler has no default queue");
    return outputFile(queue->Name);
}

SpoolerEnvironment& spooler()
{
    if (!SpoolerEnvironment::running)
        throw std::logic_error("this test program started no spooler");
    return *SpoolerEnvironment::running;
}
