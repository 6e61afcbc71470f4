// The register window ("Журнал…"): finding, sorting, spoiling, exporting, and a line opened
// in the form.

#include "MainWindowFixture.h"

#include "../register/RegisterSamples.h"

#include "app/logic/RegisterSettings.h"
#include "app/logic/SettingsFile.h"
#include "app/register/fmRegister.h"
#include "app/register/fmRegisterBook.h"
#include "platform/core/IniFile.h"
#include "register/CertificateRegister.h"
#include "register/RegisterError.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"
#include "report/preview/rpPreview.h"
#include "report/preview/rpPreviewForm.h"
#include "support/Files.h"
#include "support/ModalSession.h"
#include "support/PostgresServer.h"
#include "support/PreviewSession.h"

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// Each test starts from the same register: SetUp records three sample lines, numbered 1 to 3 in
// the order given: Иванов Иван, Борисова Анна and Иванова Ольга. The window lists them newest
// first, so the grid rows read 3, 2, 1.
class RegisterWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterEntry ivanov = sampleEntry(u("Иванов Иван"), u("АБ12"), QDate(2026, 5, 1));
        ivanov.hours[0] = u("41,5");
        ivanov.grades[9] = u("Хорошо");
        // All three lines go in one call, at whatever location the settings name. With no register
        // keys in the settings file, that is the SQLite file in the test folder.
        CertificateRegister(registerLocation())
            .record({ivanov, sampleEntry(u("Борисова Анна"), u("ВГ7"), QDate(2026, 5, 31)),
                sampleEntry(u("Иванова Ольга"), u("ДЕ1"), QDate(2026, 7, 2))});
    }

    // The menu action opens the register window modally, and `act` runs while it is shown. The
    // window is activated first so that the keys typed by `typeKeys` reach it and not the main
    // form.
    void inRegisterWindow(const std::function<void(TfmRegister&)>& act)
    {
        whileModalOpen<TfmRegister>([&] { main().subRegister->trigger(); },
            [&](TfmRegister& window) {
                activate(window);
                act(window);
            });
    }

    // Reads the cells in grid order, so the list is what the operator sees after any filtering or
    // sorting. Every row must have an item in `column`, because a missing item would be
    // dereferenced as null.
    static QStringList column(const TfmRegister& window, int column)
    {
        QStringList texts;
        for (int row = 0; row < window.Grid->rowCount(); ++row)
            texts.append(window.Grid->item(row, column)->text());
        return texts;
    }

    // Finds the row whose number cell reads `number` and clicks the middle of its name cell
    // through the viewport, selecting it as the operator's click would. A failed ASSERT here only
    // leaves this helper; the caller goes on.
    static void clickRow(const TfmRegister& window, const QString& number)
    {
        const int row = column(window, 0).indexOf(number);
        ASSERT_GE(row, 0) << number.toStdString();
        QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {},
            window.Grid->visualItemRect(window.Grid->item(row, 3)).center());
    }

    // Clicks the middle of the heading. For example, a section that starts at x 200 and is 100
    // wide is clicked at x 250, half the header's height down, so that the header's own sort
    // toggle runs.
    static void clickHeader(const TfmRegister& window, int section)
    {
        QHeaderView* header = window.Grid->horizontalHeader();
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

TEST_F(RegisterWindow, listsNewestFirstAndFindsByNameSeriesAndIssueDates)
{
    inRegisterWindow([&](TfmRegister& window) {
        EXPECT_EQ(window.windowTitle(), u("Журнал выданных свидетельств"));
        EXPECT_EQ(column(window, 0), (QStringList {"3", "2", "1"}));

        window.editSearch->setFocus(Qt::MouseFocusReason);
        typeKeys(u("иванов"));
        EXPECT_EQ(column(window, 0), (QStringList {"3", "1"}));

        QTest::mouseClick(window.checkTo, Qt::LeftButton);
        window.dateTo->setFocus(Qt::MouseFocusReason);
        // Ctrl+A selects the date that is already there, so that the typed date replaces it
        // instead of being mixed into it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(u("30.06.2026"));
        EXPECT_EQ(column(window, 0), QStringList {"1"});

        // Unticking the end date brings back every date. Clearing the search with Ctrl+A and
        // typing "вг7" shows that a series is found in any case.
        QTest::mouseClick(window.checkTo, Qt::LeftButton);
        window.editSearch->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(u("вг7"));
        EXPECT_EQ(column(window, 3), QStringList {u("Борисова Анна")});
    });
}

TEST_F(RegisterWindow, columnsSortByTheirValuesWhenTheirHeadingIsClicked)
{
    inRegisterWindow([&](TfmRegister& window) {
        // The first click on the name heading sorts ascending, and the second reverses it. The
        // first click on the number heading then sorts 1, 2, 3, the reverse of the default
        // newest-first order.
        clickHeader(window, 3);
        EXPECT_EQ(column(window, 3),
            (QStringList {u("Борисова Анна"), u("Иванов Иван"), u("Иванова Ольга")}));
        clickHeader(window, 3);
        EXPECT_EQ(column(window, 3),
            (QStringList {u("Иванова Ольга"), u("Иванов Иван"), u("Борисова Анна")}));
        clickHeader(window, 0);
        EXPECT_EQ(column(window, 0), (QStringList {"1", "2", "3"}));
    });
}

TEST_F(RegisterWindow, aSpoiledBlankIsMarkedWithItsReasonAndStruckThrough)
{
    inRegisterWindow([&](TfmRegister& window) {
        QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {},
            window.Grid->visualItemRect(window.Grid->item(1, 3)).center());
        // The spoil button opens a QInputDialog for the reason. Enter accepts it while the window
        // stays open.
        whileModalOpen<QInputDialog>([&] { QTest::mouseClick(window.btnSpoil, Qt::LeftButton); },
            [&](QInputDialog& dialog) {
                activate(dialog);
                typeKeys(u("замята бумага"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
        // The row is looked up again by its number rather than reused, so the check holds even if
        // the window rebuilds or reorders the grid after marking.
        const int row = column(window, 0).indexOf(QStringLiteral("2"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(window.Grid->item(row, 8)->text(), u("замята бумага"));
        EXPECT_TRUE(window.Grid->item(row, 3)->font().strikeOut());
        // `(row + 1) % 3` picks another of the three rows and wraps around: row 2 gives row 0.
        // Only the spoiled line may be struck through.
        EXPECT_FALSE(window.Grid->item((row + 1) % 3, 3)->font().strikeOut());
    });
    CertificateRegister reg(registerLocation());
    EXPECT_EQ(reg.entry(2).spoiledReason, u("замята бумага"));
    EXPECT_FALSE(reg.entry(1).spoiled());
}

// Marking a spoiled blank again shows whose it is and why it was marked, says the mark
// stays, and keeps both reasons.
TEST_F(RegisterWindow, aBlankSpoiledAgainShowsItsEarlierReasonAndKeepsBoth)
{
    CertificateRegister(registerLocation()).markSpoiled(2, u("замята бумага"));
    QString question;
    inRegisterWindow([&](TfmRegister& window) {
        clickRow(window, QStringLiteral("2"));
        whileModalOpen<QInputDialog>([&] { QTest::mouseClick(window.btnSpoil, Qt::LeftButton); },
            [&](QInputDialog& dialog) {
                activate(dialog);
                // The prompt is kept and compared after the window closes. It names the line, the
                // graduate and the earlier reason.
                question = dialog.labelText();
                typeKeys(u("не тот год"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
        const int row = column(window, 0).indexOf(QStringLiteral("2"));
        // A second reason is appended to the first with "; " and does not replace it.
        EXPECT_EQ(window.Grid->item(row, 8)->text(), u("замята бумага; не тот год"));
    });
    EXPECT_EQ(question,
        u("Запись № 2 (Борисова Анна) уже отмечена как испорченная: замята бумага\nОтметка о "
          "порче не снимается; новая причина будет добавлена к прежней.\nПричина порчи бланка:"));
    EXPECT_EQ(CertificateRegister(registerLocation()).entry(2).spoiledReason,
        u("замята бумага; не тот год"));
    EXPECT_EQ(recorder.texts(), QStringList());
}

// The window says which register it shows, each line which desk printed it, and F5 reads
// the lines again, with those another desk wrote meanwhile.
TEST_F(RegisterWindow, namesItsRegisterAndEachLinesDeskAndRefreshes)
{
    inRegisterWindow([&](TfmRegister& window) {
        // For a SQLite register, the label shows the file's absolute path with the system's own
        // separators.
        EXPECT_EQ(window.labelLocation->text(),
            u("Журнал: ")
                + QDir::toNativeSeparators(
                    QFileInfo(folder.filePath(QString::fromLatin1(kRegisterFileName)))
                        .absoluteFilePath()));
        EXPECT_EQ(window.Grid->horizontalHeaderItem(7)->text(), u("Рабочее место"));
        // Every sample line carries the desk "касса-1", so each row shows it in the "Рабочее
        // место" column.
        EXPECT_EQ(column(window, 7), (QStringList {u("касса-1"), u("касса-1"), u("касса-1")}));

        RegisterEntry other = sampleEntry(u("Ёлкин Пётр"), u("ЖЗ1"));
        other.desk = u("касса-2");
        // A separate register object stands in for another desk. The open window does not see the
        // new line until F5, so it still has three rows.
        CertificateRegister(registerLocation()).record({other});
        EXPECT_EQ(window.Grid->rowCount(), 3);
        window.editSearch->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(column(window, 0), (QStringList {"4", "3", "2", "1"}));
        EXPECT_EQ(window.Grid->item(0, 7)->text(), u("касса-2"));

        // "елкин" finds "Ёлкин": the search treats ё and е alike.
        typeKeys(u("елкин"));
        EXPECT_EQ(column(window, 3), QStringList {u("Ёлкин Пётр")});
    });
    EXPECT_EQ(recorder.texts(), QStringList());
}

// A presenter that notes, as each message shows, what the register window said and whether
// the wait cursor was still up.
class WaitWitness final : public platform::MessagePresenter {
public:
    // Installs itself as the message presenter for its lifetime and puts back the one it replaced
    // on destruction. Copying is deleted so that the previous presenter is restored only once.
    WaitWitness() : fPrevious(platform::setMessagePresenter(this)) { }
    ~WaitWitness() override { platform::setMessagePresenter(fPrevious); }
    WaitWitness(const WaitWitness&) = delete;
    WaitWitness& operator=(const WaitWitness&) = delete;

    void present(const platform::MessageRequest& request) override
    {
        messages.append(request.text);
        // The status and cursor are noted when the box appears, not afterwards, because that
        // moment is what the test checks. There is no status when the active modal widget is not
        // the register window.
        const auto* window = qobject_cast<TfmRegister*>(QApplication::activeModalWidget());
        status = window ? window->labelStatus->text() : QString();
        cursorUp = QGuiApplication::overrideCursor() != nullptr;
    }

    QStringList messages;
    QString status;
    // Starts true, so a test that expects the cursor to be gone fails unless a message was
    // presented with no override cursor.
    bool cursorUp = true;

private:
    platform::MessagePresenter* fPrevious;
};

// A mark while another desk holds the register's write lock: the window says what it waits
// for and how long at most, then the refusal comes in a box without the wait cursor.
TEST_F(RegisterWindow, aMarkWaitingForAnotherDeskSaysWhatItWaitsFor)
{
    // The witness is created before the window opens, so that it catches the box.
    WaitWitness witness;
    {
        // A second connection to the same SQLite file under its own name. `BEGIN IMMEDIATE` takes
        // the write lock, so the window's mark has to wait for it and then give up.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), u("other-desk"));
        other.setDatabaseName(folder.filePath(QString::fromLatin1(kRegisterFileName)));
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        inRegisterWindow([&](TfmRegister& window) {
            clickRow(window, QStringLiteral("1"));
            whileModalOpen<QInputDialog>(
                [&] { QTest::mouseClick(window.btnSpoil, Qt::LeftButton); },
                [&](QInputDialog& dialog) {
                    activate(dialog);
                    typeKeys(u("замята"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                });
        });
        // The lock is released only after the window has closed, so the mark never gets it.
        hold.exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    // The connection is removed outside the block, after the QSqlDatabase and QSqlQuery that use
    // it are destroyed, as Qt requires.
    QSqlDatabase::removeDatabase(u("other-desk"));
    ASSERT_EQ(witness.messages.size(), 1);
    EXPECT_TRUE(witness.messages[0].contains(u("занят другой программой")))
        << witness.messages[0].toStdString();
    // While it waits, the status line names the cause and the longest wait, 5 seconds.
    EXPECT_EQ(
        witness.status, u("Журнал занят другим рабочим местом; запись ждёт его не дольше 5 с…"));
    EXPECT_FALSE(witness.cursorUp);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(CertificateRegister(registerLocation()).entry(1).spoiled());
}

// "Сбросить настройки" removes the form's settings but not where the shared register is:
// the next print still goes to the school's server.
TEST_F(RegisterWindow, aResetOfTheSettingsKeepsTheSharedRegister)
{
    // The settings hold a school name and a server register. The reset must remove the first and
    // keep the second.
    platform::TIniFile(settingsFilePath())
        .WriteStrings({{u("Организация"), u("Название"), u("Автошкола")},
            {u("Журнал"), u("Сервер"), u("db.school")}, {u("Журнал"), u("Порт"), u("5433")},
            {u("Журнал"), u("База_данных"), u("school")},
            {u("Журнал"), u("Пользователь"), u("desk")}});
    main().N2->trigger();
    EXPECT_EQ(recorder.texts(),
        QStringList {u("Файл настроек удален...\nРасположение журнала выданных свидетельств "
                       "(desk@db.school:5433/school) сохранено.")});
    // The register location is read again after the reset and still names the server. The school
    // name is gone, so ReadString falls back to its default "нет".
    const RegisterLocation location = registerLocation();
    EXPECT_EQ(location.kind, RegisterLocation::Kind::PostgreSQL);
    EXPECT_EQ(location.describe(), u("desk@db.school:5433/school"));
    EXPECT_EQ(platform::TIniFile(settingsFilePath())
                  .ReadString(u("Организация"), u("Название"), u("нет")),
        u("нет"));
}

// A shared register whose server went down while the window was open: the lines are no
// longer shown as if they were the register's, and one sentence in the window says why,
// however many keys are typed; no box at every key.
TEST_F(RegisterWindow, whileTheServerIsDownTheWindowSaysSoOnceAndShowsNoLines)
{
    // Uses a server of its own rather than the shared one, because the test shuts it down.
    if (!PostgresServer::unavailable().isEmpty())
        GTEST_SKIP() << PostgresServer::unavailable().toStdString();
    QString error;
    std::unique_ptr<PostgresServer> server = PostgresServer::start(error);
    ASSERT_NE(server, nullptr) << error.toStdString();
    ASSERT_TRUE(server->createDatabase(u("school")));
    platform::TIniFile(settingsFilePath())
        .WriteStrings({{u("Журнал"), u("Сервер"), server->host()},
            {u("Журнал"), u("Порт"), QString::number(server->port())},
            {u("Журнал"), u("База_данных"), u("school")},
            {u("Журнал"), u("Пользователь"), PostgresServer::user()}});
    CertificateRegister(registerLocation())
        .record({sampleEntry(u("Иванов Иван"), u("АБ12")), sampleEntry(u("Петров"), u("АБ13"))});
    inRegisterWindow([&](TfmRegister& window) {
        EXPECT_EQ(window.labelLocation->text(), u("Журнал: ") + registerLocation().describe());
        EXPECT_EQ(window.Grid->rowCount(), 2);
        // Destroying the server takes the register away while the window is open. Every key of
        // "иван" then starts a search that fails.
        server.reset();
        window.editSearch->setFocus(Qt::MouseFocusReason);
        typeKeys(u("иван"));
        // The grid is emptied rather than left showing the old lines. The status label carries the
        // one explanation, and no box is shown.
        EXPECT_EQ(window.Grid->rowCount(), 0);
        EXPECT_TRUE(window.labelStatus->isVisible());
        EXPECT_TRUE(window.labelStatus->text().startsWith(
            u("Журнал выданных свидетельств (%1) недоступен: ").arg(registerLocation().describe())))
            << window.labelStatus->text().toStdString();
        EXPECT_EQ(recorder.texts(), QStringList());
    });
}

// A desk whose server user may only read the school's register: the window says so, shows
// and exports the lines, and offers no mark.
TEST_F(RegisterWindow, aRegisterThisDeskMayOnlyReadIsShownAndExportedButNotMarked)
{
    QString error;
    // The shared test server is used. The test is skipped only when the server is reported
    // unavailable; a missing server with no such report is a failure, with its error shown.
    PostgresServer* server = testPostgres(error);
    if (!server && !PostgresServer::unavailable().isEmpty())
        GTEST_SKIP() << PostgresServer::unavailable().toStdString();
    ASSERT_NE(server, nullptr) << error.toStdString();
    ASSERT_TRUE(server->createDatabase(u("readers")));
    const RegisterLocation owner = RegisterLocation::server(
        server->host(), server->port(), u("readers"), PostgresServer::user());
    CertificateRegister(owner).record({sampleEntry(u("Иванов Иван"), u("АБ12"))});
    {
        // The owner's own connection creates a login role that may only read the three register
        // tables. The connection is removed after its block, once its objects are gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), u("grant"));
        db.setHostName(owner.host);
        db.setPort(owner.port);
        db.setDatabaseName(owner.database);
        db.setUserName(owner.user);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(u("CREATE ROLE window_reader LOGIN")));
        ASSERT_TRUE(query.exec(u(
            "GRANT SELECT ON certificates, certificate_texts, register_schema TO window_reader")));
    }
    QSqlDatabase::removeDatabase(u("grant"));
    // The settings name the read-only role, so the window connects as that user.
    platform::TIniFile(settingsFilePath())
        .WriteStrings({{u("Журнал"), u("Сервер"), owner.host},
            {u("Журнал"), u("Порт"), QString::number(owner.port)},
            {u("Журнал"), u("База_данных"), owner.database},
            {u("Журнал"), u("Пользователь"), u("window_reader")}});

    FileAnswerer answer(folder.filePath(QStringLiteral("read.csv")));
    inRegisterWindow([&](TfmRegister& window) {
        // The label adds "(только для чтения)". Marking is disabled, but export still writes the
        // file chosen through the answerer.
        EXPECT_EQ(window.labelLocation->text(),
            u("Журнал: window_reader@%1:%2/readers (только для чтения)")
                .arg(owner.host)
                .arg(owner.port));
        EXPECT_EQ(column(window, 3), QStringList {u("Иванов Иван")});
        EXPECT_FALSE(window.btnSpoil->isEnabled());
        QTest::mouseClick(window.btnExport, Qt::LeftButton);
    });
    EXPECT_TRUE(QString::fromUtf8(readBytes(answer.answer)).contains(u("Иванов Иван")));
    EXPECT_EQ(recorder.texts(), QStringList());
}

// "Печать книги…" in the register window asks for the period and opens the book of it in the
// preview, with the school of the form on its first page (and not the grey hints of the fields
// left untouched).
TEST_F(RegisterWindow, theBookButtonOpensTheBookOfThePeriodInThePreview)
{
    // The school is typed into the form, because the book takes it from there for its first page.
    typeInto(*main().Edit_01, u("Автошкола «Ромашка»"));
    {
        CertificateRegister reg(registerLocation());
        // Сидоров's line falls in 2025, outside the chosen period, and Петров's falls inside. The
        // three SetUp lines are also in 2026, and the book still fits on one page.
        reg.record({sampleEntry(u("Сидоров Сидор"), u("ЖЗ1"), QDate(2025, 3, 1)),
            sampleEntry(u("Петров Пётр"), u("ЖЗ2"), QDate(2026, 6, 30))});
    }
    inRegisterWindow([&](TfmRegister& window) {
        // The preview opens once the dialog has closed with "Просмотр".
        whileModalOpen<TrpPreviewForm>(
            [&] {
                // The book dialog is the inner session, because the preview opens only after that
                // dialog has closed with "Просмотр".
                whileModalOpen<TfmRegisterBook>(
                    [&] { QTest::mouseClick(window.btnBook, Qt::LeftButton); },
                    [&](TfmRegisterBook& dialog) {
                        dialog.dateFrom->setDate(QDate(2026, 1, 1));
                        dialog.dateTo->setDate(QDate(2026, 12, 31));
                        QTest::mouseClick(dialog.btnPreview, Qt::LeftButton);
                    });
            },
            [&](TrpPreviewForm& preview) {
                // The pages are read only once the preview has prepared them.
                ASSERT_TRUE(QTest::qWaitFor([&] { return previewPrepared(preview); }));
                TrpReport& book = *preview.Preview->Report();
                ASSERT_EQ(book.PreviewPages().Count(), 1);
                QStringList texts;
                for (TrpComponent* object : book.PreviewPages().GetPage(0)->AllObjects())
                    if (auto* text = dynamic_cast<TrpCustomMemoView*>(object))
                        texts.append(text->Memo().join(u' '));
                EXPECT_TRUE(texts.contains(u("Автошкола «Ромашка»")))
                    << texts.join(u'|').toStdString();
                EXPECT_TRUE(texts.contains(u("Петров"))) << texts.join(u'|').toStdString();
                EXPECT_FALSE(texts.contains(u("Сидоров")));
            });
    });
    EXPECT_EQ(recorder.texts(), QStringList());
}

TEST_F(RegisterWindow, exportWritesTheFoundLinesForASpreadsheet)
{
    // The answerer gives the save dialog this path. Export writes only the lines the search found.
    FileAnswerer answer(folder.filePath(QStringLiteral("журнал.csv")));
    inRegisterWindow([&](TfmRegister& window) {
        window.editSearch->setFocus(Qt::MouseFocusReason);
        typeKeys(u("иванов"));
        QTest::mouseClick(window.btnExport, Qt::LeftButton);
    });
    ASSERT_EQ(answer.requests.size(), 1);
    EXPECT_EQ(answer.requests[0].kind, platform::FileDialogRequest::Save);
    // Windows' own dialog shows no title of its own.
    EXPECT_EQ(answer.requests[0].title, u("Экспорт в CSV"));
    const QByteArray csv = readBytes(answer.answer);
    // The file must begin with exactly these bytes, ending in the ';' that separates fields.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\xE2\x84\x96;"));
    const QStringList rows = QString::fromUtf8(csv).split(QStringLiteral("\r\n"));
    // With a header and two found lines, each ending in CRLF, the split gives four pieces, the
    // last of them empty.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[1].startsWith(u("3;"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(u("Иванов Иван"))) << rows[2].toStdString();
    EXPECT_EQ(recorder.texts(), QStringList());
}

TEST_F(RegisterWindow, aLongRegisterShowsItsNewestLinesAndExportsThemAll)
{
    QList<RegisterEntry> more;
    // `kShownLines` more lines on top of the three from SetUp are more than the grid shows.
    for (int i = 0; i < TfmRegister::kShownLines; ++i)
        more.append(sampleEntry(u("Выпускник %1").arg(i), u("ЖЗ")));
    CertificateRegister(registerLocation()).record(more);
    FileAnswerer answer(folder.filePath(QStringLiteral("all.csv")));
    inRegisterWindow([&](TfmRegister& window) {
        EXPECT_EQ(window.Grid->rowCount(), TfmRegister::kShownLines);
        // The newest line's number is 3 + kShownLines, so "1003" holds only while kShownLines is
        // 1000.
        EXPECT_EQ(window.Grid->item(0, 0)->text(), QStringLiteral("1003"));
        // The label tells the operator that only the newest lines are shown.
        EXPECT_TRUE(window.labelShown->isVisible());
        // Export is clicked before any search, so it must write every line of the register and not
        // just the shown ones.
        QTest::mouseClick(window.btnExport, Qt::LeftButton);

        window.editSearch->setFocus(Qt::MouseFocusReason);
        typeKeys(u("иванов"));
        // A search that finds few lines shows them all, and the label goes away.
        EXPECT_EQ(window.Grid->rowCount(), 2);
        EXPECT_FALSE(window.labelShown->isVisible());
    });
    // One header and 3 + kShownLines lines each end in CRLF, which proves that the export is not
    // capped at the shown count.
    EXPECT_EQ(readBytes(answer.answer).count("\r\n"), 1 + 3 + TfmRegister::kShownLines);
}

TEST_F(RegisterWindow, openInFormFillsTheFormFromTheChosenLine)
{
    inRegisterWindow([&](TfmRegister& window) {
        const int row = column(window, 0).indexOf(QStringLiteral("1"));
        QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {},
            window.Grid->visualItemRect(window.Grid->item(row, 3)).center());
        QTest::mouseClick(window.btnOpen, Qt::LeftButton);
        // Opening a line in the form closes the register window.
        EXPECT_FALSE(window.isVisible());
    });
    // The expected sample is rebuilt with the same arguments to supply its default fields.
    // Ivanov's changed hours and grade are checked literally instead.
    const RegisterEntry expected = sampleEntry(u("Иванов Иван"), u("АБ12"), QDate(2026, 5, 1));
    EXPECT_EQ(main().Edit_05->Text(), u("Иванов Иван"));
    EXPECT_EQ(main().edit_04->Text(), u("АБ12"));
    EXPECT_EQ(main().Edit_01->Text(), expected.school);
    EXPECT_EQ(main().edit_03->Text(), expected.locality);
    EXPECT_EQ(main().DateTime_678->date(), expected.periodFrom);
    EXPECT_EQ(main().DateTime_91011->date(), expected.periodTo);
    // The issue date goes to DateTime_242526, the first hours to Edit_13, the eleventh hours to
    // Edit_23 and the tenth grade to Combo_37.
    EXPECT_EQ(main().DateTime_242526->date(), QDate(2026, 5, 1));
    EXPECT_EQ(main().Combo_categ->Text(), expected.category);
    EXPECT_EQ(main().Combo_42->Text(), expected.transmission);
    EXPECT_EQ(main().Edit_13->Text(), u("41,5"));
    EXPECT_EQ(main().Edit_23->Text(), expected.hours[10]);
    EXPECT_EQ(main().Combo_37->Text(), u("Хорошо"));
    EXPECT_EQ(main().Edit_27->Text(), expected.head);
    EXPECT_EQ(recorder.texts(), QStringList());
}

TEST_F(RegisterWindow, aDamagedRegisterIsReportedAndNoWindowOpens)
{
    // The SQLite file is replaced by 3500 bytes that are not a database.
    QFile::remove(folder.filePath(QString::fromLatin1(kRegisterFileName)));
    writeBytes(folder.filePath(QString::fromLatin1(kRegisterFileName)),
        QByteArray("garbage").repeated(500));
    // The action is triggered directly, not through inRegisterWindow, because no modal window may
    // open. Only the one message is expected.
    main().subRegister->trigger();
    ASSERT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(recorder.messages[0].text.contains(u("повреждён")))
        << recorder.messages[0].text.toStdString();
}

} // namespace
