#pragma once

#include "Canvas.h"

#include "PdfFile.h"

#include <QHash>
#include <QSizeF>

#include <optional>
#include <string>

namespace platform {

// The canvas of a printer that prints into a PDF file: the sheet in the printer's dots, seen
// from the corner of its printable region, each drawing call written as PDF's operators
// onto the file's open page. It puts the ink where the printer canvas over Qt's PDF writer
// puts it (a thin line as its pixels, an outline through the rectangle's inclusive corners,
// each character at its advance) and the text stays text, in the embedded faces.
class PdfCanvas : public Canvas {
public:
    PdfCanvas(PdfFile& file, QPoint dpi, const QRect& area);

    bool isPrinter() const override { return true; }
    int logPixelsX() const override { return FDpi.x(); }
    int logPixelsY() const override { return FDpi.y(); }

    // Starts a new sheet of the given size in points on the file.
    void beginPage(const QSizeF& points);

    void line(QPoint from, QPoint to) override;
    void polyline(const QList<QPoint>& points) override;
    void polygon(const QList<QPoint>& points) override;
    void rectangle(const QRect& rect) override;
    void fillRect(const QRect& rect, const QColor& color) override;
    void textOut(QPoint topLeft, const FontSpec& font, const QColor& color, const QString& text,
        const QList<int>& advances, const std::optional<QRect>& clip) override;

protected:
    void clipChanged() override;

private:
    std::string& out();
    void clipTo(const QRegion& region);
    void forgetState();
    void lineCap(int cap);
    bool staysInside(const QRectF& ink, const QRect& clip) const;
    void fillColor(const QColor& color);
    void strokeColor(const QColor& color);
    void strokeStyle();
    void pixelRun(int x, int y, int length, bool horizontal);
    void outlines(const FontMetrics& metrics, const QString& text, const QList<int>& advances,
        double x, double baseline);

    PdfFile& FFile;
    QPoint FDpi;
    QRect FArea;
    // What the graphics state holds since the clip was last replaced; forgotten with it.
    std::optional<QRgb> FFill;
    std::optional<QRgb> FStroke;
    std::optional<CanvasPen> FStrokeStyle;
    std::optional<int> FCap;
    // The file's font for each face met, by the face's metrics (kept for the program's life).
    QHash<const FontMetrics*, PdfFile::FontUse> FFonts;
};

} // namespace platform
