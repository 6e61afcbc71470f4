#pragma once

#include "app/logic/Certificate.h"
#include "app/logic/RegisterBook.h"
#include "register/RegisterEntry.h"

#include <QDate>

#include <memory>

class CertificateRegister;
class RegisterLineCursor;
class TrpReport;

// The register book of a period as a report: its template, its lines read from the register as
// the pages are made, and the preview, print dialog and page settings of the program's other
// reports. The register must outlive it.
class RegisterBookReport {
public:
    RegisterBookReport(CertificateRegister& reg, const RegisterBookQuery& query,
        const Certificate& school, const QDate& printedOn = QDate::currentDate());
    ~RegisterBookReport();
    RegisterBookReport(const RegisterBookReport&) = delete;
    RegisterBookReport& operator=(const RegisterBookReport&) = delete;

    TrpReport& report() { return *fReport; }
    // Prepares the whole book; false when that failed (its errors were shown).
    bool prepare();
    // Opens the preview at once; it fills as the pages are made. Returns when it closes.
    void show();

private:
    std::unique_ptr<RegisterLineCursor> fLines;
    std::unique_ptr<RegisterBookSource> fSource;
    std::unique_ptr<TrpReport> fReport;
};

// "Печать книги…": asks for the period, lines and order, and shows the register's book.
void printRegisterBook(CertificateRegister& reg, const Certificate& school, QWidget* parent);
