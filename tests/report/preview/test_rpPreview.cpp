// The preview window on the certificate: what it shows, its zoom, paging, keys and search.

#include "platform/core/NumberFormat.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpClass.h"
#include "report/model/rpPages.h"
#include "report/model/rpProperty.h"
#include "report/preview/rpPreviewWorkspace.h"
#include "report/preview/rpSearchDialog.h"
#include "support/MessageRecorder.h"
#include "support/ModalSession.h"
#include "support/OperatorInput.h"
#include "support/PreviewSession.h"
#include "support/ReportTestHelpers.h"
#include "support/Utf8.h"
#include "templates/Templates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <vector>

namespace {

// Each test gets its own fixture, built in member order: the comma separator and the recorder
// exist before the report and outlast it. The report is loaded from the certificate template and
// three of its memos are filled in.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template must be loaded first, because memo() looks the memos up by name and its
        // result is used without a check.
        loadCertificateTemplate(report);
        // The word the Find test searches for occurs once in each of the three texts: inside a
        // longer word here, and alone in Memo1 and Memo3. A case-sensitive search therefore has
        // exactly three hits.
        memo("Memo5")->SetText(u("Сидоров Сергей Петрович"));
        memo("Memo1")->SetText(u("Автошкола Петров"));
        memo("Memo3")->SetText(u("г. Петров"));
    }

    TrpMemoView* memo(const char* name)
    {
        // dynamic_cast gives null when the object found is not a memo view, and every caller
        // dereferences the result directly.
        return dynamic_cast<TrpMemoView*>(report.FindObject(QString::fromLatin1(name)));
    }

    // Clicks into the zoom box, types over its text and presses Enter, every key going to
    // the widget that has the focus, as the desktop delivers them.
    static void typeZoom(TrpPreviewForm& form, const QString& text, int enter = Qt::Key_Return)
    {
        typeInto(*form.ZoomCB, text);
        // Key_Enter is the keypad key, so it carries KeypadModifier as a real keypad press does.
        // Key_Return goes unmodified, and the zoom test checks that both keys commit the text.
        pressKey(static_cast<Qt::Key>(enter),
            enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }

    // Opens the zoom box's list and clicks one of its items.
    static void chooseZoom(TrpPreviewForm& form, int row)
    {
        // The list must be open before its rows have a visual rectangle to click. The zoom test
        // uses row 6 for page width and row 7 for whole page.
        form.ZoomCB->showPopup();
        QAbstractItemView* list = form.ZoomCB->view();
        const QRect item = list->visualRect(list->model()->index(row, 0));
        // A click at the centre of the row's rectangle chooses the item the same way the operator
        // does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }

    // ',' is the decimal separator while the fixture lives. This lets the zoom test show that
    // "150,5" and "200.5" are both read as numbers.
    const platform::ScopedNumberFormat comma {QLatin1Char(',')};
    MessageRecorder recorder;
    TrpReport report;
};

TEST_F(PreviewTest, OpensMaximizedOnThePreparedCertificateWithTheToolbarOfTheOptions)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        EXPECT_TRUE(form.isModal());
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Preview"));
        EXPECT_EQ(form.Preview->PageCount(), 1);
        EXPECT_EQ(form.ZoomCB->currentText(), QStringLiteral("100%"));
        EXPECT_EQ(form.StatusPanels[0]->text(), QStringLiteral("Page 1 of 1"));
        EXPECT_EQ(form.PageE->text(), QStringLiteral("1"));
        EXPECT_EQ(form.OfNL->text(), QStringLiteral("of 1"));
        EXPECT_EQ(form.CancelB->text(), QStringLiteral("Close"));

        // Visible items with their hints, left to right.
        QStringList hints;
        // The toolbar's separators are skipped here, and so are hidden items such as the Pdf and
        // Email buttons.
        for (QAction* action : form.ToolBar->actions()) {
            if (action->isVisible() && !action->isSeparator())
                hints.append(action->toolTip());
        }
        // An empty string in this list is a visible item whose tooltip is empty. It is kept so
        // that the positions of the items around it are pinned.
        EXPECT_EQ(hints,
            QStringList({"Print", "Open", "Save", "Find", "Zoom In", "", "Zoom Out", "Full Screen",
                "Report outline", "Thumbnails", "Page Settings", "Edit Page", "First Page",
                "Prior Page", "", "Next Page", "Last Page", "", ""}));
        EXPECT_EQ(form.ZoomCB->toolTip(), QStringLiteral("Zoom"));
        EXPECT_EQ(form.PagePanel->toolTip(), QStringLiteral("Page Number"));
        EXPECT_FALSE(form.PdfB->isVisible());
        EXPECT_FALSE(form.EmailB->isVisible());

        QStringList menu;
        for (QAction* item : form.ContextMenu->actions()) {
            // Unlike the toolbar, the context menu keeps its separators, as "-", so that the
            // grouping is checked as well.
            if (item->isVisible())
                menu.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        EXPECT_EQ(menu,
            QStringList(
                {"Print", "Open", "Save", "Find", "-", "Zoom In", "Zoom Out", "Full Screen"}));
        const QList<QAction*> saveItems = form.SaveB->menu()->actions();
        // The Save button's menu holds only the prepared-report item followed by a separator.
        ASSERT_EQ(saveItems.size(), 2);
        EXPECT_EQ(saveItems[0]->text(), QStringLiteral("Prepared Report..."));
        EXPECT_TRUE(saveItems[1]->isSeparator());

        // On a prepared one-page report all six commands are enabled. The streamed tooltip names
        // the action that fails.
        for (QAction* action :
            {form.PrintB, form.OpenB, form.SaveB, form.FindB, form.PageSettingsB, form.DesignerB})
            EXPECT_TRUE(action->isEnabled()) << action->toolTip().toStdString();
    });
}

