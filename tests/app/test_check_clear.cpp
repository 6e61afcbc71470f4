/*
 * Tests the main window's check button (proverka) and clear-all button (btnCearAll) through the
 * messages the fixture's recorder collects. Check reports each field still holding its
 * placeholder, each text too wide for its box on the blank, and each character the blank's font
 * lacks. When nothing is found, it shows a single closing message. fillAll sets values that pass,
 * and each test then spoils one field. Clearing puts grey placeholders back, zeroes the hours and
 * resets the grades, and leaves the category, Combo_42 and the date as they were.
 */
#include "MainWindowFixture.h"

#include "app/logic/Placeholders.h"

namespace {

class CheckAndClear : public MainWindowTest {
protected:
    void check() { QTest::mouseClick(main().proverka, Qt::LeftButton); }
    // Fills five of the six text fields. edit_02, the second school line, keeps its placeholder,
    // and the tests show check does not report it.
    void fillAll()
    {
        main().Edit_01->SetText(u("АНО ДПО \"Автошкола\""));
        main().edit_03->SetText(u("г. Тверь"));
        main().edit_04->SetText(u("АБ12"));
        main().Edit_05->SetText(u("Петров Пётр Петрович"));
        main().Edit_27->SetText(u("Сидоров С.С."));
    }
};

// Messages come in field order: school, locality, series, graduate, head. For the head, the
// message questions the placeholder name instead of saying nothing was entered.
TEST_F(CheckAndClear, AllPlaceholdersGiveFiveMessagesInOrder)
{
    check();
    EXPECT_EQ(recorder.texts(),
        (QStringList {u("Не введено \"официальное наименование образовательной организации\""),
            u("Не введено \"Наименование населенного пункта\""), u("Не введено \"Серия\""),
            u("Не введено \"Фамилия Имя Отчество\""),
            u("Руководителя точно зовут \"Иванов И.И.\"?)) ")}));
}

TEST_F(CheckAndClear, OnlyTheHeadLeftGivesOnlyItsMessage)
{
    fillAll();
    main().Edit_27->SetText(placeholders::kHead);
    check();
    EXPECT_EQ(recorder.texts(), QStringList {u("Руководителя точно зовут \"Иванов И.И.\"?)) ")});
}

TEST_F(CheckAndClear, FilledFormGivesTheClosingMessage)
{
    fillAll();
    check();
    EXPECT_EQ(recorder.texts(), QStringList {u("Ошибок заполнения не найдено...")});
    // The closing message carries the box caption "vorsela".
    EXPECT_EQ(recorder.messages[0].caption, u("vorsela"));
}

// A typed text that its box of the blank would cut, or whose letters the blank's font lacks,
// is named; the letters of the Tatar and Bashkir alphabets print as they are.
TEST_F(CheckAndClear, TextsThatWouldNotPrintWholeAreNamed)
{
    // In the font case, the message lists each missing character once, in order of first
    // appearance, with spaces dropped: "中文 😀 中" gives "中文😀".
    const struct {
        const char* name;
        platform::TEdit* field;
        QString text;
        QStringList messages;
    } cases[] = {
        {"a name longer than its box", main().Edit_05, u("Очень ").repeated(20),
            {u("Не помещается в поле бланка \"Фамилия Имя Отчество\"")}},
        {"a series of six characters loaded from the settings", main().edit_04, u("АБ1234"),
            {u("Не помещается в поле бланка \"Серия\"")}},
        {"a second school line longer than its box", main().edit_02, u("Длинное ").repeated(20),
            {u("Не помещается в поле бланка \"официальное наименование образовательной "
               "организации (вторая строка)\"")}},
        {"a school name longer than its box", main().Edit_01, u("Длинное ").repeated(30),
            {u("Не помещается в поле бланка \"официальное наименование образовательной "
               "организации\"")}},
        {"a locality longer than its box", main().edit_03, u("Населённый ").repeated(20),
            {u("Не помещается в поле бланка \"Наименование населенного пункта\"")}},
        {"a head's name longer than its box", main().Edit_27, u("Сидоров ").repeated(10),
            {u("Не помещается в поле бланка \"Фамилия И.О. руководителя\"")}},
        {"Chinese letters and a smiley the font lacks", main().edit_03, u("г. Казань 中文 😀 中"),
            {u("В поле \"Наименование населенного пункта\" есть знаки, которых нет в шрифте "
               "бланка: \"中文😀\"")}},
        {"Tatar letters", main().Edit_05, u("Гөлнара Әлиева"),
            {u("Ошибок заполнения не найдено...")}},
        {"a Bashkir school name", main().Edit_01, u("Автошкола «Ҡыҙыл Таң»"),
            {u("Ошибок заполнения не найдено...")}},
    };
    for (const auto& c : cases) {
        fillAll();
        // edit_02 is put back to its placeholder each round, so a long second line from an earlier
        // case cannot add its message to a later one.
        main().edit_02->SetText(placeholders::kSchoolName);
        c.field->SetText(c.text);
        // Only this round's messages are compared.
        recorder.messages.clear();
        check();
        EXPECT_EQ(recorder.texts(), c.messages) << c.name;
    }
}

TEST_F(CheckAndClear, EmptiedFieldWithTheFocusIsReportedAfterTheFocusMoves)
{
    fillAll();
    main().Edit_05->setFocus(Qt::TabFocusReason);
    main().Edit_05->selectAll();
    QTest::keyClick(main().Edit_05, Qt::Key_Delete);
    // Clicking the button takes the focus from Edit_05, and only then is its empty text read and
    // reported.
    check();
    EXPECT_EQ(recorder.texts(), QStringList {u("Не введено \"Фамилия Имя Отчество\"")});
}

TEST_F(CheckAndClear, ClearingResetsFieldsHoursAndGrades)
{
    fillAll();
    QTest::mouseClick(main().Edit_05, Qt::LeftButton);
    main().Combo_28->SetItemIndex(2);
    main().Combo_37->SetItemIndex(4);
    main().Combo_categ->SetItemIndex(5);
    main().Combo_42->SetItemIndex(1);
    // The date, category, Combo_42 and the first three grades are set to non-default values, so
    // the checks after clearing show what changes and what does not.
    const QDate start(2020, 2, 3);
    main().DateTime_678->setDate(start);
    // A non-zero hour here makes clearing also reset the total in Edit_23, compare the last test.
    typeInto(*main().Edit_16, u("12"));

    QTest::mouseClick(main().btnCearAll, Qt::LeftButton);

    for (platform::TEdit* field : {main().Edit_01, main().edit_02, main().edit_03, main().edit_04,
             main().Edit_05, main().Edit_27})
        EXPECT_EQ(field->FontColor(), placeholders::kGrey) << field->objectName().toStdString();
    EXPECT_EQ(main().Edit_01->Text(), placeholders::kSchoolName);
    EXPECT_EQ(main().edit_02->Text(), placeholders::kSchoolName);
    EXPECT_EQ(main().edit_03->Text(), placeholders::kLocality);
    EXPECT_EQ(main().edit_04->Text(), placeholders::kSeries);
    EXPECT_EQ(main().Edit_05->Text(), placeholders::kGraduate);
    EXPECT_EQ(main().Edit_27->Text(), placeholders::kHead);
    for (TNkEdit* hours : {main().Edit_13, main().Edit_16, main().Edit_22})
        EXPECT_EQ(hours->Text(), u("0"));
    EXPECT_EQ(main().Edit_23->Text(), u("0"));
    // These three grade boxes go back to item 0, "Зачтено". Combo_37 goes back to "Отлично".
    for (platform::TComboBox* grade : {main().Combo_28, main().Combo_29, main().Combo_36}) {
        EXPECT_EQ(grade->ItemIndex(), 0);
        EXPECT_EQ(grade->Text(), u("Зачтено"));
    }
    EXPECT_EQ(main().Combo_37->Text(), u("Отлично"));
    EXPECT_EQ(main().Combo_categ->ItemIndex(), 5);
    EXPECT_EQ(main().Combo_42->ItemIndex(), 1);
    EXPECT_EQ(main().DateTime_678->date(), start);
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(CheckAndClear, ClearingWhenAllHoursAreZeroLeavesTheTotalAlone)
{
    QTest::mouseClick(main().btnCearAll, Qt::LeftButton);
    typeInto(*main().Edit_23, u("77"));
    // The first clear makes every hour field 0. With all hours already zero, a second clear keeps
    // the typed total of 77, whereas the test above, with 12 hours in Edit_16, ended with a total
    // of 0.
    QTest::mouseClick(main().btnCearAll, Qt::LeftButton);
    EXPECT_EQ(main().Edit_23->Text(), u("77"));
}

} // namespace
