#include "app/certificate/CertificateReports.h"

#include "app/calibration/CalibrationController.h"
#include "app/common/fmHelpText.h"
#include "app/register/RegisterController.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPages.h"
#include "report/preview/rpPreviewViewer.h"
#include "report/print/rpPrintCommand.h"
#include "report/printui/rpPageSettingsForm.h"
#include "report/printui/rpPrintDialog.h"
#include "templates/Templates.h"

CertificateReports::CertificateReports()
    : fCertificate(std::make_unique<TrpReport>()), fTestPage(std::make_unique<TrpReport>())
{
    loadCertificateTemplate(*fCertificate);
    bindCertificateTemplate(*fCertificate);
    fCertificate->SetDataSource(CertificateSource::Name(), &fSource);
    fCertificate->SetViewerFactory(rpPreviewWindows());
    // F1 in the previews and the print dialog opens the operator's guide at printing.
    fCertificate->SetHelpCommand(showPrintingHelp);
    fCertificate->SetPageSetupCommand(rpRunPageSettings);
    fTestPage->SetHelpCommand(showPrintingHelp);
    fTestPage->SetPageSetupCommand(rpRunPageSettings);
}

CertificateReports::~CertificateReports() = default;

void CertificateReports::connect(RegisterController& reg, CalibrationController& calibration)
{
    fRegister = &reg;
    fCertificate->SetPrintCommand([&reg](TrpReport& report) {
        return rpPrintPreparedPages(report, rpRunPrintDialog,
            [&reg, &report](const TrpAcceptedJob& job) { reg.recordPrinted(report, job); });
    });
    fTestPage->SetViewerFactory(
        rpPreviewWindows([&calibration](TrpPreviewForm& form) { calibration.addCommand(form); }));
    // The margins a test page was printed with are what a measurement of it refers to.
    fTestPage->SetPrintCommand([&calibration](TrpReport& report) {
        const bool printed = rpPrintPreparedPages(report, rpRunPrintDialog);
        if (const TrpReportPage* page = report.PreviewPages().GetPage(0); printed && page)
            calibration.recordTestPrint(*page);
        return printed;
    });
}

void CertificateReports::hand(const QList<Certificate>& certificates)
{
    // Checked anew each time: every preparation rebuilds the template's objects.
    bindCertificateTemplate(*fCertificate);
    fSource.SetCertificates(certificates);
}

bool CertificateReports::prepare(const QList<Certificate>& certificates)
{
    hand(certificates);
    return fCertificate->PrepareReport(true);
}

void CertificateReports::show(const QList<Certificate>& certificates)
{
    hand(certificates);
    if (fRegister)
        fRegister->setPreparedForms(certificates);
    // The preview opens at once and fills as the pages are made, with its progress and Cancel.
    fCertificate->ShowReport(true);
}

void CertificateReports::showTestPage()
{
    if (!fTestPageLoaded) {
        loadTestPageTemplate(*fTestPage);
        fTestPageLoaded = true;
    }
    fTestPage->ShowReport(true);
}
