/*
 * Shows a prepared report's pages: a hidden tab strip above a splitter that holds the outline, the
 * thumbnails and the main page area, plus a floating message panel for long operations. Init binds
 * the report's page store to both page areas. UpdatePages derives the zoom from the zoom mode and
 * lays the pages out again. The report calls the InternalOnProgress functions while it prepares or
 * prints, and FRunning then blocks the user commands. Lock and Unlock bracket operations that
 * replace or rewrite pages, and keyPressEvent maps shortcut keys to commands allowed by the
 * report's button options.
 */
#include "rpPreview.h"

#include "report/engine/rpEngine.h"
#include "report/engine/rpPreviewPages.h"
#include "report/model/rpPages.h"
#include "report/model/rpProperty.h"
#include "report/model/rpRes.h"
#include "rpPreviewSearch.h"
#include "rpPreviewWorkspace.h"
#include "rpProgressForm.h"
#include "rpSearchDialog.h"

#include "platform/core/EventBoundary.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageService.h"
#include "platform/widgets/FileDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// While the report is prepared only this many pages are laid out.
constexpr int kPagesWhilePreparing = 50;
// SetZoom and Init clamp every explicit zoom into this range; SetZoom turns a non-finite zoom into
// kMinZoom.
constexpr double kMinZoom = 0.25;
// Far more than any page needs, and small enough that the laid-out pages keep within the
// page area's pixel coordinates.
constexpr double kMaxZoom = 10;
// Mouse-wheel zoom moves 0.1 per step and is refused below 0.3. At zoom 0.35, one step down gives
// 0.25, so nothing changes.
constexpr double kWheelZoomStep = 0.1;
constexpr double kMinWheelZoom = 0.3;
// Margin that ScrollIntoView keeps around the found text.
constexpr int kFoundMargin = 20;

// The file dialog filter is two resource strings joined together.
QString preparedReportFilter()
{
    return rpGet(QStringLiteral("prvPreparedReport")) + rpGet(QStringLiteral("prvPreparedFilter"));
}

// The file name with its extension replaced (or added).
QString withExtension(const QString& fileName, const QString& extension)
{
    // lastIndexOf gives -1 when a character is absent. Only a dot after the last separator counts:
    // "dir.v1/report" becomes "dir.v1/report.prp", "a.txt" becomes "a.prp", and "noext" becomes
    // "noext.prp".
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot > slash ? fileName.left(dot) : fileName) + extension;
}

} // namespace

