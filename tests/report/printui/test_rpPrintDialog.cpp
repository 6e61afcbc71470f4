// The print dialog on the certificate's preview, opened with Ctrl+P and filled with real
// clicks and keys, against two queues of the tests' own scheduler: what it shows, what OK
// prints, what Cancel and the print-to-file dialog leave, and the printer properties dialog:
// on Windows the driver's own, elsewhere the program's form.

#include "platform/widgets/Edit.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/print/rpPrintCommand.h"
#include "report/print/rpPrinter.h"
#include "report/print/rpPrinters.h"
#include "report/printui/rpPrintDialog.h"
#include "report/printui/rpPrintDialogDrawing.h"
#include "report/printui/rpPropertiesDialog.h"
#include "support/MessageRecorder.h"
#include "support/ModalSession.h"
#include "support/NumberedCertificate.h"
#include "support/OperatorInput.h"
#include "support/PreviewSession.h"
#include "support/PrintOutput.h"
#include "support/ReportTestHelpers.h"
#include "support/SpoolerEnvironment.h"
#include "support/Wine.h"
#include "templates/Templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include "DriverDialog.h"
#endif

namespace {

// The two queues are registered with gtest before any test runs, and gtest owns the environment
// from then on; the pointer is kept only so that the registration happens when the namespace is
// initialised. A5Laser is the default printer, so it is current when each dialog opens.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new SpoolerEnvironment({SpoolerEnvironment::a5Laser(), SpoolerEnvironment::duplexTrays()}));

// The file the tests' spooler writes for a queue. SetUp and several cases remove it first, so its
// existence afterwards shows that a job reached that queue in this test.
QString output(const char* queue) { return spooler().outputFile(QString::fromLatin1(queue)); }

// Collects the entries of a list in their order, so that a whole list can be compared with one
// expected QStringList; an empty box gives an empty list.
QStringList items(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

// Four pages, each saying only its number ("P3"), printed through the dialog from the
// preview; each test has a printer list of its own, with the default printer current.
class PrintDialogTest : public ::testing::Test {
protected:
    // Each test starts from the numbered certificate of four pages and from no output file of
    // either queue.
    void SetUp() override
    {
        loadNumberedCertificate(report, 4);
        // The print command runs the prepared pages through the print dialog and stores its own
        // result in `printed`. The tests read it only after the preview has closed. Each job the
        // dialog accepts is appended to `accepted`.
        report.SetPrintCommand([this](TrpReport& r) {
            printed = rpPrintPreparedPages(
                r, rpRunPrintDialog, [this](const TrpAcceptedJob& job) { accepted.append(job); });
            return printed;
        });
        // Removing stale output means a later QFile::exists check can only succeed because of this
        // test's job.
        for (const char* queue : {"A5Laser", "DuplexTrays"})
            QFile::remove(output(queue));
    }

    // Ctrl+P in the preview, `act` in the print dialog, then waits for the spooler.
    void printWith(const std::function<void(TrpPrintDialog&)>& act,
        const std::function<void(TrpPreviewForm&)>& before = {})
    {
        // The preview stays open for the whole dialog. `before` runs first, for example to move to
        // page 3, so the dialog opens on that state.
        whilePreviewOpen(report, [&](TrpPreviewForm& form) {
            if (before)
                before(form);
            // Ctrl+P goes to the focused preview. whileModalOpen runs the dialog's part once the
            // modal dialog is up.
            whileModalOpen<TrpPrintDialog>([] { pressKey(Qt::Key_P, Qt::ControlModifier); },
                [&](TrpPrintDialog& dialog) {
                    activate(dialog);
                    act(dialog);
                });
        });
        // Waits until the spooler has written every job, so output files can be checked right
        // after printWith returns.
        EXPECT_TRUE(spooler().waitForJobs());
    }

    // Members are built in declaration order and destroyed in reverse, so the printer list and the
    // message recorder exist before the report and outlive it.
    TrpPrintersScope printers;
    MessageRecorder messages;
    TrpReport report;
    // Stays false unless the print command ran and reported a print; cases that loop reset it
    // themselves.
    bool printed = false;
    QList<TrpAcceptedJob> accepted;
};

TEST_F(PrintDialogTest, isLaidOutAsTheTableWithTheStringTablesCaptions)
{
    // Only reads the dialog and never presses OK.
    printWith([](TrpPrintDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Print"));
        EXPECT_EQ(d.size(), QSize(557, 333));
        struct Placed {
            QWidget* widget;
            QRect geometry;
            const char* caption;
        };
        // Each group box is reached through a control inside it. The static_cast below relies on
        // that parent being a QGroupBox.
        const auto box = [](QWidget* child) { return child->parentWidget(); };
        const Placed placed[] = {
            {box(d.PrinterCB), {4, 4, 549, 73}, "Printer"},
            {box(d.AllRB), {4, 80, 261, 117}, "Pages"},
            {box(d.CopiesE), {272, 80, 281, 117}, "Copies"},
            {box(d.PrintCB), {4, 200, 261, 97}, "Other"},
            {box(d.ModeCB), {272, 200, 281, 97}, "Print mode"},
        };
        // The caption is streamed into each failure so a wrong geometry names its group.
        for (const Placed& p : placed) {
            EXPECT_EQ(p.widget->geometry(), p.geometry) << p.caption;
            EXPECT_EQ(static_cast<QGroupBox*>(p.widget)->title(), QString::fromLatin1(p.caption));
        }
        const struct {
            QAbstractButton* button;
            QPoint at;
            const char* caption;
        } buttons[] = {
            {d.PropButton, {444, 16}, "Properties..."},
            {d.FileCB, {408, 48}, "Print to file"},
            {d.AllRB, {8, 20}, "All"},
            {d.CurPageRB, {8, 40}, "Current page"},
            {d.PageNumbersRB, {8, 60}, "Pages:"},
            {d.CollateCB, {140, 58}, "Collate"},
            {d.OkB, {398, 304}, "OK"},
            {d.CancelB, {478, 304}, "Cancel"},
        };
        // Positions are relative to each button's group box, so "All" at (8, 20) lies inside the
        // "Pages" box.
        for (const auto& b : buttons) {
            EXPECT_EQ(b.button->pos(), b.at) << b.caption;
            EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        }
        EXPECT_EQ(d.OkB->size(), QSize(75, 25));
        EXPECT_TRUE(d.OkB->isDefault());
        EXPECT_EQ(d.PrinterCB->geometry().topLeft(), QPoint(60, 16));
        EXPECT_EQ(d.PrinterCB->width(), 329);
        EXPECT_EQ(d.PageNumbersE->geometry().topLeft(), QPoint(84, 58));
        EXPECT_EQ(d.CopiesE->pos(), QPoint(140, 16));
        // QRect::right() is inclusive (left + width - 1), hence the + 1. For example, with the
        // field at x 140 and the arrows' last pixel at 252, 252 - 140 + 1 = 113.
        EXPECT_EQ(d.CopiesUp->geometry().right() - d.CopiesE->x() + 1, 113)
            << "the copies field and its spin control are 113 wide together";
        EXPECT_EQ(d.CollateImg->geometry(), QRect(12, 48, 92, 53));
        EXPECT_EQ(d.ModeCB->geometry().topLeft(), QPoint(12, 16));
        EXPECT_EQ(d.ModeCB->width(), 257);
        EXPECT_EQ(d.SheetCB->geometry().topLeft(), QPoint(140, 64));
        EXPECT_EQ(d.SheetCB->width(), 129);

        // Texts of every descendant label are gathered. The check is contains(), so order and
        // extra labels do not matter.
        QStringList labels;
        for (QLabel* label : d.findChildren<QLabel*>())
            labels.append(label->text());
        for (const char* text :
            {"Name:", "Where:", "Number of copies", "Print", "Order", "Duplex", "Print on sheet",
                "Enter page numbers and/or page ranges, separated by commas. For example, "
                "1,3,5-12"})
            EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;

        // The two spooler queues, in order, with the default current.
        EXPECT_EQ(items(*d.PrinterCB), (QStringList {"A5Laser", "DuplexTrays"}));
        EXPECT_EQ(d.PrinterCB->currentText(), QStringLiteral("A5Laser"));
        // Row heights of the drop-down lists, not of the closed boxes.
        EXPECT_EQ(d.PrinterCB->view()->sizeHintForRow(0), 16);
        EXPECT_EQ(d.ModeCB->view()->sizeHintForRow(0), 34);
        EXPECT_EQ(items(*d.PrintCB), (QStringList {"All pages", "Odd pages", "Even pages"}));
        EXPECT_EQ(items(*d.OrderCB), (QStringList {"Direct (1-9)", "Reverse (9-1)"}));
        EXPECT_EQ(
            items(*d.DuplexCB), (QStringList {"Default", "Vertical", "Horizontal", "Simplex"}));
        EXPECT_EQ(items(*d.ModeCB),
            (QStringList {"Default", "Split big pages", "Join small pages", "Scale"}));
        EXPECT_EQ(items(*d.SheetCB), (QStringList {"Default", "A4", "A5"}));
        EXPECT_EQ(d.WhereLbl->text(), QString()) << "queues are known by name alone";

        // The options of the report: one copy, collated, every page, in order.
        EXPECT_EQ(d.CopiesE->Text(), QStringLiteral("1"));
        // These defaults come from the report's print options, which are untouched in this test.
        EXPECT_TRUE(d.CollateCB->isChecked());
        EXPECT_TRUE(d.AllRB->isChecked());
        EXPECT_FALSE(d.FileCB->isChecked());
        // Every list starts on its first entry. The sheet list is disabled because the mode is
        // "Default", which takes no sheet.
        for (QComboBox* list : {d.PrintCB, d.OrderCB, d.DuplexCB, d.ModeCB, d.SheetCB})
            EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_FALSE(d.SheetCB->isEnabled());
    });
    // No OK was pressed, so the print command reported no print.
    EXPECT_FALSE(printed);
}

TEST_F(PrintDialogTest, opensOnTheReportsPrintOptions)
{
    // Options are set before the dialog opens, so it must open on them rather than on its
    // defaults.
    TrpPrintOptions& options = report.PrintOptions();
    options.Copies = 3;
    options.Collate = false;
    options.PageNumbers = QStringLiteral("2-3");
    options.PrintPages = ppOdd;
    options.Reverse = true;
    options.PrintMode = pmScale;
    // The test expects this paper value to be shown as "A5" in the sheet list.
    options.PrintOnSheet = 11;
    options.Duplex = dmVertical;
    printWith([](TrpPrintDialog& d) {
        EXPECT_EQ(d.CopiesE->Text(), QStringLiteral("3"));
        EXPECT_FALSE(d.CollateCB->isChecked());
        // Pixmaps are compared as QImage because QPixmap has no equality operator.
        EXPECT_EQ(d.CollateImg->pixmap().toImage(), rpCollatePicture(false).toImage());
        EXPECT_TRUE(d.PageNumbersRB->isChecked());
        EXPECT_EQ(d.PageNumbersE->Text(), QStringLiteral("2-3"));
        EXPECT_EQ(d.PrintCB->currentText(), QStringLiteral("Odd pages"));
        EXPECT_EQ(d.OrderCB->currentText(), QStringLiteral("Reverse (9-1)"));
        EXPECT_EQ(d.ModeCB->currentText(), QStringLiteral("Scale"));
        EXPECT_TRUE(d.SheetCB->isEnabled());
        EXPECT_EQ(d.SheetCB->currentText(), QStringLiteral("A5"));
        EXPECT_EQ(d.DuplexCB->currentText(), QStringLiteral("Vertical"));
    });
    // The dialog is only read, not confirmed, so the options keep the three copies.
    EXPECT_EQ(report.PrintOptions().Copies, 3) << "a cancelled dialog leaves the options";
}

TEST_F(PrintDialogTest, theFieldsAnswerTheOperatorsInput)
{
    // Each step builds on the field and focus left by the step before.
    printWith([](TrpPrintDialog& d) {
        // Digits only; the spin control and the arrow keys stay within 1 and 1000.
        typeInto(*d.CopiesE, QStringLiteral("a1-2 b"));
        // Non-digits are dropped as they are typed, so "a1-2 b" leaves "12".
        EXPECT_EQ(d.CopiesE->Text(), QStringLiteral("12"));
        // Focus is still in the copies field after typing, so Up steps 12 to 13.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(d.CopiesE->Text(), QStringLiteral("13"));
        typeInto(*d.CopiesE, QStringLiteral("1000"));
        click(*d.CopiesUp);
        // 1000 is the upper bound, so the up arrow leaves it unchanged.
        EXPECT_EQ(d.CopiesE->Text(), QStringLiteral("1000"));
        typeInto(*d.CopiesE, QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        click(*d.CopiesDown);
        // 1 is the lower bound, so neither the Down key nor the down arrow goes below it.
        EXPECT_EQ(d.CopiesE->Text(), QStringLiteral("1"));

        // Entering the page field chooses "Pages:"; choosing "Pages:" enters the field.
        QTest::mouseClick(d.PageNumbersE, Qt::LeftButton);
        // A click in the page field alone selects the "Pages:" choice.
        EXPECT_TRUE(d.PageNumbersRB->isChecked());
        click(*d.AllRB);
        click(*d.PageNumbersRB);
        // The opposite direction: selecting "Pages:" moves focus into the page field.
        EXPECT_EQ(QApplication::focusWidget(), d.PageNumbersE);

        // The expected pictures are built by the same drawing function the dialog uses, so only
        // the choice between the two is tested.
        const QImage collated = rpCollatePicture(true).toImage();
        const QImage uncollated = rpCollatePicture(false).toImage();
        EXPECT_EQ(d.CollateImg->pixmap().toImage(), collated);
        click(*d.CollateCB);
        EXPECT_EQ(d.CollateImg->pixmap().toImage(), uncollated);
        click(*d.CollateCB);
        EXPECT_EQ(d.CollateImg->pixmap().toImage(), collated);

        // A mode of its own takes a sheet, A4 unless one is chosen; "Default" takes none.
        choose(*d.ModeCB, QStringLiteral("Scale"));
        // Choosing a mode other than "Default" enables the sheet list and puts A4 in it when no
        // sheet was chosen.
        EXPECT_TRUE(d.SheetCB->isEnabled());
        EXPECT_EQ(d.SheetCB->currentText(), QStringLiteral("A4"));
        choose(*d.SheetCB, QStringLiteral("A5"));
        choose(*d.ModeCB, QStringLiteral("Join small pages"));
        // A sheet already chosen survives a change between two non-default modes.
        EXPECT_EQ(d.SheetCB->currentText(), QStringLiteral("A5"));
        choose(*d.ModeCB, QStringLiteral("Default"));
        EXPECT_FALSE(d.SheetCB->isEnabled());
        EXPECT_EQ(d.SheetCB->currentText(), QStringLiteral("Default"));

        // Another printer becomes current at once and keeps the sheet chosen if it has it.
        choose(*d.ModeCB, QStringLiteral("Split big pages"));
        choose(*d.SheetCB, QStringLiteral("A5"));
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        // The printer list changes as soon as the entry is chosen, before OK.
        EXPECT_EQ(rpPrinters().Printer()->Name(), QStringLiteral("DuplexTrays"));
        EXPECT_EQ(d.SheetCB->currentText(), QStringLiteral("A5"));
    });
    // Cancelling puts back the printer that was current before the dialog.
    EXPECT_EQ(rpPrinters().Printer()->Name(), QStringLiteral("A5Laser"))
        << "the dialog was cancelled";
}

// `pages` are the page labels expected in the output file, in order. `driverCopies` is the copy
// count expected in the current printer's device mode.
struct OkCase {
    const char* name;
    std::function<void(TrpPrintDialog&)> choices;
    QStringList pages; // empty: nothing printed
    int driverCopies;
};

TEST_F(PrintDialogTest, okPrintsWithTheChoicesForThisJobOnly)
{
    // Uncollated copies go to the driver: "1,3-4" in reverse writes 4, 3, 1 once with Copies 2.
    // Collated copies are written out by the program: the even pages twice gives 2, 4, 2, 4 with
    // Copies 1. The current page is 3 because the preview is moved there first, and "All" wins
    // over a page list typed before it.
    const OkCase cases[] = {
        {"twoUncollatedCopiesOfAListInReverse",
            [](TrpPrintDialog& d) {
                typeInto(*d.CopiesE, QStringLiteral("2"));
                click(*d.CollateCB);
                typeInto(*d.PageNumbersE, QStringLiteral("1,3-4"));
                choose(*d.OrderCB, QStringLiteral("Reverse (9-1)"));
            },
            pageLabels({4, 3, 1}), 2},
        {"twoCollatedCopiesOfTheEvenPages",
            [](TrpPrintDialog& d) {
                typeInto(*d.CopiesE, QStringLiteral("2"));
                choose(*d.PrintCB, QStringLiteral("Even pages"));
            },
            pageLabels({2, 4, 2, 4}), 1},
        {"theCurrentPageOnly", [](TrpPrintDialog& d) { click(*d.CurPageRB); }, pageLabels({3}), 1},
        {"allAfterAPageListWasTyped",
            [](TrpPrintDialog& d) {
                typeInto(*d.PageNumbersE, QStringLiteral("2"));
                click(*d.AllRB);
            },
            pageLabels({1, 2, 3, 4}), 1},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case prints to the same queue, so its file is removed before every case.
        QFile::remove(output("A5Laser"));
        // Setting the preview to page 3 gives "Current page" a known value.
        printWith(
            [&](TrpPrintDialog& d) {
                c.choices(d);
                click(*d.OkB);
                EXPECT_FALSE(d.isVisible());
            },
            [](TrpPreviewForm& form) { form.Preview->SetPageNo(3); });
        EXPECT_TRUE(printed);
        // An assertion, so the page texts are never read from a file that was not written.
        ASSERT_EQ(QFile::exists(output("A5Laser")), !c.pages.isEmpty());
        if (!c.pages.isEmpty()) {
            EXPECT_EQ(pageTexts(output("A5Laser")), c.pages);
            // The current printer is read as a TrpPrinter to reach the copies in its device mode.
            const auto& printer = dynamic_cast<const TrpPrinter&>(*rpPrinters().Printer());
            EXPECT_EQ(printer.DeviceMode().Copies, c.driverCopies);
            // The driver's copies reach the job the scheduler prints, not only our record.
            if (c.driverCopies > 1) {
                // The attributes the scheduler recorded for the queue's last job.
                auto attributes = spooler().lastJobAttributes(QStringLiteral("A5Laser"));
                EXPECT_EQ(attributes["copies"], std::to_string(c.driverCopies));
                // The driver's copies are uncollated (1, 1, 2, 2), as the register numbers
                // the sheets; a driver left to its default would collate them.
                EXPECT_NE(
                    attributes["multiple-document-handling"], "separate-documents-collated-copies");
                // Any attribute whose name contains "collate", in any case, must not be "true".
                for (const auto& [name, value] : attributes)
                    if (QString::fromStdString(name).contains(u"collate", Qt::CaseInsensitive)) {
                        EXPECT_NE(QString::fromStdString(value).toLower(), u"true") << name;
                    }
            }
        }
        // The next dialog opens as the first did.
        const TrpPrintOptions& options = report.PrintOptions();
        // The choices apply to one job only: the report's options are back at their defaults after
        // each print.
        EXPECT_EQ(options.Copies, 1);
        EXPECT_TRUE(options.Collate);
        EXPECT_EQ(options.PageNumbers, QString());
        EXPECT_EQ(options.PrintPages, ppAll);
        EXPECT_FALSE(options.Reverse);
    }
    // No case may raise a message box.
    EXPECT_TRUE(messages.messages.isEmpty());
}

// On numbered blanks a page list that prints nothing must say so; only an empty list (or
// "All") means every page.
TEST_F(PrintDialogTest, aPageListThatSelectsNoPagePrintsNothingAndSaysSo)
{
    struct NoPageCase {
        const char* pages;
        bool oddPages;
        const char* message;
    };
    // The first three lists are malformed, each with its own message. The rest parse but select
    // none of the four pages. "5-" starts past page 4, "9" is past it, "0,5-" has no page 0 and
    // nothing from 5, and "2,4" holds only even pages, which the odd filter removes.
    const NoPageCase cases[] = {
        {"3-1", false,
            "Page list \"3-1\": the range \"3-1\" runs from the higher page down; write it as "
            "1-3."},
        {"1--2", false, "Page list \"1--2\": \"1--2\" has more than one dash."},
        {"-1", false, "Page list \"-1\": the range \"-1\" has no first page."},
        {"5-", false, "The page list \"5-\" selects no page of the report. Nothing was printed."},
        {"9", false, "The page list \"9\" selects no page of the report. Nothing was printed."},
        {"0,5-", false,
            "The page list \"0,5-\" selects no page of the report. Nothing was printed."},
        {"2,4", true, "The page list \"2,4\" selects no page of the report. Nothing was printed."},
    };
    for (const NoPageCase& c : cases) {
        SCOPED_TRACE(c.pages);
        // Messages and the printed flag are reset so each case is judged only on its own print.
        messages.messages.clear();
        printed = false;
        printWith([&](TrpPrintDialog& d) {
            typeInto(*d.PageNumbersE, QString::fromUtf8(c.pages));
            if (c.oddPages)
                choose(*d.PrintCB, QStringLiteral("Odd pages"));
            click(*d.OkB);
        });
        EXPECT_FALSE(printed);
        EXPECT_FALSE(QFile::exists(output("A5Laser")));
        // No job is accepted, so no sheet counts as issued.
        EXPECT_TRUE(accepted.isEmpty());
        EXPECT_EQ(messages.texts(), QStringList {QString::fromUtf8(c.message)});
        // The refused list is not kept in the report's options.
        EXPECT_EQ(report.PrintOptions().PageNumbers, QString());
    }
}

// A queue the school adds while the program runs is offered at the next print, and prints.
TEST_F(PrintDialogTest, aQueueAddedWhileTheProgramRunsIsListedAtTheNextPrint)
{
    // Under Wine the printer list is read once at start, so a queue added later would never be
    // offered.
    if (runningUnderWine())
        GTEST_SKIP() << "Wine lists a program's printers once, when it starts";
    TestQueue late = SpoolerEnvironment::a5Laser();
    late.Name = QStringLiteral("LateLaser");
    late.Default = false;
    // A first, cancelled print makes the program list its printers before the new queue exists.
    printWith([](TrpPrintDialog& d) { click(*d.CancelB); });
    spooler().addQueue(late);
    // The scope guard removes the queue when the test leaves, even when an assertion stops it
    // early.
    const auto removeLater = qScopeGuard([&] { spooler().removeQueue(late.Name); });
    // The file is removed in case a run before this one left it behind.
    QFile::remove(output("LateLaser"));
    printWith([](TrpPrintDialog& d) {
        choose(*d.PrinterCB, QStringLiteral("LateLaser"));
        click(*d.OkB);
    });
    EXPECT_TRUE(printed);
    EXPECT_EQ(pageTexts(output("LateLaser")), (QStringList {"P1", "P2", "P3", "P4"}));
}

TEST_F(PrintDialogTest, anEmptyCopiesFieldIsAnErrorAndTheDialogStaysOpen)
{
    printWith([&](TrpPrintDialog& d) {
        // Typing an empty text clears the field.
        typeInto(*d.CopiesE, QString());
        click(*d.OkB);
        // The error on OK leaves the dialog open so the field can be corrected.
        EXPECT_TRUE(d.isVisible());
        // The application's error box, with its full stop.
        ASSERT_EQ(messages.texts(), QStringList {"'' is not a valid integer value."});
    });
    // Nothing is printed and no file is written.
    EXPECT_FALSE(printed);
    EXPECT_FALSE(QFile::exists(output("A5Laser")));
}

TEST_F(PrintDialogTest, cancelAndEscapeMakeThePrinterOfBeforeCurrentAndPrintNothing)
{
    // Cancel and Escape take the same path, each checked after the same edits.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        printWith([&](TrpPrintDialog& d) {
            choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
            typeInto(*d.CopiesE, QStringLiteral("3"));
            if (escape)
                pressKey(Qt::Key_Escape);
            else
                click(*d.CancelB);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_FALSE(printed);
        // The printer chosen in the dialog is undone, and the typed copies never reach the
        // options.
        EXPECT_EQ(rpPrinters().Printer()->Name(), QStringLiteral("A5Laser"));
        EXPECT_EQ(report.PrintOptions().Copies, 1);
        EXPECT_FALSE(QFile::exists(output("A5Laser")));
        EXPECT_FALSE(QFile::exists(output("DuplexTrays")));
    }
}

TEST_F(PrintDialogTest, okOnAnotherPrinterPrintsThereAndItStaysCurrent)
{
    printWith([](TrpPrintDialog& d) {
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        typeInto(*d.PageNumbersE, QStringLiteral("2"));
        click(*d.OkB);
    });
    // Only the chosen queue receives the job.
    EXPECT_EQ(pageTexts(output("DuplexTrays")), pageLabels({2}));
    EXPECT_FALSE(QFile::exists(output("A5Laser")));
    EXPECT_EQ(rpPrinters().Printer()->Name(), QStringLiteral("DuplexTrays"));
    // The next dialog opens on the printer that stayed current.
    printWith([](TrpPrintDialog& d) { EXPECT_EQ(d.PrinterCB->currentText(), "DuplexTrays"); });
}

// Printing to file bypasses the queue and writes the job into the file named in the save dialog.
TEST_F(PrintDialogTest, printToFileWritesTheJobIntoTheChosenPrnFile)
{
    QTemporaryDir dir;
    // The answer names a .pdf file; the test expects the job under the same name with .prn, and no
    // .pdf file.
    FileAnswerer answer(dir.filePath(QStringLiteral("certificate.pdf")));
    printWith([](TrpPrintDialog& d) {
        click(*d.FileCB);
        typeInto(*d.PageNumbersE, QStringLiteral("2-3"));
        click(*d.OkB);
    });
    EXPECT_TRUE(printed);
    ASSERT_EQ(answer.requests.size(), 1);
    EXPECT_EQ(answer.requests[0].kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(answer.requests[0].title, QStringLiteral("Print to file"));
    EXPECT_EQ(answer.requests[0].filter, QStringLiteral("Printer file (*.prn)|*.prn"));
    const QString file = dir.filePath(QStringLiteral("certificate.prn"));
    EXPECT_EQ(pageTexts(file), pageLabels({2, 3}));
    // 420 × 595 points is A5 portrait: 148 mm × 72 / 25.4 ≈ 419.5, and 210 mm gives ≈ 595.3.
    EXPECT_EQ(pdfPageSize(file), QSizeF(420, 595));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("certificate.pdf"))));
    EXPECT_FALSE(QFile::exists(output("A5Laser")));
    // A job written to file is not passed to the accepted-job callback.
    EXPECT_TRUE(accepted.isEmpty()) << "a file is no issued sheet";

