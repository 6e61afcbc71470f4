/*
 * Implements the program's single text layout engine. Font, options, gaps and dimensions are
 * stored by the setters. SetText breaks each paragraph on the reference font, at 600 pixels per
 * inch, and flags the first and last piece of each paragraph. DrawText then turns those lines into
 * device rows. When Wysiwyg is set, it passes rpSpread the difference from the reference-derived
 * block height to stretch the line advances, and DrawTextLine does the same with character
 * advances. A function-local mutex behind Lock and Unlock serialises the shared instance.
 */
#include "rpGraphicUtils.h"

#include "rpLineBreak.h"
#include "rpRenderView.h"
#include "rpSpread.h"

#include <mutex>

namespace {

// A function-local static is built on first use, so the lock exists before any text object can ask
// for it.
std::mutex& engineMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Reference pixels per report pixel: 600 / 96 = 6.25.
constexpr double kRefPerPixel = double(TrpDrawText::FDefPPI) / TrpDrawText::FScrPPI;

} // namespace

// The single engine shared by every text object; the caller holds TrpDrawTextLock while using it.
TrpDrawText& TrpDrawText::instance()
{
    static TrpDrawText engine;
    return engine;
}

void TrpDrawText::Lock() { engineMutex().lock(); }

void TrpDrawText::Unlock() { engineMutex().unlock(); }

void TrpDrawText::SetFont(const TrpFont& font)
{
    FFont = font;
    FFontSize = font.Size();
}

void TrpDrawText::SetOptions(bool wordWrap, bool wysiwyg, bool clipped)
{
    FWordWrap = wordWrap;
    FWysiwyg = wysiwyg;
    FClipped = clipped;
}

void TrpDrawText::SetGaps(double paragraphGap, double charSpacing, double lineSpacing)
{
    FParagraphGap = paragraphGap;
    FCharSpacing = charSpacing;
    FLineSpacing = lineSpacing;
}

void TrpDrawText::SetDimensions(platform::Canvas& canvas, double scaleX, double scaleY,
    double printScale, const QRect& scaledRect, const QRect& originalRect)
{
    FCanvas = &canvas;
    FScaleX = scaleX;
    FScaleY = scaleY;
    FPrintScale = printScale;
    FScaledRect = scaledRect;
    FOriginalRect = originalRect;
}

// A font size in points at 600 dpi: 12 points give 12 * 600 / 72 = 100 pixels.
int TrpDrawText::ReferenceHeight() const { return int(rpRound(FFontSize * double(FDefPPI) / 72)); }

// On a printer, the height follows the device's vertical dpi and the job's scale: 12 points at 300
// dpi and scale 1 give 50. On screen, it follows zoom at 96 dpi: 12 points at scale 1 give 16.
int TrpDrawText::DeviceHeight() const
{
    if (FCanvas->isPrinter())
        return int(rpRound(FCanvas->logPixelsY() * FFontSize * FPrintScale / 72));
    return int(rpRound(FFontSize * FScaleY * FScrPPI / 72));
}

platform::FontSpec TrpDrawText::fontSpec(int pixelHeight) const
{
    platform::FontSpec face;
    face.family = FFont.Name;
    face.pixelHeight = pixelHeight;
    face.bold = FFont.Style & rpBit(fsBold);
    face.italic = FFont.Style & rpBit(fsItalic);
    face.underline = FFont.Style & rpBit(fsUnderline);
    face.strikeOut = FFont.Style & rpBit(fsStrikeOut);
    return face;
}

void TrpDrawText::SetText(const QStringList& lines)
{
    FText.clear();
    const double width = FOriginalRect.width();
    // The line width limit in reference pixels: a 100-pixel-wide text rectangle allows 625.
    const double limit = double(rpRound(width * kRefPerPixel));
    // A paragraph's first line is shorter by the paragraph gap, matching the indent DrawText gives
    // it.
    const double firstLimit = double(rpRound((width - FParagraphGap) * kRefPerPixel));
    const double spacing = double(rpRound(FCharSpacing * kRefPerPixel));
    const platform::FontMetrics& reference = platform::FontMetrics::of(fontSpec(ReferenceHeight()));
    for (const QString& source : lines) {
        // An empty paragraph is measured as one space, so it still produces output and keeps its
        // row.
        const QString line = source.isEmpty() ? QStringLiteral(" ") : source;
        QList<double> advances;
        advances.reserve(line.size());
        for (QChar c : line)
            advances.append(reference.advance(c));
        const QList<QString> pieces
            = rpBreakParagraph(line, advances, spacing, firstLimit, limit, FWordWrap);
        // A paragraph that fits on one line gets both flags; the flags drive the first-line indent
        // in DrawText.
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            int flags = 0;
            if (i == 0)
                flags |= TrpTextLine::First;
            if (i == pieces.size() - 1)
                flags |= TrpTextLine::Last;
            FText.append({pieces[i], flags});
        }
    }
}

QString TrpDrawText::MissingCharacters(const QStringList& lines) const
{
    return platform::FontMetrics::of(fontSpec(ReferenceHeight())).missing(lines.join(u' '));
}

void TrpDrawText::SetParaBreaks(bool firstParaBreak, bool lastParaBreak)
{
    // Lines must already exist; on an empty text, both flags are ignored.
    if (FText.isEmpty())
        return;
    if (firstParaBreak)
        FText.first().Flags &= ~TrpTextLine::First;
    if (lastParaBreak)
        FText.last().Flags &= ~TrpTextLine::Last;
}

