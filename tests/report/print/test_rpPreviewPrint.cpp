/*
 * Tests printing from the open preview with Ctrl+P. The fixture loads a three-page numbered
 * certificate and routes the report's print command to rpPrintPreparedPages, with a callback that
 * records each accepted job. printWithCtrlP arms a zero-interval timer that samples the progress
 * window whenever the job lets window messages through, then presses Ctrl+P. The tests check the
 * sampled messages and the preview's disabled and locked state during the job, and its restored
 * state afterwards. They also cover the progress window's look and parent, aborting with Cancel or
 * Escape, and a second Ctrl+P.
 */
#include "report/engine/rpPreviewPages.h"
#include "report/preview/rpPreviewWorkspace.h"
#include "report/preview/rpProgressForm.h"
#include "report/print/rpPrintCommand.h"
#include "support/MessageRecorder.h"
#include "support/NumberedCertificate.h"
#include "support/PreviewSession.h"
#include "support/PrintOutput.h"
#include "support/ReportTestHelpers.h"
#include "support/SpoolerEnvironment.h"
#include "support/Wine.h"
#include "templates/Templates.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new SpoolerEnvironment({SpoolerEnvironment::a5Laser()}));

// What the preview looked like whenever the job let window messages through.
struct SeenWhilePrinting {
    // Successive progress label texts, each recorded once, e.g. many samples during page 1 give
    // one "Printing page 1".
    QStringList messages;
    // Latched: true if any sample found the preview enabled.
    bool previewEnabled = false;
    bool previewUnlocked = false;
};

class PreviewPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three pages, so a full print gives "P1", "P2" and "P3".
        loadNumberedCertificate(report, 3);
        // accepted gains one entry for each job taken as printed; aborted or refused jobs add
        // none.
        report.SetPrintCommand([this](TrpReport& r) {
            return rpPrintPreparedPages(
                r, {}, [this](const TrpAcceptedJob& job) { accepted.append(job); });
        });
        // Clears earlier output, so a file found after the test comes from this test's job.
        QFile::remove(spooler().output());
    }

    // Watches the preview while the job runs; `onPage` sees the progress window.
    SeenWhilePrinting printWithCtrlP(
        TrpPreviewForm& form, const std::function<void(TrpProgressForm&)>& onPage = {})
    {
        SeenWhilePrinting seen;
        // The timer lives in this call's frame and is destroyed on return, so sampling ends with
        // the call.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            TrpProgressForm* progress = form.Preview->ProgressForm();
            // Samples taken before the progress window exists or shows text are skipped, so
            // messages hold only page texts.
            if (!progress || progress->MessageLabel()->text().isEmpty())
                return;
            if (seen.messages.isEmpty() || seen.messages.last() != progress->MessageLabel()->text())
                seen.messages.append(progress->MessageLabel()->text());
            seen.previewEnabled = seen.previewEnabled || form.Preview->isEnabled();
            seen.previewUnlocked = seen.previewUnlocked || !form.Preview->Locked();
            // Runs on every sample with text, not once, so a callback must tolerate repeats.
            if (onPage)
                onPage(*progress);
        });
        watch.start();
        pressKey(Qt::Key_P, Qt::ControlModifier);
        return seen;
    }

    MessageRecorder messages;
    TrpReport report;
    QList<TrpAcceptedJob> accepted;
};

TEST_F(PreviewPrint, ctrlPPrintsEveryPageWithTheProgressWindowOverADisabledPreview)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        // Set before printing so that the check after the job shows an all-pages print leaves the
        // preview's page as it was.
        form.Preview->SetPageNo(2);
        const SeenWhilePrinting seen = printWithCtrlP(form);
        EXPECT_EQ(
            seen.messages, (QStringList {"Printing page 1", "Printing page 2", "Printing page 3"}));
        EXPECT_FALSE(seen.previewEnabled);
        EXPECT_FALSE(seen.previewUnlocked);
        EXPECT_TRUE(form.Preview->isEnabled());
        EXPECT_FALSE(form.Preview->Locked());
        EXPECT_EQ(form.Preview->ProgressForm(), nullptr);
        EXPECT_EQ(report.PreviewPages().CurPreviewPage(), 2);
    });
    EXPECT_TRUE(spooler().waitForJobs());
    EXPECT_EQ(pageTexts(spooler().output()), (QStringList {"P1", "P2", "P3"}));
    EXPECT_TRUE(messages.messages.isEmpty());
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].Printer, QStringLiteral("A5Laser"));
    // Zero-based indices of the three prepared pages.
    EXPECT_EQ(accepted[0].Sheets, (QList<int> {0, 1, 2}));
}