    // Without the tick the queue takes the job again.
    printWith([](TrpPrintDialog& d) { click(*d.OkB); });
    // With the tick cleared, all four pages reach the queue, and one job is accepted.
    EXPECT_EQ(pageTexts(output("A5Laser")), pageLabels({1, 2, 3, 4}));
    EXPECT_EQ(accepted.size(), 1);
}

TEST_F(PrintDialogTest, aCancelledSaveDialogCancelsThePrint)
{
    // Built without a file name, this answerer cancels the save dialog.
    FileAnswerer cancelled;
    printWith([](TrpPrintDialog& d) {
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        click(*d.FileCB);
        click(*d.OkB);
        EXPECT_FALSE(d.isVisible());
    });
    // The save dialog was asked exactly once.
    EXPECT_EQ(cancelled.requests.size(), 1);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(QFile::exists(output("DuplexTrays")));
    // Cancelling the save dialog cancels the print, but the printer chosen in the print dialog
    // stays current.
    EXPECT_EQ(rpPrinters().Printer()->Name(), QStringLiteral("DuplexTrays"))
        << "the printer chosen in the dialog stays current";
}

TEST_F(PrintDialogTest, f1AsksForTheEnginesHelpFile)
{
    // F1 with no help command of the program's reports the engine's missing help file. Only the
    // start and end of the message are checked.
    printWith([&](TrpPrintDialog&) {
        pressKey(Qt::Key_F1);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Help file \"")));
        EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral("ReportUser.chm\" not found")));
    });
}

