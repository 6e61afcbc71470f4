// A group of 30 graduates from "Просмотр" to the first painted page of its preview: thirty
// certificates prepared into one prepared report, the preview's layout and first paint.
// A group of 1,000 certificates prepared from their records, without a window, per
// certificate.
// And the group's print from the preview to the job handed to the spooler and its thirty
// lines written to the register, per certificate, the print dialog answered with OK as the
// operator answers it; the scheduler is the tests' own.

#include "BenchRows.h"
#include "EmptyFolder.h"
#include "FirstPaintedPage.h"

#include "app/Startup.h"
#include "app/certificate/CertificateReports.h"
#include "app/group/GroupController.h"
#include "app/logic/GroupList.h"
#include "app/main_unit.h"
#include "report/printui/rpPrintDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "support/SpoolerEnvironment.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the group list as text, a "ФИО;Серия" header and then one line per graduate, and parses
// it with readGroupList. The series cycles with i % 10, so graduate 13 gets "АБ3" and series
// repeat every ten graduates.
QList<GroupGraduate> graduates(int count)
{
    QString list = QStringLiteral("ФИО;Серия\n");
    for (int i = 1; i <= count; ++i)
        list += QStringLiteral("Выпускник Номер %1;АБ%2\n").arg(i).arg(i % 10);
    return readGroupList(list);
}

QList<GroupGraduate> thirtyGraduates() { return graduates(30); }

void BM_ThousandCertificatesPreparedPerCertificate(benchmark::State& state)
{
    CertificateReports reports;
    reports.certificate().EngineOptions().SilentMode = simSilent;
    Certificate form;
    form.school = QStringLiteral("АНО ДПО «Автошкола Ворсела»");
    form.locality = QStringLiteral("г. Тверь");
    form.periodFrom = QDate(2026, 3, 1);
    form.periodTo = QDate(2026, 6, 30);
    form.category = QStringLiteral("Водитель транспортного средства категории \"B\"");
    form.transmission = QStringLiteral("с механической трансмиссией");
    form.hours = QStringList(Certificate::kHourCount, QStringLiteral("12"));
    form.grades = QStringList(Certificate::kGradeCount, QStringLiteral("Зачтено"));
    form.issuedOn = QDate(2026, 7, 1);
    form.head = QStringLiteral("Петров П. П.");
    // The certificates are made once, before the loop, so the timed part is only their
    // preparation; benchRows(1000) gives 1,000 unless VORSELA_BENCH_ROWS asks for fewer.
    const QList<Certificate> group = groupCertificates(form, graduates(benchRows(1000)));
    for (auto _ : state) {
        // A failed preparation marks the benchmark as skipped and leaves the loop, so no failed
        // iteration is counted.
        if (!reports.prepare(group)) {
            state.SkipWithError("the group was not prepared");
            break;
        }
    }
    // Items are certificates, so the reported rate is certificates per second.
    state.SetItemsProcessed(state.iterations() * group.size());
}

void BM_GroupOfThirtyToFirstPaintedPage(benchmark::State& state)
{
    const EmptyFolder folder;
    const std::unique_ptr<ProgramWindows> windows = createProgramWindows();
    TfmMain& main = *windows->fmMain;
    const QList<GroupGraduate> group = thirtyGraduates();
    for (auto _ : state) {
        // whilePreparing is left false here, so each time runs until the preparation has finished
        // and a page has been painted. The preview is then closed, which lets showGroup return.
        const qint64 elapsed = nanosecondsToFirstPaintedPage(
            *main.rpReport1, [&] { main.groupWorkflow().showGroup(group); });
        state.SetIterationTime(double(elapsed) / 1e9);
    }
}

void BM_GroupPrintPerCertificate(benchmark::State& state)
{
    // Static, so the scheduler is made and started only once, however often the benchmark function
    // is run.
    static SpoolerEnvironment scheduler({{QStringLiteral("Bench"), TestPpd().text(), true}});
    [[maybe_unused]] static const bool started = (scheduler.start(), true);
    const EmptyFolder folder;
    const std::unique_ptr<ProgramWindows> windows = createProgramWindows();
    TfmMain& main = *windows->fmMain;
    const QList<GroupGraduate> group = thirtyGraduates();
    QTimer answer;
    answer.setInterval(0);
    // With a zero interval this fires on every pass of the event loop. It presses OK on whatever
    // print dialog is the active modal widget, and it runs only around PrintPreparedReport.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<TrpPrintDialog*>(QApplication::activeModalWidget()))
            dialog->OkClick();
    });
    for (auto _ : state) {
        qint64 elapsed = 0;
        QTimer watch;
        watch.setInterval(0);
        // Waits until the preview form exists and its preparation has finished. It then stops
        // itself, so each iteration prints only once, and the clock covers the print alone, not
        // the preview.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            TrpPreviewForm* form = rpPreviewFormOf(*main.rpReport1);
            if (!form || form->Preview->Running())
                return;
            watch.stop();
            QElapsedTimer clock;
            clock.start();
            answer.start();
            main.rpReport1->PrintPreparedReport();
            answer.stop();
            elapsed = clock.nsecsElapsed();
            // Closing the preview ends the modal showGroup call, so the iteration can finish.
            form->close();
        });
        watch.start();
        main.groupWorkflow().showGroup(group);
        // Divided by the group's size to give time per certificate: for example, 0.6 s for thirty
        // certificates gives 20 ms.
        state.SetIterationTime(double(elapsed) / 1e9 / group.size());
    }
    // Waits for the jobs the spooler still holds after the loop, outside the timing.
    scheduler.waitForJobs(120000);
}

} // namespace

BENCHMARK(BM_GroupPrintPerCertificate)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK(BM_ThousandCertificatesPreparedPerCertificate)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GroupOfThirtyToFirstPaintedPage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
