/*
 * Builds the register book as a report from a book query. The register turns the query into a line
 * cursor, a data source reads that cursor, and the data source is handed to the report template by
 * name. The report is then wired to the shared preview windows, printing help, page settings and
 * print dialog. printRegisterBook asks for the query in a dialog and builds and shows the book
 * only when that dialog is accepted.
 */
#include "app/register/RegisterBookReport.h"

#include "app/common/fmHelpText.h"
#include "app/register/fmRegisterBook.h"
#include "register/CertificateRegister.h"
#include "register/RegisterLineCursor.h"
#include "report/engine/rpReport.h"
#include "report/preview/rpPreviewViewer.h"
#include "report/print/rpPrintCommand.h"
#include "report/printui/rpPageSettingsForm.h"
#include "report/printui/rpPrintDialog.h"
#include "templates/Templates.h"

// The initializers run in the members' declaration order, so fLines exists before fSource reads
// it. Destruction runs in reverse, so the report goes first, then its source, then the cursor.
RegisterBookReport::RegisterBookReport(CertificateRegister& reg, const RegisterBookQuery& query,
    const Certificate& school, const QDate& printedOn)
    : fLines(reg.bookLines(query)),
      fSource(std::make_unique<RegisterBookSource>(*fLines)),
      fReport(std::make_unique<TrpReport>())
{
    loadRegisterBookTemplate(*fReport);
    fReport->SetDataSource(RegisterBookSource::Name(), fSource.get());
    handBookValues(*fReport, school, query, printedOn, fLines->atEnd());
    fReport->SetViewerFactory(rpPreviewWindows());
    fReport->SetHelpCommand(showPrintingHelp);
    fReport->SetPageSetupCommand(rpRunPageSettings);
    fReport->SetPrintCommand(
        [](TrpReport& report) { return rpPrintPreparedPages(report, rpRunPrintDialog); });
}

RegisterBookReport::~RegisterBookReport() = default;

bool RegisterBookReport::prepare() { return fReport->PrepareReport(true); }

void RegisterBookReport::show() { fReport->ShowReport(true); }

void printRegisterBook(CertificateRegister& reg, const Certificate& school, QWidget* parent)
{
    TfmRegisterBook dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The book lives until show returns after the preview closes, and the cursor and source it
    // owns live with it.
    RegisterBookReport book(reg, dialog.query(), school);
    book.show();
}