// A program with help of its own gets F1 for it, and hears of no missing help file.
TEST_F(PrintDialogTest, f1OpensTheProgramsOwnHelpWhenItHasOne)
{
    int opened = 0;
    // The command counts its calls, so F1 must run it exactly once and raise no message.
    report.SetHelpCommand([&opened] { ++opened; });
    printWith([&](TrpPrintDialog&) {
        pressKey(Qt::Key_F1);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(messages.texts(), QStringList());
    });
}

#ifdef Q_OS_WIN

// Clicks "Properties..." as the operator does, through the print dialog's window, while the
// driver's own dialog is operated: no form of the program's may open instead.
DriverDialogSeen operateDriverDialog(TrpPrintDialog& d, DriverDialogSteps steps)
{
    // The operator works through the driver's dialog as `steps` say while the click is made.
    // whileNoModalOpens checks that the program's own properties form never opens.
    DriverDialogOperator driverDialog(std::move(steps));
    whileNoModalOpens<TrpPrinterPropertiesForm>([&] {
        // The button's centre is mapped into dialog coordinates and clicked through the window
        // handle, so the click takes the same path as a real one.
        const QPoint centre = d.PropButton->mapTo(&d, d.PropButton->rect().center());
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, centre);
    });
    return driverDialog.seen();
}

