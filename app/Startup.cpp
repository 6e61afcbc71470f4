#include "app/Startup.h"

#include "app/About.h"
#include "app/QtTranslations.h"
#include "app/fmMemo.h"
#include "app/main_unit.h"
#include "platform/core/FontSetup.h"
#include "platform/core/HeapSetup.h"
#include "platform/core/MessageService.h"
#include "platform/widgets/FirstPaintMarker.h"
#include "platform/widgets/MessageBoxes.h"
#include "report/model/rpRes.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <utility>

namespace {

const std::pair<const char*, const char*> kOperatorTexts[] = {
    {"prtJobRefused", "Принтер не принял документ: %s"},
    {"prtQueueGone", "принтера «%s» или его очереди в системе больше нет"},
    {"prtNotTaken", "служба печати не приняла документ"},
    {"prtNoPrinters", "В системе не установлено ни одного принтера"},
    {"prtNotValid", "Выбранный принтер не готов к печати"},
    {"prnNoListedPage", "Список страниц «%s» не выбирает ни одной страницы. Ничего не напечатано."},
    {"prnNoPage", "Нет ни одной страницы для печати. Ничего не напечатано."},
    {"prnListNotNumber", "Список страниц «%1»: «%2» — не номер страницы"},
    {"prnListComma", "Список страниц «%1»: лишняя запятая"},
    {"prnListDashes", "Список страниц «%1»: в «%2» больше одного дефиса"},
    {"prnListNoStart", "Список страниц «%1»: у диапазона «%2» нет первой страницы"},
    {"prnListBackward",
        "Список страниц «%1»: диапазон «%2» идёт от большей страницы к меньшей; напишите %3-%4"},
};

} // namespace

ProgramWindows::ProgramWindows() = default;
ProgramWindows::~ProgramWindows() = default;

std::unique_ptr<ProgramWindows> createProgramWindows()
{
    auto windows = std::make_unique<ProgramWindows>();
    windows->fmMain = std::make_unique<TfmMain>();
    platform::quitAfterFirstPaintWhenAsked(windows->fmMain.get());
    windows->fmMain->show();
    windows->fmAbout = std::make_unique<TfmAbout>();
    windows->formMemo = std::make_unique<TformMemo>();
    windows->fmMain->attachWindows(windows->fmAbout.get(), windows->formMemo.get());
    // What the operator is told while printing (a refused job, a page list, no printer) is
    // in the operator's words; the engine's own dialogs keep theirs.
    for (const auto& [key, text] : kOperatorTexts)
        TrpResources::SetText(QString::fromLatin1(key), QString::fromUtf8(text));
    return windows;
}

int runProgram(int argc, char** argv, const QString& leftFolder)
{
    platform::setUpProgramHeap();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorsela"));
    // Only the main window ends the program; it quits explicitly when it closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The main menu stays inside the main window on every desktop; asking the desktop for a
    // global menu bar would also open a session-bus connection before the first paint.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    installQtTranslations(QLocale::system());
    platform::setUpProgramFonts();
    platform::useMessageBoxes();

    const std::unique_ptr<ProgramWindows> windows = createProgramWindows();
    if (!leftFolder.isEmpty()) {
        QTimer::singleShot(0, windows->fmMain.get(), [leftFolder] {
            platform::ShowMessage(
                QString::fromUtf8("Программа запущена из папки %1, в которой она не хранит "
                                  "данные. Файл настроек и журнал выданных свидетельств "
                                  "хранятся в папке %2.")
                    .arg(QDir::toNativeSeparators(leftFolder),
                        QDir::toNativeSeparators(QDir::currentPath())));
        });
    }
    return QApplication::exec();
}
