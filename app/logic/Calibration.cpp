/*
 * Turns the distances measured on a printed test page into new left and top margins, then checks
 * them against each page's geometry and words the offer to keep them. calibrateByMeasurement
 * refuses measurements outside 0 to 60 mm and results below zero. Its accepted margins are what
 * calibratedMarginsProblem and calibrationOffer take, and the two formatters show every number at
 * the precision it is applied with.
 */
#include "app/logic/Calibration.h"

#include "platform/core/NumberFormat.h"

#include <cmath>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

} // namespace

QString calibrationMillimetres(double value)
{
    return platform::FloatToStrF(value, platform::ffFixed, 15, 1);
}

QString calibrationMargin(double value)
{
    return platform::FloatToStrF(value, platform::ffFixed, 15, 2);
}

CalibrationResult calibrateByMeasurement(
    double printedLeft, double printedTop, double measuredLeft, double measuredTop)
{
    CalibrationResult result;
    for (const double measured : {measuredLeft, measuredTop}) {
        if (measured < 0 || measured > kCalibrationMaxMeasured) {
            result.Refusal = u("Измеренное расстояние должно быть от 0 до 60 мм. "
                               "Проверьте измерение.");
            return result;
        }
    }
    // A hundredth of a millimetre is finer than any printer places ink, and the operator is
    // shown exactly the margin that is applied.
    const auto hundredths = [](double value) { return std::nearbyint(value * 100) / 100; };
    // The margin moves by as much as the line lies off the 15 mm target. Printed at 12.00 with the
    // line measured at 16.50 gives 12.00 − 1.50 = 10.50, and measured at 14.30 it gives 12.70.
    const double left = hundredths(printedLeft - (measuredLeft - kCalibrationTarget));
    const double top = hundredths(printedTop - (measuredTop - kCalibrationTarget));
    // Checked after rounding, so the refusal shows the margin that would have been applied:
    // printed 1.00 and measured 17.00 give −1.00.
    if (left < 0 || top < 0) {
        result.Refusal = u("С такими измерениями поле стало бы отрицательным "
                           "(левое %1 мм, верхнее %2 мм). Проверьте измерение.")
                             .arg(calibrationMillimetres(left), calibrationMillimetres(top));
        return result;
    }
    result.Accepted = true;
    result.LeftMargin = left;
    result.TopMargin = top;
    return result;
}

namespace {

QString signedMillimetres(double value)
{
    // The sign is written apart from the number: 1.5 shows with a plus, −0.25 with the minus sign
    // U+2212, and zero with no sign.
    QString text = calibrationMargin(std::abs(value));
    if (value > 0)
        return QLatin1Char('+') + text;
    if (value < 0)
        return QChar(0x2212) + text;
    return text;
}

} // namespace

QString calibratedMarginsProblem(const QList<TrpPageGeometry>& pages, double left, double top)
{
    // Each geometry is a copy, so the caller's pages keep their margins. The first page that
    // cannot take the new margins ends the loop, and its problem follows the general refusal.
    for (TrpPageGeometry geometry : pages) {
        geometry.LeftMargin = left;
        geometry.TopMargin = top;
        if (const QString problem = rpPageGeometryProblem(geometry); !problem.isEmpty())
            return u("С такими измерениями на листе не осталось бы места для печати, поля не "
                     "изменены. Проверьте измерение. ")
                + problem;
    }
    return {};
}

QString calibrationOffer(double left, double top, double leftChange, double topChange)
{
    return u("Новые поля бланка и тестовой страницы:\n"
             "левое %1 мм (%2 мм), верхнее %3 мм (%4 мм).\n"
             "Поля тестовой страницы действуют до выхода из программы.\n"
             "Сохранить поля бланка в файле настроек сейчас?")
        .arg(calibrationMargin(left), signedMillimetres(leftChange), calibrationMargin(top),
            signedMillimetres(topChange));
}