// The "sides" attribute of the last DuplexTrays job, or an empty string when the job has none.
std::string sidesOfLastJob()
{
    const auto attributes = spooler().lastJobAttributes(QStringLiteral("DuplexTrays"));
    return attributes.count("sides") ? attributes.at("sides") : "";
}

// The driver's own dialog opens on the printer's settings as they stand, and the printer
// takes what the operator chose there: the duplex for the job, which the dialog's duplex list
// follows, and the paper and orientation for its sheet until the job writes each page's own.
// After the job the dialog shows the settings the job left, not those chosen before it.
TEST_F(PrintDialogTest, propertiesOpenTheDriversOwnDialogWhoseChoiceThePrinterTakes)
{
    // First visit: the driver's dialog is set to A5, landscape, short-edge duplex.
    DriverDialogSeen first;
    printWith([&](TrpPrintDialog& d) {
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        // The reference is taken after DuplexTrays is chosen, so it is that printer.
        const TrpCustomPrinter& printer = *rpPrinters().Printer();
        first = operateDriverDialog(d, {QStringLiteral("A5"), true, QStringLiteral("Short Edge")});
        EXPECT_EQ(d.DuplexCB->currentText(), QStringLiteral("Horizontal"));
        EXPECT_EQ(printer.Duplex(), 3);
        // A5 turned landscape: 210 × 148 mm.
        EXPECT_EQ(QSizeF(printer.PaperWidth(), printer.PaperHeight()), QSizeF(210, 148));
        click(*d.OkB);
    });
    ASSERT_TRUE(first.Found) << "the driver's dialog never showed";
    EXPECT_EQ(first.Missing, QString());
    // Before the choice, the driver's dialog showed A4, portrait, no duplex.
    EXPECT_EQ(first.Paper, QStringLiteral("A4"));
    EXPECT_FALSE(first.Landscape);
    EXPECT_EQ(first.Duplex, QStringLiteral("Off"));
    EXPECT_EQ(sidesOfLastJob(), "two-sided-short-edge");
    // The job still writes each page at its own portrait A5 size, despite the landscape sheet.
    EXPECT_EQ(pdfPageSize(output("DuplexTrays")), QSizeF(420, 595));
    // The choice lasts for one document.
    EXPECT_EQ(rpPrinters().Printer()->Duplex(), -1);

    // Second visit: the driver's dialog is only opened, to see what the finished job left.
    DriverDialogSeen after;
    printWith([&](TrpPrintDialog& d) {
        ASSERT_EQ(d.PrinterCB->currentText(), QStringLiteral("DuplexTrays"));
        after = operateDriverDialog(d, {{}, false, {}, false});
    });
    ASSERT_TRUE(after.Found);
    EXPECT_EQ(after.Paper, QStringLiteral("A5"));
    EXPECT_FALSE(after.Landscape);
    EXPECT_EQ(after.Duplex, QStringLiteral("Off"));
}

