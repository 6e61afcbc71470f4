/*
 * Draws one report page onto a canvas. It maps millimetres to device pixels, and places the
 * printable area at the page's margins. It optionally fills and frames that area. It then sends
 * each visible view to the drawer for its kind. On a screen canvas the clip is narrowed to the
 * paper for the duration and restored at the end. Printer canvases are drawn unclipped. They take
 * the print visibility flag and may hide the background picture.
 */
#include "rpDrawPage.h"

#include "report/model/rpPageGeometry.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"
#include "rpRenderShape.h"
#include "rpRenderView.h"

#include <utility>

namespace {

// Objects whose rectangle, enlarged by this many pixels, misses the clip region are not
// drawn at all.
constexpr int kSlack = 20;

// Rounds with rpRound and truncates to int, so every device coordinate here goes through the same
// rounding.
int whole(double value) { return int(rpRound(value)); }

// Text, line and shape views have their own drawers; any other view gets only its background and
// frame, drawn through one BeginDraw state.
void drawView(TrpView& view, platform::Canvas& canvas, double sx, double sy, double ox, double oy,
    const TrpDrawOptions& options)
{
    if (auto* memo = rpAs<TrpCustomMemoView>(&view)) {
        rpDrawMemo(*memo, canvas, sx, sy, ox, oy, options);
    } else if (auto* line = rpAs<TrpCustomLineView>(&view)) {
        rpDrawLine(*line, canvas, sx, sy, ox, oy);
    } else if (auto* shape = rpAs<TrpShapeView>(&view)) {
        rpDrawShape(*shape, canvas, sx, sy, ox, oy);
    } else {
        const TrpDrawState state = BeginDraw(view, canvas, sx, sy, ox, oy);
        DrawBackground(view, state);
        DrawFrame(view, state);
    }
}

} // namespace

void rpDrawPage(const TrpReportPage& page, int pageIndex, platform::Canvas& canvas, double ScaleX,
    double ScaleY, double OffsetX, double OffsetY, const TrpDrawOptions& options)
{
    const TrpDeviceMapping paper {ScaleX, ScaleY, OffsetX, OffsetY};
    // Mirrored margins exchange left and right on the even pages; the width between them
    // stays the same.
    const double leftMargin
        = page.MirrorMargins() && pageIndex % 2 == 1 ? page.RightMargin() : page.LeftMargin();

    const bool printer = canvas.isPrinter();
    const QRegion savedClip = canvas.clipRegion();
    // Only a screen canvas is clipped to the paper; the old region is saved first so the page
    // leaves the caller's clip as it found it.
    if (!printer) {
        // Right and bottom as the paper's rounded edge minus one, exclusive.
        const int right = whole(paper.MmX(page.PaperWidth())) - 1;
        const int bottom = whole(paper.MmY(page.PaperHeight())) - 1;
        canvas.intersectClipRect(
            QRect(QPoint(whole(OffsetX), whole(OffsetY)), QPoint(right - 1, bottom - 1)));
    }

    // The printable area: the same scale, its corner at the margins.
    const TrpDeviceMapping area {
        ScaleX, ScaleY, paper.MmX(leftMargin), paper.MmY(page.TopMargin())};
    // The area's offsets are already in device pixels, so every view's coordinates below are
    // measured from the margin corner.
    const double ox = area.OffsetX;
    const double oy = area.OffsetY;
    // The background shows on screen whenever visible, but on a printer only when it is also
    // marked printable.
    if (page.BackPictureVisible() && (!printer || page.BackPicturePrintable())) {
        const int x = whole(ox);
        const int y = whole(oy);
        const int x1 = whole(area.X(page.PrintableWidth()));
        const int y1 = whole(area.Y(page.PrintableHeight()));
        rpFillArea(canvas, page.Color(), x, y, x1, y1);
        rpFrameArea(canvas, page.Frame(), whole(page.Frame().Width * ScaleX), x, y, x1, y1);
    }

    // A view is skipped unless its visibility set holds the flag for this canvas kind.
    const TrpVisibilityType needed = printer ? vsPrint : vsPreview;
    const QPoint origin(whole(ox), whole(oy));
    for (TrpComponent* object : page.AllObjects()) {
        auto* view = rpAs<TrpView>(object);
        if (!view || !(view->Visibility() & rpBit(needed)))
            continue;
        const double left = view->AbsLeft();
        const double top = view->AbsTop();
        // The view's device rectangle is grown by kSlack on each side: a view at left 10, width
        // 50, ScaleX 2 reaches from 0 to 140 before the margin shift.
        const QRect reach(QPoint(whole(left * ScaleX) - kSlack, whole(top * ScaleY) - kSlack),
            QPoint(whole((left + view->Width()) * ScaleX + kSlack),
                whole((top + view->Height()) * ScaleY + kSlack)));
        // The rectangle is moved by the area's corner before the test, because views are
        // positioned relative to the printable area.
        if (!canvas.clipRegion().intersects(reach.translated(origin)))
            continue;
        drawView(*view, canvas, ScaleX, ScaleY, ox, oy, options);
    }

    // Restores the clip saved above; a printer canvas never had its clip changed.
    if (!printer)
        canvas.setClipRegion(savedClip);
}
