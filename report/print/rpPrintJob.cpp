/*
 * Prints the report's prepared pages on one printer. DoPrint runs one pass per collated copy, or a
 * single pass whose sides the printer multiplies. Each pass walks the page list forward or in
 * reverse, and depending on the mode it joins several pages on a sheet, splits a page into pieces,
 * stretches a page to the sheet, or prints it on its own paper. Every side goes through beginSide,
 * which opens the document on the first side and resends printer parameters only when they change.
 * A Cancel seen between sides aborts the whole document, and FSheets records the page index of
 * each printed copy.
 */
#include "rpPrintJob.h"

#include "rpCustomPrinter.h"

#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPages.h"
#include "report/model/rpRes.h"
#include "report/model/rpUnits.h"

#include "platform/core/MessageService.h"

#include <algorithm>
#include <cmath>
#include <utility>

// An empty page list stands for every prepared page; the sheet sizes are used only by the scaled,
// split and joined modes.
TrpPrintJob::TrpPrintJob(TrpReport& report, TrpCustomPrinter& printer, QList<int> pageNumbers,
    TrpDuplexMode duplex, double sheetWidth, double sheetHeight)
    : FReport(report),
      FPrinter(printer),
      FPageNumbers(std::move(pageNumbers)),
      FDuplex(duplex),
      FSheetWidth(sheetWidth),
      FSheetHeight(sheetHeight)
{
}

void TrpPrintJob::DoPrint()
{
    const TrpPrintOptions& options = FReport.PrintOptions();
    TrpPreviewPages& pages = FReport.PreviewPages();
    FReport.SetTerminated(false);
    FReport.InternalOnProgressStart(ptPrinting);
    FPrinter.Title = FReport.ReportOptions().Name;
    // A copy count below one still prints once.
    FCopies = std::max(options.Copies, 1);
    FDuplexSide = false;
    FLastDuplex = dmNone;

    // Collated copies repeat the whole pass, with the preview told which copy it draws; uncollated
    // copies are one pass whose sides the printer multiplies (see beginSide).
    if (options.Collate) {
        for (FCopyNo = 1; FCopyNo <= FCopies; ++FCopyNo) {
            pages.SetCopyNo(FCopyNo);
            PrintPages();
            // A pass that ended on the front of a two-sided sheet gets a blank back, so the next
            // copy starts on a sheet of its own.
            if (FDuplexSide) {
                FDuplexSide = false;
                printEmptySide();
            }
            if (stopWhenTerminated())
                break;
        }
    } else {
        FCopyNo = 1;
        pages.SetCopyNo(FCopyNo);
        PrintPages();
    }
    // A Cancel that came with the last side of a copy or of the job finds no next side to stop
    // before: the document is aborted here, so none of it prints and none of it is recorded.
    stopWhenTerminated();

    // After an abort FStarted is false, so the document is not ended a second time; FEnded holds
    // only for a document that began and met no refusal.
    if (FStarted)
        FPrinter.EndDoc();
    FEnded = FStarted && FPrinter.Refusal().isEmpty();
    FReport.InternalOnProgressStop(ptPrinting);
    if (FStarted && !FPrinter.Refusal().isEmpty())
        platform::showEngineError(rpGet(QStringLiteral("prtJobRefused"))
                                      .replace(QStringLiteral("%s"), FPrinter.Refusal()));
}

bool TrpPrintJob::PrintPages()
{
    const int length = FPageNumbers.isEmpty() ? FReport.PreviewPages().Count()
                                              : static_cast<int>(FPageNumbers.size());
    const bool reverse = FReport.PrintOptions().Reverse;
    if (FReport.PrintOptions().PrintMode == pmJoin)
        return printJoined(length, reverse);
    for (int i = 0; i < length; ++i)
        if (!PrintPage(reverse ? length - 1 - i : i))
            return false;
    return true;
}

