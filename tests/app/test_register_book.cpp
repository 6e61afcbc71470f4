// The register book prepared from real registers: every line of its period once, in its order,
// with its texts as stored; the column heads and "Лист N из M" on every page; the months'
// counts and the totals equal to the register's own counts; and the dialog that asks for it.

#include "../register/RegisterBackends.h"
#include "../register/RegisterSamples.h"

#include "app/register/RegisterBookReport.h"
#include "app/register/fmRegisterBook.h"
#include "register/CertificateRegister.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"
#include "report/print/rpPrintCommand.h"
#include "support/MessageRecorder.h"
#include "support/PostgresServer.h"
#include "support/PrintOutput.h"
#include "support/SpoolerEnvironment.h"
#include "support/Utf8.h"
#include "support/Wine.h"

#include <QDateEdit>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using RegisterBookReportTest = RegisterBackend;
INSTANTIATE_FOR_BOTH_BACKENDS(RegisterBookReportTest);

// The texts a prepared page shows, by the name of the object that shows them, top to bottom.
QMultiMap<QString, QString> textsOn(TrpReport& report, int index)
{
    QList<std::pair<double, std::pair<QString, QString>>> shown;
    for (TrpComponent* object : report.PreviewPages().GetPage(index)->AllObjects())
        if (auto* text = dynamic_cast<TrpCustomMemoView*>(object))
            shown.append({text->AbsTop(), {text->Name(), text->Memo().join(u'\n')}});
    std::stable_sort(
        shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QMultiMap<QString, QString> texts;
    // A QMultiMap gives a key's values newest first: insert bottom to top.
    for (auto i = shown.crbegin(); i != shown.crend(); ++i)
        texts.insert(i->second.first, i->second.second);
    return texts;
}

QDate dayOf(int line) { return QDate(2020, 1, 1).addDays(line - 1); }

Certificate school()
{
    Certificate certificate;
    certificate.school = u("АНО ДПО «Автошкола Ворсела»");
    certificate.school2 = u("филиал № 2");
    certificate.locality = u("г. Тверь");
    return certificate;
}

// Lines 1…count, line i issued on day i from 1 January 2020 (a month group every 30 or so),
// written alternately by two desks each through its own connection; every seventh spoiled,
// line 7 twice. Names run "Фамилия0001 Имя Отчество".
void fill(const RegisterLocation& location, int count)
{
    CertificateRegister first(location);
    CertificateRegister second(location);
    for (int from = 1; from <= count; from += 100) {
        QList<RegisterEntry> entries;
        for (int i = from; i < from + 100 && i <= count; ++i) {
            RegisterEntry entry
                = sampleEntry(u("Фамилия%1 Имя Отчество").arg(i, 4, 10, QLatin1Char('0')),
                    u("АБ%1").arg(i), dayOf(i));
            entry.desk = (from / 100) % 2 == 0 ? u("касса-1") : u("касса-2");
            entries.append(entry);
        }
        ((from / 100) % 2 == 0 ? first : second).record(entries);
    }
    for (int i = 7; i <= count; i += 7)
        first.markSpoiled(i, u("замята"), QDate(2026, 7, 1));
    if (count >= 7)
        second.markSpoiled(7, u("порван"), QDate(2026, 7, 2));
}

struct Book {
    int pages = 0;
    QStringList places;
    QStringList surnames;
    QStringList totals;
    QStringList empty;
    QStringList faults;
};

// Prepares the book and reads it back: what every page must show, and the lines in order.
Book readBook(CertificateRegister& reg, const RegisterBookQuery& query)
{
    MessageRecorder messages;
    RegisterBookReport book(reg, query, school(), QDate(2026, 12, 13));
    Book read;
    if (!book.prepare()) {
        read.faults.append(book.report().Errors());
        return read;
    }
    read.faults.append(messages.texts());
    read.pages = book.report().PreviewPages().Count();
    for (int page = 0; page < read.pages; ++page) {
        const QMultiMap<QString, QString> texts = textsOn(book.report(), page);
        const QString foot = u("Лист %1 из %2").arg(page + 1).arg(read.pages);
        // The count of pages is put in as the page is drawn.
        const QString shown = QString(texts.value(u("Лист")))
                                  .replace(u("[TOTALPAGES#]"), QString::number(read.pages));
        if (shown != foot)
            read.faults.append(u("стр. %1: «%2» вместо «%3»").arg(page + 1).arg(shown, foot));
        if (texts.value(u("Колонка1")) != u("№ п/п")
            || texts.value(u("Колонка9")) != u("Отметка о порче"))
            read.faults.append(u("стр. %1: нет заголовков столбцов").arg(page + 1));
        read.places.append(texts.values(u("Ячейка1")));
        read.surnames.append(texts.values(u("Ячейка4")));
        read.totals.append(texts.values(u("Итоги")));
        read.empty.append(texts.values(u("НетЗаписей")));
    }
    return read;
}

QString totalsText(const RegisterCounts& counts)
{
    return u("Итого за период:\nвыдано свидетельств — %1;\nиспорчено бланков — %2;\n"
             "использовано бланков всего — %3.")
        .arg(counts.issued)
        .arg(counts.spoiled)
        .arg(counts.used());
}

RegisterBookQuery firstLines(int count)
{
    RegisterBookQuery query;
    query.from = dayOf(1);
    query.to = dayOf(0).addDays(count);
    return query;
}

// A book of 0, 1, a page full, a page and one line and 2,500 lines: each line once in the
// register's order, the heads and the foot on every page, and the totals the register counts.
TEST_P(RegisterBookReportTest, everyLineComesOnceWithHeadsFootAndTotalsOnEveryPage)
{
    fill(location, 2500);
    CertificateRegister reg(location);
    // The largest book whose lines all lie on its first page.
    int full = 0;
    for (int lines = 1; lines < 60; ++lines) {
        MessageRecorder messages;
        RegisterBookReport book(reg, firstLines(lines), school());
        ASSERT_TRUE(book.prepare());
        if (textsOn(book.report(), 0).values(u("Ячейка1")).size() != lines)
            break;
        full = lines;
    }
    ASSERT_GT(full, 10);

    for (const int lines : {0, 1, full, full + 1, 2500}) {
        SCOPED_TRACE(lines);
        const RegisterBookQuery query = lines == 0
            ? RegisterBookQuery {QDate(2019, 1, 1), QDate(2019, 12, 31), {}, {}}
            : firstLines(lines);
        const Book book = readBook(reg, query);
        EXPECT_EQ(book.faults, QStringList());
        QStringList places;
        QStringList surnames;
        for (int i = 1; i <= lines; ++i) {
            places.append(QString::number(i));
            surnames.append(u("Фамилия%1").arg(i, 4, 10, QLatin1Char('0')));
        }
        EXPECT_EQ(book.places, places);
        EXPECT_EQ(book.surnames, surnames);
        EXPECT_EQ(book.totals, QStringList {totalsText(reg.bookCounts(query))});
        EXPECT_EQ(book.empty, QStringList {lines == 0 ? u("Записей нет.") : QString()});
        if (lines == full + 1) {
            EXPECT_EQ(book.pages, 2);
        }
    }
}

// A name of 500 characters wraps inside its cell: its row grows, every cell of the row takes
// the row's height, the next row starts below it, and no row reaches into the page's foot.
TEST_P(RegisterBookReportTest, aLongNameGrowsItsRowAndThePageBreaksBeforeTheFoot)
{
    QString name;
    while (name.size() < 500)
        name += u("Длиннофамильная-Ёлкина ");
    name.truncate(500);
    {
        CertificateRegister reg(location);
        QList<RegisterEntry> entries;
        for (int i = 1; i <= 60; ++i)
            entries.append(sampleEntry(i % 20 == 0 ? name : u("Краткий%1 Имя").arg(i),
                u("АБ%1").arg(i), QDate(2026, 3, 1)));
        reg.record(entries);
    }
    CertificateRegister reg(location);
    MessageRecorder messages;
    RegisterBookReport book(reg, {}, school());
    ASSERT_TRUE(book.prepare());
    EXPECT_EQ(messages.texts(), QStringList());
    int longRows = 0;
    QStringList places;
    for (int page = 0; page < book.report().PreviewPages().Count(); ++page) {
        TrpReportPage* prepared = book.report().PreviewPages().GetPage(page);
        QMap<double, QList<TrpCustomMemoView*>> rows;
        double foot = 0;
        for (TrpComponent* object : prepared->AllObjects()) {
            auto* text = dynamic_cast<TrpCustomMemoView*>(object);
            if (text && text->Name().startsWith(u("Ячейка")))
                rows[text->AbsTop()].append(text);
            if (text && text->Name() == u("Лист"))
                foot = text->AbsTop();
        }
        ASSERT_GT(foot, 0);
        double previousBottom = 0;
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            ASSERT_EQ(row.value().size(), 9);
            const double height = row.value().first()->Height();
            for (const TrpCustomMemoView* cell : row.value())
                EXPECT_EQ(cell->Height(), height) << cell->Name().toStdString();
            EXPECT_GE(row.key(), previousBottom - 0.01);
            previousBottom = row.key() + height;
            EXPECT_LE(previousBottom, foot) << "page " << page + 1;
            for (const TrpCustomMemoView* cell : row.value()) {
                if (cell->Name() == u("Ячейка1"))
                    places.append(cell->Memo().join(QString()));
                if (cell->Name() == u("Ячейка4")
                    && cell->Memo().join(QString()).startsWith(u("Длинно"))) {
                    ++longRows;
                    EXPECT_GT(height, 18 * 5);
                }
            }
        }
    }
    EXPECT_EQ(longRows, 3);
    QStringList all;
    for (int i = 1; i <= 60; ++i)
        all.append(QString::number(i));
    EXPECT_EQ(places, all);
}

