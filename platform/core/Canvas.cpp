/*
 * Keeps a canvas's clip region and tells subclasses of each change through clipChanged, and steps
 * a thin line pixel by pixel with an integer error term.
 */
#include "Canvas.h"

#include <cstdlib>

namespace platform {

Canvas::Canvas(const QRect& bounds) : FBounds(bounds), FClip(bounds) { }

void Canvas::setClipRegion(const QRegion& region)
{
    FClip = region;
    clipChanged();
}

void Canvas::intersectClipRect(const QRect& rect)
{
    FClip = FClip.intersected(rect);
    clipChanged();
}

QList<QPoint> thinLinePixels(QPoint from, QPoint to)
{
    const int adx = std::abs(to.x() - from.x());
    const int ady = std::abs(to.y() - from.y());
    const int sx = to.x() < from.x() ? -1 : 1;
    const int sy = to.y() < from.y() ? -1 : 1;
    // The longer axis sets the count, so the end pixel is left out and equal ends give no points:
    // (0,0) to (3,1) gives (0,0), (1,0), (2,1).
    const int steps = qMax(adx, ady);
    QList<QPoint> points;
    points.reserve(steps);
    int x = from.x();
    int y = from.y();
    int error = adx - ady;
    for (int i = 0; i < steps; ++i) {
        points.append(QPoint(x, y));
        const int twice = 2 * error;
        if (twice > -ady) {
            error -= ady;
            x += sx;
        }
        if (twice < adx) {
            error += adx;
            y += sy;
        }
    }
    return points;
}

} // namespace platform
