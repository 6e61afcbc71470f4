#pragma once

#include "report/model/rpBands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The page a report's bands are laid out on: the height of its printable area and the heights
// of the bands every page gets (0: the report has no such band), in report pixels.
struct TrpPageFrame {
    double Height = 0;
    double PageHeader = 0;
    double ColumnHeader = 0;
    double PageFooter = 0;
    // Whether a report whose flow brings no band at all still gets one page of its headers and
    // footer.
    bool PrintIfEmpty = true;
    // The title, on the first page only, between the page header and the column header.
    double ReportTitle = 0;
};

// One band of the flow, in the order the data gives them: its role, the caller's number for
// it (handed back as it came), its height once its texts have stretched it, and its name for
// an error about it (else its number names it).
struct TrpFlowBand {
    TrpBandRole Role = TrpBandRole::Data;
    int Source = 0;
    double Height = 0;
    QString Name;
};

// A band where the layout put it: its top from the top of the printable area. A band taller
// than a whole page is clipped at the page's bottom (`Height` is then what is shown of it).
struct TrpPlacedBand {
    TrpBandRole Role = TrpBandRole::Data;
    int Source = 0;
    double Top = 0;
    double Height = 0;
    bool Clipped = false;

    bool operator==(const TrpPlacedBand&) const = default;
};
using TrpLaidPage = QList<TrpPlacedBand>;

// Lays the flow of a band report out on pages, one band at a time, so that a source of any
// length is laid out without being held whole; each finished page goes to `onPage`. The rules:
// - every page begins with the page header and the column header, and has the page footer at
//   its bottom; the first page has the title between the two headers;
// - a flow band goes below the one before it; one that does not fit the room left above the
//   page footer goes to the next page (a band that fills the room exactly fits);
// - a group header never ends a page: it waits for the band after it and moves to the next
//   page with it;
// - a band taller than a whole page's room starts a page of its own and is clipped at its
//   bottom, with an error naming it (`Errors`); the flow goes on on the next page;
// - a flow without a band gives one page of headers and footer, or none, as PrintIfEmpty says.
// Nothing of a page depends on the pages after it.
class TrpBandLayout {
public:
    using PageSink = std::function<void(const TrpLaidPage& page)>;

    TrpBandLayout(const TrpPageFrame& frame, PageSink onPage);

    void Add(const TrpFlowBand& band);
    // Ends the flow: the bands still waiting are placed and the last page goes out.
    void Finish();

    int PageCount() const { return FPageCount; }
    const QStringList& Errors() const { return FErrors; }

private:
    // The room for flow bands below the headers and above the footer.
    double room() const;
    double bottom() const { return FFrame.Height - FFrame.PageFooter; }
    void beginPage();
    void endPage();
    // Places bands that go together on this page or, when they do not fit below what it
    // holds, on the next.
    void placeTogether(const QList<TrpFlowBand>& bands);
    void place(const TrpFlowBand& band);

    TrpPageFrame FFrame;
    PageSink FOnPage;
    TrpLaidPage FPage;
    bool FPageOpen = false;
    // Whether the open page holds a flow band yet.
    bool FPageHasFlow = false;
    double FCursor = 0;
    int FPageCount = 0;
    QList<TrpFlowBand> FWaiting;
    QStringList FErrors;
};

// The whole flow laid out at once, for a flow that is at hand (tests, small reports).
struct TrpBandLayoutResult {
    QList<TrpLaidPage> Pages;
    QStringList Errors;
};
TrpBandLayoutResult rpLayOutBands(const TrpPageFrame& frame, const QList<TrpFlowBand>& flow);
