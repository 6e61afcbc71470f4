#pragma once

#include "app/Startup.h"
#include "app/main_unit.h"
#include "platform/core/NumberFormat.h"
#include "support/EmptyFolder.h"
#include "support/MessageRecorder.h"
#include "support/OperatorInput.h"
#include "support/Utf8.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The program's windows as the operator sees them at start: a comma decimal separator, and
// a fresh current directory, so that no settings file is found unless a test writes one.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { startProgram(); }

    void startProgram()
    {
        windows.reset();
        windows = createProgramWindows();
        activate(main());
    }

    TfmMain& main() { return *windows->fmMain; }

    // Chooses an item of the main menu with the mouse: the menu's title in the menu bar, then
    // the item in the menu that drops down.
    void chooseFromMenu(QMenu* menu, QAction* item)
    {
        QMenuBar* bar = main().MainMenu1;
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }))
            << "the menu did not drop down";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_FALSE(menu->isVisible());
    }

    const platform::ScopedNumberFormat comma {QLatin1Char(',')};
    const EmptyCurrentFolder folder;
    MessageRecorder recorder;
    std::unique_ptr<ProgramWindows> windows;
};