// Each line takes its line spacing plus the reference height brought back to report pixels: 3
// lines of 12 points with spacing 2 give 3 * (2 + 16) = 54.
double TrpDrawText::BlockHeight() const
{
    return double(FText.size()) * (FLineSpacing + ReferenceHeight() / kRefPerPixel);
}

void TrpDrawText::DrawText(TrpHAlign hAlign, TrpVAlign vAlign)
{
    const int n = int(FText.size());
    if (n == 0)
        return;
    // The line gap in device pixels, added to each line's device height as its natural advance.
    const int lineGap = int(rpRound(FLineSpacing * FScaleY));
    const int referenceHeight = ReferenceHeight();
    const int deviceHeight = DeviceHeight();
    long long block;
    // Block is the text's full height in device pixels, derived from the reference height, so it
    // is the same whatever height the device font actually gives.
    if (FCanvas->isPrinter()) {
        // Reference pixels per device pixel: at 300 dpi and scale 1, d = 2, so a 100-pixel
        // reference line takes 50 device rows.
        const double d = double(FDefPPI) / FCanvas->logPixelsY() / FPrintScale;
        block = rpRound((FLineSpacing * FScaleY * d * n + double(referenceHeight) * n) / d);
    } else {
        block = rpRound((FLineSpacing * kRefPerPixel * n + double(referenceHeight) * n)
            / kRefPerPixel * FScaleY);
    }
    // A single line has no advance to stretch: the block keeps its natural height.
    QList<int> advances(n - 1, lineGap + deviceHeight);
    // Without Wysiwyg, lines keep their natural device advance; with it, the difference between
    // the reference block and n natural rows is passed to rpSpread. On screen at scale 1, 3 lines,
    // spacing 2, 12 points: block = (37.5 + 300) / 6.25 = 54, against 3 * 18 = 54, a difference of
    // 0.
    if (FWysiwyg)
        rpSpread(advances, int(block - static_cast<long long>(n) * (lineGap + deviceHeight)));

    const int x0 = FScaledRect.left();
    int y = FScaledRect.top();
    const int width = FScaledRect.width();
    // Vertical placement uses the reference block, not the summed advances, so a field sits at the
    // same place at every zoom.
    if (vAlign == vaBottom)
        y += int(FScaledRect.height() - block);
    else if (vAlign == vaCenter)
        y += int(rpRound((FScaledRect.height() - block) / 2.0));
    const int indent = int(rpRound(FParagraphGap * FScaleX));
    for (int j = 0; j < n; ++j) {
        const TrpTextLine& line = FText[j];
        // Only a paragraph's first line is indented, and only when aligned left or justified; its
        // width shrinks by the same amount.
        const int shift
            = (line.Flags & TrpTextLine::First) && (hAlign == haLeft || hAlign == haBlock) ? indent
                                                                                           : 0;
        DrawTextLine(x0 + shift, y, width - shift, line.Text, hAlign);
        if (j < n - 1)
            y += advances[j];
    }
}

void TrpDrawText::DrawTextLine(int x, int y, int width, const QString& text, TrpHAlign hAlign)
{
    const platform::FontMetrics& reference = platform::FontMetrics::of(fontSpec(ReferenceHeight()));
    const platform::FontSpec deviceSpec = fontSpec(DeviceHeight());
    const platform::FontMetrics& device = platform::FontMetrics::of(deviceSpec);
    const double referenceSpacing = double(rpRound(FCharSpacing * kRefPerPixel));
    const int deviceSpacing = int(rpRound(FCharSpacing * FScaleX));

    // Both sums start one spacing below zero, so n characters carry n - 1 spacings: f in reference
    // pixels, m in device pixels.
    double f = -referenceSpacing;
    int m = -deviceSpacing;
    QList<int> advances;
    advances.reserve(text.size());
    for (QChar c : text) {
        f += reference.advance(c) + referenceSpacing;
        const int advance = int(rpRound(device.advance(c))) + deviceSpacing;
        advances.append(advance);
        m += advance;
    }
    long long target = m;
    // With Wysiwyg, the line's width comes from the reference sum scaled to the device; without
    // it, the target equals m and nothing is spread.
    if (FWysiwyg) {
        target = FCanvas->isPrinter() ? rpRound(f * FPrintScale * FCanvas->logPixelsX() / FDefPPI)
                                      : rpRound(f / kRefPerPixel * FScaleX);
    }
    // Alignment uses the target width, so centred and right-aligned text lands where the reference
    // layout puts it. Bold or italic right-aligned text moves one pixel further left.
    if (hAlign == haCenter)
        x += int(rpRound((width - target) / 2.0));
    else if (hAlign == haRight)
        x += int(width - target) - ((FFont.Style & (rpBit(fsBold) | rpBit(fsItalic))) ? 1 : 0);
    // The difference between target and natural width is handed to rpSpread along with the
    // character advances before output.
    rpSpread(advances, int(target - m));
    // Clipping, when set, cuts at the scaled text rectangle, not at the whole object.
    FCanvas->textOut(QPoint(x, y), deviceSpec, rpColor(FFont.Color), text, advances,
        FClipped ? std::optional<QRect>(FScaledRect) : std::nullopt);
}
