/*
 * Fills the main window's fields, prepares the certificate report and reads the text of each
 * numbered memo on the first prepared page. It checks all forty-two texts against a table, that
 * preparing twice gives the same texts, and that a template missing a memo is refused with an
 * error naming it and leaves no pages.
 */
#include "MainWindowFixture.h"

#include "app/certificate/CertificateReports.h"
#include "app/logic/CertificateText.h"
#include "app/logic/Lists.h"
#include "app/logic/Placeholders.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"
#include "support/PreviewSession.h"

namespace {

class Preprint : public MainWindowTest {
protected:
    // The field's lines on the prepared certificate, joined by "|": every filled text is a
    // single line.
    QString field(int number)
    {
        // Only the first prepared page is read; a missing page, a missing memo or an object that
        // is not a TrpMemoView gives "<missing>", so the comparison fails readably instead of
        // crashing.
        const TrpReportPage* page = main().rpReport1->PreviewPages().GetPage(0);
        auto* memo = page
            ? dynamic_cast<TrpMemoView*>(page->FindObject(u("Memo") + QString::number(number)))
            : nullptr;
        return memo ? memo->Memo().join(u("|")) : u("<missing>");
    }
};

TEST_F(Preprint, OneFullFillingGivesTheFortyTwoTexts)
{
    main().Edit_01->SetText(u("АНО ДПО \"Автошкола Ворсела\""));
    main().edit_03->SetText(u("г. Тверь"));
    main().edit_04->SetText(u("АБ12"));
    main().Edit_05->SetText(u("Петров Пётр Петрович"));
    main().DateTime_678->setDate(QDate(2016, 3, 5));
    main().DateTime_91011->setDate(QDate(2019, 12, 31));
    main().DateTime_242526->setDate(QDate(2020, 1, 1));
    main().Combo_categ->SetItemIndex(15);
    main().Edit_14->SetText(u("0"));
    main().Edit_15->SetText(u("0,00"));
    main().Edit_16->SetText(u("00"));
    main().Edit_23->SetText(u("0"));
    main().Edit_27->SetText(u("Сидоров С.С."));
    main().Combo_30->SetItemIndex(4);
    main().Combo_31->SetText(u("зачёт"));
    main().Combo_42->SetItemIndex(1);

    // The command makes the certificate from the form and shows it.
    whilePreviewOpen(
        *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
        [](TrpPreviewForm& form) { EXPECT_EQ(form.Preview->PageCount(), 1); });

    // The category text is taken from the same list at the same index 15 set on the combo above.
    const QString categ = lists::categoryList().at(15);
    const QStringList expected = {u("АНО ДПО \"Автошкола Ворсела\""), u(" "), u("г. Тверь"),
        u("АБ12"), u("Петров Пётр Петрович"), u("05"), u("марта"), u("6"), u("31"), u("декабря"),
        u("9"), categ, u("42,00"), u("x"), u("0,00"), u("00"), u("42,00"), u("42,00"), u("42,00"),
        u("42,00"), u("42,00"), u("42,00"), u("0"), u("01"), u("января"), u("0"), u("Сидоров С.С."),
        u("Зачтено"), u("Зачтено"), u("x"), u("зачёт"), u("Зачтено"), u("Зачтено"), u("Зачтено"),
        u("Зачтено"), u("Зачтено"), u("Отлично"), u("X"),
        u("\xD0\xA1"
          "1"),
        u("\xD0\xA1"
          "1"),
        u("\xD0\xA1"
          "1"),
        u(" автоматической")};
    // Checks the table itself, so a miscounted list fails here instead of shifting every later
    // expected text by one.
    ASSERT_EQ(expected.size(), 42);
    // Memo i is compared with entry i-1; for example, Memo1 must show the school name typed into
    // Edit_01.
    for (int i = 1; i <= 42; ++i)
        EXPECT_EQ(field(i), expected.at(i - 1)) << "Memo" << i;
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(Preprint, SecondLineFilledInIsPrintedAndFillingTwiceGivesTheSameTexts)
{
    main().edit_02->SetText(u("филиал"));
    // Prepares straight from the form record without opening a preview, twice, so the second run
    // must rebuild the page to the same texts.
    ASSERT_TRUE(main().reports().prepare({main().formRecord()}));
    QStringList first;
    for (int i = 1; i <= 42; ++i)
        first.append(field(i));
    ASSERT_TRUE(main().reports().prepare({main().formRecord()}));
    QStringList second;
    for (int i = 1; i <= 42; ++i)
        second.append(field(i));
    EXPECT_EQ(first, second);
    EXPECT_EQ(field(2), u("филиал"));
    // Edit_01 was never filled, so Memo1 carries the field's hint text as it stands.
    EXPECT_EQ(field(1), placeholders::kSchoolName);
}

// A template that lost a field is refused with the field's name: nothing half-filled is
// prepared or shown.
TEST_F(Preprint, TemplateMissingAFieldIsRefusedWithItsName)
{
    main().Edit_05->SetText(u("Петров Пётр Петрович"));
    // Removing a memo from the template before pressing the command makes preparation meet a
    // template that lacks a field.
    delete main().rpReport1->FindObject(u("Memo7"));
    QTest::mouseClick(main().btnPreview, Qt::LeftButton);
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.messages[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(recorder.messages[0].text.contains(u("Memo7")));
    // No prepared pages and no viewer: the refused report leaves nothing to show or print.
    EXPECT_EQ(main().rpReport1->PreviewPages().Count(), 0);
    EXPECT_EQ(main().rpReport1->Viewer(), nullptr);
}

} // namespace
