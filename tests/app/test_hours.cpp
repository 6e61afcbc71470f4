/*
 * Checks the ten hour fields of the main window and their total in Edit_23. Each field starts at
 * 42 in the program's number format. Typing, deleting, pasting or a refused key in a field sets
 * the total to the sum of the ten values, written in general format without trailing zeros. Most
 * tests use the MainWindowTest fixture, reading its main() window and its recorder of message
 * boxes. The last suite builds its own windows under each pair of C library locale and number
 * format, saves the hours, and starts again to read them back.
 */
#include "MainWindowFixture.h"
#include "support/CLibraryLocale.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Each test below reads the fixture's main() window and its message recorder.
class Hours : public MainWindowTest { };

TEST_F(Hours, StartCachesTheTenHoursAndShowsTheirSum)
{
    // Each hour field starts at 42 with two decimals, and the total is 10 × 42 = 420, written with
    // no decimals.
    EXPECT_EQ(main().Edit_13->Text(), u("42,00"));
    EXPECT_EQ(main().Edit_23->Text(), u("420"));
    // hrs caches the value of each of the ten fields, and every entry must hold 42.
    for (double hours : main().hrs)
        EXPECT_EQ(hours, 42.0);
    // Called with "none", auto_sum returns the same text that Edit_23 shows.
    EXPECT_EQ(main().auto_sum(u("none")), u("420"));
}

// name becomes the gtest case name, field is the object name of an hour field, typed is the
// keystrokes and total is the expected Edit_23 text.
struct TotalCase {
    const char* name;
    const char* field;
    const char* typed;
    const char* total;
};

class TotalAfterTyping : public MainWindowTest, public ::testing::WithParamInterface<TotalCase> { };

TEST_P(TotalAfterTyping, IsTheSumInGeneralFormat)
{
    // findChild looks the field up by object name, and the ASSERT stops the case if no TNkEdit has
    // that name.
    auto* field = main().findChild<TNkEdit*>(u(GetParam().field));
    ASSERT_TRUE(field);
    typeInto(*field, u(GetParam().typed));
    EXPECT_EQ(main().Edit_23->Text(), u(GetParam().total));
    // None of these inputs may raise a message box.
    EXPECT_TRUE(recorder.messages.isEmpty());
}