TEST_F(PreviewPrint, theProgressWindowIsBorderlessWithItsCancelButton)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        QSize size;
        bool frameless = false;
        QString caption;
        printWithCtrlP(form, [&](TrpProgressForm& progress) {
            size = progress.size();
            frameless = progress.windowFlags().testFlag(Qt::FramelessWindowHint);
            caption = progress.CancelButton()->text();
        });
        EXPECT_EQ(size, QSize(271, 101));
        EXPECT_TRUE(frameless);
        EXPECT_EQ(caption, QStringLiteral("Cancel"));
    });
    EXPECT_TRUE(spooler().waitForJobs());
}

// The operator's click and Escape reach the progress window through the window system,
// which refuses input to a window that the modal preview blocks; a click sent to the button
// itself would pass where the operator's does not.
TEST_F(PreviewPrint, cancelOrEscapeInTheProgressWindowAbortsTheJob)
{
    // The same body runs twice, once pressing Escape and once clicking Cancel.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "click on Cancel");
        // SetUp runs once per test, so each round clears jobs left by the previous round.
        accepted.clear();
        whilePreviewOpen(report, [&](TrpPreviewForm& form) {
            bool active = false;
            const SeenWhilePrinting seen = printWithCtrlP(form, [&](TrpProgressForm& progress) {
                QWindow* window = progress.windowHandle();
                ASSERT_NE(window, nullptr);
                // Waits up to 1000 ms for the window to become active; latched across samples.
                active = active || QTest::qWaitForWindowActive(window, 1000);
                if (escape) {
                    QTest::keyClick(window, Qt::Key_Escape);
                } else {
                    // The button's centre in its parent's coordinates; the click goes to the
                    // window handle, so it passes through the window system.
                    const QPoint centre = progress.CancelButton()->geometry().center();
                    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
                }
            });
            EXPECT_TRUE(active) << "the progress window takes the keys";
            // Only the first page's message appears: the first sample cancels the job before page
            // 2 is reported.
            EXPECT_EQ(seen.messages, QStringList {"Printing page 1"});
            EXPECT_TRUE(form.Preview->isEnabled());
            EXPECT_FALSE(form.Preview->Locked());
        });
        EXPECT_TRUE(spooler().waitForJobs());
        // Wine's spooler ignores deleting a job (SetJob) and its PostScript driver has no
        // AbortDoc: there an aborted job still reaches the queue.
        if (!runningUnderWine()) {
            EXPECT_FALSE(QFile::exists(spooler().output()));
        }
        // An aborted job never reaches the accepted-job callback.
        EXPECT_TRUE(accepted.isEmpty());
    }
}

TEST_F(PreviewPrint, theProgressWindowBelongsToThePreviewAndCtrlPWorksAgainAfterThePrint)
{
    whilePreviewOpen(report, [&](TrpPreviewForm& form) {
        QWidget* parent = nullptr;
        printWithCtrlP(form, [&](TrpProgressForm& progress) { parent = progress.parentWidget(); });
        EXPECT_EQ(parent, &form) << "a window of the preview's own stays above it";
        // ASSERT in the lambda ends only the lambda, skipping the second print.
        ASSERT_TRUE(spooler().waitForJobs());
        // Removes the first job's output, so the final page check reads the second print alone.
        QFile::remove(spooler().output());
        // The page area has the keys again: the next Ctrl+P prints without a click first.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == form.Preview->Workspace(); }));
        printWithCtrlP(form);
    });
    EXPECT_TRUE(spooler().waitForJobs());
    EXPECT_EQ(pageTexts(spooler().output()), (QStringList {"P1", "P2", "P3"}));
    // Both the first and the second Ctrl+P produced an accepted job.
    EXPECT_EQ(accepted.size(), 2);
}

} // namespace