// The school's server gone while the book is made: one message in the operator's words, and
// no page of the book left to print; never half a book.
TEST(RegisterBookServer, aServerGoneWhileTheBookIsMadeIsSaidOnceAndLeavesNoPage)
{
    if (!PostgresServer::unavailable().isEmpty())
        GTEST_SKIP() << PostgresServer::unavailable().toStdString();
    QString error;
    std::unique_ptr<PostgresServer> server = PostgresServer::start(error);
    ASSERT_NE(server, nullptr) << error.toStdString();
    ASSERT_TRUE(server->createDatabase(u("school")));
    const RegisterLocation location = RegisterLocation::server(
        server->host(), server->port(), u("school"), PostgresServer::user());
    fill(location, 2500);
    CertificateRegister reg(location);
    MessageRecorder messages;
    RegisterBookReport book(reg, {}, school());
    // Stops the server once the first pages are made.
    class StopServer final : public TrpProgressObserver {
    public:
        explicit StopServer(std::unique_ptr<PostgresServer>& server) : fServer(server) { }
        void InternalOnProgressStart(TrpProgressType) override { }
        void InternalOnProgress(TrpProgressType, int progress) override
        {
            if (progress >= 2)
                fServer.reset();
        }
        void InternalOnProgressStop(TrpProgressType) override { }

    private:
        std::unique_ptr<PostgresServer>& fServer;
    } stop(server);
    const RegisterCounts counts = reg.bookCounts({});
    book.report().SetProgressObserver(&stop);
    const bool prepared = book.prepare();
    EXPECT_EQ(server, nullptr) << "the book was made before the server stopped";
    // The Windows build's driver hands over every row of the query at once, so there the whole
    // book was read before the server stopped: it is complete, and nothing is said. Linux's
    // reads the rows as they come, and the book fails.
    if (prepared && runningUnderWine()) {
        const int pages = book.report().PreviewPages().Count();
        ASSERT_GT(pages, 0);
        EXPECT_EQ(
            textsOn(book.report(), pages - 1).values(u("Итоги")), QStringList {totalsText(counts)});
        EXPECT_EQ(messages.texts(), QStringList());
        return;
    }
    EXPECT_FALSE(prepared);
    EXPECT_EQ(book.report().PreviewPages().Count(), 0);
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(
        u("Журнал выданных свидетельств (%1) недоступен").arg(location.describe())))
        << messages.texts()[0].toStdString();
}