// Cancel in the driver's dialog leaves the printer, the print dialog and the job as they were.
TEST_F(PrintDialogTest, propertiesCancelledInTheDriversDialogChangeNothing)
{
    DriverDialogSeen seen;
    printWith([&](TrpPrintDialog& d) {
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        const TrpCustomPrinter& printer = *rpPrinters().Printer();
        // The paper is read before the driver's dialog opens, to check it is unchanged afterwards.
        const QSizeF paper(printer.PaperWidth(), printer.PaperHeight());
        // The paper asked for differs from the current one: a width under 200 mm, such as A5
        // portrait at 148, asks for A4, and otherwise A5. A taken choice would therefore show as a
        // change.
        seen = operateDriverDialog(d,
            {paper.width() < 200 ? QStringLiteral("A4") : QStringLiteral("A5"), true,
                QStringLiteral("Long Edge"), false});
        EXPECT_EQ(d.DuplexCB->currentText(), QStringLiteral("Default"));
        EXPECT_EQ(printer.Duplex(), -1);
        EXPECT_EQ(QSizeF(printer.PaperWidth(), printer.PaperHeight()), paper);
        click(*d.OkB);
    });
    ASSERT_TRUE(seen.Found) << "the driver's dialog never showed";
    EXPECT_EQ(seen.Missing, QString());
    // No duplex reaches the job.
    EXPECT_EQ(sidesOfLastJob(), "one-sided");
}
#else

