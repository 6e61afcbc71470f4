/*
 * Builds the main certificate window in code and wires its menu items and buttons to handlers,
 * each run through platform::guarded. The constructor creates the widgets first, then connects the
 * handlers to them. After that it makes the reports object and the controllers that hold it and
 * the window by reference, then loads the settings in FormCreate. Show and close events are
 * forwarded to FormShow and FormClose, and closing the window quits the application.
 */
#include "app/main_unit.h"

#include "app/About.h"
#include "app/calibration/CalibrationController.h"
#include "app/certificate/CertificateReports.h"
#include "app/common/AppIcon.h"
#include "app/common/CommandButton.h"
#include "app/common/HelpFile.h"
#include "app/common/fmHelpText.h"
#include "app/fmMemo.h"
#include "app/group/GroupController.h"
#include "app/logic/RegisterSettings.h"
#include "app/logic/SettingsFile.h"
#include "app/logic/SettingsReset.h"
#include "app/register/RegisterController.h"
#include "platform/core/EventBoundary.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FontSetup.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/Shell.h"
#include "platform/widgets/Controls.h"
#include "report/engine/rpReport.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace {

// The size of the client area below the menu bar; the menu bar's height is added to it in the
// constructor.
const int kClientWidth = 771;
const int kClientHeight = 859;

} // namespace

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QString::fromUtf8(
        "Модуль запонения бланков свидетельств о профессии водителя (Компания \"Ворсела\")"));
    setWindowIcon(appIcon());
    setFont(platform::windowFont());
    setBackgroundRole(QPalette::Button);

    // buildFrame must come before buildCommandButtons, which places its buttons in Panel13.
    // connectHandlers must come after the menu and the buttons, because it connects their
    // pointers.
    buildFrame();
    buildMenu();
    buildInputControls();
    buildCommandButtons();
    setTabSequence();
    connectHandlers();
    connectInputHandlers();

    // fReports is made before the controllers, since the group controller and the calibration
    // controller take it and its reports by reference. rpReport1 and rpReport2 point into
    // fReports.
    fReports = std::make_unique<CertificateReports>();
    rpReport1 = &fReports->certificate();
    rpReport2 = &fReports->testPage();
    fRegister = std::make_unique<RegisterController>(*this, this);
    fGroup = std::make_unique<GroupController>(*this, *fReports, this);
    // After a calibration, the controller calls back into saveMargins to store the new margins.
    fCalibration = std::make_unique<CalibrationController>(
        *rpReport1, *rpReport2, [this] { saveMargins(); });
    fReports->connect(*fRegister, *fCalibration);

    // The client area under the menu bar is the form's; the menu bar takes what the style gives
    // it at this width, which its size hint does not always say.
    resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
    layout()->activate();
    resize(kClientWidth, height() + kClientHeight - centralWidget()->height());
    platform::runGuarded([this] { FormCreate(); });
    // The window opens with the first field of the sequence focused and its text, as the
    // settings left it, selected.
    Edit_01->setFocus(Qt::OtherFocusReason);
    Edit_01->selectAll();
}

TfmMain::~TfmMain() = default;

// The windows are not owned here and may be null; N3Click and subAboutClick check them before use.
void TfmMain::attachWindows(TfmAbout* about, TformMemo* memo)
{
    fAbout = about;
    fMemo = memo;
}

void TfmMain::buildFrame()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    ScrollBox1->setFrameShadow(QFrame::Sunken);
    // The content keeps its fixed size instead of following the viewport, so scroll bars appear
    // when the window is smaller than the form.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Button);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);

    // The scroll box scrolls over its children's extent, so the content starts at the
    // origin and Panel13 keeps its own offset inside it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollBox1Content"));
    Panel13 = new QFrame(content);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel13->setLineWidth(1);
    Panel13->setGeometry(1, 3, 745, 851);
    // QRect's right() and bottom() are inclusive. Panel13 at (1, 3) with size 745 × 851 gives
    // right() 745 and bottom() 853, so the content is 746 × 854 and covers the panel with its
    // offset.
    content->resize(Panel13->geometry().right() + 1, Panel13->geometry().bottom() + 1);
    ScrollBox1->setWidget(content);
    setCentralWidget(ScrollBox1);
}