TEST_F(PreviewTest, PageAreaCentresThePageAndPaintsItWhiteWithTheCurrentPageFrame)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        TrpPreviewWorkspace* area = form.Preview->Workspace();
        const int usable = area->UsableWidth();
        const TrpPageItem page = area->PageList().Item(0);
        // At 100 % the certificate page is 559 × 794 pixels.
        EXPECT_EQ(page.Width, 559);
        EXPECT_EQ(page.Height, 794);
        // The page is centred in the usable width, plus a 10-pixel margin. For example, a usable
        // width of 800 gives (800 − 559) / 2 = 120, so OffsetX is 130. A width narrower than the
        // page gives 0, so OffsetX is 10.
        EXPECT_EQ(page.OffsetX, std::max((usable - 559) / 2, 0) + 10);
        EXPECT_EQ(page.OffsetY, 10);

        // Page offsets are in content coordinates, while the grabbed image is in viewport pixels,
        // so the scroll offset is subtracted.
        const QImage image = area->viewport()->grab().toImage();
        const QPoint corner = QPoint(page.OffsetX, page.OffsetY) - area->ScrollOffset();
        // The four samples go outward from the page: white inside it, the page frame at its
        // corner, the current-page frame one pixel out, and the background five pixels out.
        EXPECT_EQ(image.pixelColor(corner + QPoint(3, 3)), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(corner), TrpPreviewWorkspace::kFrame);
        EXPECT_EQ(image.pixelColor(corner - QPoint(1, 1)), TrpPreviewWorkspace::kActiveFrame);
        EXPECT_EQ(image.pixelColor(corner - QPoint(5, 5)), TrpPreviewWorkspace::kBackground);
    });
}

