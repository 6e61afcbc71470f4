/*
 * Drives the edit, speed button and combo box with simulated keys, clicks, clipboard pastes and
 * calls from code. It checks which change, key, click and exit handlers fire, what text each one
 * sees, and where a handler's error ends up. The fixtures show a real window and give focus before
 * each test, so keyboard input reaches the widget under test. The MessageRecorder supplies the
 * message texts the tests compare against. The parameterised paste cases run Ctrl+V and paste()
 * through the same rules for line ends and length.
 */
#include "platform/core/Exception.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Edit.h"
#include "support/MessageRecorder.h"
#include "support/OperatorInput.h"
#include "support/Utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An edit on a visible window, recording the text each change event sees.
class EditEvents : public ::testing::Test {
protected:
    // The text is set before the handler is attached, so setting "start" leaves nothing in seen.
    void SetUp() override
    {
        edit.SetText(u("start"));
        edit.OnChange = [this] { seen.append(edit.Text()); };
        window.resize(200, 40);
        edit.setGeometry(0, 0, 150, 21);
        window.show();
        // The window is activated so that focus and key events reach the edit.
        activate(window);
        edit.setFocus(Qt::MouseFocusReason);
        // With the cursor at the end, typed keys append to "start".
        edit.setCursorPosition(int(edit.Text().size()));
    }

    // Declared first, so it is built before the widgets and destroyed after them.
    MessageRecorder recorder;
    QWidget window;
    // Declared after its parent window, so it is destroyed before the window is.
    platform::TEdit edit {&window};
    // Every text the change handler saw, in the order it saw them.
    QStringList seen;
};

TEST_F(EditEvents, SettingTextByCodeRaisesChangeAtOnceOnlyWhenItDiffers)
{
    edit.SetText(u("other"));
    EXPECT_EQ(seen, QStringList {u("other")});
    // The same text a second time must not raise another change.
    edit.SetText(u("other"));
    EXPECT_EQ(seen, QStringList {u("other")});
}

