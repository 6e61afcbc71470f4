#include "platform/core/Exception.h"
#include "report/engine/rpPreviewPages.h"
#include "report/print/rpPrintCommand.h"
#include "report/print/rpPrinter.h"
#include "report/print/rpPrinters.h"
#include "support/BandTable.h"
#include "support/CertificateBoxes.h"
#include "support/MessageRecorder.h"
#include "support/NumberedCertificate.h"
#include "support/PrintOutput.h"
#include "support/ReportTestHelpers.h"
#include "support/SpoolerEnvironment.h"
#include "support/Wine.h"
#include "templates/Templates.h"

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new SpoolerEnvironment({SpoolerEnvironment::a5Laser()}));

// Prints the prepared pages without the dialog and waits for the spooler; true when a job
// came out.
bool printAndCollect(TrpReport& report)
{
    QFile::remove(spooler().output());
    rpPrintPreparedPages(report);
    EXPECT_TRUE(spooler().waitForJobs());
    return QFile::exists(spooler().output());
}

// A report of `count` pages, each saying only its number ("P3").
class NumberedPages : public ::testing::Test {
protected:
    // `paper`: the pages' paper code (the certificate's is A5, 11).
    void prepare(int count, int paper = 11)
    {
        loadNumberedCertificate(report, count);
        if (paper != 11)
            page1(report)->SetPaperSize(paper);
        report.PrepareReport();
        ASSERT_EQ(report.PreviewPages().Count(), count);
    }

    MessageRecorder messages;
    TrpReport report;
};

struct PageListCase {
    const char* pages;
    QStringList expected; // empty: no job at all
};

