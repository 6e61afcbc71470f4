#pragma once

#include "rpExpression.h"

#include <QDateTime>
#include <QHash>

class TrpBand;
class TrpComponent;
class TrpNullBand;
class TrpPage;
class TrpReport;
class TrpReportPage;
struct TrpPageBands;

// The engine run of a preparation. A printable page without bands is output PageCount times
// into the report's prepared pages (and that for every row of its DataSet when it names one),
// each output showing the page's objects through one page-level container. A page with bands runs
// its data: the data band once for every row of its source, group headers and footers where a
// group's condition changes, the title and the summary once, laid out on as many prepared pages as
// the flow needs (TrpBandLayout), each with the page header, column header and page footer and the
// page's own objects.
class TrpEngine : public TrpPrintContext {
public:
    explicit TrpEngine(TrpReport& report);
    TrpEngine(const TrpEngine&) = delete;
    TrpEngine& operator=(const TrpEngine&) = delete;

    // Runs the engine: with AClearLast the prepared pages are emptied first; with APage
    // only that page is output. True when the run could start. Errors raised by an object
    // (an expression that cannot be evaluated) leave the run at once, and the prepared pages
    // are emptied before the observer hears that the run stopped: a page begun before the
    // error lacks its objects, and nothing half-made may reach a printer or a file.
    bool Run(bool ARunDialogs, bool AClearLast = false, TrpPage* APage = nullptr);

    bool Running() const { return FRunning; }
    // The values of the system variables for the object being prepared.
    const TrpSystemVariables& SystemVariables() const { return FVariables; }
    // The print context handed to every object's GetData: expressions see the system
    // variables of the page being output, errors go to the report.
    QString ExpandExpressions(const QString& text, const QString& delimiters,
        TrpFormatKind displayKind, const QString& displayFormat) const override;
    QString FieldText(const QString& dataSet, const QString& field, TrpFormatKind displayKind,
        const QString& displayFormat) const override;
    void AddError(const QString& text) override;
    // When the last run started: the values of Date and Time.
    const QDateTime& StartDate() const { return FVariables.start; }
    // The logical number of the page being output (1 for the first page of a run).
    int PageNo() const { return FPageNo; }
    // The page area of the page being output, in report pixels, and the current position.
    double PageWidth() const { return FPageWidth; }
    double PageHeight() const { return FPageHeight; }
    double CurX() const { return FCurX; }
    double CurY() const { return FCurY; }

private:
    class RunningScope;
    class BandRun;
    friend class BandRun;

    // Finds what keeps the run from starting: a broken band structure, a data band whose
    // source was not handed in. Each goes to the report's errors; false when there was one.
    bool CheckBands();
    void RunPages(TrpPage* only);
    void RunPage(TrpReportPage& page);
    void OutputPage(TrpReportPage& page);
    void RunBandPage(TrpReportPage& page, const TrpPageBands& bands);
    // A new prepared page for the template page; the page variables count it.
    void BeginPreparedPage(TrpReportPage& page);
    // The page's objects that lie in no band, in one container the size of the printable area.
    void ShowPageObjects(TrpReportPage& page);
    void ShowBand(TrpNullBand& band);
    // Puts a band into the prepared page as it stands now.
    void AddBand(TrpBand& band);

    TrpReport& FReport;
    TrpSystemVariables FVariables;
    // The texts expanded so far, each read once for its expressions: a band's texts are
    // expanded for every row.
    mutable QHash<QString, TrpTextPlan> FTextPlans;
    // While a group footer is evaluated: the values its texts read of the row before
    // (the group's last row), by name in lower case; the source has moved on.
    const QHash<QString, TrpValue>* FHeldRow = nullptr;
    bool FRunning = false;
    int FPageNo = 0;
    double FPageWidth = 0;
    double FPageHeight = 0;
    double FCurX = 0;
    double FCurY = 0;
};
