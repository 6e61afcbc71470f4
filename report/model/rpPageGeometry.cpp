#include "rpPageGeometry.h"

#include "rpPages.h"
#include "rpProperty.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"

#include <cmath>

namespace {

QString mm(double value) { return platform::FloatToStr(value) + QStringLiteral(" мм"); }

bool withinPaperLimit(double length)
{
    return std::isfinite(length) && length > 0 && length <= rpMaxPaperLength;
}

// A margin lies from 0 up to less than the side of the paper it is measured along. The
// operator reads these in the page settings and at the program's start: in Russian.
QString marginProblem(const char* name, double margin, const char* side, double length)
{
    if (std::isfinite(margin) && margin >= 0 && margin < length)
        return {};
    return QStringLiteral("%1 поле (%2) должно быть не меньше 0 мм и меньше %3 бумаги (%4).")
        .arg(QString::fromUtf8(name), std::isfinite(margin) ? mm(margin) : QStringLiteral("?"),
            QString::fromUtf8(side), mm(length));
}

QString sideProblem(
    const char* first, double a, const char* second, double b, const char* side, double length)
{
    if (a + b < length)
        return {};
    return QStringLiteral("%1 и %2 поля (%3 и %4) вместе не меньше %5 бумаги (%6): печатать "
                          "негде.")
        .arg(QString::fromUtf8(first), QString::fromUtf8(second), mm(a), mm(b),
            QString::fromUtf8(side), mm(length));
}

} // namespace

TrpPageGeometry rpPageGeometry(const TrpReportPage& page)
{
    return {page.PaperWidth(), page.PaperHeight(), page.LeftMargin(), page.TopMargin(),
        page.RightMargin(), page.BottomMargin()};
}

QString rpPageGeometryProblem(const TrpPageGeometry& g)
{
    if (!withinPaperLimit(g.PaperWidth) || !withinPaperLimit(g.PaperHeight)) {
        const auto shown = [](double v) { return std::isfinite(v) ? mm(v) : QStringLiteral("?"); };
        return QStringLiteral("Размер бумаги (%1 × %2) должен быть больше 0 и не больше %3 с "
                              "каждой стороны.")
            .arg(shown(g.PaperWidth), shown(g.PaperHeight), mm(rpMaxPaperLength));
    }
    for (const QString& problem : {
             marginProblem("Левое", g.LeftMargin, "ширины", g.PaperWidth),
             marginProblem("Правое", g.RightMargin, "ширины", g.PaperWidth),
             marginProblem("Верхнее", g.TopMargin, "высоты", g.PaperHeight),
             marginProblem("Нижнее", g.BottomMargin, "высоты", g.PaperHeight),
             sideProblem("Левое", g.LeftMargin, "правое", g.RightMargin, "ширины", g.PaperWidth),
             sideProblem("Верхнее", g.TopMargin, "нижнее", g.BottomMargin, "высоты", g.PaperHeight),
         }) {
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

void rpCheckPageGeometry(const TrpPageGeometry& geometry)
{
    if (QString problem = rpPageGeometryProblem(geometry); !problem.isEmpty())
        throw platform::Exception(std::move(problem));
}

TrpSheetGeometry::TrpSheetGeometry(QPoint dpi, QSize sheet, QPoint offset, QSize printable)
    : FDpi(dpi), FSheet(sheet), FOffset(offset), FPrintable(printable)
{
}

TrpSheetGeometry TrpSheetGeometry::withBorder(QPoint dpi, QSize sheet, const QMarginsF& borderMm)
{
    TrpSheetGeometry g(dpi, sheet, {}, {});
    g.FOffset = QPoint(g.ToDotsX(borderMm.left()), g.ToDotsY(borderMm.top()));
    g.FPrintable = QSize(sheet.width() - g.FOffset.x() - g.ToDotsX(borderMm.right()),
        sheet.height() - g.FOffset.y() - g.ToDotsY(borderMm.bottom()));
    return g;
}

namespace {

// Dots cut down to a whole dot. A length within a hundredth of a dot of a whole one is that
// dot: a PPD's numbers reach us as floats, so a border of whole dots comes back a hair off
// (14.16 pt, 118 dots at 600 dpi, is 117.9999987), while a border written to a hundredth of
// a point that is not whole dots lies at least 0.04 dots from them even at 300 dpi.
int wholeDotsBelow(double dots)
{
    const double nearest = std::round(dots);
    return int(std::abs(dots - nearest) < 0.01 ? nearest : std::floor(dots));
}

double wholeMillimetres(int dots, int dpi) { return double(rpRound(double(dots) / dpi * 25.4)); }

} // namespace

TrpSheetGeometry TrpSheetGeometry::withImageableArea(
    QPoint dpi, QSize sheet, const QSizeF& sheetMm, const QMarginsF& borderMm)
{
    TrpSheetGeometry g(dpi, sheet, {}, {});
    const double height = g.ToDeviceY(sheetMm.height());
    const int left = wholeDotsBelow(g.ToDeviceX(borderMm.left()));
    const int right = wholeDotsBelow(g.ToDeviceX(sheetMm.width() - borderMm.right()));
    const int bottom = wholeDotsBelow(g.ToDeviceY(borderMm.bottom()));
    const int top = wholeDotsBelow(g.ToDeviceY(sheetMm.height() - borderMm.top()));
    g.FOffset = QPoint(left, wholeDotsBelow(height) - top);
    g.FPrintable = QSize(right - left, top - bottom);
    return g;
}

TrpPageGeometry TrpSheetGeometry::Paper() const
{
    TrpPageGeometry g;
    g.PaperHeight = wholeMillimetres(FSheet.height(), FDpi.y());
    g.PaperWidth = wholeMillimetres(FSheet.width(), FDpi.x());
    g.LeftMargin = wholeMillimetres(FOffset.x(), FDpi.x());
    g.TopMargin = wholeMillimetres(FOffset.y(), FDpi.y());
    g.RightMargin = g.PaperWidth - wholeMillimetres(FPrintable.width(), FDpi.x()) - g.LeftMargin;
    g.BottomMargin = g.PaperHeight - wholeMillimetres(FPrintable.height(), FDpi.y()) - g.TopMargin;
    return g;
}

TrpDeviceMapping TrpSheetGeometry::Mapping(double x, double y, double kx, double ky) const
{
    const TrpPageGeometry paper = Paper();
    return {ReportScaleX() * kx, ReportScaleY() * ky, ToDeviceX(x - paper.LeftMargin),
        ToDeviceY(y - paper.TopMargin)};
}