TEST_F(NumberedPages, thePageListChoosesThePagesInItsOrder)
{
    prepare(12);
    const PageListCase cases[] = {
        {"1,3,5-12", pageLabels({1, 3, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"5-", pageLabels({5, 6, 7, 8, 9, 10, 11, 12})},
        {"12,2,2", pageLabels({12, 2, 2})},
        {"0,13,4", pageLabels({4})},
        {"2-1000000000", pageLabels({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        // A list that selects nothing prints nothing; only an empty list means every page.
        {"13-", {}},
        {"20-30", {}},
        {"", pageLabels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
    };
    for (const PageListCase& c : cases) {
        SCOPED_TRACE(c.pages);
        report.PrintOptions().PageNumbers = QString::fromUtf8(c.pages);
        const bool job = printAndCollect(report);
        EXPECT_EQ(job, !c.expected.isEmpty());
        if (job) {
            EXPECT_EQ(pageTexts(spooler().output()), c.expected);
        }
        EXPECT_EQ(report.PrintOptions().PageNumbers, QString::fromUtf8(c.pages));
    }
}

TEST_F(NumberedPages, aPageListThatIsNoListPrintsNothingAndKeepsTheOptions)
{
    prepare(3);
    const std::pair<const char*, const char*> cases[] = {
        {"a", "Page list \"a\": \"a\" is not a page number"},
        {"3-1",
            "Page list \"3-1\": the range \"3-1\" runs from the higher page down; write it "
            "as 1-3"},
    };
    for (const auto& [pages, message] : cases) {
        SCOPED_TRACE(pages);
        report.PrintOptions().PageNumbers = QString::fromUtf8(pages);
        report.PrintOptions().Copies = 2;
        QFile::remove(spooler().output());
        try {
            rpPrintPreparedPages(report);
            ADD_FAILURE() << "no error";
        } catch (const platform::EConvertError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(message));
        }
        EXPECT_TRUE(spooler().waitForJobs());
        EXPECT_FALSE(QFile::exists(spooler().output()));
        EXPECT_EQ(report.PrintOptions().PageNumbers, QString::fromUtf8(pages));
        EXPECT_EQ(report.PrintOptions().Copies, 2);
    }
}

struct JobCase {
    int copies;
    bool collate;
    bool reverse;
    TrpPrintPages which;
    const char* pages;
    QStringList expected; // the job's pages; the driver makes the uncollated copies
    int driverCopies;
};

TEST_F(NumberedPages, copiesCollateOrderAndOddOrEvenPages)
{
    prepare(3);
    const JobCase cases[] = {
        {1, true, false, ppAll, "", pageLabels({1, 2, 3}), 1},
        {2, true, false, ppAll, "", pageLabels({1, 2, 3, 1, 2, 3}), 1},
        {2, true, true, ppAll, "", pageLabels({3, 2, 1, 3, 2, 1}), 1},
        {2, false, false, ppAll, "", pageLabels({1, 2, 3}), 2},
        {3, false, true, ppOdd, "", pageLabels({3, 1}), 3},
        {2, true, false, ppEven, "", pageLabels({2, 2}), 1},
        {0, true, false, ppAll, "2", pageLabels({2}), 1},
        {1, true, true, ppAll, "1-3", pageLabels({3, 2, 1}), 1},
        {1, true, false, ppOdd, "1-3", pageLabels({1, 3}), 1},
        {2, true, false, ppOdd, "2", {}, 1},
    };
    for (const JobCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << c.copies << " copies, collate " << c.collate << ", reverse " << c.reverse
            << ", pages " << c.which << " \"" << c.pages << '"');
        TrpPrintOptions& options = report.PrintOptions();
        options.Copies = c.copies;
        options.Collate = c.collate;
        options.Reverse = c.reverse;
        options.PrintPages = c.which;
        options.PageNumbers = QString::fromUtf8(c.pages);
        const bool job = printAndCollect(report);
        ASSERT_EQ(job, !c.expected.isEmpty());
        if (!job)
            continue;
        EXPECT_EQ(pageTexts(spooler().output()), c.expected);
        EXPECT_EQ(pdfInfoField(spooler().output(), QStringLiteral("Title")),
            QStringLiteral("Report Document"));
        const auto* printer = dynamic_cast<const TrpPrinter*>(rpPrinters().Printer());
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->DeviceMode().Copies, c.driverCopies);
    }
}

// The size of every page of a job in points, rounded, as the sheet lies: a page that the
// document turns (a PostScript driver's landscape) counts turned.
QList<QSize> pageSizes(const QString& pdf, int pages)
{
    const HostOutput info = runOnHost(QStringLiteral("pdfinfo"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages),
            readableJob(pdf)});
    QList<QSize> sizes;
    for (const QString& line : QString::fromUtf8(info.out).split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        if (words.size() >= 6 && words[0] == u"Page" && words[2] == u"size:")
            sizes.append(QSize(qRound(words[3].toDouble()), qRound(words[5].toDouble())));
        if (words.size() >= 4 && words[0] == u"Page" && words[2] == u"rot:" && !sizes.isEmpty()
            && words[3].toInt() % 180 == 90)
            sizes.last().transpose();
    }
    return sizes;
}

// The printer-ready document carries each page's paper (the spooler's own filter then fits
// every page to the job's first paper).
TEST_F(NumberedPages, aPageOnOtherPaperChangesTheJobsPageSize)
{
    if (runningUnderWine())
        GTEST_SKIP() << "Wine's PostScript driver writes the paper once, in the job's set-up, "
                        "and keeps it for every page after a ResetDC";
    prepare(3);
    TrpPreviewPages& pages = report.PreviewPages();
    TrpReportPage* second = pages.GetPage(1);
    second->SetPaperSize(9);
    pages.ModifyPage(1, *second);
    QTemporaryDir dir;
    report.PrintOptions().PrnOutFileName = dir.filePath(QStringLiteral("job.prn"));
    EXPECT_FALSE(printAndCollect(report));
    const QString job = dir.filePath(QStringLiteral("job.prn"));
    EXPECT_EQ(pageTexts(job), pageLabels({1, 2, 3}));
    EXPECT_EQ(pageSizes(job, 3), (QList<QSize> {{420, 595}, {595, 842}, {420, 595}}));
}

struct ModeCase {
    const char* name;
    TrpPrintMode mode;
    int sheet; // paper code
    int pagePaper; // paper code of every page
    int pages;
    QStringList texts; // one entry a sheet side
    QList<QSize> sizes; // points
};

// The other print modes onto the sheet of the dialog, each sheet side read back from the
// printer-ready document. A5 pages are 148 x 210 mm, A4 210 x 297 mm; the queue's printable
// region on A5 is 140 x 200 mm, so an A4 page takes two columns and two rows of pieces.
TEST_F(NumberedPages, theOtherPrintModesPlacePagesOnTheChosenSheet)
{
    const QSize a4(595, 842);
    const QSize a4Turned(842, 595);
    const QSize a5(420, 595);
    const ModeCase cases[] = {
        {"scaleStretchesEachPageToTheSheet", pmScale, 9, 11, 2, pageLabels({1, 2}), {a4, a4}},
        {"joinPutsTwoA5PagesOnATurnedA4", pmJoin, 9, 11, 3, {"P1 P2", "P3"}, {a4Turned, a4Turned}},
        {"joinOfPagesLargerThanTheSheetPrintsOneASheet", pmJoin, 11, 9, 2, pageLabels({1, 2}),
            {a5, a5}},
        {"splitPrintsAnA4PageInFourPiecesOnA5", pmSplit, 11, 9, 1, {"P1", "", "", ""},
            {a5, a5, a5, a5}},
        {"splitPrintsAPageThatFitsTheSheetWhole", pmSplit, 9, 11, 2, pageLabels({1, 2}), {a4, a4}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.pages, c.pagePaper);
        TrpPrintOptions& options = report.PrintOptions();
        options.PrintMode = c.mode;
        options.PrintOnSheet = c.sheet;
        QTemporaryDir dir;
        const QString job = dir.filePath(QStringLiteral("job.prn"));
        options.PrnOutFileName = job;
        EXPECT_FALSE(printAndCollect(report));
        EXPECT_EQ(pageTexts(job), c.texts);
        EXPECT_EQ(pageSizes(job, int(c.sizes.size())), c.sizes);
        EXPECT_EQ(pdfInfoField(job, QStringLiteral("Pages")), QString::number(c.texts.size()));
    }
}

// Cancel in the progress window sets Terminated; here the report's observer does it when
// the job reports the given side as drawn (the progress window takes the click there).
class CancelAtSide : public TrpProgressObserver {
public:
    CancelAtSide(TrpReport& report, int side) : FReport(report), FSide(side) { }
    void InternalOnProgressStart(TrpProgressType) override { }
    void InternalOnProgress(TrpProgressType type, int) override
    {
        if (type == ptPrinting && ++FSides == FSide)
            FReport.SetTerminated(true);
    }
    void InternalOnProgressStop(TrpProgressType) override { }

private:
    TrpReport& FReport;
    int FSide;
    int FSides = 0;
};

struct CancelCase {
    const char* name;
    int pages;
    int copies;
    bool collate;
    int cancelAtSide;
};

// However the Cancel falls (before the next side, on the last side of a copy, on the job's
// very last side), the scheduler cancels the job, prints none of it, and the job is not taken
// as printed, so nothing of it is recorded.
TEST_F(NumberedPages, cancelAbortsTheJobWhereverItFallsAndNothingIsTakenAsPrinted)
{
    const CancelCase cases[] = {
        {"on the first of three pages", 3, 2, true, 1},
        {"on the last page of the first copy", 3, 2, true, 3},
        {"on the last page of the last copy", 3, 2, true, 6},
        {"on the second copy of a one-page report", 1, 50, true, 2},
        {"on the last page of uncollated copies", 3, 2, false, 3},
    };
    // A job that is not cancelled leaves its pages in the scheduler's page log.
    prepare(1);
    const qsizetype pagesAtStart = spooler().pageLog().size();
    ASSERT_TRUE(printAndCollect(report));
    if (!runningUnderWine()) {
        EXPECT_GT(spooler().pageLog().size(), pagesAtStart);
    }
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.pages);
        report.PrintOptions().Copies = c.copies;
        report.PrintOptions().Collate = c.collate;
        CancelAtSide cancel(report, c.cancelAtSide);
        report.SetProgressObserver(&cancel);
        QFile::remove(spooler().output());
        const qsizetype pagesBefore = spooler().pageLog().size();
        bool taken = false;
        rpPrintPreparedPages(report, {}, [&](const TrpAcceptedJob&) { taken = true; });
        EXPECT_TRUE(spooler().waitForJobs());
        report.SetProgressObserver(nullptr);
        EXPECT_TRUE(report.Terminated());
        EXPECT_FALSE(taken);
        // Wine's spooler ignores deleting a job (SetJob) and its PostScript driver has no
        // AbortDoc: there an aborted job still reaches the queue.
        if (runningUnderWine())
            continue;
        EXPECT_FALSE(QFile::exists(spooler().output()));
        // The scheduler cancelled the job and purged it, and printed no page of it.
        EXPECT_TRUE(
            spooler().run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty());
        EXPECT_EQ(spooler().pageLog().size(), pagesBefore);
    }
}

