#include "PdfCanvas.h"

#include <QPainterPath>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace platform {

namespace {

// The whole part, its sign and what follows it ("fraction", possibly empty), written before
// `end` and then onto the page with the separating space.
void putNumber(std::string& out, quint64 magnitude, bool negative, char* at, char* end)
{
    do {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--at = '-';
    out.append(at, size_t(end - at));
    out += ' ';
}

// A number with at most three decimals, written without the C library's formatting: a page
// holds thousands of them.
void put(std::string& out, double value)
{
    const auto thousandths = static_cast<qint64>(std::llround(value * 1000));
    char digits[32];
    char* end = digits + sizeof digits;
    char* at = end;
    const auto magnitude = static_cast<quint64>(thousandths < 0 ? -thousandths : thousandths);
    quint64 fraction = magnitude % 1000;
    if (fraction != 0) {
        int places = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        for (int i = 0; i < places; ++i, fraction /= 10)
            *--at = char('0' + fraction % 10);
        *--at = '.';
    }
    putNumber(out, magnitude / 1000, thousandths < 0, at, end);
}

// A whole number, the most common on a page: dots of lines and frames.
void put(std::string& out, int value)
{
    char digits[16];
    char* end = digits + sizeof digits;
    putNumber(out, static_cast<quint64>(std::llabs(value)), value < 0, end, end);
}

template <class Number>
void putRect(std::string& out, Number x, Number y, Number width, Number height)
{
    put(out, x);
    put(out, y);
    put(out, width);
    put(out, height);
    out += "re\n";
}

void putColor(std::string& out, const QColor& color, const char* op)
{
    put(out, color.redF());
    put(out, color.greenF());
    put(out, color.blueF());
    out += op;
    out += '\n';
}

// Qt's dash patterns, in pen widths.
QList<double> dashes(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine:
        return {4, 2};
    case Qt::DotLine:
        return {1, 2};
    case Qt::DashDotLine:
        return {4, 2, 1, 2};
    case Qt::DashDotDotLine:
        return {4, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

const char hexDigits[] = "0123456789ABCDEF";

void putGlyph(std::string& out, quint32 glyph)
{
    const char hex[4] = {hexDigits[glyph >> 12 & 0xf], hexDigits[glyph >> 8 & 0xf],
        hexDigits[glyph >> 4 & 0xf], hexDigits[glyph & 0xf]};
    out.append(hex, sizeof hex);
}

} // namespace

PdfCanvas::PdfCanvas(PdfFile& file, QPoint dpi, const QRect& area)
    : Canvas(QRect(QPoint(0, 0), area.size())), FFile(file), FDpi(dpi), FArea(area)
{
}

std::string& PdfCanvas::out() { return FFile.content(); }

// The page's dots, y downwards from the sheet's top-left corner, moved to the printable
// region's corner; the clip is the innermost state, so a new clip only replaces it.
void PdfCanvas::beginPage(const QSizeF& points)
{
    FFile.beginPage(points);
    std::string& o = out();
    o += "q ";
    put(o, 72.0 / FDpi.x());
    o += "0 0 ";
    put(o, -72.0 / FDpi.y());
    o += "0 ";
    put(o, points.height());
    o += "cm 1 0 0 1 ";
    put(o, FArea.x());
    put(o, FArea.y());
    o += "cm\nq\n";
    forgetState();
    clipTo(clipRegion());
}

void PdfCanvas::clipTo(const QRegion& region)
{
    std::string& o = out();
    if (region.isEmpty())
        o += "0 0 0 0 re\n";
    for (const QRect& r : region)
        putRect(o, r.x(), r.y(), r.width(), r.height());
    o += "W n\n";
}

void PdfCanvas::forgetState()
{
    FFill.reset();
    FStroke.reset();
    FStrokeStyle.reset();
    FCap.reset();
}

// The clip is only ever narrowed in PDF: a new one goes back to the state saved before the
// last, which holds no colours or pen.
void PdfCanvas::clipChanged()
{
    if (!FFile.pageOpen())
        return;
    out() += "Q q\n";
    forgetState();
    clipTo(clipRegion());
}

void PdfCanvas::fillColor(const QColor& color)
{
    if (FFill == color.rgb())
        return;
    FFill = color.rgb();
    putColor(out(), color, "rg");
}

void PdfCanvas::strokeColor(const QColor& color)
{
    if (FStroke == color.rgb())
        return;
    FStroke = color.rgb();
    putColor(out(), color, "RG");
}

void PdfCanvas::lineCap(int cap)
{
    if (FCap == cap)
        return;
    FCap = cap;
    put(out(), cap);
    out() += "J\n";
}

// The pen's width, dashes and the miter join; the cap is the caller's.
void PdfCanvas::strokeStyle()
{
    if (FStrokeStyle == pen())
        return;
    FStrokeStyle = pen();
    std::string& o = out();
    const int width = qMax(1, pen().width);
    put(o, width);
    o += "w 0 j [";
    for (double dash : dashes(pen().style))
        put(o, dash * width);
    o += "] 0 d\n";
}

// Pixels of a thin line: each a square of one dot around its point, as the printer canvas
// over Qt's PDF writer draws them.
void PdfCanvas::pixelRun(int x, int y, int length, bool horizontal)
{
    if (horizontal)
        putRect(out(), x - 0.5, y - 0.5, double(length), 1.0);
    else
        putRect(out(), x - 0.5, y - 0.5, 1.0, double(length));
}

void PdfCanvas::line(QPoint from, QPoint to)
{
    if (!pen().color || !FFile.pageOpen())
        return;
    std::string& o = out();
    if (pen().width <= 1 && pen().style == Qt::SolidLine) {
        const int adx = std::abs(to.x() - from.x());
        const int ady = std::abs(to.y() - from.y());
        if (adx == 0 && ady == 0)
            return;
        fillColor(*pen().color);
        if (ady == 0) {
            pixelRun(std::min(from.x(), to.x() + 1), from.y(), adx, true);
        } else if (adx == 0) {
            pixelRun(from.x(), std::min(from.y(), to.y() + 1), ady, false);
        } else {
            for (const QPoint pixel : thinLinePixels(from, to))
                pixelRun(pixel.x(), pixel.y(), 1, true);
        }
        o += "f\n";
        return;
    }
    strokeColor(*pen().color);
    strokeStyle();
    lineCap(0);
    put(o, from.x());
    put(o, from.y());
    o += "m ";
    put(o, to.x());
    put(o, to.y());
    o += "l S\n";
}

void PdfCanvas::polyline(const QList<QPoint>& points)
{
    for (qsizetype i = 1; i < points.size(); ++i)
        line(points[i - 1], points[i]);
}

void PdfCanvas::polygon(const QList<QPoint>& points)
{
    if (points.size() < 2 || !FFile.pageOpen() || (!pen().color && !brush()))
        return;
    std::string& o = out();
    if (brush())
        fillColor(*brush());
    if (pen().color) {
        strokeColor(*pen().color);
        strokeStyle();
        lineCap(2);
    }
    for (qsizetype i = 0; i < points.size(); ++i) {
        put(o, points[i].x());
        put(o, points[i].y());
        o += i == 0 ? "m " : "l ";
    }
    o += "h ";
    o += brush() ? (pen().color ? "B*\n" : "f*\n") : "S\n";
}

void PdfCanvas::rectangle(const QRect& rect)
{
    if (!FFile.pageOpen())
        return;
    std::string& o = out();
    if (brush()) {
        fillColor(*brush());
        putRect(o, rect.x(), rect.y(), rect.width(), rect.height());
        o += "f\n";
    }
    if (!pen().color)
        return;
    strokeColor(*pen().color);
    strokeStyle();
    lineCap(2);
    putRect(o, rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
    o += "S\n";
}

void PdfCanvas::fillRect(const QRect& rect, const QColor& color)
{
    if (!FFile.pageOpen())
        return;
    fillColor(color);
    putRect(out(), rect.x(), rect.y(), rect.width(), rect.height());
    out() += "f\n";
}

// A face that has no TrueType program to embed is drawn as the outlines of its glyphs.
void PdfCanvas::outlines(const FontMetrics& metrics, const QString& text,
    const QList<int>& advances, double x, double baseline)
{
    std::string& o = out();
    const QList<quint32> glyphs = metrics.glyphs(text);
    for (qsizetype i = 0; i < glyphs.size(); x += advances[i], ++i) {
        const QPainterPath path = metrics.rawFont().pathForGlyph(glyphs[i]).translated(x, baseline);
        for (int e = 0; e < path.elementCount(); ++e) {
            const QPainterPath::Element element = path.elementAt(e);
            put(o, element.x);
            put(o, element.y);
            if (element.type == QPainterPath::MoveToElement)
                o += "m ";
            else if (element.type == QPainterPath::LineToElement)
                o += "l ";
            else if (element.type == QPainterPath::CurveToDataElement
                && (e + 1 == path.elementCount()
                    || path.elementAt(e + 1).type != QPainterPath::CurveToDataElement))
                o += "c ";
        }
        if (path.elementCount() > 0)
            o += "f\n";
    }
}

void PdfCanvas::textOut(QPoint topLeft, const FontSpec& font, const QColor& color,
    const QString& text, const QList<int>& advances, const std::optional<QRect>& clip)
{
    if (!FFile.pageOpen())
        return;
    const FontMetrics& metrics = FontMetrics::of(font);
    const qsizetype count = std::min(text.size(), advances.size());
    if (count == 0)
        return;
    auto known = FFonts.constFind(&metrics);
    if (known == FFonts.constEnd()) {
        // The size as the page gives it, to which the font's widths are made.
        const double size = std::round(metrics.rawFont().pixelSize() * 1000) / 1000;
        known = FFonts.insert(&metrics, FFile.font(metrics.rawFont(), size));
    }
    const PdfFile::FontUse& use = *known;
    const double baseline = topLeft.y() + metrics.ascent();
    double x = topLeft.x();
    // The run's ink: each glyph's at its place (a space has none).
    constexpr double none = std::numeric_limits<double>::infinity();
    double inkLeft = none;
    double inkTop = none;
    double inkRight = -none;
    double inkBottom = -none;
    // Each character's glyph, found once for both passes over the run.
    thread_local std::vector<const FontMetrics::CharMetrics*> glyphs;
    glyphs.resize(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        glyphs[size_t(i)] = &metrics.charMetrics(text[i]);
        const QRectF& glyph = glyphs[size_t(i)]->ink;
        if (!glyph.isEmpty()) {
            inkLeft = std::min(inkLeft, x + glyph.left());
            inkRight = std::max(inkRight, x + glyph.right());
            inkTop = std::min(inkTop, baseline + glyph.top());
            inkBottom = std::max(inkBottom, baseline + glyph.bottom());
        }
        x += advances[i];
    }
    const QRectF ink = inkLeft <= inkRight
        ? QRectF(QPointF(inkLeft, inkTop), QPointF(inkRight, inkBottom))
        : QRectF();
    std::string& o = out();
    // The colour is set outside the clip's saved state, so that it outlasts the clip.
    fillColor(color);
    const bool clipped = clip && (font.underline || font.strikeOut || !staysInside(ink, *clip));
    if (clipped) {
        o += "q\n";
        clipTo(clipRegion().intersected(*clip));
    }
    if (!use.font->embeddable()) {
        outlines(metrics, text.left(count), advances, topLeft.x(), baseline);
    } else {
        const double size = use.font->size(use.size);
        o += "BT /";
        o.append(use.name.constData(), size_t(use.name.size()));
        o += ' ';
        put(o, size);
        o += "Tf 1 0 0 -1 ";
        put(o, topLeft.x());
        put(o, baseline);
        o += "Tm [<";
        for (qsizetype i = 0; i < count; ++i) {
            const FontMetrics::CharMetrics& glyph = *glyphs[size_t(i)];
            // The size's widths give a glyph its advance rounded as the layout rounds it;
            // a glyph the layout moved apart from that is adjusted.
            const int width
                = use.font->use(glyph.glyph, text[i], use.size, int(std::nearbyint(glyph.advance)));
            putGlyph(o, glyph.glyph);
            if (i + 1 < count && advances[i] != width) {
                o += "> ";
                put(o, (width - advances[i]) * 1000.0 / size);
                o += '<';
            }
        }
        o += ">] TJ ET\n";
    }
    // Underline and strike-out as Qt draws them under a glyph run: a band of the face's line
    // thickness across the whole run, from whole dot to whole dot.
    if (font.underline || font.strikeOut) {
        const double thickness = metrics.rawFont().lineThickness();
        const double left = topLeft.x();
        const double right = std::floor(x);
        if (font.underline) {
            // Qt rounds the underline's offset up, to keep it clear of the text, within the
            // descent.
            const QRawFont& face = metrics.rawFont();
            double offset = std::ceil(face.underlinePosition()) + 0.5;
            if (face.underlinePosition() <= face.descent())
                offset = std::min(offset, face.descent() - 0.5);
            putRect(o, left, baseline + offset - thickness / 2, right - left, thickness);
        }
        if (font.strikeOut)
            putRect(
                o, left, baseline - metrics.ascent() / 3 - thickness / 2, right - left, thickness);
        o += "f\n";
    }
    if (clipped)
        o += "Q\n";
}

// Whether ink lies inside the clip and the canvas's own: a text whose glyphs all do (or that
// has no ink) needs no clip of its own. A dot more on every side for the rasteriser's edges.
bool PdfCanvas::staysInside(const QRectF& ink, const QRect& clip) const
{
    if (ink.isNull())
        return true;
    const QRegion& region = clipRegion();
    return region.rectCount() == 1
        && QRectF(region.boundingRect().intersected(clip)).contains(ink.adjusted(-1, -1, 1, 1));
}

} // namespace platform
