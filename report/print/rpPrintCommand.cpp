/*
 * Prints a report's prepared pages. The printer list is refreshed and the printer named in the
 * print options is selected. An optional dialog may then change the options, the duplex mode and
 * the printer, and in the fitted modes the printer is set to the sheet the job lays pages on. The
 * page list is parsed and checked before anything reaches the printer, then a TrpPrintJob prints.
 * For a finished job sent to a printer rather than a file, the accepted callback gets the
 * printer's name and the sheets.
 */
#include "rpPrintCommand.h"

#include "rpPageNumbers.h"
#include "rpPrintJob.h"
#include "rpPrinters.h"

#include "platform/core/MessageService.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpRes.h"

#include <algorithm>

namespace {

// Puts the report's print options back when the command ends, however it ends.
class KeepPrintOptions {
public:
    explicit KeepPrintOptions(TrpReport& report) : FReport(report), FKept(report.PrintOptions()) { }
    // Besides restoring the options copied at construction, the preview's copy number goes back to
    // 0, undoing what collated printing set.
    ~KeepPrintOptions()
    {
        FReport.PreviewPages().SetCopyNo(0);
        FReport.PrintOptions() = FKept;
    }
    KeepPrintOptions(const KeepPrintOptions&) = delete;
    KeepPrintOptions& operator=(const KeepPrintOptions&) = delete;

private:
    TrpReport& FReport;
    TrpPrintOptions FKept;
};

// Names match without regard to case; when none matches, the printer already selected stays, and
// an index that is already current is not set again.
void selectPrinterByName(TrpPrinters& printers, const QString& name)
{
    const QStringList names = printers.Printers();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            if (i != printers.PrinterIndex())
                printers.SetPrinterIndex(i);
            return;
        }
}

// Whether the job would print any page: a listed number within the report of the parity
// chosen.
bool selectsAPage(const QList<int>& pageNumbers, int pageCount, TrpPrintPages which)
{
    // With ppEven the test is false == odd, so only even numbers pass; "2,4" with odd pages only
    // selects nothing, as does "9" on seven pages.
    const auto printable
        = [which](int number) { return which == ppAll || (which == ppOdd) == (number % 2 == 1); };
    return std::any_of(pageNumbers.begin(), pageNumbers.end(),
        [&](int number) { return number >= 1 && number <= pageCount && printable(number); });
}

} // namespace

bool rpPrintPreparedPages(
    TrpReport& report, const TrpPrintDialogRunner& dialog, const TrpJobAccepted& accepted)
{
    TrpPrinters& printers = rpPrinters();
    // The printers the system has now, not those it had when the program started.
    printers.Refresh();
    if (!printers.HasPhysicalPrinters()) {
        platform::showEngineError(rpGet(QStringLiteral("prtNoPrinters")));
        return false;
    }
    TrpPreviewPages& pages = report.PreviewPages();
    pages.SetPrintScale(1);
    TrpDuplexMode duplex = report.PrintOptions().Duplex;

    selectPrinterByName(printers, report.PrintOptions().Printer);
    TrpCustomPrinter* printer = printers.Printer();
    printer->FileName = report.PrintOptions().PrnOutFileName;

    // Taken after the printer choice and before the dialog, so whatever the dialog writes into the
    // options, duplex included, is undone on every return or exception.
    KeepPrintOptions keep(report);
    if (report.PrintOptions().ShowDialog && dialog) {
        if (!dialog(report, duplex))
            return false;
        report.PrintOptions().Duplex = duplex;
        // The dialog may have chosen another printer.
        printer = printers.Printer();
    }

    const TrpPrintOptions& options = report.PrintOptions();
    double sheetWidth = 0;
    double sheetHeight = 0;
    if (options.PrintMode != pmDefault) {
        // A PrintOnSheet of 256 keeps the printer's current paper; the size read back is the sheet
        // the fitted modes place pages on, and it stays zero in the default mode.
        const int sheet = options.PrintOnSheet == 256 ? printer->Paper() : options.PrintOnSheet;
        printer->SetViewParams(sheet, printer->PaperWidth(), printer->PaperHeight(), poPortrait);
        sheetWidth = printer->PaperWidth();
        sheetHeight = printer->PaperHeight();
    }

    if (!printer->Initialized()) {
        platform::showEngineError(rpGet(QStringLiteral("prtNotValid")));
        return true;
    }
    // Throws platform::EConvertError for text that is not a page list; the options are still put
    // back.
    QList<int> pageNumbers = rpParsePageNumbers(options.PageNumbers, pages.Count());
    // A list that selects no page prints nothing, and the operator is told so rather than
    // left waiting for sheets.
    if (!selectsAPage(pageNumbers, pages.Count(), options.PrintPages)) {
        const QString typed = options.PageNumbers.trimmed();
        platform::showEngineError(typed.isEmpty()
                ? rpGet(QStringLiteral("prnNoPage"))
                : rpGet(QStringLiteral("prnNoListedPage")).replace(QStringLiteral("%s"), typed));
        return false;
    }
    pages.ClearCache();
    TrpPrintJob job(report, *printer, std::move(pageNumbers), duplex, sheetWidth, sheetHeight);
    job.DoPrint();
    if (accepted && job.Ended() && !job.Sheets().isEmpty() && printer->FileName.isEmpty())
        accepted({printer->Name(), job.Sheets()});
    return true;
}
