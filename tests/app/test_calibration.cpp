// Calibration by measurement: the command in the test page's preview.

#include "MainWindowFixture.h"

#include "app/calibration/fmCalibration.h"
#include "app/calibration/fmCalibrationSave.h"
#include "platform/core/CodePage1251.h"
#include "report/engine/rpEngine.h"
#include "report/engine/rpPreviewPages.h"
#include "report/model/rpPages.h"
#include "support/Files.h"
#include "support/ModalSession.h"
#include "support/OperatorInput.h"
#include "support/PreviewSession.h"
#include "support/ReportTestHelpers.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {

// Exact caption of the command, ellipsis included. commandIn compares whole texts, so any change
// to the action's caption makes every lookup below return nullptr.
const char* const kCommand = "Калибровка по измерению…";

// Returns the first action in the list whose text equals kCommand, or nullptr if none does. The
// same search serves both the toolbar's and the context menu's action lists.
QAction* commandIn(const QList<QAction*>& actions)
{
    for (QAction* action : actions)
        if (action->text() == u(kCommand))
            return action;
    return nullptr;
}

class Calibration : public MainWindowTest {
protected:
    // Clicks the toolbar button's widget rather than triggering the action, as the operator would.
    // A failing ASSERT_NE here returns from this helper only, not from the calling test.
    void clickCommand(TrpPreviewForm& form)
    {
        QAction* command = commandIn(form.ToolBar->actions());
        ASSERT_NE(command, nullptr);
        QTest::mouseClick(form.ToolBar->widgetForAction(command), Qt::LeftButton);
    }

    // The test page is rpReport2, whose preview Button1 opens. act runs while that preview is
    // open; previewSettled is handed on to whilePreviewOpen with it.
    void inTestPagePreview(const std::function<void(TrpPreviewForm&)>& act)
    {
        whilePreviewOpen(
            *main().rpReport2, [&] { QTest::mouseClick(main().Button1, Qt::LeftButton); }, act,
            previewSettled);
    }

    // Right and bottom must stay at 15 in every case, so a calibration may move only the two
    // measured margins.
    static void expectLeftTop(const TrpReportPage& page, double left, double top)
    {
        EXPECT_DOUBLE_EQ(page.LeftMargin(), left);
        EXPECT_DOUBLE_EQ(page.TopMargin(), top);
        EXPECT_DOUBLE_EQ(page.RightMargin(), 15);
        EXPECT_DOUBLE_EQ(page.BottomMargin(), 15);
    }
};

// rpReport1's preview, opened by btnPreview, must offer the command in neither list. The test
// page's preview offers it, enabled, on the toolbar and in the context menu.
TEST_F(Calibration, onlyTheTestPagesPreviewOffersTheCommand)
{
    whilePreviewOpen(
        *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
        [&](TrpPreviewForm& form) {
            EXPECT_EQ(commandIn(form.ToolBar->actions()), nullptr);
            EXPECT_EQ(commandIn(form.ContextMenu->actions()), nullptr);
        });
    inTestPagePreview([&](TrpPreviewForm& form) {
        QAction* button = commandIn(form.ToolBar->actions());
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        ASSERT_NE(commandIn(form.ContextMenu->actions()), nullptr);
        EXPECT_TRUE(commandIn(form.ContextMenu->actions())->isEnabled());
    });
}

