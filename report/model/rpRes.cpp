/*
 * Holds the engine's user-visible texts in one keyed table. The table is filled once from the
 * built-in entries and can be overridden at run time. table() builds the single instance on first
 * use, instance() hands it out read-only, SetText adds or replaces a text in it, and rpGet looks a
 * key up through it. A lookup of an unknown key gives back the key itself, and a stored text that
 * begins with "!" is returned without that mark.
 */
#include "rpRes.h"

#include <initializer_list>
#include <utility>

namespace {

using Entry = std::pair<const char*, const char*>;

// Messages and captions of the preparation, the preview, its find, print and page-settings
// dialogs and the printer layer. "!" marks texts whose stored form differs from the shown.
constexpr std::initializer_list<Entry> kEntries {
    {"mbError", "Error"},
    {"clErrors", "The following error(s) have occured:"},

    {"prvCaption", "Preview"},
    {"prvPrint", "Print"},
    {"prvOpen", "Open"},
    {"prvSave", "Save"},
    {"prvExportPdf", "Export to PDF"},
    {"prvSendEmail", "Send by E-mail"},
    {"prvFind", "Find"},
    {"prvZoomIn", "Zoom In"},
    {"prvZoom", "Zoom"},
    {"prvZoomOut", "Zoom Out"},
    {"prvFullScreen", "Full Screen"},
    {"prvOutline", "Outline"},
    {"prvOutlineHint", "Report outline"},
    {"prvThumbnails", "Thumbnails"},
    {"prvPageSettings", "Page Settings"},
    {"prvEdit", "Edit"},
    {"prvEditHint", "Edit Page"},
    {"prvFirst", "First"},
    {"prvFirstHint", "First Page"},
    {"prvPrior", "Prior"},
    {"prvPriorHint", "Prior Page"},
    {"prvNext", "Next"},
    {"prvNextHint", "Next Page"},
    {"prvLast", "Last"},
    {"prvLastHint", "Last Page"},
    {"prvPageNumber", "Page Number"},
    {"prvClose", "Close"},
    {"prvCancel", "Cancel"},
    {"prvCollapseAll", "Collapse all"},
    {"prvExpandAll", "Expand all"},
    {"prvShowTemplate", "Show template"},
    {"prvPreparedReport", "Prepared Report"},
    {"prvPreparedFilter", " (*.prp)|*.prp"},
    {"prvPageOf", "Page %d of %d"},
    {"prvOf", "of %d"},
    {"prvPageWidth", "Page width"},
    {"prvWholePage", "Whole page"},
    {"prvSaving", "Saving file..."},
    {"prvLoading", "Loading file..."},
    {"prvTextNotFound", "Text not found"},
    {"prvNoHelpFile", "Help file \"%s\" not found"},

    {"fndCaption", "Find Text"},
    {"fndTextToFind", "Text to find:"},
    {"fndOptions", "Search options"},
    {"fndFromBeginning", "Search from beginning"},
    {"fndCaseSensitive", "Case sensitive"},

    {"btnOK", "OK"},
    {"btnCancel", "Cancel"},

    {"prnCaption", "Print"},
    {"prnPrinter", "Printer"},
    {"prnName", "Name:"},
    {"prnProperties", "Properties..."},
    {"prnWhere", "Where:"},
    {"prnToFile", "Print to file"},
    {"prnPages", "Pages"},
    {"prnAll", "All"},
    {"prnCurrentPage", "Current page"},
    {"prnPageList", "Pages:"},
    {"prnPagesHint",
        "Enter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12"},
    {"prnCopies", "Copies"},
    {"prnNumberOfCopies", "Number of copies"},
    {"prnCollate", "Collate"},
    {"prnOther", "!Other"},
    {"prnPrintList", "Print"},
    {"prnOrder", "!Order"},
    {"prnDuplex", "Duplex"},
    {"prnPrintMode", "Print mode"},
    {"prnPrintOnSheet", "Print on sheet"},
    {"prnDirect", "!Direct (1-9)"},
    {"prnReverse", "!Reverse (9-1)"},
    {"prnAllPages", "All pages"},
    {"prnOddPages", "Odd pages"},
    {"prnEvenPages", "Even pages"},
    {"prnDuplexDefault", "Default"},
    {"prnDuplexVertical", "Vertical"},
    {"prnDuplexHorizontal", "Horizontal"},
    {"prnDuplexSimplex", "Simplex"},
    {"prnModeDefault", "Default"},
    {"prnModeSplit", "Split big pages"},
    {"prnModeJoin", "Join small pages"},
    {"prnModeScale", "Scale"},
    {"prnToFileCaption", "Print to file"},
    {"prnFileFilter", "Printer file (*.prn)|*.prn"},
    {"prnPrintingPage", "Printing page %d"},
    {"prnDocument", "Report Document"},
    {"prnNoListedPage", "The page list \"%s\" selects no page of the report. Nothing was printed."},
    {"prnNoPage", "No page of the report is to be printed. Nothing was printed."},
    {"prnListNotNumber", "Page list \"%1\": \"%2\" is not a page number"},
    {"prnListComma", "Page list \"%1\": a comma too many"},
    {"prnListDashes", "Page list \"%1\": \"%2\" has more than one dash"},
    {"prnListNoStart", "Page list \"%1\": the range \"%2\" has no first page"},
    {"prnListBackward",
        "Page list \"%1\": the range \"%2\" runs from the higher page down; write it as %3-%4"},

    {"bndNoDataSet", "%1: the data band names no data source"},
    {"bndNoField", "No field \"%1\" in the report's data"},
    {"bndNoDataSource", "%1: no data source \"%2\" was handed to the report"},
    {"bndTallerThanPage",
        "Band %1 is %2 pixels high, more than the %3 pixels a page has for it: it was cut at the "
        "page's bottom"},

    {"pgsCaption", "Page Settings"},
    {"pgsSize", "Size"},
    {"pgsWidth", "Width"},
    {"pgsHeight", "Height"},
    {"pgsOrientation", "Orientation"},
    {"pgsPortrait", "Portrait"},
    {"pgsLandscape", "Landscape"},
    {"pgsMargins", "Margins"},
    {"pgsLeft", "Left"},
    {"pgsTop", "Top"},
    {"pgsRight", "Right"},
    {"pgsBottom", "Bottom"},
    {"pgsOther", "Other"},
    {"pgsApplyCurrent", "Apply to the current page"},
    {"pgsApplyAll", "Apply to all pages"},
    {"pgsCm", "cm"},
    {"pgsIn", "in"},

    {"prpCaption", "%s Properties"},
    {"prpSource", "Paper source"},

    {"prtDefaultPrinter", "Default"},
    {"prtCustomPaper", "Custom"},
    {"prtDefaultBin", "Default"},
    {"prtVirtual", "Virtual"},
    {"prtNoPrinters", "No printers installed on your system"},
    {"prtNotValid", "Printer selected is not valid"},
    {"prtJobRefused", "The printer did not accept the document: %s"},
    {"prtQueueGone", "the printer \"%s\" or its queue no longer exists"},
    {"prtNotTaken", "the print service did not take the document"},
};

} // namespace