TEST_F(PreviewTest, ZoomButtonsAndBoxKeepTheQuarterFloorAndReadBothSeparators)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        TrpPreview& preview = *form.Preview;
        // Five steps out from 100 % end on 25 %, and one step in from there gives 50 %.
        for (int i = 0; i < 5; ++i)
            form.ZoomMinusB->trigger();
        EXPECT_DOUBLE_EQ(preview.Zoom(), 0.25);
        EXPECT_EQ(form.ZoomCB->currentText(), QStringLiteral("25%"));
        form.ZoomPlusB->trigger();
        EXPECT_DOUBLE_EQ(preview.Zoom(), 0.5);

        // 10 % is below the floor, so it is raised to 25 %.
        typeZoom(form, QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(preview.Zoom(), 0.25);
        // The space and the trailing "%" are accepted, and "150,5" uses the fixture's comma, so
        // 150.5 % becomes 1.505.
        typeZoom(form, QStringLiteral("150,5 %"));
        EXPECT_DOUBLE_EQ(preview.Zoom(), 1.505);
        // Whole percent, ties to even.
        EXPECT_EQ(form.ZoomCB->currentText(), QStringLiteral("150%"));
        typeZoom(form, QStringLiteral("200"), Qt::Key_Enter);
        EXPECT_DOUBLE_EQ(preview.Zoom(), 2.0);
        EXPECT_EQ(form.ZoomCB->currentText(), QStringLiteral("200%"));
        // A point is read as a separator too, even with the comma in effect. After the commit the
        // focus is back on the page area.
        typeZoom(form, QStringLiteral("200.5"));
        EXPECT_DOUBLE_EQ(preview.Zoom(), 2.005);
        EXPECT_TRUE(preview.Workspace()->hasFocus());
        EXPECT_EQ(preview.Workspace()->PageList().Item(0).Width, 1121); // 559 × 2.005

        // Nothing but "%" changes nothing; a text that is no number is refused.
        typeZoom(form, QStringLiteral("%"));
        EXPECT_DOUBLE_EQ(preview.Zoom(), 2.005);
        typeZoom(form, QStringLiteral("1x"));
        EXPECT_DOUBLE_EQ(preview.Zoom(), 2.005);
        EXPECT_EQ(preview.Workspace()->PageList().Item(0).Width, 1121);
        // Only "1x" produced a message; the bare "%" was passed over silently.
        ASSERT_EQ(recorder.messages.size(), 1);
        EXPECT_EQ(
            recorder.messages[0].text, QStringLiteral("'1x' is not a valid floating point value."));

        // A zoom past what any page needs is held at 1000 %, so the page stays within the
        // page area's pixel coordinates.
        typeZoom(form, QStringLiteral("1e300"));
        EXPECT_DOUBLE_EQ(preview.Zoom(), 10.0);
        EXPECT_EQ(form.ZoomCB->currentText(), QStringLiteral("1000%"));
        // 559 × 10 = 5590.
        EXPECT_EQ(preview.Workspace()->PageList().Item(0).Width, 5590);
        // Further steps in at the 1000 % cap stay there and report nothing.
        for (int i = 0; i < 3; ++i)
            form.ZoomPlusB->trigger();
        EXPECT_DOUBLE_EQ(preview.Zoom(), 10.0);
        EXPECT_EQ(recorder.messages.size(), 1);

        chooseZoom(form, 6);
        // In page-width mode the page fills the usable width exactly, so no centring is added to
        // the 10-pixel margin.
        EXPECT_EQ(preview.ZoomMode(), zmPageWidth);
        EXPECT_EQ(
            preview.Workspace()->PageList().Item(0).Width, preview.Workspace()->UsableWidth());
        EXPECT_EQ(preview.Workspace()->PageList().Item(0).OffsetX, 10);

        chooseZoom(form, 7);
        EXPECT_EQ(preview.ZoomMode(), zmWholePage);
        // In whole-page mode the page height fits within the height of the page area.
        EXPECT_LE(preview.Workspace()->PageList().Item(0).Height, preview.Workspace()->height());
        // A zoom button leaves the fit modes and returns to zmDefault.
        form.ZoomPlusB->trigger();
        EXPECT_EQ(preview.ZoomMode(), zmDefault);
    });
}

TEST_F(PreviewTest, CtrlWheelZoomsByATenthAndNeverBelowThreeTenths)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        QWidget* viewport = form.Preview->Workspace()->viewport();
        // A vertical angle delta of 120 is one wheel notch. sendEvent delivers the event
        // synchronously, so its effect can be checked on the next line.
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        };
        // One notch up with Ctrl takes 1.0 to 1.1.
        wheel(120, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(form.Preview->Zoom(), 1.1);
        // Twelve notches of a tenth from 1.1 would pass below zero, but the zoom stops at 0.3.
        // EXPECT_NEAR is used because repeated tenth steps in floating point do not land exactly
        // on 0.3.
        for (int i = 0; i < 12; ++i)
            wheel(-120, Qt::ControlModifier);
        EXPECT_NEAR(form.Preview->Zoom(), 0.3, 1e-9);
        // Without Ctrl the wheel scrolls 20 pixels.
        form.Preview->SetZoom(2);
        QScrollBar* bar = form.Preview->Workspace()->verticalScrollBar();
        bar->setValue(100);
        wheel(-120, Qt::NoModifier);
        // One notch down without Ctrl: 100 + 20 = 120.
        EXPECT_EQ(bar->value(), 120);
        pressKey(Qt::Key_Down);
        // Down arrow moves 8 pixels: 120 → 128. PageDown then moves 300: 128 → 428.
        EXPECT_EQ(bar->value(), 128);
        pressKey(Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), 428);
    });
}

