#pragma once

#include "app/logic/Certificate.h"
#include "app/logic/CertificateSource.h"

#include <QList>

#include <memory>

class CalibrationController;
class RegisterController;
class TrpReport;

// The program's two reports, the certificate and the printer test page: their templates,
// their preview, print and page-settings commands, and the certificates the first is filled
// from. A certificate's page is made from its record through the report's data, never through
// the main window's controls.
class CertificateReports {
public:
    CertificateReports();
    ~CertificateReports();
    CertificateReports(const CertificateReports&) = delete;
    CertificateReports& operator=(const CertificateReports&) = delete;

    TrpReport& certificate() { return *fCertificate; }
    TrpReport& testPage() { return *fTestPage; }

    // Gives the reports their commands: a printed certificate goes into the register, the
    // margins a test page was printed with to the calibration, which also offers its command
    // in the test page's preview.
    void connect(RegisterController& reg, CalibrationController& calibration);

    // Prepares one certificate page per record, in their order, into one prepared report;
    // false when the preparation failed (its errors were shown). A template that lacks one of
    // the 42 fields is refused with platform::Exception before anything is prepared.
    bool prepare(const QList<Certificate>& certificates);
    // Prepares the certificates and shows them in the preview, from which the operator prints
    // them; the register learns which record each page was made from.
    void show(const QList<Certificate>& certificates);
    // The printer test page in its preview; its template is read when it is first shown.
    void showTestPage();

private:
    // Hands the certificates to the template, checking its fields.
    void hand(const QList<Certificate>& certificates);

    std::unique_ptr<TrpReport> fCertificate;
    std::unique_ptr<TrpReport> fTestPage;
    CertificateSource fSource;
    RegisterController* fRegister = nullptr;
    bool fTestPageLoaded = false;
};
