// A certificate printed from the preview leaves one line in the register when the spooler
// has taken the job, and none for a cancelled job or a register that cannot be written.

#include "MainWindowFixture.h"

#include "app/logic/RegisterSettings.h"
#include "app/logic/SettingsFile.h"
#include "platform/core/IniFile.h"
#include "register/CertificateRegister.h"
#include "report/engine/rpReport.h"
#include "report/preview/rpProgressForm.h"
#include "support/Files.h"
#include "support/PostgresServer.h"
#include "support/PreviewSession.h"
#include "support/PrintDialogInput.h"
#include "support/SpoolerEnvironment.h"
#include "support/Wine.h"

#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSysInfo>

#include <utility>

namespace {

const auto* const environment
    = ::testing::AddGlobalTestEnvironment(new SpoolerEnvironment({SpoolerEnvironment::a5Laser()}));

class RegisterPrinting : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QFile::remove(spooler().output());
        typeInto(*main().edit_04, u("АБ12"));
        typeInto(*main().Edit_05, u("Петров Пётр Петрович"));
        typeInto(*main().Edit_13, u("0"));
    }

    // "Печать", then Ctrl+P in the preview; `onPage` sees the progress window of the job.
    void printFromPreview(const std::function<void(TrpProgressForm&)>& onPage = {})
    {
        whilePreviewOpen(
            *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
            [&](TrpPreviewForm& form) {
                QTimer watch;
                watch.setInterval(0);
                QObject::connect(&watch, &QTimer::timeout, [&] {
                    if (TrpProgressForm* progress = form.Preview->ProgressForm();
                        progress && onPage)
                        onPage(*progress);
                });
                watch.start();
                printThroughDialog([] { pressKey(Qt::Key_P, Qt::ControlModifier); });
            });
        EXPECT_TRUE(spooler().waitForJobs());
    }

    QString registerFile() const { return folder.filePath(QString::fromLatin1(kRegisterFileName)); }
};

TEST_F(RegisterPrinting, aPrintedCertificateIsRecordedWithItsFieldsAsPrinted)
{
    printFromPreview();
    ASSERT_TRUE(QFile::exists(spooler().output()));
    EXPECT_EQ(recorder.texts(), QStringList());

    CertificateRegister reg(RegisterLocation::sqliteFile(registerFile()));
    const QList<RegisterLine> lines = reg.search({});
    ASSERT_EQ(lines.size(), 1);
    const RegisterEntry entry = reg.entry(lines[0].number);
    EXPECT_EQ(entry.number, 1);
    EXPECT_EQ(entry.printer, QStringLiteral("A5Laser"));
    EXPECT_EQ(entry.desk, QSysInfo::machineHostName());
    EXPECT_EQ(entry.graduate, u("Петров Пётр Петрович"));
    EXPECT_EQ(entry.series, u("АБ12"));
    EXPECT_EQ(entry.leftMargin, 15);
    EXPECT_EQ(entry.topMargin, 15);
    EXPECT_EQ(entry.issuedOn, QDate::currentDate());
    EXPECT_EQ(entry.hours.value(0), u("0"));
    ASSERT_EQ(entry.fields.size(), 42);
    EXPECT_EQ(entry.fields[4], u("Петров Пётр Петрович"));
    EXPECT_EQ(entry.fields[12], u("x"));
    EXPECT_EQ(entry.fields[37], u("X"));
    EXPECT_LE(qAbs(entry.printedAt.secsTo(QDateTime::currentDateTime())), 60);
}

// The queue the operator chose was deleted before the job reached it: the box says so in
// Russian, with the system's own words after it, and no blank is recorded as printed.
TEST_F(RegisterPrinting, aPrinterWhoseQueueWasDeletedIsSaidToBeGoneAndNothingIsRecorded)
{
    whilePreviewOpen(
        *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
        [&](TrpPreviewForm&) {
            whileModalOpen<TrpPrintDialog>([] { pressKey(Qt::Key_P, Qt::ControlModifier); },
                [](TrpPrintDialog& dialog) {
                    activate(dialog);
                    ASSERT_TRUE(spooler().removeQueue(u("A5Laser")));
                    click(*dialog.OkB);
                });
        });
    spooler().addQueue(SpoolerEnvironment::a5Laser());
    ASSERT_EQ(recorder.messages.size(), 1) << recorder.texts().join(u'|').toStdString();
    // Wine lists a program's printers once, when it starts: there the queue is still listed,
    // and the refusal is the spooler's.
    EXPECT_TRUE(recorder.messages[0].text.startsWith(runningUnderWine()
            ? u("Принтер не принял документ: ")
            : u("Принтер не принял документ: принтера «A5Laser» или его очереди в системе "
                "больше нет (")))
        << recorder.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(spooler().output()));
    EXPECT_FALSE(QFile::exists(registerFile()));
}

