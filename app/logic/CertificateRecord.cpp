#include "app/logic/CertificateRecord.h"

#include "app/logic/CertificateFields.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"

using namespace Qt::Literals::StringLiterals;

namespace {

static_assert(kCertificateFieldCount == RegisterEntry::kFieldCount);
static_assert(Certificate::kHourCount == RegisterEntry::kHourCount);
static_assert(Certificate::kGradeCount == RegisterEntry::kGradeCount);

QString printedField(const RegisterEntry& entry, CertificateRole role, int part = 0)
{
    return entry.fields.value(certificateField(role, part) - 1);
}

} // namespace

Certificate certificateOf(const RegisterEntry& entry)
{
    Certificate certificate;
    certificate.school = entry.school;
    certificate.school2 = entry.school2;
    certificate.locality = entry.locality;
    certificate.series = entry.series;
    certificate.graduate = entry.graduate;
    certificate.periodFrom = entry.periodFrom;
    certificate.periodTo = entry.periodTo;
    certificate.category = entry.category;
    certificate.transmission = entry.transmission;
    certificate.hours = entry.hours;
    certificate.grades = entry.grades;
    certificate.issuedOn = entry.issuedOn;
    certificate.head = entry.head;
    return certificate;
}

RegisterEntry printedCertificate(const Certificate& form, const TrpReportPage& page,
    const QString& printer, const QDateTime& printedAt)
{
    RegisterEntry entry;
    entry.school = form.school;
    entry.school2 = form.school2;
    entry.locality = form.locality;
    entry.series = form.series;
    entry.graduate = form.graduate;
    entry.periodFrom = form.periodFrom;
    entry.periodTo = form.periodTo;
    entry.category = form.category;
    entry.transmission = form.transmission;
    entry.hours = form.hours;
    entry.grades = form.grades;
    entry.issuedOn = form.issuedOn;
    entry.head = form.head;
    entry.printedAt = printedAt;
    entry.printer = printer;
    entry.leftMargin = page.LeftMargin();
    entry.topMargin = page.TopMargin();
    entry.rightMargin = page.RightMargin();
    entry.bottomMargin = page.BottomMargin();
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
    return printedField(entry, CertificateRole::Series) == entry.series
        && printedField(entry, CertificateRole::Graduate) == entry.graduate;
}

RegisterEntry printedPage(
    const TrpReportPage& page, const QString& printer, const QDateTime& printedAt)
{
    Certificate printed;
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
