/*
 * Turns a desktop paper source code into QPrinter's own source or the driver's own code, and
 * picks, from the spooler's list of jobs, the job that a cancelled print must delete.
 */
#include "rpWindowsSpooler.h"

TrpTrayChoice rpTrayChoice(int code)
{
    // QPrinter's sources are the desktop's codes less one, up to the large-capacity tray.
    if (code >= rpSourceCode::Upper && code <= rpSourceCode::LargeCapacity)
        return {QPrinter::PaperSource(code - 1), std::nullopt};
    if (code == rpSourceCode::Cassette)
        return {QPrinter::Cassette, std::nullopt};
    if (code == rpSourceCode::FormSource)
        return {QPrinter::FormSource, std::nullopt};
    // Codes 12, 13, 16 to 255 and any code below 1 fall through to the empty choice.
    if (code >= rpSourceCode::Driver)
        return {std::nullopt, code};
    return {};
}

std::optional<quint32> rpJobOfCancelledPrint(
    const QList<TrpSpoolerJob>& jobs, const QString& documentName)
{
    std::optional<quint32> found;
    // The highest Id wins: jobs 5, 6 and 7 of the name, with 6 and 7 spooling, give 7; an empty
    // list gives none.
    for (const TrpSpoolerJob& job : jobs)
        if (job.Spooling && job.Document == documentName && (!found || job.Id > *found))
            found = job.Id;
    return found;
}
