/*
 * Adds a measurement-based calibration command to the test page's preview and applies its result
 * to the left and top margins of both reports. addCommand puts the command into each preview form.
 * On each preview state change, it records the first page's margins as printed if nothing is
 * recorded yet. recordTestPrint is also called by the test page's print command with the page
 * actually printed. calibrateByMeasurement works only with a recorded print whose margins the
 * shown page still has. It then asks for the measured result, checks it against the pages of both
 * templates, writes it into both, re-prepares the test page and offers to save through the
 * callback.
 */
#include "app/calibration/CalibrationController.h"

#include "app/calibration/fmCalibration.h"
#include "app/calibration/fmCalibrationSave.h"
#include "app/logic/Calibration.h"
#include "platform/core/EventBoundary.h"
#include "platform/core/MessageService.h"
#include "report/engine/rpEngine.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPageGeometry.h"
#include "report/model/rpPages.h"
#include "report/preview/rpPreview.h"
#include "report/preview/rpPreviewForm.h"

#include <QAction>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// As "Apply to all pages" would: every report page of the template.
void setLeftTopMargins(TrpReport& report, double left, double top)
{
    // Pages that are not TrpReportPage are skipped; only the left and top margins change.
    for (int i = 0; i < report.PagesCount(); ++i) {
        if (auto* page = dynamic_cast<TrpReportPage*>(report.Pages(i))) {
            page->SetLeftMargin(left);
            page->SetTopMargin(top);
        }
    }
}

// The report pages of a template, as their margins are checked.
QList<TrpPageGeometry> pageGeometries(const TrpReport& report)
{
    // Collects only report pages, in template order, which are the same pages setLeftTopMargins
    // changes.
    QList<TrpPageGeometry> pages;
    for (int i = 0; i < report.PagesCount(); ++i) {
        if (const auto* page = dynamic_cast<const TrpReportPage*>(report.Pages(i)))
            pages.append(rpPageGeometry(*page));
    }
    return pages;
}

} // namespace

CalibrationController::CalibrationController(
    TrpReport& certificate, TrpReport& testPage, std::function<void()> saveMargins)
    : fCertificate(certificate), fTestPage(testPage), fSaveMargins(std::move(saveMargins))
{
}

void CalibrationController::addCommand(TrpPreviewForm& form)
{
    QAction* command = form.AddCommand(u("Калибровка по измерению…"));
    // With the action as the connection's context, the handler is disconnected when the action is
    // destroyed.
    QObject::connect(command, &QAction::triggered, command,
        platform::guarded([this, &form] { calibrateByMeasurement(form); }));
    // Until the test page is printed in this run, it counts as printed with the margins it
    // was first prepared with. A later window must not replace what was printed: a
    // measurement of that sheet does not refer to margins changed since.
    QObject::connect(form.Preview, &TrpPreview::StateChanged, form.Preview, [this, &form] {
        // Only the first finished preparation records anything: once fTestPrint holds a value,
        // later state changes leave it alone.
        if (fTestPrint || form.Preview->Running())
            return;
        // Page 0 is the test page's first prepared page; nothing is recorded when there is none.
        if (const TrpReportPage* page = fTestPage.PreviewPages().GetPage(0))
            recordTestPrint(*page);
    });
}

void CalibrationController::recordTestPrint(const TrpReportPage& page)
{
    // Overwrites any earlier record, so the margins of an actual print replace those recorded at
    // preparation.
    fTestPrint = PrintedMargins {page.LeftMargin(), page.TopMargin()};
}

void CalibrationController::calibrateByMeasurement(TrpPreviewForm& form)
{
    TrpPreview& preview = *form.Preview;
    // Does nothing while the preview or the report engine is still making pages.
    if (preview.Running() || fTestPage.Engine().Running())
        return;
    // PageNo counts from 1, so a shown page 1 maps to GetPage(0); the page in view is the one
    // compared.
    const TrpReportPage* shown = fTestPage.PreviewPages().GetPage(preview.PageNo() - 1);
    if (!shown || !fTestPrint)
        return;
    // An exact comparison: a recorded left margin of 10.0 against a shown 10.5 refuses the
    // measurement.
    if (shown->LeftMargin() != fTestPrint->left || shown->TopMargin() != fTestPrint->top) {
        platform::ShowMessage(u("Поля тестовой страницы изменены после её печати, и измерение "
                                "к ним не относится. Распечатайте тестовую страницу заново и "
                                "измерьте её."));
        return;
    }
    TfmCalibration dialog(fTestPrint->left, fTestPrint->top);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CalibrationResult& result = dialog.Result();
    // The changes are taken against the printed margins: a printed left margin of 10 and a result
    // of 12.5 give a leftChange of 2.5, which the offer reports.
    const double leftChange = result.LeftMargin - fTestPrint->left;
    const double topChange = result.TopMargin - fTestPrint->top;
    const QString problem
        = calibratedMarginsProblem(pageGeometries(fCertificate) + pageGeometries(fTestPage),
            result.LeftMargin, result.TopMargin);
    if (!problem.isEmpty()) {
        platform::ShowMessage(problem);
        return;
    }
    setLeftTopMargins(fCertificate, result.LeftMargin, result.TopMargin);
    setLeftTopMargins(fTestPage, result.LeftMargin, result.TopMargin);
    // After this the shown page's margins no longer equal fTestPrint, so a further measurement is
    // refused until the test page is printed again.
    fTestPage.PrepareReport(true);

    TfmCalibrationSave offer(
        calibrationOffer(result.LeftMargin, result.TopMargin, leftChange, topChange));
    // Saving is optional; the new margins stay applied for this run either way.
    if (offer.exec() == QDialog::Accepted)
        fSaveMargins();
}