// Each case swaps one 42 for the typed value: 420 − 42 + 40 = 418. 42,5 gives 420,5 with no
// trailing zero. A typed point shows as the comma, so 42.25 gives 420,25. 0 gives 378.
INSTANTIATE_TEST_SUITE_P(Cases, TotalAfterTyping,
    ::testing::Values(TotalCase {"FortyInFirstField", "Edit_13", "40", "418"},
        TotalCase {"HalfHourKeepsNoTrailingZeros", "Edit_18", "42,5", "420,5"},
        TotalCase {"PointTypedAsComma", "Edit_22", "42.25", "420,25"},
        TotalCase {"ZeroHours", "Edit_16", "0", "378"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hours, EmptiedFieldBecomesZeroAtOnce)
{
    // End puts the cursor after "42,00", and five backspaces delete all five characters.
    main().Edit_17->setFocus(Qt::TabFocusReason);
    QTest::keyClick(main().Edit_17, Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(main().Edit_17, Qt::Key_Backspace);
    // The empty field reads 0 at once, and the total drops to 420 − 42 = 378.
    EXPECT_EQ(main().Edit_17->Text(), u("0"));
    EXPECT_EQ(main().Edit_23->Text(), u("378"));
}

TEST_F(Hours, RefusedLetterRecomputesOnlyInTheFirstField)
{
    // 7 is no sum of the hours, so any recomputation shows as a change away from it.
    main().Edit_23->SetText(u("7"));
    main().Edit_14->setFocus(Qt::TabFocusReason);
    QTest::keyClick(main().Edit_14, Qt::Key_Q);
    // The Q is refused in Edit_14 and the total keeps 7, so no sum ran.
    EXPECT_EQ(main().Edit_14->Text(), u("42,00"));
    EXPECT_EQ(main().Edit_23->Text(), u("7"));

    main().Edit_13->setFocus(Qt::TabFocusReason);
    QTest::keyClick(main().Edit_13, Qt::Key_Q);
    // In Edit_13 the same refused key still sums the fields and puts back 420.
    EXPECT_EQ(main().Edit_13->Text(), u("42,00"));
    EXPECT_EQ(main().Edit_23->Text(), u("420"));
}

TEST_F(Hours, FirstFieldKeyPressReadsTheTextFromBeforeTheKeystroke)
{
    // Edit_13 now holds 4, so the total is 420 − 42 + 4 = 382.
    typeInto(*main().Edit_13, u("4"));
    // The key press of "5" sums with "4" still in the field; the change then sums with "45".
    main().Edit_23->SetText(u("-"));
    QStringList totals;
    // OnChange records each total written while the 5 is handled, in order.
    main().Edit_23->OnChange = [&] { totals.append(main().Edit_23->Text()); };
    QTest::keyClick(main().Edit_13, Qt::Key_5);
    // 382 is 378 + 4 and 423 is 378 + 45.
    EXPECT_EQ(totals, (QStringList {u("382"), u("423")}));
}

TEST_F(Hours, PastedTextThatIsNoNumberKeepsTheOldValue)
{
    // The clipboard text replaces the whole selection, so the field holds only abc.
    QGuiApplication::clipboard()->setText(u("abc"));
    main().Edit_15->setFocus(Qt::TabFocusReason);
    main().Edit_15->selectAll();
    main().Edit_15->paste();
    EXPECT_EQ(main().Edit_15->Text(), u("abc"));
    ASSERT_EQ(recorder.messages.size(), 1);
    // Exactly one error box names the rejected text, and the total stays 420.
    EXPECT_EQ(recorder.messages[0].text, u("'abc' is not a valid floating point value."));
    EXPECT_EQ(recorder.messages[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(main().Edit_23->Text(), u("420"));

    // The window goes on, and the next total still counts the old 42 of this field.
    typeInto(*main().Edit_14, u("2"));
    // Edit_14's 2 replaces its 42: 420 − 42 + 2 = 380.
    EXPECT_EQ(main().Edit_23->Text(), u("380"));
}

TEST_F(Hours, TotalTypedByTheOperatorStaysUntilAnHourChanges)
{
    // The operator may type into the total itself, and that value stands as typed.
    typeInto(*main().Edit_23, u("500"));
    EXPECT_EQ(main().Edit_23->Text(), u("500"));
    typeInto(*main().Edit_21, u("41"));
    // Editing any hour field recomputes the total: 420 − 42 + 41 = 419, discarding the typed 500.
    EXPECT_EQ(main().Edit_23->Text(), u("419"));
}

// Qt gives the C library the user's locale at start, so under ru_RU.UTF-8 the C library
// writes decimal commas; the hour fields follow the program's number format alone. Before,
// the fields read "42,00,00" and every start and keystroke in Edit_13 showed an error box.
struct StartRow {
    const char* name;
    // Name passed to ScopedCLibraryLocale; the locale must be installed on the machine.
    const char* cLibraryLocale;
    // Decimal separator of the program's number format, which the hour fields follow.
    char separator;
    const char* hours;
    // Expected Edit_13 text after typing 42.5, which is also the text the next start reads back.
    const char* typed;
    // Expected total: 420 − 42 + 42.5.
    const char* total;
};

// This suite does not use the fixture, because each case sets both locales before any window is
// built.
class StartUnderTheCLibrarysLocale : public ::testing::TestWithParam<StartRow> { };

TEST_P(StartUnderTheCLibrarysLocale, HourFieldsReadFortyTwoInTheProgramsFormat)
{
    const StartRow& row = GetParam();
    const ScopedCLibraryLocale cLibrary(row.cLibraryLocale);
    ASSERT_TRUE(cLibrary.applied()) << row.cLibraryLocale << " is missing: run scripts/setup";
    const platform::ScopedNumberFormat format {QLatin1Char(row.separator)};
    // The window saves to the current folder, so a temporary folder keeps each case's saved hours
    // apart; the old folder is put back at the end.
    QTemporaryDir folder;
    const QString previousDirectory = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    MessageRecorder recorder;
    {
        const std::unique_ptr<ProgramWindows> windows = createProgramWindows();
        TfmMain& main = *windows->fmMain;
        for (TNkEdit* field : {main.Edit_13, main.Edit_14, main.Edit_15, main.Edit_16, main.Edit_17,
                 main.Edit_18, main.Edit_19, main.Edit_20, main.Edit_21, main.Edit_22})
            EXPECT_EQ(field->Text(), u(row.hours)) << field->objectName().toStdString();
        EXPECT_EQ(main.Edit_23->Text(), u("420"));

        activate(main);
        main.Edit_13->setFocus(Qt::TabFocusReason);
        QWidget* focused = QApplication::focusWidget();
        // Home then Shift+End selects the whole text, so the typed 42.5 replaces it; the keys go
        // to whichever widget QApplication reports as focused.
        QTest::keyClick(focused, Qt::Key_Home);
        QTest::keyClick(focused, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(focused, "42.5");
        EXPECT_EQ(main.Edit_13->Text(), u(row.typed));
        EXPECT_EQ(main.Edit_23->Text(), u(row.total));

        // N1 saves the settings; the 0 set after it is never saved.
        main.N1->trigger();
        main.Edit_13->SetText(u("0"));
        // SetText also recomputes: 420 − 42 = 378.
        EXPECT_EQ(main.Edit_23->Text(), u("378"));
    }
    // The saved hours come back at the next start.
    {
        const std::unique_ptr<ProgramWindows> windows = createProgramWindows();
        EXPECT_EQ(windows->fmMain->Edit_13->Text(), u(row.typed));
        // Fields left alone come back as 42 in the row's format.
        EXPECT_EQ(windows->fmMain->Edit_14->Text(), u(row.hours));
        EXPECT_EQ(windows->fmMain->Edit_23->Text(), u(row.total));
    }
    // No message box was shown over either start.
    EXPECT_EQ(recorder.texts(), QStringList());
    QDir::setCurrent(previousDirectory);
}

INSTANTIATE_TEST_SUITE_P(Locales, StartUnderTheCLibrarysLocale,
    ::testing::Values(StartRow {"RussianComma", "ru_RU.UTF-8", ',', "42,00", "42,5", "420,5"},
        StartRow {"RussianPoint", "ru_RU.UTF-8", '.', "42.00", "42.5", "420.5"},
        StartRow {"CComma", "C.UTF-8", ',', "42,00", "42,5", "420,5"},
        StartRow {"CPoint", "C.UTF-8", '.', "42.00", "42.5", "420.5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