// The operator's page list is read in the operator's words: one that selects no page of the
// certificate prints nothing and records nothing, and one that is no list says what is wrong.
TEST_F(RegisterPrinting, aPageListThatSelectsNothingOrIsNoListPrintsAndRecordsNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"5-", "Список страниц «5-» не выбирает ни одной страницы. Ничего не напечатано."},
        {"2", "Список страниц «2» не выбирает ни одной страницы. Ничего не напечатано."},
        {"1--2", "Список страниц «1--2»: в «1--2» больше одного дефиса."},
        {"-1", "Список страниц «-1»: у диапазона «-1» нет первой страницы."},
        {"3-1",
            "Список страниц «3-1»: диапазон «3-1» идёт от большей страницы к меньшей; "
            "напишите 1-3."},
    };
    for (const auto& [pages, message] : cases) {
        SCOPED_TRACE(pages);
        recorder.messages.clear();
        whilePreviewOpen(
            *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
            [&](TrpPreviewForm&) {
                whileModalOpen<TrpPrintDialog>([] { pressKey(Qt::Key_P, Qt::ControlModifier); },
                    [&](TrpPrintDialog& dialog) {
                        activate(dialog);
                        // The preview takes the activation back as the dialog opens over
                        // it; the operator's click into the dialog makes it active again.
                        activate(dialog);
                        typeInto(*dialog.PageNumbersE, u(pages));
                        click(*dialog.OkB);
                    });
            });
        EXPECT_TRUE(spooler().waitForJobs());
        EXPECT_EQ(recorder.texts(), QStringList {u(message)});
        EXPECT_FALSE(QFile::exists(spooler().output()));
        EXPECT_FALSE(QFile::exists(registerFile()));
    }
}