// A page the renderer cannot rebuild (here a stored page with a margin no page can hold, as
// a margin once reached the store unchecked) is left blank and reported once after the
// paint, and the preview goes on: no exception may leave a paint event.
TEST_F(PreviewTest, APageThatCannotBeDrawnIsReportedOnceAndThePreviewGoesOn)
{
    // Two pages are used so that one can be broken while the other is still checked as drawn.
    setPageCount(report, 2);
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        TrpPreviewPages& pages = report.PreviewPages();
        ASSERT_EQ(pages.Count(), 2);
        // The stored page at index 1 is changed on a copy and written back with ModifyPage. The
        // other page is left as it was.
        const std::unique_ptr<TrpComponent> copy = rpClone(*pages.GetPage(1));
        static_cast<TrpReportPage&>(*copy).SetLeftMargin(10000);
        pages.ModifyPage(1, static_cast<TrpReportPage&>(*copy));
        TrpPreviewWorkspace* area = form.Preview->Workspace();
        // SetPageNo counts from 1, so 2 is the broken page at index 1.
        form.Preview->SetPageNo(2);
        // Three repaints, each followed by event processing, still give one message. The report is
        // made once, not on every paint.
        for (int i = 0; i < 3; ++i) {
            area->viewport()->repaint();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(recorder.messages.size(), 1);
        EXPECT_TRUE(recorder.messages[0].text.contains(u("10000 is out of range")))
            << recorder.messages[0].text.toStdString();
        EXPECT_TRUE(form.isVisible());

        // The sound page is still drawn.
        form.Preview->SetPageNo(1);
        const QImage image = area->viewport()->grab().toImage();
        const TrpPageItem page = area->PageList().Item(0);
        const QPoint corner = QPoint(page.OffsetX, page.OffsetY) - area->ScrollOffset();
        EXPECT_EQ(image.pixelColor(corner + QPoint(3, 3)), QColor(Qt::white));
        EXPECT_EQ(recorder.messages.size(), 1);
    });
}

TEST_F(PreviewTest, PageBoxClampsAndRefusesAnEmptyNumber)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        // Types the text into the page box and commits it with Return.
        const auto enter = [&](const char* text) {
            typeInto(*form.PageE, QString::fromLatin1(text));
            pressKey(Qt::Key_Return);
        };
        // Page 0 is raised to 1, and the box is rewritten to match.
        enter("0");
        EXPECT_EQ(form.Preview->PageNo(), 1);
        EXPECT_EQ(form.PageE->text(), QStringLiteral("1"));
        // A number past the last page is lowered to it without any message. The one refusal is the
        // empty text.
        enter("7");
        EXPECT_EQ(form.Preview->PageNo(), 1);
        EXPECT_EQ(form.StatusPanels[0]->text(), QStringLiteral("Page 1 of 1"));
        EXPECT_TRUE(recorder.messages.isEmpty());
        enter("");
        ASSERT_EQ(recorder.messages.size(), 1);
        EXPECT_EQ(recorder.messages[0].text, QStringLiteral("'' is not a valid integer value."));
        EXPECT_EQ(form.Preview->PageNo(), 1);
        // The box takes digits only.
        form.PageE->setFocus(Qt::TabFocusReason);
        // The letter and the minus are dropped, so the box still reads "1".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a-1"));
        EXPECT_EQ(form.PageE->text(), QStringLiteral("1"));
    });
}

TEST_F(PreviewTest, FindMarksTheHitAndSaysWhenThereIsNoFurtherOne)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        TrpPreview& preview = *form.Preview;
        // With the third argument false the search ignores case, so the lower-case query also
        // matches the capitalised Cyrillic text.
        EXPECT_TRUE(preview.FindText(u("сидоров"), true, false));
        EXPECT_EQ(preview.Workspace()->FoundPage(), 0);
        const QRect hit = preview.Workspace()->FoundArea();
        // A width above 50 pixels shows that the mark covers the word, not a single point.
        EXPECT_GT(hit.width(), 50);
        // The mark inverts the white page: dark pixels inside the hit where no text is.
        const QImage image = preview.Workspace()->viewport()->grab().toImage();
        // FoundArea is in content coordinates and is shifted into viewport pixels for sampling.
        EXPECT_EQ(image.pixelColor(hit.topLeft() - preview.Workspace()->ScrollOffset()),
            QColor(Qt::black));

        // Case-sensitive, the lower-case text is not there.
        EXPECT_FALSE(preview.FindText(u("сидоров"), true, true));
        // The failed case-sensitive search made exactly one message so far.
        EXPECT_EQ(recorder.texts(), QStringList({QStringLiteral("Text not found")}));

        // "Петров" is in three fields: F3 goes from hit to hit, then says there is no other.
        EXPECT_TRUE(preview.FindText(u("Петров"), true, true));
        QList<QRect> hits {preview.Workspace()->FoundArea()};
        for (int i = 0; i < 2; ++i) {
            pressKey(Qt::Key_F3);
            hits.append(preview.Workspace()->FoundArea());
        }
        // Three distinct rectangles show that each F3 moved to a new hit instead of repeating one.
        EXPECT_EQ(QSet<QRect>(hits.begin(), hits.end()).size(), 3);
        EXPECT_EQ(recorder.messages.size(), 1);
        // A fourth search, with no hit left, adds the second message.
        pressKey(Qt::Key_F3);
        EXPECT_EQ(recorder.messages.size(), 2);
    });
}

