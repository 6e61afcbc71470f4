#pragma once

#include <QList>
#include <QPrinter>
#include <QString>

#include <optional>

// What the Windows printer driver decides from what the spooler and the driver report, as
// plain functions of that report, so that they are tested on every system (Wine's spooler
// numbers its trays from 256 and ignores deleting a job, so a fault in either would pass a
// test run there unseen).

// The desktop's paper source codes (DMBIN_…) that have a QPrinter source of their own; the
// driver's own sources run from kDriverSourceCodes on.
namespace rpSourceCode {
inline constexpr int Upper = 1;
inline constexpr int LargeCapacity = 11;
inline constexpr int Cassette = 14;
inline constexpr int FormSource = 15;
inline constexpr int Driver = 256;
} // namespace rpSourceCode

// How a paper source is chosen for a job: through QPrinter's own sources (the desktop's
// codes up to the large-capacity tray, the cassette and the form source), as the driver's own
// code (from 256 on, which Qt's Windows engine hands on as it is), or not at all (a code the
// desktop leaves unused).
struct TrpTrayChoice {
    std::optional<QPrinter::PaperSource> QtSource;
    std::optional<int> DriverCode;

    bool operator==(const TrpTrayChoice&) const = default;
};
TrpTrayChoice rpTrayChoice(int code);

// A job in the spooler's queue of a printer, as it lists them.
struct TrpSpoolerJob {
    quint32 Id = 0;
    QString Document;
    // The program is still writing it.
    bool Spooling = false;
};

// The job a cancelled print deletes: of the jobs of the document's name that are still being
// written, the one begun last (the spooler numbers jobs as they come); earlier jobs of the same
// name, printed or printing, are never touched. None when there is no such job.
std::optional<quint32> rpJobOfCancelledPrint(
    const QList<TrpSpoolerJob>& jobs, const QString& documentName);