// The period is asked for in the dialog: the current year at first; an end before the start
// is refused in the operator's words and the dialog stays.
TEST(RegisterBookDialog, aPeriodThatEndsBeforeItStartsIsRefused)
{
    MessageRecorder messages;
    TfmRegisterBook dialog;
    const int year = QDate::currentDate().year();
    EXPECT_EQ(dialog.query().from, QDate(year, 1, 1));
    EXPECT_EQ(dialog.query().to, QDate(year, 12, 31));
    dialog.dateTo->setDate(QDate(year - 1, 12, 31));
    int result = -1;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.btnPreview, Qt::LeftButton);
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(dialog.isVisible());
            dialog.dateTo->setDate(QDate(year, 1, 1));
            dialog.radioSpoiled->click();
            dialog.radioByDate->click();
            QTest::mouseClick(dialog.btnPreview, Qt::LeftButton);
        });
    });
    result = dialog.exec();
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts().value(0),
        u("Конец периода (31.12.%1) раньше его начала (01.01.%2): укажите период заново.")
            .arg(year - 1)
            .arg(year));
    EXPECT_EQ(dialog.query().lines, RegisterBookQuery::Lines::Spoiled);
    EXPECT_EQ(dialog.query().order, RegisterBookQuery::Order::ByDate);
}