TEST_F(PreviewTest, FindDialogKeepsTheLastTextAndSearchesWithItsOptions)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        // whileModalOpen runs the trigger and then hands the dialog that opens to the second
        // function, which fills it in and accepts it.
        whileModalOpen<TrpSearchDialog>([&] { form.FindB->trigger(); },
            [&](TrpSearchDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find Text"));
                dialog.TextE->setText(u("Петрович"));
                dialog.TopCB->setChecked(true);
                dialog.accept();
            });
        EXPECT_EQ(form.Preview->Workspace()->FoundPage(), 0);
        // The last text is static on TrpPreview, so it outlives the dialog and the window.
        EXPECT_EQ(TrpPreview::LastSearchText(), u("Петрович"));
        EXPECT_TRUE(recorder.messages.isEmpty());
    });
}

// Runs each step on a later turn of the preview's modal loop, so a step that ends the loop
// leaves the steps after it unrun, and the session fails.
void inTurnsOfTheModalLoop(
    TrpReport& report, const std::vector<std::function<void(TrpPreviewForm&)>>& steps)
{
    std::size_t next = 0;
    // The last step becomes the session's checks. The predicate runs each earlier step on its own
    // turn and answers true only when none is left. For five steps, turns one to four run steps 0
    // to 3, turn five answers true, and step 4 runs as the checks. back() is taken, so steps must
    // not be empty.
    whilePreviewOpen(report, steps.back(), [&](TrpPreviewForm& form) {
        // No step runs until the report has been prepared.
        if (!previewPrepared(form))
            return false;
        if (next + 1 < steps.size()) {
            steps[next++](form);
            return false;
        }
        return true;
    });
}

TEST_F(PreviewTest, FullScreenKeepsTheWindowModalAndF11BringsBackBarsAndSize)
{
    // Captured in the first step and compared in the third, once full screen has been left again.
    QSize normal;
    Qt::WindowStates normalState;
    const auto stillModal = [](TrpPreviewForm& form) {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
    };
    const auto pressF11 = [](TrpPreviewForm& form) {
        // F11 goes to the widget that has the focus, so the window is activated first and a focus
        // widget is required.
        activate(form);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    };
    inTurnsOfTheModalLoop(report,
        {[&](TrpPreviewForm& form) {
             normal = form.size();
             normalState = form.windowState();
             pressF11(form);
         },
            [&](TrpPreviewForm& form) {
                stillModal(form);
                EXPECT_TRUE(form.FullScreen());
                EXPECT_TRUE(form.windowState() & Qt::WindowFullScreen);
                EXPECT_TRUE(form.ToolBar->isHidden());
                EXPECT_TRUE(form.StatusBar->isHidden());
                pressF11(form);
            },
            [&](TrpPreviewForm& form) {
                stillModal(form);
                EXPECT_FALSE(form.FullScreen());
                EXPECT_EQ(form.windowState(), normalState);
                EXPECT_EQ(form.size(), normal);
                EXPECT_FALSE(form.ToolBar->isHidden());
                EXPECT_FALSE(form.StatusBar->isHidden());
                // The toolbar button enters full screen as F11 does. The next step shows that a
                // double-click on the page area leaves it.
                QTest::mouseClick(
                    form.ToolBar->widgetForAction(form.FullScreenBtn), Qt::LeftButton);
            },
            [&](TrpPreviewForm& form) {
                stillModal(form);
                EXPECT_TRUE(form.FullScreen());
                QTest::mouseDClick(form.Preview->Workspace()->viewport(), Qt::LeftButton);
            },
            [&](TrpPreviewForm& form) {
                stillModal(form);
                EXPECT_FALSE(form.FullScreen());
                EXPECT_FALSE(form.ToolBar->isHidden());
            }});
}