// Each key is read as Latin-1 and each text as UTF-8. QHash::insert replaces an earlier value, so
// a key listed twice would keep its last text.
TrpResources::TrpResources()
{
    for (const auto& [key, text] : kEntries)
        fTable.insert(QString::fromLatin1(key), QString::fromUtf8(text));
}

TrpResources& TrpResources::table()
{
    // A function-local static is built on the first call to table(), instance() or SetText, and
    // C++ makes that first initialisation thread-safe. Every later call returns the same object.
    static TrpResources resources;
    return resources;
}

// Gives a const view of the same object that table() returns, so callers that only read cannot
// change texts.
const TrpResources& TrpResources::instance() { return table(); }

// Goes through table() rather than instance() because it needs the writable object. A key that
// already exists has its text replaced. A text given with a leading "!" is stored with the mark,
// and Get strips it.
void TrpResources::SetText(const QString& key, const QString& text)
{
    table().fTable.insert(key, text);
}

QString TrpResources::Get(const QString& key) const
{
    // constFind keeps the lookup from detaching the shared QHash data, which operator[] on a
    // non-const hash could do.
    const auto found = fTable.constFind(key);
    // A missing key returns the key itself, so the screen shows "prvSomething" instead of an empty
    // caption.
    if (found == fTable.constEnd())
        return key;
    // Only the first character is removed. "!Other" gives "Other", "!!x" gives "!x", and a text
    // without the mark is returned unchanged.
    return found->startsWith(u'!') ? found->mid(1) : *found;
}

// Shorthand used wherever a text is shown. Its result follows any earlier SetText, since it reads
// the same table.
QString rpGet(const QString& key) { return TrpResources::instance().Get(key); }
