#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Input as the operator gives it to a window: the window made active, buttons clicked, items
// chosen from lists, and fields clicked into and typed over, every key sent to the widget that
// has the focus.

// Waits until the window is on screen and is the application's active window itself: a
// dialog over another window counts as active with it for qWaitForWindowActive before it has
// the focus, and keys sent then would reach the window below.
inline void activate(QWidget& window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window never showed";
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        << "the window never became the active one";
}

// A click where the mouse puts it: on the button's window at the button's centre, so that a
// modal window over it blocks the click as it blocks the operator's.
inline void click(QAbstractButton& button)
{
    QWidget& window = *button.window();
    QTest::mouseClick(
        window.windowHandle(), Qt::LeftButton, {}, button.mapTo(&window, button.rect().center()));
}

// Opens the list and clicks the item with that text.
inline void choose(QComboBox& box, const QString& text)
{
    const int row = box.findText(text);
    ASSERT_GE(row, 0) << text.toStdString() << " is not in the list";
    box.showPopup();
    QAbstractItemView* list = box.view();
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_EQ(box.currentText(), text);
}

// Types the text at the focus, a key for each character with the character it gives, so that
// Cyrillic arrives as from a Russian keyboard layout.
inline void typeKeys(const QString& text)
{
    for (QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no widget has the focus";
        QTest::sendKeyEvent(
            QTest::Click, focused, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Clicks into the field, through its window as the mouse does (which brings the window to the
// front), selects what the field holds and types the text over it; typing nothing over the
// selection is pressing Delete. The selection is made with Home and Shift+End, which every
// field takes: the numeric fields refuse Ctrl+A as a character they do not accept.
inline void typeInto(QWidget& field, const QString& text)
{
    QWidget& window = *field.window();
    activate(window);
    if (::testing::Test::HasFatalFailure())
        return;
    const QPoint centre = field.mapTo(&window, field.rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(QApplication::focusWidget(), &field) << "the click did not reach the field";
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_End, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(&field, Qt::Key_Delete);
    typeKeys(text);
}