void TfmMain::buildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    const auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    menuFile = MainMenu1->addMenu(QString::fromUtf8("Файл"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    N1 = item(menuFile, "N1", "Сохранить настройки");
    N3 = item(menuFile, "N3", "Просмотр настроек");
    N2 = item(menuFile, "N2", "Сбросить настройки");
    subRegister = item(menuFile, "subRegister", "Журнал…");
    subBook = item(menuFile, "subBook", "Печать книги…");
    subGroup = item(menuFile, "subGroup", "Печать группы…");
    subExit = item(menuFile, "subExit", "Выход");

    menuHelp = MainMenu1->addMenu(QString::fromUtf8("Помощь"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    subAbout = item(menuHelp, "subAbout", "О программе");
    subHelp = item(menuHelp, "subHelp", "Помощь");
}

void TfmMain::buildCommandButtons()
{
    const auto button = [this](const char* name, const char* caption, int left, int width) {
        QPushButton* b = commandButton(Panel13, name, QString::fromUtf8(caption));
        // Every command button sits on the same row of Panel13, 33 pixels high; only the left edge
        // and the width differ.
        b->setGeometry(left, 808, width, 33);
        return b;
    };
    btnCearAll = button("btnCearAll", "Очистить все поля", 11, 238);
    btnCearAll->setFont(platform::pixelFont(QStringLiteral("Tahoma"), 11, true));
    Button1 = button("Button1", "Настройка печати", 304, 116);
    proverka = button("proverka", "Проверка", 426, 97);
    btnPreview = button("btnPreview", "Печать", 529, 97);
    Button2 = button("Button2", "Выход", 632, 104);
}

void TfmMain::connectHandlers()
{
    using platform::guarded;
    connect(N1, &QAction::triggered, this, guarded([this] { N1Click(); }));
    connect(N3, &QAction::triggered, this, guarded([this] { N3Click(); }));
    connect(N2, &QAction::triggered, this, guarded([this] { N2Click(); }));
    connect(subRegister, &QAction::triggered, this, guarded([this] { fRegister->openRegister(); }));
    connect(subBook, &QAction::triggered, this, guarded([this] { fRegister->printBook(); }));
    connect(subGroup, &QAction::triggered, this, guarded([this] { fGroup->openGroup(); }));
    connect(subExit, &QAction::triggered, this, guarded([this] { subExitClick(); }));
    connect(subAbout, &QAction::triggered, this, guarded([this] { subAboutClick(); }));
    connect(subHelp, &QAction::triggered, this, guarded([this] { subHelpClick(); }));
    connect(btnCearAll, &QPushButton::clicked, this, guarded([this] { btnCearAllClick(); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(proverka, &QPushButton::clicked, this, guarded([this] { proverkaClick(); }));
    connect(btnPreview, &QPushButton::clicked, this, guarded([this] { btnPreviewClick(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
}

void TfmMain::centreOnDesktop()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events, which come from the window system, are skipped. Only a show() call
    // runs FormShow, and only the first such call centres the window.
    if (event->spontaneous())
        return;
    if (!fShownOnce) {
        fShownOnce = true;
        centreOnDesktop();
    }
    platform::runGuarded([this] { FormShow(); });
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    platform::runGuarded([this] { FormClose(); });
    event->accept();
    // The main window represents the program: closing it ends the run, whatever other
    // window is open.
    QCoreApplication::quit();
}

void TfmMain::FormCreate()
{
    showPlainCategoryLabels();
    loadSettings();
}

void TfmMain::FormShow()
{
    // Each time the window is shown, the three date pickers are reset to today's date.
    const QDate today = QDate::currentDate();
    DateTime_678->setDate(today);
    DateTime_91011->setDate(today);
    DateTime_242526->setDate(today);
}

void TfmMain::FormClose() { }

void TfmMain::Button2Click() { close(); }

void TfmMain::subExitClick() { close(); }

void TfmMain::N3Click()
{
    if (fMemo) {
        fMemo->show();
        fMemo->raise();
        fMemo->activateWindow();
    }
}

// The operator is told the message that resetSettingsKeepingRegister returns, whether the deletion
// succeeded or failed.
void TfmMain::N2Click() { platform::ShowMessage(resetSettingsKeepingRegister()); }

void TfmMain::subAboutClick()
{
    if (fAbout) {
        fAbout->show();
        fAbout->raise();
        fAbout->activateWindow();
    }
}

void TfmMain::subHelpClick()
{
    // An external text editor is preferred. When there is no help file, or the editor does not
    // start, a built-in text window is used instead. It is created once and parented to this
    // window, and it shows the shipped guide when there is no file.
    const QString file = helpFileToOpen();
    if (!file.isEmpty() && platform::startTextEditor(file))
        return;
    if (!fHelpText)
        fHelpText = new TfmHelpText(this);
    fHelpText->showText(file.isEmpty() ? shippedGuideText()
                                       : platform::readTextFileLines(file).join(QLatin1Char('\n')));
}

void TfmMain::Button1Click() { fReports->showTestPage(); }

// The preview gets a list holding the one certificate that the form's fields currently describe.
void TfmMain::btnPreviewClick() { fReports->show({formRecord()}); }