TrpPreview::TrpPreview(QWidget* parent) : QWidget(parent)
{
    FOutlinePopup = new QMenu(this);
    QAction* collapse = FOutlinePopup->addAction(rpGet(QStringLiteral("prvCollapseAll")));
    QAction* expand = FOutlinePopup->addAction(rpGet(QStringLiteral("prvExpandAll")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tab strip holds one tab and stays hidden.
    FTabs = new QTabBar(this);
    FTabs->setFixedHeight(22);
    FTabs->hide();
    layout->addWidget(FTabs);

    // The splitter's children are, in order, the outline (0), the thumbnails (1) and the main page
    // area (2).
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setHandleWidth(4);
    FSplitter->setChildrenCollapsible(false);
    FOutline = new QTreeWidget(FSplitter);
    FOutline->setHeaderHidden(true);
    FOutline->setContextMenuPolicy(Qt::CustomContextMenu);
    FThumbnail = new TrpPreviewWorkspace(true, FSplitter);
    FThumbnail->hide();
    FWorkspace = new TrpPreviewWorkspace(false, FSplitter);
    // Only the main page area gets a stretch factor, so it alone takes any extra width.
    FSplitter->setStretchFactor(2, 1);
    layout->addWidget(FSplitter);

    // The panel is a child widget outside the layout; showMessagePanel centres it and raises it
    // over the pages.
    FMessagePanel = new QFrame(this);
    FMessagePanel->setFrameShape(QFrame::Panel);
    FMessagePanel->setFrameShadow(QFrame::Raised);
    FMessagePanel->setAutoFillBackground(true);
    FMessagePanel->resize(260, 75);
    FMessageLabel = new QLabel(FMessagePanel);
    FMessageLabel->setAlignment(Qt::AlignCenter);
    FMessageLabel->setGeometry(0, 12, 260, 24);
    FMessageCancel = new QPushButton(rpGet(QStringLiteral("prvCancel")), FMessagePanel);
    FMessageCancel->setGeometry(92, 44, 75, 25);
    FMessageCancel->setAutoDefault(false);
    FMessageCancel->hide();
    connect(FMessageCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    FMessagePanel->hide();

    connect(collapse, &QAction::triggered, FOutline, &QTreeWidget::collapseAll);
    connect(expand, &QAction::triggered, FOutline, &QTreeWidget::expandAll);
    connect(FOutline, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { FOutlinePopup->popup(FOutline->mapToGlobal(pos)); });
    // Resizing the page area lays the pages out again through platform::guarded.
    connect(FWorkspace, &TrpPreviewWorkspace::Resized, this,
        platform::guarded([this] { UpdatePages(); }));
    // std::max(1, PageCount()) keeps the clamp range valid when there are no pages: the page
    // number is then 1.
    const auto showPage = [this](int pageNo) {
        // The page is current without moving the view.
        FPageNo = std::clamp(pageNo, 1, std::max(1, PageCount()));
        FWorkspace->SetPageNo(FPageNo);
        FThumbnail->SetPageNo(FPageNo);
        Q_EMIT PageChanged();
    };
    connect(FWorkspace, &TrpPreviewWorkspace::TopPageChanged, this, showPage);
    connect(FWorkspace, &TrpPreviewWorkspace::PageClicked, this, showPage);
    // A thumbnail click goes through SetPageNo, so the main view scrolls to that page.
    connect(FThumbnail, &TrpPreviewWorkspace::PageClicked, this,
        [this](int pageNo) { SetPageNo(pageNo); });
    // The step count may be negative, which zooms out.
    connect(FWorkspace, &TrpPreviewWorkspace::ZoomStep, this, [this](int steps) {
        const double zoom = FZoom + steps * kWheelZoomStep;
        // The 1e-9 tolerance keeps a sum that should equal 0.3, but falls just below it through
        // rounding, from being refused.
        if (zoom >= kMinWheelZoom - 1e-9)
            SetZoom(zoom);
    });
    connect(FWorkspace, &TrpPreviewWorkspace::DoubleClicked, this, &TrpPreview::DoubleClicked);
}

TrpPreview::~TrpPreview()
{
    // The observer is cleared only if it is still this preview, so an observer set later by other
    // code is left in place.
    if (FReport && FReport->ProgressObserver() == this)
        FReport->SetProgressObserver(nullptr);
}

void TrpPreview::Init(TrpReport& report)
{
    FReport = &report;
    FPreviewPages = &report.PreviewPages();
    FWorkspace->SetPreviewPages(FPreviewPages);
    FThumbnail->SetPreviewPages(FPreviewPages);
    FSearch = std::make_unique<TrpPreviewSearch>(*FPreviewPages);
    FWorkspace->ClearFound();
    FWorkspace->PagesReplaced();
    // The report is built in, so its tab has no file name; the strip stays hidden with one.
    FTabs->addTab(QString());

    const TrpPreviewOptions& options = report.PreviewOptions();
    // The outline and the thumbnails share one width, since at most one of them is shown at a
    // time.
    FSplitter->setSizes({options.OutlineWidth, options.OutlineWidth, 1000});
    SetOutlineVisible(options.OutlineVisible);
    // SetThumbnailVisible hides the outline, so when both options are set the thumbnails win.
    if (options.ThumbnailVisible)
        SetThumbnailVisible(true);
    FZoomMode = options.ZoomMode;
    FZoom = std::clamp(options.Zoom, kMinZoom, kMaxZoom);
    UpdatePages();
    updateOutline();
    SetPageNo(1);
}

// Gives 0 until Init has bound a page store.
int TrpPreview::PageCount() const { return FPreviewPages ? FPreviewPages->Count() : 0; }

void TrpPreview::SetPageNo(int pageNo)
{
    // std::max(1, std::min(...)) gives 1 when there are no pages: with 5 pages, 7 becomes 5; with
    // 0 pages, any value becomes 1.
    pageNo = std::max(1, std::min(pageNo, PageCount()));
    FPageNo = pageNo;
    FWorkspace->SetPageNo(pageNo);
    FThumbnail->SetPageNo(pageNo);
    FWorkspace->ScrollToPage(pageNo);
    Q_EMIT PageChanged();
}

void TrpPreview::SetZoom(double zoom)
{
    FZoom = std::isfinite(zoom) ? std::clamp(zoom, kMinZoom, kMaxZoom) : kMinZoom;
    // An explicit zoom ends page-width or whole-page fitting.
    FZoomMode = zmDefault;
    UpdatePages();
}

void TrpPreview::SetZoomMode(TrpZoomMode mode)
{
    FZoomMode = mode;
    UpdatePages();
}

void TrpPreview::UpdatePages()
{
    // While locked, nothing is laid out; Unlock calls this again.
    if (FLocked || !FPreviewPages)
        return;
    if (FPreviewPages->Count() == 0) {
        // None prepared yet, or a failed preparation took them all: the page areas must
        // not keep pages that are gone.
        FWorkspace->UpdatePages(0);
        FThumbnail->UpdatePages(0);
        return;
    }
    // The fit modes measure the current page, and a page with no size keeps the previous zoom.
    const QSize page = FPreviewPages->GetPageSize(FPageNo - 1);
    if (page.width() > 0 && page.height() > 0) {
        const double pageWidthZoom = double(FWorkspace->UsableWidth()) / page.width();
        if (FZoomMode == zmPageWidth) {
            FZoom = pageWidthZoom;
        } else if (FZoomMode == zmWholePage) {
            const QSize client = FWorkspace->viewport()->size();
            // Whole-page fitting picks the tighter direction. Page 800x1100 in a 1000x600
            // viewport: 1100/600 is about 1.83, which is at least 800/1000 = 0.8, so the zoom
            // comes from the page area's height minus 26.
            const bool tall = double(page.height()) / std::max(1, client.height())
                >= double(page.width()) / std::max(1, client.width());
            FZoom = tall ? double(FWorkspace->height() - 26) / page.height() : pageWidthZoom;
        }
    }
    FWorkspace->SetZoom(FZoom);
    // While the report is being prepared, both areas get the kPagesWhilePreparing limit; otherwise
    // they get -1.
    const int limit = FRunning ? kPagesWhilePreparing : -1;
    FWorkspace->UpdatePages(limit);
    FThumbnail->UpdatePages(limit);
    // After fitting a whole page, the view is scrolled back so the current page stays shown.
    if (FZoomMode == zmWholePage)
        FWorkspace->ScrollToPage(FPageNo);
    Q_EMIT ZoomChanged();
}

void TrpPreview::Lock()
{
    // The flag stops UpdatePages, and both page areas are locked as well.
    FLocked = true;
    FWorkspace->SetLocked(true);
    FThumbnail->SetLocked(true);
}

void TrpPreview::Unlock()
{
    FLocked = false;
    FWorkspace->SetLocked(false);
    FThumbnail->SetLocked(false);
    FMessagePanel->hide();
    // Lays out once everything skipped while locked, and repaints both viewports.
    UpdatePages();
    FWorkspace->viewport()->update();
    FThumbnail->viewport()->update();
}

TrpProgressForm* TrpPreview::ProgressForm() const { return FProgressForm.data(); }

void TrpPreview::Cancel()
{
    // A file load takes precedence: the flag is read by the progress callback in LoadFromFile.
    // Otherwise a running preparation is told to terminate.
    if (FLoading)
        FLoadCancelled = true;
    else if (FRunning && FReport)
        FReport->SetTerminated(true);
}

void TrpPreview::Print()
{
    // Its keys reach it with the button off too: nothing is sent out without a page.
    if (FRunning || PageCount() == 0)
        return;
    // The shown page number is handed to the page store before printing.
    FPreviewPages->SetCurPreviewPage(FPageNo);
    // However the job ends, the pages take the keys again, so that Ctrl+P works at once.
    const auto restore = qScopeGuard([this] {
        Unlock();
        setEnabled(true);
        // The progress window had the keys; the preview's window takes them back.
        window()->activateWindow();
        FWorkspace->setFocus();
    });
    FReport->PrintPreparedReport();
}

// The page settings edit a copy of the displayed page, so that repainting behind the dialog
// cannot take the page out of the cache under it; the copy then replaces the stored page,
// or the template's pages have taken its settings and the report is prepared again.
void TrpPreview::PageSetupDlg()
{
    // Refused while preparing, loading or when the engine is running.
    if (FRunning || !FReport || FReport->Engine().Running())
        return;
    const TrpReportPage* shown = FPreviewPages->GetPage(FPageNo - 1);
    if (!shown)
        return;
    const std::unique_ptr<TrpComponent> copy = rpClone(*shown);
    // The clone is of a page taken from the page store as a TrpReportPage, so the cast matches its
    // type.
    auto& page = static_cast<TrpReportPage&>(*copy);
    switch (FReport->RunPageSetup(page)) {
    case TrpPageSetupResult::Cancelled:
        return;
    // When the report's own pages changed, the report is prepared again and the edited copy is
    // discarded.
    case TrpPageSetupResult::ReportPagesChanged:
        FReport->PrepareReport(true);
        return;
    case TrpPageSetupResult::PageChanged:
        break;
    }
    // The stored page is replaced under a lock, so no layout runs while both page areas still
    // refer to the old page.
    Lock();
    FPreviewPages->ModifyPage(FPageNo - 1, page);
    FWorkspace->PagesReplaced();
    FThumbnail->PagesReplaced();
    Unlock();
}

QString& TrpPreview::lastSearch()
{
    // A function-local static shared by every preview, so the dialog always offers the last text
    // searched.
    static QString text;
    return text;
}

void TrpPreview::Find()
{
    if (FRunning)
        return;
    TrpSearchDialog dialog(lastSearch(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    lastSearch() = dialog.TextE->text();
    FindText(dialog.TextE->text(), dialog.TopCB->isChecked(), dialog.CaseCB->isChecked());
}

bool TrpPreview::FindText(const QString& text, bool fromBeginning, bool caseSensitive)
{
    if (FRunning)
        return false;
    // Allows F3 from now on. The search starts at page index 0 or at the current page, both
    // 0-based.
    FAllowF3 = true;
    FSearch->Start(text, caseSensitive, fromBeginning ? 0 : FPageNo - 1);
    return FindNext();
}

bool TrpPreview::FindNext()
{
    if (FRunning || !FAllowF3)
        return false;
    const std::optional<TrpSearchHit> hit = FSearch->Next();
    if (!hit) {
        platform::ShowMessage(rpGet(QStringLiteral("prvTextNotFound")));
        return false;
    }
    FWorkspace->SetFound(hit->page, hit->rect);
    // hit->page is 0-based, so 1 is added. SetPageNo scrolls to the page, then the found rectangle
    // is scrolled into view.
    SetPageNo(hit->page + 1);
    FWorkspace->ScrollIntoView(FWorkspace->FoundArea(), kFoundMargin);
    return true;
}

void TrpPreview::showMessagePanel(const QString& text)
{
    FMessageLabel->setText(text);
    FMessagePanel->move(
        (width() - FMessagePanel->width()) / 2, (height() - FMessagePanel->height()) / 2);
    FMessagePanel->raise();
    FMessagePanel->show();
    // repaint paints at once, so the panel shows before the blocking save or load that follows.
    FMessagePanel->repaint();
}

void TrpPreview::SaveToFile()
{
    if (FRunning || PageCount() == 0)
        return;
    const QString fileName = platform::getSaveFileName(
        preparedReportFilter(), QStringLiteral("prp"), rpGet(QStringLiteral("prvSave")));
    if (!fileName.isEmpty())
        SaveToFile(fileName);
}

void TrpPreview::LoadFromFile()
{
    if (FRunning)
        return;
    const QString fileName
        = platform::getOpenFileName(preparedReportFilter(), rpGet(QStringLiteral("prvOpen")));
    if (!fileName.isEmpty())
        LoadFromFile(fileName);
}

// The .prp extension is always forced. Both paths unlock, and an error is shown only after the
// panel is gone.
void TrpPreview::SaveToFile(const QString& fileName)
{
    if (FRunning || PageCount() == 0)
        return;
    Lock();
    showMessagePanel(rpGet(QStringLiteral("prvSaving")));
    try {
        FPreviewPages->SaveToFile(withExtension(fileName, QStringLiteral(".prp")));
    } catch (const platform::Exception& e) {
        Unlock();
        platform::showEngineError(e.message());
        return;
    }
    Unlock();
}

void TrpPreview::LoadFromFile(const QString& fileName)
{
    if (FRunning)
        return;
    // A large file takes seconds: the panel tells how far the load has gone, and its Cancel
    // button (or Escape, or closing the window) stops it. The window stays live meanwhile,
    // running like a preparation, so no other command starts.
    Lock();
    const QString loading = rpGet(QStringLiteral("prvLoading"));
    showMessagePanel(loading);
    FMessageCancel->show();
    FRunning = true;
    FLoading = true;
    FLoadCancelled = false;
    Q_EMIT StateChanged();
    // Returning false makes the load stop. processEvents lets the Cancel click, Escape or a window
    // close reach Cancel and set FLoadCancelled. loading is captured by reference, which holds
    // because the callback is used only within this call.
    const auto progress = [this, &loading](int percent) {
        FMessageLabel->setText(QStringLiteral("%1 %2%").arg(loading).arg(percent));
        QCoreApplication::processEvents();
        return !FLoadCancelled;
    };
    const auto finish = [this] {
        FMessageCancel->hide();
        FLoading = false;
        FRunning = false;
        Unlock();
        Q_EMIT StateChanged();
    };
    bool loaded = false;
    try {
        loaded = FPreviewPages->LoadFromFile(fileName, progress);
    } catch (const platform::Exception& e) {
        // The store refuses a damaged file as a whole, so the pages shown stay.
        finish();
        platform::showEngineError(e.message());
        return;
    }
    finish();
    // A cancelled load returns false and leaves the current pages as they were.
    if (!loaded)
        return;
    // The old search state and highlight refer to the pages that were replaced, so they are reset
    // before showing page 1.
    FSearch->Clear();
    FWorkspace->ClearFound();
    FWorkspace->PagesReplaced();
    FThumbnail->PagesReplaced();
    SetPageNo(1);
    updateOutline();
    Q_EMIT PagesLoaded(FPreviewPages->ReportName());
    Q_EMIT StateChanged();
}

// isHidden reflects setVisible even before the window is shown, unlike isVisible.
bool TrpPreview::OutlineVisible() const { return !FOutline->isHidden(); }

void TrpPreview::SetOutlineVisible(bool visible)
{
    FOutline->setVisible(visible);
    // The outline and the thumbnails are mutually exclusive.
    if (visible)
        FThumbnail->hide();
}

bool TrpPreview::ThumbnailVisible() const { return !FThumbnail->isHidden(); }

void TrpPreview::SetThumbnailVisible(bool visible)
{
    FThumbnail->setVisible(visible);
    if (visible) {
        FOutline->hide();
        // A thumbnail area that was just shown is laid out with the same page limit rule as
        // UpdatePages.
        FThumbnail->UpdatePages(FRunning ? kPagesWhilePreparing : -1);
    }
}

void TrpPreview::updateOutline()
{
    // The prepared pages of the program's reports carry no outline entries.
    FOutline->clear();
    if (FReport && FReport->PreviewOptions().OutlineExpand)
        FOutline->expandAll();
}

void TrpPreview::InternalOnProgressStart(TrpProgressType type)
{
    // Printing locks and disables the preview, and shows a progress form whose cancel action
    // terminates the report. Print's scope guard undoes the lock and the disabling.
    if (type == ptPrinting) {
        Lock();
        setEnabled(false);
        FProgressForm = new TrpProgressForm(this, [this] {
            if (FReport)
                FReport->SetTerminated(true);
        });
        FProgressForm->show();
        return;
    }
    if (type != ptRunning)
        return;
    // A new preparation drops the search state and empties both page areas, so they do not show
    // pages that are being rebuilt.
    FRunning = true;
    FProgressReports = 0;
    FRefreshEvery = 5;
    FSearch->Clear();
    FWorkspace->ClearFound();
    FWorkspace->PagesReplaced();
    FThumbnail->PagesReplaced();
    FWorkspace->UpdatePages(0);
    FThumbnail->UpdatePages(0);
    FPageNo = 1;
    FWorkspace->SetPageNo(1);
    FThumbnail->SetPageNo(1);
    Q_EMIT StateChanged();
    Q_EMIT PageChanged();
}

void TrpPreview::InternalOnProgress(TrpProgressType type, int progress)
{
    if (type == ptPrinting && FProgressForm)
        FProgressForm->SetMessage(rpGet(QStringLiteral("prnPrintingPage"))
                                      .replace(QStringLiteral("%d"), QString::number(progress)));
    if (type != ptRunning)
        return;
    // The first report starts the clock and lays out page 1. The time until the second report sets
    // how often to refresh: under 5 ms refreshes every 50 pages, under 10 ms every 20, otherwise
    // every 5.
    ++FProgressReports;
    if (FProgressReports == 1) {
        FProgressClock.start();
        UpdatePages();
        SetPageNo(1);
    } else {
        if (FProgressReports == 2) {
            // Fast preparation refreshes seldom, so that refreshing does not slow it.
            const qint64 ms = FProgressClock.elapsed();
            FRefreshEvery = ms < 5 ? 50 : ms < 10 ? 20 : 5;
        }
        if (progress % FRefreshEvery == 0) {
            FRefreshing = true;
            // Pages past the preparation limit are not laid out yet, but PageChanged still tells
            // listeners the count has grown.
            if (progress <= kPagesWhilePreparing)
                UpdatePages();
            Q_EMIT PageChanged();
            FRefreshing = false;
        }
    }
    Q_EMIT ProgressText(QString::number(progress));
}

void TrpPreview::InternalOnProgressStop(TrpProgressType type)
{
    // Deleting the form closes it; deleting a null pointer does nothing.
    if (type == ptPrinting)
        delete FProgressForm.data();
    if (type != ptRunning)
        return;
    FRunning = false;
    Q_EMIT ProgressText(QString());
    // With FRunning now false, the layout covers all pages. SetPageNo then clamps the current page
    // and scrolls to it.
    UpdatePages();
    updateOutline();
    SetPageNo(FPageNo);
    Q_EMIT StateChanged();
}

void TrpPreview::InternalOnEngineFailed()
{
    // Only the running flag is cleared here; the pages are not laid out again.
    FRunning = false;
    Q_EMIT EngineFailed();
}

void TrpPreview::keyPressEvent(QKeyEvent* event)
{
    const int buttons = FReport ? FReport->PreviewOptions().Buttons : 0;
    // Buttons is a bitmask with one bit per TrpPreviewButton.
    const auto has = [buttons](TrpPreviewButton button) { return (buttons >> button) & 1; };
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    std::function<void()> action;
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (ctrl)
            action = [this] { Prior(); };
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            action = [this] { Next(); };
        break;
    case Qt::Key_Home:
        action = [this] { First(); };
        break;
    case Qt::Key_End:
        action = [this] { Last(); };
        break;
    case Qt::Key_F3:
        if (has(pbFind) && FAllowF3)
            action = [this] { FindNext(); };
        break;
    case Qt::Key_P:
        if (ctrl && has(pbPrint))
            action = [this] { Print(); };
        break;
    case Qt::Key_S:
        if (ctrl && has(pbSave))
            action = [this] { SaveToFile(); };
        break;
    case Qt::Key_F:
        if (ctrl && has(pbFind))
            action = [this] { Find(); };
        break;
    case Qt::Key_O:
        if (ctrl && has(pbLoad))
            action = [this] { LoadFromFile(); };
        break;
    default:
        break;
    }
    // Keys without an action are ignored, so the event goes on to the parent widget.
    if (!action) {
        event->ignore();
        return;
    }
    event->accept();
    // The accepted action runs through platform::runGuarded.
    platform::runGuarded(action);
}
