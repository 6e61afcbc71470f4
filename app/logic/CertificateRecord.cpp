/*
 * Converts between a certificate form and the register's record of a print. certificateOf reads a
 * record back into a form, and printedCertificate pairs a form with the 42 texts and the margins
 * of the printed page. printedPage builds a record from a page alone by reading the texts back out
 * of the page's fields. printedField finds a printed text by role through the field numbering,
 * which the static checks tie to the register's counts.
 */
#include "app/logic/CertificateRecord.h"

#include "app/logic/CertificateFields.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The register keeps one text per blank field and the same hour and grade counts as the form; a
// mismatch stops the build instead of shifting texts between fields.
static_assert(kCertificateFieldCount == RegisterEntry::kFieldCount);
static_assert(Certificate::kHourCount == RegisterEntry::kHourCount);
static_assert(Certificate::kGradeCount == RegisterEntry::kGradeCount);

QString printedField(const RegisterEntry& entry, CertificateRole role, int part = 0)
{
    // Field numbers start at 1 and the list at 0. A record with fewer texts yields an empty string
    // for the missing fields.
    return entry.fields.value(certificateField(role, part) - 1);
}

// The certificate's texts, which a register entry keeps as well, from one to the other.
template <class From, class To> void copyCertificateTexts(const From& from, To& to)
{
    to.school = from.school;
    to.school2 = from.school2;
    to.locality = from.locality;
    to.series = from.series;
    to.graduate = from.graduate;
    to.periodFrom = from.periodFrom;
    to.periodTo = from.periodTo;
    to.category = from.category;
    to.transmission = from.transmission;
    to.hours = from.hours;
    to.grades = from.grades;
    to.issuedOn = from.issuedOn;
    to.head = from.head;
}

} // namespace

Certificate certificateOf(const RegisterEntry& entry)
{
    Certificate certificate;
    copyCertificateTexts(entry, certificate);
    return certificate;
}

RegisterEntry printedCertificate(const Certificate& form, const TrpReportPage& page,
    const QString& printer, const QDateTime& printedAt)
{
    RegisterEntry entry;
    copyCertificateTexts(form, entry);
    entry.printedAt = printedAt;
    entry.printer = printer;
    entry.leftMargin = page.LeftMargin();
    entry.topMargin = page.TopMargin();
    entry.rightMargin = page.RightMargin();
    entry.bottomMargin = page.BottomMargin();
    // Every field number gets one entry, empty when the page has no memo of that name, so index
    // N−1 always holds field N. A memo's lines are joined with line breaks.
    entry.fields.clear();
    for (int number = 1; number <= RegisterEntry::kFieldCount; ++number) {
        const auto* memo = dynamic_cast<const TrpMemoView*>(
            page.FindObject(u"Memo"_s + QString::number(number)));
        entry.fields.append(memo ? memo->Memo().join(u'\n') : QString());
    }
    return entry;
}

bool printedAsTheForm(const RegisterEntry& entry)
{
    // Both the series and the graduate printed on the page must equal the record's own texts.
    return printedField(entry, CertificateRole::Series) == entry.series
        && printedField(entry, CertificateRole::Graduate) == entry.graduate;
}

RegisterEntry printedPage(
    const TrpReportPage& page, const QString& printer, const QDateTime& printedAt)
{
    Certificate printed;
    // The record starts with eleven empty hours and no grades. The ten grades are then read from
    // the printed page, while the dates stay null and the transmission empty.
    printed.hours = QStringList(Certificate::kHourCount, QString());
    RegisterEntry entry = printedCertificate(printed, page, printer, printedAt);
    entry.school = printedField(entry, CertificateRole::School);
    entry.school2 = printedField(entry, CertificateRole::School2);
    entry.locality = printedField(entry, CertificateRole::Locality);
    entry.series = printedField(entry, CertificateRole::Series);
    entry.graduate = printedField(entry, CertificateRole::Graduate);
    entry.category = printedField(entry, CertificateRole::Category);
    entry.head = printedField(entry, CertificateRole::Head);
    for (int grade = 0; grade < RegisterEntry::kGradeCount; ++grade)
        entry.grades.append(printedField(entry, CertificateRole::Grade, grade));
    return entry;
}