// The properties dialog sets the source and duplex of the printer's record; the dialog's
// duplex list follows, and the spooler's job carries both.
TEST_F(PrintDialogTest, propertiesChooseTheSourceAndDuplexOfTheJob)
{
    // Bin and duplex are read while the dialog is still open, because both are reset after the
    // job.
    int binInJob = 0;
    int duplexInJob = 0;
    printWith([&](TrpPrintDialog& d) {
        // Only DuplexTrays has several sources and two-sided printing to choose from.
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        whileModalOpen<TrpPrinterPropertiesForm>([&] { click(*d.PropButton); },
            [](TrpPrinterPropertiesForm& p) {
                activate(p);
                EXPECT_EQ(p.windowTitle(), QStringLiteral("DuplexTrays Properties"));
                EXPECT_EQ(items(*p.SourceCB),
                    (QStringList {"Tray 1", "Tray 2", "Manual Feed", "Automatic"}));
                EXPECT_EQ(p.SourceCB->currentText(), QStringLiteral("Tray 1"));
                EXPECT_EQ(items(*p.DuplexCB), (QStringList {"Simplex", "Vertical", "Horizontal"}));
                EXPECT_EQ(p.DuplexCB->currentText(), QStringLiteral("Simplex"));
                choose(*p.SourceCB, QStringLiteral("Tray 2"));
                choose(*p.DuplexCB, QStringLiteral("Horizontal"));
                click(*p.OkB);
            });
        // The print dialog's duplex list follows the choice made in the properties dialog.
        EXPECT_EQ(d.DuplexCB->currentText(), QStringLiteral("Horizontal"));
        const TrpCustomPrinter& printer = *rpPrinters().Printer();
        binInJob = printer.Bin();
        duplexInJob = printer.Duplex();
        click(*d.OkB);
    });
    EXPECT_EQ(binInJob, 257) << "the driver's second slot of its own";
    EXPECT_EQ(duplexInJob, 3);
    const auto attributes = spooler().lastJobAttributes(QStringLiteral("DuplexTrays"));
    // The scheduler's job carries the chosen tray and the short-edge duplex.
    EXPECT_EQ(attributes.count("InputSlot") ? attributes.at("InputSlot") : "", "Tray2");
    EXPECT_EQ(attributes.count("sides") ? attributes.at("sides") : "", "two-sided-short-edge");
    EXPECT_EQ(pageTexts(output("DuplexTrays")), pageLabels({1, 2, 3, 4}));
    // The choice lasts for one document.
    EXPECT_EQ(rpPrinters().Printer()->Bin(), -1);
    // Both bin and duplex return to -1 after the document.
    EXPECT_EQ(rpPrinters().Printer()->Duplex(), -1);
}

