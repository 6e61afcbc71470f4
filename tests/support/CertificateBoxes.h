#pragma once

#include "report/model/rpPages.h"
#include "report/model/rpUnits.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

// A field's box of the certificate blank on the sheet rasterised at 600 dpi, measured from the
// sheet's edges, with `slackMm` more on each side.
inline QRect certificateBoxAt600(const TrpReportPage& blank, int field, double slackMm)
{
    const TrpComponent& memo = *blank.FindObject(QStringLiteral("Memo%1").arg(field));
    const double dots = 600 / 25.4;
    const double slack = slackMm * dots;
    const QRectF box((blank.LeftMargin() + memo.Left() / rp01cm) * dots,
        (blank.TopMargin() + memo.Top() / rp01cm) * dots, memo.Width() / rp01cm * dots,
        memo.Height() / rp01cm * dots);
    return box.adjusted(-slack, -slack, slack, slack).toAlignedRect();
}

// The boxes of the blank's 42 fields, in their order, each with half a millimetre more on each
// side for the printer's whole-millimetre border (the printer layer keeps the distance from
// the sheet's edges to within that).
inline QList<QRect> certificateBoxesAt600(const TrpReportPage& blank)
{
    QList<QRect> boxes;
    for (int field = 1; field <= 42; ++field)
        boxes.append(certificateBoxAt600(blank, field, 0.6));
    return boxes;
}