// The book through the tests' spooler, read back from the job: every line once, the heads and
// "Лист N из M" on every sheet, the totals; and at 600 dpi the ink of a long name stays
// between its cell's lines.
TEST(RegisterBookPrint, theJobHoldsEveryLineOnceAndNamesStayInTheirCells)
{
    QTemporaryDir folder;
    const RegisterLocation location
        = RegisterLocation::sqliteFile(folder.filePath(u("register.sqlite")));
    // Under Wine, whose PostScript driver and the filters behind it take seconds a page, a
    // book of a few pages shows the same.
    const int count = runningUnderWine() ? 60 : 2500;
    fill(location, count);
    {
        CertificateRegister reg(location);
        RegisterEntry entry = sampleEntry(QString(), u("АБ9999"), dayOf(count + 1));
        while (entry.graduate.size() < 500)
            entry.graduate += u("Длиннофамильная-Ёлкина ");
        reg.record({entry});
    }
    CertificateRegister reg(location);
    MessageRecorder messages;
    const int full = [&] {
        RegisterBookReport book(reg, firstLines(60), school());
        EXPECT_TRUE(book.prepare());
        return int(textsOn(book.report(), 0).values(u("Ячейка1")).size());
    }();
    const QRegularExpression surname(u("Фамилия(\\d{4})"));
    for (const int lines : {0, 1, full, full + 1, count}) {
        SCOPED_TRACE(lines);
        const RegisterBookQuery query = lines == 0
            ? RegisterBookQuery {QDate(2019, 1, 1), QDate(2019, 12, 31), {}, {}}
            : firstLines(lines);
        RegisterBookReport book(reg, query, school());
        ASSERT_TRUE(book.prepare());
        const int pages = book.report().PreviewPages().Count();
        QFile::remove(spooler().output());
        ASSERT_TRUE(rpPrintPreparedPages(book.report()));
        ASSERT_TRUE(spooler().waitForJobs(300000));
        const QStringList sheets = pageTexts(spooler().output());
        ASSERT_EQ(sheets.size(), pages);
        // The text of a sheet is read back in the order poppler finds it, not always line by
        // line: each line is counted wherever on its sheet it stands.
        QMap<int, int> seen;
        for (int sheet = 0; sheet < pages; ++sheet) {
            const QString& text = sheets[sheet];
            EXPECT_TRUE(text.contains(u("Лист %1 из %2").arg(sheet + 1).arg(pages))) << sheet + 1;
            EXPECT_TRUE(text.contains(u("№ п/п"))) << sheet + 1;
            EXPECT_TRUE(text.contains(u("Отметка о порче"))) << sheet + 1;
            for (const QRegularExpressionMatch& match : surname.globalMatch(text))
                ++seen[match.captured(1).toInt()];
        }
        QMap<int, int> once;
        for (int i = 1; i <= lines; ++i)
            once[i] = 1;
        EXPECT_EQ(seen, once);
        const RegisterCounts counts = reg.bookCounts(query);
        EXPECT_TRUE(
            sheets.last().contains(u("использовано бланков всего — %1.").arg(counts.used())));
        EXPECT_EQ(sheets.first().contains(u("Записей нет.")), lines == 0);
    }
    EXPECT_EQ(messages.texts(), QStringList());

    // The long name's row, on the book's last sheet but for the totals: its cell's lines at
    // 600 dpi, with no ink in the cell's padding on either side of them.
    RegisterBookQuery last;
    last.from = dayOf(count + 1);
    last.to = last.from;
    RegisterBookReport book(reg, last, school());
    ASSERT_TRUE(book.prepare());
    TrpCustomMemoView* cell = nullptr;
    for (TrpComponent* object : book.report().PreviewPages().GetPage(0)->AllObjects())
        if (object->Name() == u("Ячейка4"))
            cell = dynamic_cast<TrpCustomMemoView*>(object);
    ASSERT_NE(cell, nullptr);
    ASSERT_GT(cell->Height(), 18 * 5);
    // A prepared page lives only until the print reads the pages again.
    const QRectF box(cell->AbsLeft(), cell->AbsTop(), cell->Width(), cell->Height());
    QFile::remove(spooler().output());
    ASSERT_TRUE(rpPrintPreparedPages(book.report()));
    ASSERT_TRUE(spooler().waitForJobs());
    QImageReader::setAllocationLimit(512);
    QImage image = rasterAt600(spooler().output(), 1);
    ASSERT_FALSE(image.isNull());
    if (image.width() < image.height())
        image = image.transformed(QTransform().rotate(90));
    const auto dots = [](double pixels) { return int(std::lround(pixels * 600 / 96)); };
    const int margin = int(std::lround(10 * 600 / 25.4));
    const int top = margin + dots(box.top()) + 12;
    const int bottom = margin + dots(box.bottom()) - 12;
    const int left = margin + dots(box.left());
    const int right = margin + dots(box.right());
    // Each of the cell's two lines is found as the columns near its place that are dark from
    // the row's top to its bottom; the cell's text is set off its lines by 2 pixels (12 dots),
    // so the dots just beside each line hold no ink.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const auto darkColumn = [&](int x) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            dark += grey.constScanLine(y)[x] < 128 ? 1 : 0;
        return dark > (bottom - top) * 9 / 10;
    };
    EXPECT_TRUE(
        inkCentre(image, QRect(left + 12, top, right - left - 24, bottom - top)).has_value())
        << "the name is not printed";
    for (const int place : {left, right}) {
        int first = -1;
        int last = -1;
        for (int x = place - 10; x <= place + 10; ++x) {
            if (darkColumn(x)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        ASSERT_GE(first, 0) << "no line near " << place << " dots";
        EXPECT_LE(last - first, 10);
        EXPECT_FALSE(inkCentre(image, QRect(first - 6, top, 4, bottom - top)).has_value())
            << "ink left of the line at " << first << " dots";
        EXPECT_FALSE(inkCentre(image, QRect(last + 3, top, 4, bottom - top)).has_value())
            << "ink right of the line at " << last << " dots";
    }
}

} // namespace