// The queue stops taking jobs while the pages are drawn (an administrator, a full spool
// disk): the operator is told the document was not accepted, instead of a job that seems
// printed and never comes out.
class RejectJobsAfterFirstPage : public TrpProgressObserver {
public:
    void InternalOnProgressStart(TrpProgressType) override { }
    void InternalOnProgress(TrpProgressType type, int) override
    {
        if (type == ptPrinting && !rejecting) {
            spooler().run(QStringLiteral("cupsreject"), {QStringLiteral("A5Laser")});
            rejecting = true;
        }
    }
    void InternalOnProgressStop(TrpProgressType) override { }
    ~RejectJobsAfterFirstPage() override
    {
        spooler().run(QStringLiteral("cupsaccept"), {QStringLiteral("A5Laser")});
    }

    bool rejecting = false;
};

TEST_F(NumberedPages, aQueueThatStopsTakingJobsIsReportedNotShownAsPrinted)
{
    prepare(2);
    {
        RejectJobsAfterFirstPage reject;
        report.SetProgressObserver(&reject);
        QFile::remove(spooler().output());
        bool accepted = false;
        rpPrintPreparedPages(report, {}, [&accepted](const TrpAcceptedJob&) { accepted = true; });
        EXPECT_TRUE(spooler().waitForJobs());
        EXPECT_FALSE(QFile::exists(spooler().output()));
        EXPECT_FALSE(accepted) << "a refused document is no printed certificate";
        report.SetProgressObserver(nullptr);
        ASSERT_TRUE(reject.rejecting);
    }
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(messages.messages[0].text.startsWith(
        QStringLiteral("The printer did not accept the document: ")))
        << messages.messages[0].text.toStdString();

    // Taking jobs again, the queue prints the next document and nothing is reported.
    EXPECT_TRUE(printAndCollect(report));
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST_F(NumberedPages, theOutputFileTakesTheJobInsteadOfThePrinter)
{
    prepare(2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("certificate.prn"));
    report.PrintOptions().PrnOutFileName = file;
    EXPECT_FALSE(printAndCollect(report));
    EXPECT_EQ(pageTexts(file), pageLabels({1, 2}));
    EXPECT_EQ(report.PrintOptions().PrnOutFileName, file);

    report.PrintOptions().PrnOutFileName.clear();
    EXPECT_TRUE(printAndCollect(report));
}

// The filled certificate from the print command: one A5 page whose every field's ink lies in
// the field's box, measured from the sheet's edges (the printer layer keeps the distance to
// within half a millimetre).
TEST(PrintCommand, theCertificateLandsOnAnA5PageWithEveryFieldInItsBox)
{
    MessageRecorder messages;
    TrpReport report;
    loadCertificateTemplate(report);
    for (int i = 1; i <= 42; ++i)
        memo(report, QStringLiteral("Memo%1").arg(i))->SetText(QStringLiteral("%1").arg(i % 10));
    const QList<QRect> boxes = certificateBoxesAt600(*page1(report));
    report.PrepareReport();
    ASSERT_TRUE(printAndCollect(report));
    EXPECT_EQ(pdfPageSize(spooler().output()), QSizeF(420, 595));
    EXPECT_EQ(pdfInfoField(spooler().output(), QStringLiteral("Pages")), QStringLiteral("1"));

    const QImage sheet = rasterAt600(spooler().output());
    ASSERT_FALSE(sheet.isNull());
    const InkInBoxes ink = inkInBoxes(sheet, boxes);
    EXPECT_EQ(ink.stray, 0);
    for (int i = 0; i < 42; ++i)
        EXPECT_GT(ink.perBox[i], 0) << "Memo" << i + 1;
}

// A table of bands of 2,500 pages through the spooler: every page has the page header, the
// column heads and "Лист N из M" at its foot, in ink where the template puts them, and every
// row comes once, in order.
TEST(BandTablePrint, everyPageHasItsHeadsAndFootAndEveryRowComesOnce)
{
    MessageRecorder messages;
    TrpReport report;
    // Two cells a row keep the job small enough to read back in the suite's time.
    constexpr int kCells = 2;
    loadBandTable(report, kCells);
    // 38 rows a page; under Wine, whose PostScript driver and the filters behind it take
    // seconds a page of this table, ten pages show the same.
    const int kRows = runningUnderWine() ? 380 : 95000;
    GeneratedRows rows(kRows);
    report.SetDataSource(QStringLiteral("Строки"), &rows);
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();
    const int count = report.PreviewPages().Count();
    ASSERT_EQ(count, kRows / 38);
    // A job of thousands of pages takes the scheduler's filters longer than a certificate.
    QFile::remove(spooler().output());
    rpPrintPreparedPages(report);
    ASSERT_TRUE(spooler().waitForJobs(300000));
    ASSERT_TRUE(QFile::exists(spooler().output()));
    EXPECT_TRUE(messages.messages.isEmpty());

    const QStringList pages = pageTexts(spooler().output());
    ASSERT_EQ(pages.size(), count);
    const QRegularExpression firstCell(QStringLiteral("Ячейка 1 строки (\\d+)"));
    int expected = 1;
    int faults = 0;
    for (int i = 0; i < count && faults < 5; ++i) {
        const QString& text = pages[i];
        QStringList missing;
        QStringList wanted {
            QStringLiteral("Таблица строк"), QStringLiteral("Лист %1 из %2").arg(i + 1).arg(count)};
        for (int cell = 1; cell <= kCells; ++cell)
            wanted.append(QStringLiteral("Столбец %1").arg(cell));
        for (const QString& piece : std::as_const(wanted)) {
            if (!text.contains(piece))
                missing.append(piece);
        }
        if (!missing.isEmpty()) {
            ++faults;
            ADD_FAILURE() << "page " << i + 1 << " lacks " << missing.join(u'|').toStdString();
        }
        for (const QRegularExpressionMatch& row : firstCell.globalMatch(text)) {
            if (row.captured(1).toInt() != expected) {
                ++faults;
                ADD_FAILURE() << "page " << i + 1 << ": row " << row.captured(1).toStdString()
                              << " where row " << expected << " belongs";
                expected = row.captured(1).toInt();
            }
            ++expected;
        }
    }
    EXPECT_EQ(expected, kRows + 1);

    // The heads, the column heads and the foot in ink on the first and the last sheet: A4
    // landscape at 600 dpi, 10 mm margins (the job's sheets are portrait, the page turned on
    // them).
    const auto dots = [](double mm) { return int(mm * 600 / 25.4); };
    const double pixel = 25.4 / 96;
    // An A4 sheet at 600 dpi is more than Qt reads by default.
    QImageReader::setAllocationLimit(512);
    for (int sheet : {1, count}) {
        SCOPED_TRACE(sheet);
        QImage image = rasterAt600(spooler().output(), sheet);
        ASSERT_FALSE(image.isNull());
        if (image.width() < image.height())
            image = image.transformed(QTransform().rotate(90));
        const int left = dots(10);
        const int width = dots(130 * kCells * pixel);
        const QRect heads(left, dots(10), width, dots(30 * pixel));
        const QRect columns(left, dots(10 + 30 * pixel), width, dots(20 * pixel));
        const QRect foot(left, dots(200 - 20 * pixel), dots(277), dots(20 * pixel));
        EXPECT_TRUE(inkCentre(image, heads).has_value());
        EXPECT_TRUE(inkCentre(image, columns).has_value());
        EXPECT_TRUE(inkCentre(image, foot).has_value());
    }
}

} // namespace
