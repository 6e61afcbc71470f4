#pragma once

#include "platform/core/QPainterCanvas.h"
#include "report/model/rpPageGeometry.h"

#include <QList>
#include <QMarginsF>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
struct TrpDeviceMode;

// A paper source of a printer: its name for the operator, the driver's own key for it and
// its desktop source code.
struct TrpDriverBin {
    QString Name;
    QString Key;
    int Code = 0;
};

// What the printer's driver says that Qt Print Support does not: the default resolution and
// the paper sources.
struct TrpDriverFacts {
    std::optional<QPoint> Resolution;
    QList<TrpDriverBin> Bins;
    QString DefaultBinKey;
};

// Reads the facts of one queue of the system's print service; empty facts when the queue or
// its driver description cannot be read.
TrpDriverFacts rpReadDriverFacts(const QString& printerName);

// The printer's sheet in its own whole dots at `dpi`, from what Qt reports of the current paper:
// the sheet in whole dots and in millimetres, and its unprintable border in millimetres. The
// printable region's corner (the physical offset) is where the driver puts the origin of what
// it prints, so that the page lands on the same dot on every system.
TrpSheetGeometry rpDriverSheet(
    QPoint dpi, QSize sheet, const QSizeF& sheetMm, const QMarginsF& borderMm);

// How the driver takes text so that the job keeps it as text (searchable, in the printer's
// own face): the Windows print engine hands a run of glyphs to the driver as outlines, and
// the job loses its text, while characters drawn one by one, each at its place, reach it as
// text in the same face; a CUPS queue takes runs of glyphs as text.
platform::QPainterCanvas::TextDrawing rpDriverTextDrawing();

// Whether a job into a file comes out as PDF: Qt's CUPS engine writes PDF into any file; the
// Windows print engine writes what the printer's driver makes (PostScript, PCL), except into
// a file named ".pdf", for which Qt writes PDF.
bool rpDriverWritesPdfFiles(const QPrinter& printer);

// Makes the painter's origin the sheet's corner, with nothing between the sheet's edges and
// the page: the engine draws every point where the printer layer puts it on the sheet.
void rpPlaceOriginAtSheetCorner(QPrinter& printer);

// How the driver's own properties dialog ended: the system's drivers may bring none, and then
// the printer shows a form of its own.
enum class TrpDriverDialog { NoDialog, Accepted, Cancelled };

// Shows the driver's own properties dialog of the printer over the active window, on the
// record as the printer holds it (paper, orientation, copies, source, duplex). On OK the
// operator's choice is written back into the record; on Cancel the record is left alone.
TrpDriverDialog rpRunDriverDialog(const QString& printerName, TrpDeviceMode& mode);

// Makes the printer's next job take its paper from the source with that key.
void rpSelectBin(QPrinter& printer, const QString& key);

// An aborted job: the painter still hands the document to the print service when it ends, so
// the job is held there before it ends (rpHoldNextJob), then cancelled with everything
// spooled for it and the hold taken off the printer's next jobs (rpCancelHeldJob).
void rpHoldNextJob(QPrinter& printer);
void rpCancelHeldJob(QPrinter& printer);

// Ends a document for a queue with `end` (the painter's end, which hands it to the print
// service) and says why the service refused it, or nothing when it took it. A queue that is
// gone is said to be gone, with the service's own words after it.
QString rpHandOverDocument(QPrinter& printer, const std::function<void()>& end);