// Turns a position into a 0-based page index, or -1 for a number outside the report or of the
// wrong parity. For {3,8,2} on five pages with odd pages only, 3 gives index 2, while 8 (past the
// report) and 2 (even) both give -1.
int TrpPrintJob::pageIndexAt(int position) const
{
    const TrpPrintPages which = FReport.PrintOptions().PrintPages;
    const int index = FPageNumbers.isEmpty() ? position : FPageNumbers[position] - 1;
    if (index < 0 || index >= FReport.PreviewPages().Count())
        return -1;
    const bool odd = (index + 1) % 2 == 1;
    if ((which == ppOdd && !odd) || (which == ppEven && odd))
        return -1;
    return index;
}

// Checked before each page, sheet or piece after the first, so a Cancel drops the whole document
// rather than stopping midway through a printed one.
bool TrpPrintJob::stopWhenTerminated()
{
    if (!FReport.Terminated())
        return false;
    if (FStarted)
        FPrinter.Abort();
    FStarted = false;
    return true;
}

// The first page sent with a given bin uses that bin; each later page naming the same bin takes
// the page's bin for other pages instead.
int TrpPrintJob::binFor(const TrpReportPage& page)
{
    const int bin = page.Bin();
    if (FBinsPrinted.contains(bin))
        return page.BinOtherPages();
    FBinsPrinted.insert(bin);
    return bin;
}

// A duplex mode chosen for the job overrides each page's own unless it is dmNone.
TrpDuplexMode TrpPrintJob::duplexFor(const TrpReportPage& page) const
{
    return FDuplex != dmNone ? FDuplex : page.Duplex();
}

bool TrpPrintJob::PrintPage(int position)
{
    // Pages that are not selected are passed over as if printed, so the pass goes on.
    const int index = pageIndexAt(position);
    if (index < 0)
        return true;
    if (stopWhenTerminated())
        return false;

    TrpPreviewPages& pages = FReport.PreviewPages();
    const TrpReportPage& page = *pages.GetPage(index);
    const int bin = binFor(page);
    const TrpDuplexMode duplex = duplexFor(page);
    switch (FReport.PrintOptions().PrintMode) {
    case pmSplit:
        if (!printPieces(index, bin, duplex))
            return false;
        break;
    case pmScale: {
        beginSide(page, bin, duplex, poPortrait);
        // Each axis is stretched to the sheet on its own, and the print scale takes the smaller
        // factor: a 100 x 200 page on a 200 x 200 sheet gets kx 2, ky 1 and print scale 1.
        const double kx = FSheetWidth / page.PaperWidth();
        const double ky = FSheetHeight / page.PaperHeight();
        pages.SetPrintScale(std::min(kx, ky));
        drawPage(index, kx, ky, 0, 0);
        endSide(index + 1);
        break;
    }
    default:
        beginSide(page, bin, duplex, page.Orientation());
        drawPage(index, 1, 1, 0, 0);
        endSide(index + 1);
        break;
    }
    // Recorded once per page, however many sheets its pieces took.
    notePrinted(index);
    pages.ClearCache();
    return true;
}

