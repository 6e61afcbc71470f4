/*
 * Drives the main window with Qt's simulated mouse, keyboard and clipboard to check the grey hints
 * its edits show while untouched. A click on a field that holds exactly its hint empties it in
 * black, and leaving it empty brings the grey hint back. Text inserted onto a hint by context
 * menu, Ctrl+V, typing or the middle button replaces the hint instead of joining it. A
 * parameterised suite crosses three ways into the series field with two ways of pasting against
 * its four-character limit. Another suite checks that the hint buttons post their message through
 * the fixture's recorder without taking focus from an emptied field.
 */
#include "MainWindowFixture.h"

#include "app/logic/Placeholders.h"

#include <QClipboard>
#include <QMenu>
#include <QWindow>

#include <functional>

namespace {

// Empty subclass so these tests get their own suite name over MainWindowTest's window and message
// recorder.
class Placeholders : public MainWindowTest { };

TEST_F(Placeholders, ClickEmptiesThePlaceholderAndLeavingEmptyRestoresIt)
{
    // Holds a reference to the placeholder constant, so every expectation compares against the
    // string the application itself uses.
    struct Field {
        platform::TEdit* edit;
        const QString& placeholder;
    };
    const Field fields[] = {
        {main().Edit_01, placeholders::kSchoolName},
        {main().edit_02, placeholders::kSchoolName},
        {main().edit_03, placeholders::kLocality},
        {main().edit_04, placeholders::kSeries},
        {main().Edit_05, placeholders::kGraduate},
        {main().Edit_27, placeholders::kHead},
    };
    for (const Field& f : fields) {
        // Names the failing field in the report, since one loop checks six fields.
        SCOPED_TRACE(f.edit->objectName().toStdString());
        EXPECT_EQ(f.edit->Text(), f.placeholder);
        EXPECT_EQ(f.edit->FontColor(), placeholders::kGrey);

        QTest::mouseClick(f.edit, Qt::LeftButton);
        EXPECT_EQ(f.edit->Text(), QString());
        EXPECT_EQ(f.edit->FontColor(), placeholders::kBlack);

        // Tab moves focus on; the next check makes sure focus really left, since the restored hint
        // is only meaningful once the field has lost focus.
        QTest::keyClick(f.edit, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f.edit);
        EXPECT_EQ(f.edit->Text(), f.placeholder);
        EXPECT_EQ(f.edit->FontColor(), placeholders::kGrey);
    }
}

TEST_F(Placeholders, ClickIntoFilledFieldChangesNothing)
{
    // SetText puts in text that is not the hint, so the click must leave it and its grey colour
    // alone; only the clearing click turns text black.
    main().Edit_05->SetText(u("Петров Пётр Петрович"));
    QTest::mouseClick(main().Edit_05, Qt::LeftButton);
    EXPECT_EQ(main().Edit_05->Text(), u("Петров Пётр Петрович"));
    EXPECT_EQ(main().Edit_05->FontColor(), placeholders::kGrey);

    // Only the exact placeholder is cleared: other case or blanks count as filled in.
    main().edit_03->SetText(u("наименование населенного пункта"));
    QTest::mouseClick(main().edit_03, Qt::LeftButton);
    EXPECT_EQ(main().edit_03->Text(), u("наименование населенного пункта"));
}

TEST_F(Placeholders, TabDoesNotClearAndTypedTextStaysGrey)
{
    // Keyboard entry selects the whole hint instead of clearing it; typing replaces the selection,
    // and the text stays grey because no clearing click happened.
    main().Edit_05->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(main().Edit_05->selectedText(), placeholders::kGraduate);
    QTest::keyClicks(main().Edit_05, "Ivanov");
    EXPECT_EQ(main().Edit_05->Text(), u("Ivanov"));
    EXPECT_EQ(main().Edit_05->FontColor(), placeholders::kGrey);
}

TEST_F(Placeholders, TypingThePlaceholderAgainMakesItClearable)
{
    // Click, type, Tab away, click again: the second click gives empty text, so typed text that
    // was left in the field is treated like the hint on the next click.
    QTest::mouseClick(main().Edit_27, Qt::LeftButton);
    typeKeys(u("Иванов И.И."));
    QTest::keyClick(main().Edit_27, Qt::Key_Tab);
    QTest::mouseClick(main().Edit_27, Qt::LeftButton);
    EXPECT_EQ(main().Edit_27->Text(), QString());
}

// A right click through the window opens the field's own menu, whose "paste" is clicked.
void pasteFromContextMenu(QWidget& window, QWidget& field)
{
    // The click goes to the top-level window handle at the field's centre, mapped into window
    // coordinates, so Qt routes it like a real pointer event and raises the field's context menu.
    QTest::mouseClick(
        window.windowHandle(), Qt::RightButton, {}, field.mapTo(&window, field.rect().center()));
    // The popup may open only after the event loop runs, so qWaitFor polls for it; this ASSERT
    // only leaves the helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << "the context menu did not open";
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The field's own menu names its commands with the edit's texts and their shortcuts.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    QAction* paste = nullptr;
    // Menu texts carry the shortcut after a tab, so section 0 keeps only the command text before
    // comparing; if several actions match, the last one is used.
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText)
            paste = action;
    }
    ASSERT_NE(paste, nullptr);
    // A disabled action would ignore the click and the test would paste nothing, so this is
    // checked first.
    ASSERT_TRUE(paste->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    // Triggering an action closes the menu; no open popup afterwards shows the click reached an
    // action.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The grey hint is never part of the text: whatever the operator inserts onto an untouched
// field replaces it, wherever the caret stood, and the hint takes no room under the series'
// four-character limit.
TEST_F(Placeholders, whatIsInsertedOntoTheHintReplacesItWhateverBringsIt)
{
    struct Insert {
        const char* name;
        // Member pointer, so each case picks its field from the window main() returns when the
        // loop runs.
        platform::TEdit* TfmMain::*field;
        const char* text;
        std::function<void(TfmMain&, platform::TEdit&)> insert;
    };
    const auto contextMenu = [](TfmMain& window, platform::TEdit& field) {
        ASSERT_NO_FATAL_FAILURE(pasteFromContextMenu(window, field));
    };
    // Entered with the keyboard, the caret put at the hint's end, then typed or pasted.
    const auto atTheEnd = [](platform::TEdit& field) {
        field.setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    };
    // Two cases put four characters into the series, e.g. "АБ12", which only fit if the hint takes
    // none of the limit.
    const Insert inserts[] = {
        {"context menu on the name", &TfmMain::Edit_05, "Петров Пётр", contextMenu},
        {"context menu on the series", &TfmMain::edit_04, "АБ12", contextMenu},
        {"context menu on the head", &TfmMain::Edit_27, "Сидоров С.С.", contextMenu},
        {"Ctrl+V after End", &TfmMain::edit_03, "Тверь",
            [&](TfmMain&, platform::TEdit& field) {
                atTheEnd(field);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            }},
        {"typed after End", &TfmMain::edit_04, "ВГ34",
            [&](TfmMain&, platform::TEdit& field) {
                atTheEnd(field);
                typeKeys(u("ВГ34"));
            }},
    };
    for (const Insert& c : inserts) {
        SCOPED_TRACE(c.name);
        platform::TEdit& field = *(main().*c.field);
        // Each case starts from the field showing its hint, with focus parked on Edit_01 by mouse
        // reason, so no earlier case's text or focus carries over.
        field.SetText(field.Placeholder());
        main().Edit_01->setFocus(Qt::MouseFocusReason);
        // An empty hint would make the replacement check pass trivially.
        ASSERT_FALSE(field.Placeholder().isEmpty());
        QApplication::clipboard()->setText(u(c.text));
        c.insert(main(), field);
        // The whole text must equal the clipboard text: nothing of the hint may remain before or
        // after it.
        EXPECT_EQ(field.Text(), u(c.text));
    }
}

// The middle button pastes the desktop's selection where the pointer is, without the click
// that clears the hint.
TEST_F(Placeholders, aMiddleButtonPasteOntoTheHintReplacesIt)
{
    // Window systems without a selection clipboard cannot paste this way, so the test is skipped
    // there.
    if (!QApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this window system has no selection to paste with the middle button";
    QApplication::clipboard()->setText(u("Петров Пётр"), QClipboard::Selection);
    platform::TEdit& field = *main().Edit_05;
    QTest::mouseClick(
        main().windowHandle(), Qt::MiddleButton, {}, field.mapTo(&main(), field.rect().center()));
    EXPECT_EQ(field.Text(), u("Петров Пётр"));
}

// The series takes four characters however the operator enters the field and pastes.
enum class Entry { Tab, ClickOnPlaceholder, ClickOnText };
enum class Paste { Keyboard, ContextMenu };

// One row of the parameter table: how focus reaches the series, how the clipboard is pasted, the
// text expected afterwards, and the name used as the test's suffix.
struct SeriesPaste {
    const char* name;
    Entry entry;
    Paste paste;
    const char* expected;
};

class SeriesPasteTest : public MainWindowTest, public ::testing::WithParamInterface<SeriesPaste> {
protected:
    // Tab from edit_03 assumes the series comes next in tab order; the closing ASSERT catches any
    // route that left focus elsewhere.
    void enter(Entry entry)
    {
        platform::TEdit* series = main().edit_04;
        switch (entry) {
        case Entry::Tab:
            main().edit_03->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Entry::ClickOnPlaceholder:
            QTest::mouseClick(series, Qt::LeftButton);
            break;
        case Entry::ClickOnText:
            // Two characters already typed leave room for two more, so pasting "12-345678" gives
            // "АБ12", while a field holding only its hint gets "12-3".
            series->SetText(u("АБ"));
            QTest::mouseClick(series, Qt::LeftButton);
            break;
        }
        ASSERT_EQ(QApplication::focusWidget(), series);
    }
};

TEST_P(SeriesPasteTest, IsCutToFourCharacters)
{
    // Nine characters, more than the series takes, so every row checks the cut.
    QApplication::clipboard()->setText(u("12-345678"));
    ASSERT_NO_FATAL_FAILURE(enter(GetParam().entry));
    if (GetParam().paste == Paste::Keyboard)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    else
        ASSERT_NO_FATAL_FAILURE(pasteFromContextMenu(main(), *QApplication::focusWidget()));
    EXPECT_EQ(main().edit_04->Text(), u(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(EntryPaths, SeriesPasteTest,
    ::testing::Values(SeriesPaste {"TabCtrlV", Entry::Tab, Paste::Keyboard, "12-3"},
        SeriesPaste {"TabContextMenu", Entry::Tab, Paste::ContextMenu, "12-3"},
        SeriesPaste {"ClickOnPlaceholderCtrlV", Entry::ClickOnPlaceholder, Paste::Keyboard, "12-3"},
        SeriesPaste {
            "ClickOnPlaceholderContextMenu", Entry::ClickOnPlaceholder, Paste::ContextMenu, "12-3"},
        SeriesPaste {"ClickOnTextCtrlV", Entry::ClickOnText, Paste::Keyboard, "АБ12"},
        SeriesPaste {"ClickOnTextContextMenu", Entry::ClickOnText, Paste::ContextMenu, "АБ12"}),
    [](const auto& info) { return std::string(info.param.name); });

// One hint button: the member pointer to the button and the message it must post.
struct Hint {
    const char* name;
    platform::TSpeedButton* TfmMain::*button;
    const char* message;
};

class HintButtons : public MainWindowTest, public ::testing::WithParamInterface<Hint> { };

TEST_P(HintButtons, ShowTheirMessageWithoutTakingTheFocus)
{
    // An emptied field keeps the focus and stays empty while the hint is read.
    QTest::mouseClick(main().edit_03, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), main().edit_03);
    // A click on the button must post exactly one message, read back from the fixture's recorder.
    QTest::mouseClick(main().*GetParam().button, Qt::LeftButton);
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(recorder.messages[0].text, u(GetParam().message));
    EXPECT_EQ(recorder.messages[0].caption, u("vorsela"));
    // The emptied field keeps focus, so the button did not take it and no focus-out restored the
    // hint.
    EXPECT_EQ(QApplication::focusWidget(), main().edit_03);
    EXPECT_EQ(main().edit_03->Text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Buttons, HintButtons,
    ::testing::Values(
        Hint {"SchoolName", &TfmMain::SpeedButton1,
            "Официальное название образовательной организации в именительном падеже, согласно "
            "Уставу данной образовательной организации"},
        Hint {"Locality", &TfmMain::SpeedButton2,
            "Наименование города (населенного пункта), в котором находится образовательная "
            "организация (в соответствии с ОКАТО)"},
        Hint {"Graduate", &TfmMain::SpeedButton3,
            "фамилия, имя и отчество лица, прошедшего профессиональное обучение (пишется "
            "полностью в именительном падеже в соответствии с записью в паспорте или "
            "заменяющем его документе)"},
        Hint {"Series", &TfmMain::SpeedButton4,
            "Серия бланка содержит 4 символ"
            "a" /* Latin a */}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
