/*
 * Under Wine the test session already runs the scheduler, found through VORSELA_TEST_SPOOLER.
 * start() waits for it, records itself as the running spooler, adds the queues and checks that
 * Wine lists them as printers. If Wine does not, the program exits with 75 so the session starts
 * it again with the queues in place. stop() only clears the running pointer, since the scheduler
 * belongs to the session. lastJobAttributes() finds the queue's highest job number with lpstat and
 * asks the scheduler for that job's attributes over IPP.
 */
#include "SpoolerEnvironment.h"

#include "HostCommand.h"

#include <QPrinterInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// The exit code that asks the test set-up to start the program once more.
constexpr int kStartAgain = 75;

// Wine lists the scheduler's queues as the printers of a program when it starts it.
bool printersShow(const QList<TestQueue>& queues)
{
    // Read once, since Wine's list only changes when a program starts.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (const TestQueue& queue : queues) {
        if (!printers.contains(queue.Name))
            return false;
        if (queue.Default && QPrinterInfo::defaultPrinterName() != queue.Name)
            return false;
    }
    return true;
}

} // namespace

void SpoolerEnvironment::start()
{
    // A set pointer means a start already happened in this process.
    if (running)
        throw std::logic_error("a test program has one spooler: its CUPS client keeps the first "
                               "scheduler it meets");
    const QString folder = qEnvironmentVariable("VORSELA_TEST_SPOOLER");
    if (folder.isEmpty())
        throw std::runtime_error("no test spooler: under Wine a printing test program runs "
                                 "through tests/support/windows/test-session");
    // FRoot names the host folder as a drive-Z path. Host commands get it back through hostPath.
    FRoot = QStringLiteral("Z:") + folder;
    waitForScheduler();
    running = this;
    for (const TestQueue& queue : FQueues)
        addQueue(queue);
    if (!printersShow(FQueues)) {
        std::fprintf(stderr, "the test's queues are made: the program starts once more\n");
        std::fflush(stderr);
        // _Exit runs no static destructors or exit handlers, which is why stderr is flushed by
        // hand first.
        std::_Exit(kStartAgain);
    }
}

void SpoolerEnvironment::stop()
{
    // Only the running spooler clears the pointer, so stopping any other instance leaves it alone.
    if (running == this)
        running = nullptr;
}

std::map<std::string, std::string> SpoolerEnvironment::lastJobAttributes(const QString& queue) const
{
    std::map<std::string, std::string> result;
    int id = 0;
    // The number comes from the job name, as in "A5Laser-12 user ...". The largest one is kept, so
    // "A5Laser-12" wins over "A5Laser-9" whatever order lpstat lists them in.
    static const QRegularExpression jobName(QStringLiteral("^\\S+-(\\d+)\\s"));
    const QStringList jobs = run(QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue})
                                 .split(u'\n');
    for (const QString& line : jobs) {
        const QRegularExpressionMatch match = jobName.match(line);
        if (match.hasMatch())
            id = std::max(id, match.captured(1).toInt());
    }
    // A queue without jobs yields an empty map.
    if (id == 0)
        return result;
    // ipptool prints each attribute as "name (type) = value", the value as the client
    // library writes it.
    const QString socket = hostPath(FRoot) + QStringLiteral("/run/cups.sock");
    // The socket's path is percent-encoded into the host part, so "/x/run/cups.sock" becomes
    // "%2Fx%2Frun%2Fcups.sock", followed by /jobs/ and the number.
    const QString uri = QStringLiteral("ipp://")
        + QString::fromLatin1(QUrl::toPercentEncoding(socket)) + QStringLiteral("/jobs/")
        + QString::number(id);
    // Captures the name and the value and drops the type in parentheses.
    static const QRegularExpression attribute(QStringLiteral("^\\s+(\\S+) \\([^)]*\\) = (.*)$"));
    // The attributes' texts are UTF-8, whatever the program's code page.
    const HostOutput output = runOnHost(QStringLiteral("ipptool"),
        {QStringLiteral("-tv"), uri, QStringLiteral("get-job-attributes.test")}, 30000);
    for (const QString& line : QString::fromUtf8(output.out).split(u'\n')) {
        const QRegularExpressionMatch match = attribute.match(line);
        if (match.hasMatch())
            result[match.captured(1).toStdString()] = match.captured(2).toStdString();
    }
    return result;
}