// Pieces as wide and high as the printable region, each starting the splicing line before
// the end of the one before it; a page that fits the sheet is one piece placed as usual.
bool TrpPrintJob::printPieces(int index, int bin, TrpDuplexMode duplex)
{
    TrpPreviewPages& pages = FReport.PreviewPages();
    const TrpReportPage& page = *pages.GetPage(index);
    const double width = page.PaperWidth();
    const double height = page.PaperHeight();
    if (width <= FSheetWidth && height <= FSheetHeight) {
        beginSide(page, bin, duplex, poPortrait);
        drawPage(index, 1, 1, 0, 0);
        endSide(index + 1);
        return true;
    }
    const double printableWidth = FPrinter.Geometry().PrintableWidth();
    const double printableHeight = FPrinter.Geometry().PrintableHeight();
    const double overlap = FReport.PrintOptions().SplicingLine;
    // An overlap as large as the printable region would never get across the page.
    const auto count = [overlap](double length, double printable) {
        const double step = printable - overlap;
        if (length <= printable || step <= 0)
            return 1;
        return 1 + int(std::ceil((length - printable) / step));
    };
    const int columns = count(width, printableWidth);
    const int rows = count(height, printableHeight);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if ((row > 0 || column > 0) && stopWhenTerminated())
                return false;
            const TrpReportPage& shown = *pages.GetPage(index);
            beginSide(shown, bin, duplex, poPortrait);
            // Piece column c draws the page shifted left by c steps from the margin, so each piece
            // repeats the overlap's width from the end of the piece before it.
            drawPage(index, 1, 1,
                FPrinter.LeftMargin() - column * std::max(printableWidth - overlap, 0.0),
                FPrinter.TopMargin() - row * std::max(printableHeight - overlap, 0.0));
            endSide(index + 1);
        }
    return true;
}

namespace {

// How many pages of one size a sheet holds, upright or turned.
struct TrpJoinLayout {
    int Columns = 1;
    int Rows = 1;
    TrpPrinterOrientation Orientation = poPortrait;
};

// A5 (148 x 210) on A4 (210 x 297) fits once upright but twice turned, giving 2 columns by 1 row
// in landscape. Turning wins only with strictly more pages, and a page larger than the sheet still
// gets one place.
TrpJoinLayout joinLayout(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight)
{
    // Sizes are whole millimetres of different sources; a page exactly the sheet's fits.
    constexpr double slack = 1e-6;
    const auto fit = [](double sheet, double page) { return int((sheet + slack) / page); };
    const int columns = fit(sheetWidth, pageWidth);
    const int rows = fit(sheetHeight, pageHeight);
    const int turnedColumns = fit(sheetHeight, pageWidth);
    const int turnedRows = fit(sheetWidth, pageHeight);
    if (turnedColumns * turnedRows > columns * rows)
        return {turnedColumns, turnedRows, poLandscape};
    return {std::max(columns, 1), std::max(rows, 1), poPortrait};
}

} // namespace

bool TrpPrintJob::printJoined(int length, bool reverse)
{
    QList<int> sheet;
    int perSheet = 0;
    for (int i = 0; i < length; ++i) {
        const int index = pageIndexAt(reverse ? length - 1 - i : i);
        if (index < 0)
            continue;
        // Each sheet's layout comes from its first page; later pages fill its cells as if they
        // were the same size.
        if (sheet.isEmpty()) {
            const TrpReportPage& first = *FReport.PreviewPages().GetPage(index);
            const TrpJoinLayout layout
                = joinLayout(first.PaperWidth(), first.PaperHeight(), FSheetWidth, FSheetHeight);
            perSheet = layout.Columns * layout.Rows;
        }
        sheet.append(index);
        // Skipped positions take no place on the sheet; a part-filled last sheet is printed after
        // the loop.
        if (sheet.size() == perSheet) {
            if (!printJoinedSheet(sheet))
                return false;
            sheet.clear();
        }
    }
    return sheet.isEmpty() || printJoinedSheet(sheet);
}

bool TrpPrintJob::printJoinedSheet(const QList<int>& indexes)
{
    if (stopWhenTerminated())
        return false;
    TrpPreviewPages& pages = FReport.PreviewPages();
    const TrpReportPage& first = *pages.GetPage(indexes.first());
    const double width = first.PaperWidth();
    const double height = first.PaperHeight();
    const TrpJoinLayout layout = joinLayout(width, height, FSheetWidth, FSheetHeight);
    // Bin and duplex mode are those of the sheet's first page, taken once per sheet.
    beginSide(first, binFor(first), duplexFor(first), layout.Orientation);
    for (int i = 0; i < indexes.size(); ++i) {
        const int column = i % layout.Columns;
        const int row = i / layout.Columns;
        drawPage(indexes[i], 1, 1, column * width, row * height);
        notePrinted(indexes[i]);
        FReport.InternalOnProgress(ptPrinting, indexes[i] + 1);
    }
    // Progress is reported per page above, so the side ends with EndPage rather than endSide.
    FPrinter.EndPage();
    pages.ClearCache();
    return true;
}