TEST_F(EditEvents, ErrorInChangeHandlerReachesTheCodeThatSetTheText)
{
    // The exception is expected to leave SetText and reach the caller, with no message shown on
    // the way.
    edit.OnChange
        = [] { throw platform::EConvertError(u("'x' is not a valid floating point value")); };
    EXPECT_THROW(edit.SetText(u("x")), platform::EConvertError);
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(EditEvents, HandlerMaySetItsOwnTextAndRunsNested)
{
    // When the text is empty the handler sets "0", which raises a second change inside the first.
    // seen therefore records the empty text and then "0".
    edit.OnChange = [this] {
        seen.append(edit.Text());
        if (edit.Text().isEmpty())
            edit.SetText(u("0"));
    };
    edit.SetText(QString());
    EXPECT_EQ(seen, (QStringList {QString(), u("0")}));
    EXPECT_EQ(edit.Text(), u("0"));
}

TEST_F(EditEvents, TypingRaisesChangePerKeyAndErrorsGoToTheErrorBox)
{
    // Each key raises its own change, so two keys give two entries.
    QTest::keyClicks(&edit, "ab");
    EXPECT_EQ(seen, (QStringList {u("starta"), u("startab")}));

    // An error during typing has no code caller to reach, so it is shown as a message. The key
    // still lands, and the shown text gains a full stop.
    edit.OnChange = [] { throw platform::Exception(u("Ошибка")); };
    QTest::keyClick(&edit, 'c');
    EXPECT_EQ(edit.Text(), u("startabc"));
    EXPECT_EQ(recorder.texts(), QStringList {u("Ошибка.")});
}

TEST_F(EditEvents, KeyPressSeesTheTextBeforeTheKeyAndMayReplaceOrRefuseIt)
{
    QStringList before;
    // The handler gets the key by reference before it is applied. Replacing the key changes what
    // is inserted, and setting a null QChar refuses the key.
    edit.OnKeyPress = [&](QChar& key) {
        before.append(edit.Text());
        if (key == QLatin1Char('a'))
            key = QLatin1Char('b');
        else if (key == QLatin1Char('z'))
            key = QChar();
    };
    QTest::keyClicks(&edit, "az");
    // 'a' was turned into 'b' and 'z' was refused, so the handler saw "start" and then "startb",
    // and only one change fired.
    EXPECT_EQ(before, (QStringList {u("start"), u("startb")}));
    EXPECT_EQ(edit.Text(), u("startb"));
    EXPECT_EQ(seen, QStringList {u("startb")});
}

TEST_F(EditEvents, ClipboardShortcutsArriveAsControlCodes)
{
    QList<int> codes;
    edit.OnKeyPress = [&](QChar& key) { codes.append(key.unicode()); };
    QApplication::clipboard()->setText(u("XY"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Ctrl+V, Ctrl+A and Backspace arrive as their ASCII control codes, 22, 1 and 8.
    EXPECT_EQ(codes, (QList<int> {22, 1, 8}));
    EXPECT_EQ(edit.Text(), QString()); // pasted, all selected, deleted
}

TEST_F(EditEvents, LengthLimitCutsWhatTheOperatorPastesButNotTextSetByCode)
{
    // A limit of 4 with "АБ" in the field leaves room for two pasted characters.
    edit.SetMaxLength(4);
    edit.SetText(u("АБ"));
    seen.clear();
    QApplication::clipboard()->setText(u("12-345678"));
    edit.setCursorPosition(1);
    // Pasting "12-345678" at position 1 keeps only its first two characters. This gives "А12Б"
    // with the cursor after the insert, at 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), u("А12Б"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    EXPECT_EQ(seen, QStringList {u("А12Б")}) << "the change event sees the cut text only";

    // The context menu's paste, over a selection.
    edit.setSelection(1, 3);
    // The selection "12Б" is replaced first. That leaves "А" and room for three more, so "12-"
    // goes in.
    edit.paste();
    EXPECT_EQ(edit.Text(), u("А12-"));
    // A full field takes nothing more.
    edit.setCursorPosition(4);
    edit.paste();
    EXPECT_EQ(edit.Text(), u("А12-"));
    // Text set by code stays whole; a paste into it inserts nothing, deleting still works.
    edit.SetText(u("АБ12-345"));
    edit.setCursorPosition(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), u("АБ12-345"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), u("А12-345"));
    // Without a limit everything is pasted.
    edit.SetMaxLength(0);
    edit.SetText(QString());
    edit.paste();
    EXPECT_EQ(edit.Text(), u("12-345678"));
}

// A paste keeps the first line, as the desktop's single-line edit pastes it; a tab becomes a
// blank and other control characters are dropped, so the field never holds one.
struct PasteCase {
    // The suffix used for the test name by the instantiation's name generator.
    const char* name;
    // The text put on the clipboard.
    const char* clipboard;
    // What must land between "А" and "Б".
    const char* kept;
};

// Reuses the EditEvents fixture, with one PasteCase for each instance.
class EditPaste : public EditEvents, public ::testing::WithParamInterface<PasteCase> { };

TEST_P(EditPaste, KeepsOneLineWithoutControlCharacters)
{
    QApplication::clipboard()->setText(u(GetParam().clipboard));
    // Each case is pasted twice, once by Ctrl+V and once by paste(). Both start from "АБ" with the
    // cursor between the two letters.
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "Ctrl+V" : "context menu");
        edit.SetText(u("АБ"));
        edit.setCursorPosition(1);
        seen.clear();
        if (keyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        else
            edit.paste();
        const QString expected = u("А") + u(GetParam().kept) + u("Б");
        EXPECT_EQ(edit.Text(), expected);
        // The cursor stands just after the inserted text, one place before the trailing "Б".
        EXPECT_EQ(edit.cursorPosition(), expected.size() - 1);
        // The change event sees the kept text only, and nothing when nothing was kept.
        EXPECT_EQ(seen, expected == u("АБ") ? QStringList() : QStringList {expected});
    }
}

// The cases cover CRLF, LF, CR and U+2028 line ends, and a tab that becomes a blank once the
// trailing CRLF is cut off. They also cover dropped control characters, escape and DEL, and an
// empty first line that leaves nothing to paste.
INSTANTIATE_TEST_SUITE_P(Clipboard, EditPaste,
    ::testing::Values(PasteCase {"LinesOfASettingsFile",
                          "г. Казань\r\n[Страница]\r\nЛевое_поле=100", "г. Казань"},
        PasteCase {"TwoLineName", "ООО \"Автошкола\"\nфилиал", "ООО \"Автошкола\""},
        PasteCase {"OldMacLineEnd", "Казань\rМосква", "Казань"},
        PasteCase {"UnicodeLineSeparator", "Казань\u2028Москва", "Казань"},
        PasteCase {"SpreadsheetCells", "Казань\tМосква\r\n", "Казань Москва"},
        PasteCase {"ControlCharacters", "Ка\x01за\x1Bнь\x7F", "Казань"},
        PasteCase {"EmptyFirstLine", "\r\nКазань", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A field emptied by code (as a click on a placeholder empties it) still cuts a paste to its
// limit: the emptied text is null, which the cut once took for no text at all.
TEST_F(EditEvents, LengthLimitCutsAPasteIntoAFieldEmptiedByCode)
{
    // The null QString set here must count as an empty field with room for four characters, so the
    // paste keeps "12-3".
    edit.SetMaxLength(4);
    edit.SetText(QString());
    QApplication::clipboard()->setText(u("12-345678"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), u("12-3"));
    edit.SetText(QString());
    // The same cut applies through the context-menu paste.
    edit.paste();
    EXPECT_EQ(edit.Text(), u("12-3"));
}

TEST_F(EditEvents, TextSetByCodeJoinsItsLines)
{
    // The CRLF, LF and tab each become one blank, and \x01 is dropped.
    edit.SetText(u("ООО \"Автошкола\"\r\nфилиал\nв\tг.\x01 Казани"));
    EXPECT_EQ(edit.Text(), u("ООО \"Автошкола\" филиал в г. Казани"));
    EXPECT_EQ(seen, QStringList {edit.Text()});
    // The same text again changes nothing.
    edit.SetText(u("ООО \"Автошкола\"\nфилиал\rв\tг. Казани"));
    EXPECT_EQ(seen.size(), 1);
}

TEST_F(EditEvents, LengthLimitBindsTypingOnly)
{
    edit.SetMaxLength(4);
    // Code may set any length; the limit of 4 holds back typing only.
    edit.SetText(u("abc"));
    edit.setCursorPosition(3);
    // Typing "de" after "abc" stops at "abcd".
    QTest::keyClicks(&edit, "de");
    EXPECT_EQ(edit.Text(), u("abcd"));
    edit.selectAll();
    // Replacing the whole selection is still allowed when the field is at its limit.
    QTest::keyClick(&edit, 'z');
    EXPECT_EQ(edit.Text(), u("z"));
    edit.SetText(u("longer text"));
    EXPECT_EQ(edit.Text(), u("longer text"));
}

TEST_F(EditEvents, ClickAndExitHandlers)
{
    int clicks = 0;
    int exits = 0;
    edit.OnClick = [&] { ++clicks; };
    edit.OnExit = [&] { ++exits; };
    // A second edit in the same window, to move the focus to.
    platform::TEdit other(&window);
    other.setGeometry(0, 21, 150, 21);
    other.show();
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Tab focus into the other edit ends the first edit's focus and raises its exit once.
    other.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
    // Entering by keyboard selects the whole text.
    edit.setFocus(Qt::TabFocusReason);
    // Because focus came back by Tab, the whole text is selected.
    EXPECT_EQ(edit.selectedText(), edit.Text());
}

TEST(SpeedButton, NeverTakesTheFocus)
{
    QWidget window;
    platform::TEdit edit(&window);
    platform::TSpeedButton button(&window);
    button.move(0, 30);
    int clicks = 0;
    int exits = 0;
    button.OnClick = [&] { ++clicks; };
    edit.OnExit = [&] { ++exits; };
    window.show();
    activate(window);
    edit.setFocus();
    // The click fires the button's handler without moving focus off the edit, so the edit's exit
    // handler does not run.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(QApplication::focusWidget(), &edit);
    // The caption the button shows when none is set.
    EXPECT_EQ(button.text(), u("?"));
}

class ComboEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Items and selection are set before OnChange is attached, so setup raises no change.
        combo.SetItems({u("один"), u("два"), u("три")});
        combo.SetItemIndex(0);
        combo.OnChange = [this] { seen.append(combo.Text()); };
        window.resize(200, 40);
        window.show();
        activate(window);
        combo.setFocus();
    }

    MessageRecorder recorder;
    QWidget window;
    platform::TComboBox combo {&window};
    QStringList seen;
};

TEST_F(ComboEvents, SelectingByCodeRaisesNothingSettingTextDoes)
{
    // Selecting by index raises no change. SetText raises one change for two equal calls, and the
    // typed text is not added as an item.
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.Text(), u("три"));
    EXPECT_TRUE(seen.isEmpty());
    combo.SetText(u("свой текст"));
    combo.SetText(u("свой текст"));
    EXPECT_EQ(seen, QStringList {u("свой текст")});
    EXPECT_EQ(combo.count(), 3);
}

TEST_F(ComboEvents, TextOnlyShowsTextWithoutSelection)
{
    // With no item selected, SetText only shows the text and does not pick the matching item.
    combo.SetItemIndex(-1);
    combo.SetText(u("два"));
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), u("два"));
}

TEST_F(ComboEvents, OperatorPicksAndTypesRaiseChange)
{
    // Key Down moves from item 0 to item 1. More than one change may be recorded, so only the last
    // one is checked.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.ItemIndex(), 1);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.back(), u("два"));

    seen.clear();
    // Moves the cursor to the end without selecting, so 'x' is appended.
    combo.lineEdit()->end(false);
    QTest::keyClick(&combo, 'x');
    EXPECT_EQ(seen, QStringList {u("дваx")});
}

TEST(Combo, DropsEightRowsUnsortedAndNeverAddsTypedText)
{
    platform::TComboBox combo;
    combo.SetItems({u("b"), u("a")});
    // A combo with no parent still shows eight rows, keeps items in the order given, and never
    // inserts typed text.
    EXPECT_EQ(combo.maxVisibleItems(), 8);
    EXPECT_EQ(combo.itemText(0), u("b"));
    EXPECT_TRUE(combo.isEditable());
    EXPECT_EQ(combo.insertPolicy(), QComboBox::NoInsert);
}

} // namespace