TEST_F(PreviewTest, F1WithoutTheHelpFileSaysWhichFileIsMissing)
{
    const QString help
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ReportUser.chm"));
    // The file must be absent, otherwise F1 would open it instead of reporting the missing file.
    ASSERT_FALSE(QFile::exists(help));
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        activate(form);
        pressKey(Qt::Key_F1);
        ASSERT_EQ(recorder.messages.size(), 1);
        EXPECT_EQ(recorder.messages[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(
            recorder.messages[0].text, QStringLiteral("Help file \"%1\" not found").arg(help));
        EXPECT_TRUE(form.isVisible());
    });
}

TEST_F(PreviewTest, EachShowBuildsAFreshWindowAndEscapeClosesIt)
{
    whilePreviewOpen(
        report,
        [&](TrpPreviewForm& form) {
            // The zoom, the thumbnails and the outline are changed here, and the second session
            // checks that none of them carries over.
            form.ZoomPlusB->trigger();
            form.ThumbB->trigger();
            EXPECT_TRUE(form.Preview->ThumbnailVisible());
            EXPECT_EQ(form.Preview->Thumbnail()->PageList().Item(0).Width, 56); // 559 × 0.1
            // The outline and the thumbnails share a place: showing the outline hides the
            // thumbnails.
            form.OutlineB->trigger();
            EXPECT_FALSE(form.Preview->ThumbnailVisible());
            EXPECT_TRUE(form.Preview->OutlineVisible());
            // Edit has no page editor behind it: the window, its pages and its view stay as
            // they were.
            const QByteArray pageBefore = report.PreviewPages().PageData(0);
            const double zoomBefore = form.Preview->Zoom();
            form.DesignerB->trigger();
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(QApplication::activeModalWidget() == &form);
            EXPECT_DOUBLE_EQ(form.Preview->Zoom(), zoomBefore);
            EXPECT_TRUE(form.Preview->OutlineVisible());
            EXPECT_EQ(form.Preview->PageCount(), 1);
            EXPECT_EQ(report.PreviewPages().PageData(0), pageBefore);
            EXPECT_TRUE(recorder.messages.isEmpty());
            // Escape closes the window. ClosedByChecks tells the session that the checks end it
            // themselves.
            pressKey(Qt::Key_Escape);
        },
        previewPrepared, PreviewEnd::ClosedByChecks);
    // Closing keeps the prepared pages, and showing again does not add to them, as the final count
    // shows.
    EXPECT_EQ(report.PreviewPages().Count(), 1);
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        EXPECT_DOUBLE_EQ(form.Preview->Zoom(), 1.0);
        EXPECT_FALSE(form.Preview->ThumbnailVisible());
        EXPECT_FALSE(form.Preview->OutlineVisible());
        EXPECT_EQ(form.Preview->PageCount(), 1);
    });
    EXPECT_EQ(report.PreviewPages().Count(), 1);
}

} // namespace

namespace {

// A picture of the whole window on the filled certificate, for a person to look at
// (`build/artifacts/preview/`, or `$VORSELA_ARTIFACTS/preview`).
TEST_F(PreviewTest, WindowPictureOfTheFilledCertificate)
{
    // The environment variable wins when it is set; otherwise the folder is under the compile-time
    // artifact directory.
    const QString folder = qEnvironmentVariableIsSet("VORSELA_ARTIFACTS")
        ? qEnvironmentVariable("VORSELA_ARTIFACTS") + QStringLiteral("/preview")
        : QStringLiteral(VORSELA_ARTIFACT_DIR "/preview");
    // mkpath creates any missing parent folders. The test stops if it cannot.
    ASSERT_TRUE(QDir().mkpath(folder));
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        const QImage image = form.grab().toImage();
        EXPECT_TRUE(image.save(folder + QStringLiteral("/certificate.png")));
        // The page lies on the grey area below the toolbar.
        const QPoint page = form.Preview->Workspace()->viewport()->mapTo(
            &form, QPoint(form.Preview->Workspace()->PageList().Item(0).OffsetX + 3, 13));
        EXPECT_EQ(image.pixelColor(page), QColor(Qt::white));
    });
}

} // namespace