void TrpPrintJob::beginSide(const TrpReportPage& page, int bin, TrpDuplexMode duplex,
    TrpPrinterOrientation sheetOrientation)
{
    // FDuplexSide is true after a front side: it restarts when the duplex mode changes and flips
    // on each two-sided side.
    if (duplex != FLastDuplex)
        FDuplexSide = false;
    if (duplex == dmVertical || duplex == dmHorizontal)
        FDuplexSide = !FDuplexSide;

    const TrpPrintOptions& options = FReport.PrintOptions();
    const bool ownPaper = options.PrintMode == pmDefault;
    const int paper = page.PaperSize();
    const long long width = rpRound(page.PaperWidth());
    const long long height = rpRound(page.PaperHeight());
    // Paper is compared only in the default mode, where each page keeps its own size; sizes are
    // rounded so that tiny differences do not reset the printer.
    const bool paperChanged
        = ownPaper && (paper != FLastPaper || width != FLastWidth || height != FLastHeight);
    if (FSides == 0 || paperChanged || bin != FLastBin || sheetOrientation != FLastOrientation
        || duplex != FLastDuplex) {
        TrpPrintParams params;
        if (ownPaper) {
            params.Paper = paper;
            params.Width = page.PaperWidth();
            params.Height = page.PaperHeight();
        } else {
            const bool turned = sheetOrientation == poLandscape;
            params.Paper = FPrinter.Paper();
            params.Width = turned ? FSheetHeight : FSheetWidth;
            params.Height = turned ? FSheetWidth : FSheetHeight;
        }
        params.Orientation = sheetOrientation;
        params.Bin = bin;
        params.Duplex = duplex;
        // Collated copies come from the job repeating its pass, so the printer makes one copy;
        // otherwise the printer makes every copy.
        params.Copies = options.Collate ? 1 : FCopies;
        FPrinter.SetPrintParams(params);
    }

    // The document opens with its first side, so a pass that selects nothing never starts one.
    if (!FStarted) {
        FPrinter.BeginDoc();
        FStarted = true;
    }
    FPrinter.BeginPage();
    ++FSides;
    FLastPaper = paper;
    FLastWidth = width;
    FLastHeight = height;
    FLastBin = bin;
    FLastOrientation = sheetOrientation;
    FLastDuplex = duplex;
}

void TrpPrintJob::drawPage(int index, double kx, double ky, double x, double y)
{
    // The sheet's mapping turns the page offset and the stretch into the canvas's scale and
    // offset.
    const TrpDeviceMapping at = FPrinter.Sheet().Mapping(x, y, kx, ky);
    FReport.PreviewPages().DrawPage(
        index, *FPrinter.Canvas(), at.ScaleX, at.ScaleY, at.OffsetX, at.OffsetY);
}

void TrpPrintJob::endSide(int pageNumber)
{
    FReport.InternalOnProgress(ptPrinting, pageNumber);
    FPrinter.EndPage();
}

void TrpPrintJob::notePrinted(int index)
{
    // With three uncollated copies, page index 4 is recorded as 4, 4, 4; when collated, each pass
    // records it once.
    const int copies = FReport.PrintOptions().Collate ? 1 : FCopies;
    for (int copy = 0; copy < copies; ++copy)
        FSheets.append(index);
}

void TrpPrintJob::printEmptySide()
{
    // Nothing is drawn on the blank side, and nothing is printed before the document has begun.
    if (!FStarted)
        return;
    FPrinter.BeginPage();
    FPrinter.EndPage();
}