// A driver without sources or two-sided printing offers nothing to choose; Cancel leaves
// everything as it was.
TEST_F(PrintDialogTest, propertiesOfferWhatTheDriverOffersAndCancelChangesNothing)
{
    // The default A5Laser offers no source and only "Simplex", so both lists are disabled; OK
    // there changes nothing.
    printWith([&](TrpPrintDialog& d) {
        whileModalOpen<TrpPrinterPropertiesForm>([&] { click(*d.PropButton); },
            [](TrpPrinterPropertiesForm& p) {
                EXPECT_EQ(p.SourceCB->count(), 0);
                EXPECT_FALSE(p.SourceCB->isEnabled());
                EXPECT_EQ(items(*p.DuplexCB), QStringList {"Simplex"});
                EXPECT_FALSE(p.DuplexCB->isEnabled());
                click(*p.OkB);
            });
        EXPECT_EQ(d.DuplexCB->currentText(), QStringLiteral("Default"));
        EXPECT_EQ(rpPrinters().Printer()->Duplex(), -1);

        // On DuplexTrays, choices made and then cancelled leave bin, duplex and the print dialog's
        // list as they were.
        choose(*d.PrinterCB, QStringLiteral("DuplexTrays"));
        whileModalOpen<TrpPrinterPropertiesForm>([&] { click(*d.PropButton); },
            [](TrpPrinterPropertiesForm& p) {
                activate(p);
                choose(*p.SourceCB, QStringLiteral("Manual Feed"));
                choose(*p.DuplexCB, QStringLiteral("Vertical"));
                click(*p.CancelB);
            });
        EXPECT_EQ(d.DuplexCB->currentText(), QStringLiteral("Default"));
        EXPECT_EQ(rpPrinters().Printer()->Bin(), -1);
        EXPECT_EQ(rpPrinters().Printer()->Duplex(), -1);
    });
}

#endif

} // namespace
