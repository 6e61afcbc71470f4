/*
 * Builds a fixed-size, non-modal about dialog whose widgets are created the first time it is made
 * visible, and makes one label act as a link. setVisible calls buildContents only while OKButton
 * is still null, so every widget pointer stays null until that first show. The link label's events
 * reach the dialog through its event filter. A mouse move or the pointer leaving restyles the
 * label through setLinkStyle, and a left-button release inside it opens an address through the
 * platform shell. The button and link handlers all run inside the platform's guarded wrappers.
 */
#include "app/About.h"

#include "app/common/AppIcon.h"
#include "platform/core/EventBoundary.h"
#include "platform/core/FontSetup.h"
#include "platform/core/Shell.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

namespace {

// A panel with a raised inner bevel inside a lowered outer bevel.
class BevelPanel final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // Replaces the frame's own drawing with two one-pixel shade panels: the whole rect sunken,
    // then a rect inset by one pixel on each side raised. For the 345×169 panel this gives a
    // lowered 345×169 edge around a raised 343×167 one.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect outer = rect();
        qDrawShadePanel(&painter, outer, palette(), true, 1);
        qDrawShadePanel(&painter, outer.adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

// Creates a label owned by the parent, placed at absolute bounds in the parent's coordinates and
// aligned top-left; the object name lets it be found by name.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& bounds)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(bounds);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The bold form of the dialog's 11-pixel font, used for the product name and for the two captions.
QFont boldFont() { return platform::pixelFont(QStringLiteral("MS Sans Serif"), 11, true); }

} // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // Only a close button is offered, and with setFixedSize below the dialog cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 220);
    // Non-modal, so showing the dialog does not block the main window.
    setModal(false);
}

void TfmAbout::setVisible(bool visible)
{
    // The window is created hidden at start-up; what it shows is built before it is first
    // shown, so that the start-up does not wait for it.
    if (visible && !OKButton)
        buildContents();
    QDialog::setVisible(visible);
}

// Runs once, from setVisible. OKButton is created last, so it is non-null only after every other
// widget exists.
void TfmAbout::buildContents()
{
    setWindowIcon(appIcon());
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 11));

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Geometry is in absolute dialog pixels: the panel spans x 8 to 353 of the 360-pixel-wide
    // dialog.
    Panel1->setGeometry(8, 8, 345, 169);

    ProgramIcon = label(Panel1, "ProgramIcon", QString(), QRect(8, 8, 74, 66));
    ProgramIcon->setPixmap(appEmblem());
    // The 48-pixel emblem is stretched to the 74×66 label, so it is not kept square.
    ProgramIcon->setScaledContents(true);

    ProductName = label(Panel1, "ProductName",
        QString::fromUtf8("Модуль заполнения бланков свидетельств о профессии водителя"),
        QRect(88, 8, 176, 39));
    ProductName->setFont(boldFont());
    // Word wrap lets the long name break over the 176×39 box.
    ProductName->setWordWrap(true);

    Version = label(Panel1, "Version", QString::fromUtf8("Версия 1.1"), QRect(88, 61, 55, 13));
    Copyright = label(
        Panel1, "Copyright", QString::fromUtf8("Компания \"Ворсела\""), QRect(8, 85, 118, 13));

    Label1 = label(Panel1, "Label1", QString::fromUtf8("Разработчик: "), QRect(8, 117, 85, 13));
    Label1->setFont(boldFont());

    Comments = label(Panel1, "Comments",
        QString::fromUtf8("Отдел разработки компании \"Ворсела\", 2026"), QRect(94, 117, 248, 26));
    Comments->setWordWrap(true);

    Label2 = label(
        Panel1, "Label2", QString::fromLatin1(kMakerAddressCaption), QRect(94, 146, 91, 13));
    Label2->setFont(boldFont());
    Label2->setCursor(Qt::PointingHandCursor);
    // Mouse tracking makes the label receive MouseMove events with no button pressed, which the
    // hover style needs; the filter installed next routes those events to eventFilter.
    Label2->setMouseTracking(true);
    Label2->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(275, 183, 75, 25);
    OKButton->setDefault(true);
    // The click runs through platform::guarded, as the label's handlers in eventFilter do.
    connect(OKButton, &QPushButton::clicked, this, platform::guarded([this] { OKButtonClick(); }));
}

// Acts only on Label2's events, and always passes every event on to QDialog::eventFilter, so no
// event is consumed here.
bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2) {
        switch (event->type()) {
        case QEvent::MouseMove:
            platform::runGuarded([this] { Label2MouseMove(); });
            break;
        case QEvent::Leave:
            platform::runGuarded([this] { Label2MouseLeave(); });
            break;
        case QEvent::MouseButtonRelease:
            // A release counts as a click only for the left button and only inside the label's own
            // rect, so pressing on the label and releasing outside it opens nothing.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && Label2->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                platform::runGuarded([this] { Label2Click(); });
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the label's current font and palette, changes only the underline and the WindowText
// colour, and sets them back, so the bold weight and other settings survive.
void TfmAbout::setLinkStyle(bool underline, const QColor& colour)
{
    QFont font = Label2->font();
    font.setUnderline(underline);
    Label2->setFont(font);
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::WindowText, colour);
    Label2->setPalette(palette);
}

void TfmAbout::OKButtonClick() { close(); }

// Runs on every mouse move over the label, which stays blue and underlined while the pointer is
// over it.
void TfmAbout::Label2MouseMove() { setLinkStyle(true, QColor(0, 0, 255)); }

void TfmAbout::Label2MouseLeave()
{
    // Black, not the window-text colour the link started in.
    setLinkStyle(false, QColor(0, 0, 0));
}

void TfmAbout::Label2Click() { platform::shellOpenAddress(QString::fromLatin1(kMakerAddress)); }