TEST_F(RegisterPrinting, aCancelledPrintRecordsNothing)
{
    printFromPreview([](TrpProgressForm& progress) {
        QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(QFile::exists(spooler().output()));
    EXPECT_FALSE(QFile::exists(registerFile()));
    EXPECT_EQ(recorder.texts(), QStringList());
}

// Copies of one certificate: each copy's only page is the last of its copy, so the operator's
// Cancel always falls on a copy's last page. The click goes through the window system, as the
// operator's does; the job is cancelled at the scheduler and not one blank is recorded.
TEST_F(RegisterPrinting, cancellingCopiesOfOneCertificateCancelsTheJobAndRecordsNothing)
{
    main().rpReport1->PrintOptions().Copies = 200;
    main().rpReport1->PrintOptions().Collate = true;
    // The scheduler's page log holds the pages of the program's earlier tests.
    const qsizetype pagesBefore = spooler().pageLog().size();
    bool clicked = false;
    printFromPreview([&](TrpProgressForm& progress) {
        // Only once a copy has come out of the painter: a Cancel before the first page
        // is caught before it.
        QWindow* window = progress.windowHandle();
        if (clicked || progress.MessageLabel()->text().isEmpty() || !window
            || !QTest::qWaitForWindowExposed(window, 1000))
            return;
        clicked = true;
        QTest::mouseClick(window, Qt::LeftButton, {}, progress.CancelButton()->geometry().center());
    });
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(QFile::exists(registerFile()));
    EXPECT_EQ(recorder.texts(), QStringList());
    // Wine's spooler ignores deleting a job and its PostScript driver has no AbortDoc: there
    // the aborted job still reaches the queue.
    if (!runningUnderWine()) {
        EXPECT_FALSE(QFile::exists(spooler().output()));
        EXPECT_EQ(spooler().pageLog().size(), pagesBefore);
    }
}

// Ctrl+P on a desk without any printer (the last queue taken away while the program runs): the
// operator is told so in Russian, nothing is printed and nothing recorded.
TEST_F(RegisterPrinting, withoutAnyPrinterCtrlPSaysSoInRussianAndRecordsNothing)
{
    if (runningUnderWine())
        GTEST_SKIP() << "Wine lists a program's printers once, when it starts";
    ASSERT_TRUE(spooler().removeQueue(QStringLiteral("A5Laser")));
    const auto restore = qScopeGuard([] { spooler().addQueue(SpoolerEnvironment::a5Laser()); });
    whilePreviewOpen(
        *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
        [&](TrpPreviewForm&) { pressKey(Qt::Key_P, Qt::ControlModifier); });
    EXPECT_EQ(recorder.texts(), QStringList {u("В системе не установлено ни одного принтера")});
    EXPECT_FALSE(QFile::exists(registerFile()));
    EXPECT_FALSE(QFile::exists(spooler().output()));
}

TEST_F(RegisterPrinting, everySheetOfCollatedCopiesIsABlankOfItsOwn)
{
    main().rpReport1->PrintOptions().Copies = 3;
    main().rpReport1->PrintOptions().Collate = true;
    printFromPreview();
    CertificateRegister reg(RegisterLocation::sqliteFile(registerFile()));
    const QList<RegisterLine> lines = reg.search({});
    ASSERT_EQ(lines.size(), 3);
    for (const RegisterLine& line : lines)
        EXPECT_EQ(line.graduate, u("Петров Пётр Петрович"));
}

// The preview shows what it opened, not what the form prepared: the sheet of another graduate
// opened from a file is recorded with that graduate's texts, never with the form's data,
// also when the form since differs from the sheet only in the name or only in the series.
TEST_F(RegisterPrinting, aPreparedReportOpenedInThePreviewIsRecordedWithWhatItPrinted)
{
    const QString saved = folder.filePath(QStringLiteral("other.prp"));
    typeInto(*main().edit_04, u("ВГ34"));
    typeInto(*main().Edit_05, u("Сидоров Иван Ильич"));
    whilePreviewOpen(
        *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
        [&](TrpPreviewForm& form) {
            FileAnswerer answer(saved);
            form.SaveB->trigger();
        });
    ASSERT_TRUE(QFile::exists(saved));

    struct FormSince {
        const char* series;
        const char* graduate;
    };
    const FormSince cases[] = {
        {"АБ12", "Петров Пётр Петрович"},
        {"ВГ34", "Петров Пётр Петрович"},
        {"АБ12", "Сидоров Иван Ильич"},
    };
    for (const FormSince& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.graduate);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(registerFile() + QString::fromLatin1(suffix));
        QFile::remove(spooler().output());
        typeInto(*main().edit_04, u(c.series));
        typeInto(*main().Edit_05, u(c.graduate));
        whilePreviewOpen(
            *main().rpReport1, [&] { QTest::mouseClick(main().btnPreview, Qt::LeftButton); },
            [&](TrpPreviewForm& form) {
                FileAnswerer answer(saved);
                form.OpenB->trigger();
                printThroughDialog([] { pressKey(Qt::Key_P, Qt::ControlModifier); });
            });
        ASSERT_TRUE(spooler().waitForJobs());
        EXPECT_TRUE(QFile::exists(spooler().output()));
        EXPECT_EQ(recorder.texts(), QStringList());

        CertificateRegister reg(RegisterLocation::sqliteFile(registerFile()));
        const QList<RegisterLine> lines = reg.search({});
        ASSERT_EQ(lines.size(), 1);
        const RegisterEntry entry = reg.entry(lines[0].number);
        EXPECT_EQ(entry.graduate, u("Сидоров Иван Ильич"));
        EXPECT_EQ(entry.series, u("ВГ34"));
        EXPECT_EQ(entry.fields[4], u("Сидоров Иван Ильич"));
        EXPECT_EQ(entry.hours, QStringList(RegisterEntry::kHourCount, QString()))
            << "the form's hours belong to another sheet";
        EXPECT_EQ(entry.issuedOn, QDate()) << "a sheet tells only the last digit of its year";
    }
}

TEST_F(RegisterPrinting, aDamagedRegisterLetsTheCertificatePrintAndSaysItIsNotRecorded)
{
    const QByteArray garbage = QByteArray("не база данных\n").repeated(200);
    writeBytes(registerFile(), garbage);
    printFromPreview();
    EXPECT_TRUE(QFile::exists(spooler().output()));
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(recorder.messages[0].text.contains(u("повреждён")))
        << recorder.messages[0].text.toStdString();
    EXPECT_TRUE(recorder.messages[0].text.contains(
        u("Эта печать в журнал выданных свидетельств не записана")));
    EXPECT_EQ(readBytesIfAny(registerFile()), garbage);
}

TEST_F(RegisterPrinting, aRegisterNamedInTheSettingsFileIsAPostgresDatabase)
{
    QString error;
    PostgresServer* server = testPostgres(error);
    if (!server && !PostgresServer::unavailable().isEmpty())
        GTEST_SKIP() << PostgresServer::unavailable().toStdString();
    ASSERT_NE(server, nullptr) << error.toStdString();
    ASSERT_TRUE(server->createDatabase(QStringLiteral("desks")));
    platform::TIniFile(settingsFilePath())
        .WriteStrings({{u("Журнал"), u("Сервер"), server->host()},
            {u("Журнал"), u("Порт"), QString::number(server->port())},
            {u("Журнал"), u("База_данных"), QStringLiteral("desks")},
            {u("Журнал"), u("Пользователь"), PostgresServer::user()}});

    const RegisterLocation location = registerLocation();
    EXPECT_EQ(location.kind, RegisterLocation::Kind::PostgreSQL);
    EXPECT_EQ(location.host, server->host());
    EXPECT_EQ(location.port, server->port());
    EXPECT_EQ(location.database, QStringLiteral("desks"));
    EXPECT_EQ(location.user, PostgresServer::user());

    printFromPreview();
    EXPECT_EQ(recorder.texts(), QStringList());
    EXPECT_FALSE(QFile::exists(registerFile()));
    const QList<RegisterLine> lines = CertificateRegister(location).search({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].graduate, u("Петров Пётр Петрович"));
}

} // namespace
