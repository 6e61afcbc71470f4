/*
 * Draws and measures text objects through the shared layout engine. Every entry point takes
 * TrpDrawTextLock and sets up font, options and gaps the same way. The text rectangle is computed
 * inside the frame and gaps. The measuring functions lay the text out at scale 1 on a recording
 * canvas. Because drawing breaks text against that same scale-1 rectangle, counts and heights
 * match what is printed.
 */
#include "rpRenderMemo.h"

#include "platform/core/RecordingCanvas.h"
#include "report/model/rpViews.h"
#include "rpGraphicUtils.h"
#include "rpRenderView.h"

#include <cmath>

namespace {

// Expands page macros only when the object allows expressions; otherwise the text comes back as
// stored.
QStringList expandMacros(const TrpCustomMemoView& memo, const TrpMemoDrawContext& context)
{
    QStringList lines = memo.Memo();
    if (!memo.AllowExpressions())
        return lines;
    for (QString& line : lines) {
        // Lines without a '#' cannot hold either macro and are left alone.
        if (!line.contains(u'#'))
            continue;
        // The match ignores case: "of [totalpages#]" with a page count of 5 becomes "of 5".
        line.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(context.PageCount),
            Qt::CaseInsensitive);
        line.replace(QStringLiteral("[COPYNAME#]"), context.CopyName, Qt::CaseInsensitive);
    }
    return lines;
}

} // namespace

QRect rpMemoTextRect(
    const TrpCustomMemoView& memo, double scaleX, double scaleY, double offsetX, double offsetY)
{
    const TrpDrawState state = rpViewCorners(memo, scaleX, scaleY, offsetX, offsetY);
    const TrpFrame& frame = memo.Frame();
    const double fw = frame.Width;
    // A side of the frame takes room only when its type bit is set in the frame's type; absent
    // sides give 0.
    const auto side = [&](TrpFrameType type, double value) {
        return (frame.Typ & rpBit(type)) ? int(rpRound(value)) : 0;
    };
    // Left and top take half a pixel less than right and bottom before rounding, so a line of
    // width w is split between the two sides of the text rectangle.
    const int left = side(ftLeft, (fw * scaleX - 1) / 2);
    const int right = side(ftRight, fw * scaleX / 2);
    const int top = side(ftTop, (fw * scaleY - 1) / 2);
    const int bottom = side(ftBottom, fw * scaleY / 2);
    // The object's gaps are scaled and taken off both sides of each axis, after the frame.
    const int gapX = int(rpRound(memo.GapX() * scaleX));
    const int gapY = int(rpRound(memo.GapY() * scaleY));
    return QRect(QPoint(state.FX + left + gapX, state.FY + top + gapY),
        QPoint(state.FX1 - right - gapX, state.FY1 - bottom - gapY));
}

namespace {

void setUpEngine(TrpDrawText& engine, const TrpCustomMemoView& memo)
{
    engine.SetFont(memo.Font());
    engine.SetOptions(memo.WordWrap(), memo.Wysiwyg(), memo.Clipped());
    engine.SetGaps(memo.ParagraphGap(), memo.CharSpacing(), memo.LineSpacing());
}

// The lines broken as drawing breaks them, at scale 1; `read` looks at the engine while it
// still holds them.
template <class Read>
auto laidOut(const TrpCustomMemoView& memo, const QStringList& lines, Read read)
{
    // The lock is held through setup, layout and `read`, so no other object can change the engine
    // in between.
    TrpDrawTextLock lock;
    TrpDrawText& engine = TrpDrawText::instance();
    setUpEngine(engine, memo);
    // The rectangle at scale 1 and offset 0 is the one rpDrawMemo passes as the original
    // rectangle, which fixes where lines break.
    const QRect rect = rpMemoTextRect(memo, 1, 1, 0, 0);
    platform::RecordingCanvas canvas(rect);
    engine.SetDimensions(canvas, 1, 1, 1, rect, rect);
    engine.SetText(lines);
    return read(engine, rect);
}

} // namespace

int rpMemoLineCount(const TrpCustomMemoView& memo, const QStringList& lines)
{
    return laidOut(
        memo, lines, [](const TrpDrawText& engine, const QRect&) { return engine.LineCount(); });
}

double rpMemoTextHeight(const TrpCustomMemoView& memo, const QStringList& lines)
{
    return laidOut(memo, lines, [&memo](const TrpDrawText& engine, const QRect& rect) {
        // Adds the room taken by frame and gaps: an object 40 high with a 30-high text rectangle
        // and a block of 53.4 needs 54 + 10 = 64.
        return std::ceil(engine.BlockHeight()) + (memo.Height() - rect.height());
    });
}

QString rpMemoMissingCharacters(const TrpCustomMemoView& memo, const QStringList& lines)
{
    // Needs only the font, since MissingCharacters measures at the reference height and never
    // touches dimensions.
    TrpDrawTextLock lock;
    TrpDrawText& engine = TrpDrawText::instance();
    setUpEngine(engine, memo);
    return engine.MissingCharacters(lines);
}

void rpDrawMemo(const TrpCustomMemoView& memo, platform::Canvas& canvas, double scaleX,
    double scaleY, double offsetX, double offsetY, const TrpMemoDrawContext& context)
{
    // Macros are expanded before taking the lock; the text being broken is the expanded one.
    const QStringList lines = expandMacros(memo, context);
    TrpDrawTextLock lock;
    TrpDrawText& engine = TrpDrawText::instance();
    setUpEngine(engine, memo);
    // The print scale is applied only on a printer canvas. The scale-1 rectangle keeps line breaks
    // identical to the measuring functions.
    engine.SetDimensions(canvas, scaleX, scaleY, canvas.isPrinter() ? context.PrintScale : 1,
        rpMemoTextRect(memo, scaleX, scaleY, offsetX, offsetY), rpMemoTextRect(memo, 1, 1, 0, 0));
    engine.SetText(lines);
    engine.SetParaBreaks(memo.FirstParaBreak(), memo.LastParaBreak());
    // Background and frame are drawn before the text, so the text is painted over them.
    const TrpDrawState state = BeginDraw(memo, canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground(memo, state);
    DrawFrame(memo, state);
    engine.DrawText(memo.HAlign(), memo.VAlign());
}