TEST_F(Calibration, measuredDistancesSetBothTemplatesAndTheSettingsAreSaved)
{
    inTestPagePreview([&](TrpPreviewForm& form) {
        // The save offer opens only after OK in the calibration dialog. So the calibration session
        // runs inside the trigger of the outer session for TfmCalibrationSave.
        whileModalOpen<TfmCalibrationSave>(
            [&] {
                whileModalOpen<TfmCalibration>([&] { clickCommand(form); },
                    [&](TfmCalibration& dialog) {
                        activate(dialog);
                        EXPECT_EQ(dialog.LeftE->text(), u("15,0"));
                        EXPECT_EQ(dialog.TopE->text(), u("15,0"));
                        // The margin moves against the measured error. A left distance of 18 gives
                        // left 15 − (18 − 15) = 12. A top distance of 12 gives top 15 + (15 − 12)
                        // = 18. These match the −3,00 and +3,00 in the offer text. The top value
                        // uses a dot, so a dot is accepted as well as the comma shown.
                        typeInto(*dialog.LeftE, "18");
                        typeInto(*dialog.TopE, "12.0");
                        QTest::mouseClick(dialog.OkB, Qt::LeftButton);
                        EXPECT_FALSE(dialog.isVisible());
                    });
            },
            [&](TfmCalibrationSave& offer) {
                EXPECT_EQ(offer.TextL->text(),
                    u("Новые поля бланка и тестовой страницы:\n"
                      "левое 12,00 мм (−3,00 мм), верхнее 18,00 мм (+3,00 мм).\n"
                      "Поля тестовой страницы действуют до выхода из программы.\n"
                      "Сохранить поля бланка в файле настроек сейчас?"));
                QTest::mouseClick(offer.SaveB, Qt::LeftButton);
            });
        // The page shown in the preview already carries the new margins before the preview closes.
        expectLeftTop(*main().rpReport2->PreviewPages().GetPage(0), 12, 18);
    });
    // After the preview closes, the first page of both templates holds left 12 and top 18.
    expectLeftTop(*page1(*main().rpReport1), 12, 18);
    expectLeftTop(*page1(*main().rpReport2), 12, 18);
    // Pressing SaveB writes default.zrf into the test's working folder. The checks below accept
    // either line ending.
    const std::optional<QByteArray> saved = readBytesIfAny(QStringLiteral("default.zrf"));
    ASSERT_TRUE(saved.has_value()) << "the settings were not saved";
    const QByteArray& text = *saved;
    EXPECT_TRUE(text.contains("=12\r\n") || text.contains("=12\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("=18\r\n") || text.contains("=18\n")) << text.toStdString();
    // Only the margins: the form's texts and hours are one graduate's, not the defaults.
    const QString decoded = platform::decodeWindows1251(text);
    EXPECT_FALSE(decoded.contains(u("[Часы]"))) << text.toStdString();
    EXPECT_EQ(decoded.count(u("_поле=")), 4) << text.toStdString();
    // No message box appeared anywhere on the successful path.
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(Calibration, aRefusedMeasurementOrChangedMarginsChangeNothing)
{
    inTestPagePreview([&](TrpPreviewForm& form) {
        whileModalOpen<TfmCalibration>([&] { clickCommand(form); },
            [&](TfmCalibration& dialog) {
                activate(dialog);
                // Text that is not a number keeps the dialog open and records one message quoting
                // the input.
                typeInto(*dialog.TopE, "abc");
                QTest::mouseClick(dialog.OkB, Qt::LeftButton);
                EXPECT_TRUE(dialog.isVisible());
                ASSERT_EQ(recorder.messages.size(), 1);
                EXPECT_EQ(recorder.messages[0].text,
                    u("Расстояние «abc» — не число: введите его в миллиметрах, например 15,5."));

                // 70 is a number, but it lies outside 0 to 60 mm. A second message is recorded,
                // the dialog stays open, and Cancel then closes it with nothing applied.
                typeInto(*dialog.TopE, "70");
                QTest::mouseClick(dialog.OkB, Qt::LeftButton);
                EXPECT_TRUE(dialog.isVisible());
                ASSERT_EQ(recorder.messages.size(), 2);
                EXPECT_EQ(recorder.messages[1].text,
                    u("Измеренное расстояние должно быть от 0 до 60 мм. Проверьте измерение."));
                QTest::mouseClick(dialog.CancelB, Qt::LeftButton);
            });

        // Margins applied to the displayed page after it was printed: the measurement no
        // longer refers to them, and the dialog does not open.
        TrpPreviewPages& pages = main().rpReport2->PreviewPages();
        // The page is edited on a clone and written back through ModifyPage. The static_cast
        // relies on page 0 being a TrpReportPage.
        const std::unique_ptr<TrpComponent> changed = rpClone(*pages.GetPage(0));
        static_cast<TrpReportPage&>(*changed).SetLeftMargin(13);
        pages.ModifyPage(0, static_cast<TrpReportPage&>(*changed));
        // With left 13 shown while the page was printed with 15, the command records a third
        // message instead of opening the dialog.
        clickCommand(form);
        ASSERT_EQ(recorder.messages.size(), 3);
        EXPECT_TRUE(recorder.messages[2].text.startsWith(
            u("Поля тестовой страницы изменены после её печати")));
    });
    // Both templates keep 15 and 15, and no settings file exists.
    expectLeftTop(*page1(*main().rpReport1), 15, 15);
    expectLeftTop(*page1(*main().rpReport2), 15, 15);
    EXPECT_FALSE(QFile::exists(QStringLiteral("default.zrf")));
}

} // namespace
