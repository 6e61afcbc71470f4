// The register's record of a printed page, read back from a certificate filled from a form.

#include "app/logic/CertificateFields.h"
#include "app/logic/CertificateRecord.h"
#include "app/logic/CertificateText.h"
#include "app/logic/Lists.h"
#include "report/model/rpClass.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Every field of the certificate is set, so any field the record drops or reads wrongly shows up
// in the comparisons below.
Certificate typedForm()
{
    Certificate form;
    form.school = u("АНО ДПО \"Автошкола Ворсела\"");
    form.school2 = u("филиал в г. Торжке");
    form.locality = u("г. Тверь");
    form.series = u("АБ12");
    form.graduate = u("Петров Пётр Петрович");
    form.periodFrom = QDate(2016, 3, 5);
    form.periodTo = QDate(2019, 12, 31);
    // Index 15 of the category list and index 1 of the transmission list are taken, so these lists
    // must hold at least that many entries.
    form.category = lists::categoryList().at(15);
    form.transmission = lists::transmissionList().at(1);
    form.hours
        = {u("1"), u("2"), u("3"), u("4"), u("5"), u("6"), u("7"), u("8"), u("9"), u("0"), u("45")};
    // Neighbours differ, so a grade read from its neighbour's field shows.
    form.grades = {u("Зачтено"), u("Отлично"), u("Хорошо"), u("Удовл."), u("x"), u("Хорошо"),
        u("Зачтено"), u("Удовл."), u("Отлично"), u("x")};
    form.issuedOn = QDate(2020, 1, 1);
    form.head = u("Сидоров С.С.");
    return form;
}

// The certificate's page as the form fills it.
void fillPage(TrpReportPage& page, const Certificate& form)
{
    // Fields are numbered from 1 to kCertificateFieldCount inclusive, and each memo is named
    // "Memo" plus its number and holds the text that certificateFieldText gives for that number.
    for (int number = 1; number <= kCertificateFieldCount; ++number) {
        auto* memo = new TrpMemoView(&page);
        memo->SetName(u("Memo") + QString::number(number));
        memo->SetText(certificateFieldText(form, number));
    }
}

// Read from the page alone, only texts printed unchanged come back. Hours, the transmission and
// the dates come back empty, yet the record still has kFieldCount fields.
TEST(CertificateRecord, aPageOfAnUnknownFormGivesBackTheTextsThatPrintAsTyped)
{
    const Certificate form = typedForm();
    TrpCustomReport report;
    auto* page = new TrpReportPage(&report);
    fillPage(*page, form);
    const QDateTime printedAt(QDate(2020, 1, 2), QTime(10, 30));

    // The printer name and the print time are stored as they were passed in.
    const RegisterEntry read = printedPage(*page, u("A5"), printedAt);
    EXPECT_EQ(read.school, form.school);
    EXPECT_EQ(read.school2, form.school2);
    EXPECT_EQ(read.locality, form.locality);
    EXPECT_EQ(read.series, form.series);
    EXPECT_EQ(read.graduate, form.graduate);
    EXPECT_EQ(read.category, form.category);
    EXPECT_EQ(read.head, form.head);
    EXPECT_EQ(read.grades, form.grades);
    EXPECT_EQ(read.hours, QStringList(RegisterEntry::kHourCount, QString()))
        << "hours print altered (0 as x)";
    EXPECT_EQ(read.transmission, QString());
    EXPECT_EQ(read.periodFrom, QDate());
    EXPECT_EQ(read.issuedOn, QDate());
    EXPECT_EQ(read.printer, u("A5"));
    EXPECT_EQ(read.printedAt, printedAt);
    EXPECT_EQ(read.fields.size(), RegisterEntry::kFieldCount);

    // Built from both the form and the page, the record keeps the whole form, so certificateOf
    // returns it equal.
    const RegisterEntry printed = printedCertificate(form, *page, u("A5"), printedAt);
    EXPECT_TRUE(printedAsTheForm(printed));
    // The record keeps the whole certificate: filled again from it, the form is the same.
    EXPECT_EQ(certificateOf(printed), form);
    // Changing the graduate or the series in the form, while the page still holds the old text,
    // makes printedAsTheForm false; each field is tried alone from a fresh copy.
    Certificate other = form;
    other.graduate = u("Сидоров Иван Ильич");
    EXPECT_FALSE(printedAsTheForm(printedCertificate(other, *page, u("A5"), printedAt)));
    other = form;
    other.series = u("ВГ34");
    EXPECT_FALSE(printedAsTheForm(printedCertificate(other, *page, u("A5"), printedAt)));
}

} // namespace
