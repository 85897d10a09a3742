/*
 * Computes the slope drawing's geometry and paints it. ComputeSlopeGrid derives the origin and the
 * unit from the panel size and finds where the line meets x = 11 and x = -11; DrawSlopeGrid paints
 * with that geometry, in layers where later ones cover earlier ones. Grid y grows upwards and
 * pixel y downwards, so vertical offsets are subtracted.
 */
#include "items/numeric/SlopeGrid.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veldan {
namespace {

constexpr int kHalfUnits = 11;
constexpr double kFarthest = 1e6;

// Trunc as the drawing asks for it, kept to a range that an int and the painter can hold.
int TruncatedPixels(double value) {
    // clamp lets NaN through, and converting NaN or a value beyond int's range to int is
    // undefined, so both are dealt with before the cast.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -kFarthest, kFarthest)));
}

}  // namespace

QPoint SlopeGrid::PixelOf(const QPoint& gridPoint) const {
    return {centre.x() + TruncatedPixels(double(unit) * gridPoint.x()),
            centre.y() - TruncatedPixels(double(unit) * gridPoint.y())};
}

SlopeGrid ComputeSlopeGrid(const QSize& size, const QPoint& first, double slope) {
    SlopeGrid grid;
    grid.centre = QPoint(size.width() / 2, size.height() / 2);
    // A height of 200 gives 100 / 11 = 9.09, so 9 pixels. Below a height of 22 the unit is 0 and
    // every grid point falls on the centre.
    grid.unit = static_cast<int>(std::trunc(size.height() / 2.0 / kHalfUnits));
    const int u = grid.unit;
    for (int i = 0; i < 2; ++i) {
        const int edge = i == 0 ? kHalfUnits : -kHalfUnits;
        // With unit 9, first point (1, 2) and slope 0.5, the right end rises 9 * (0.5 * 10 + 2) =
        // 63 pixels and the left end 9 * (0.5 * -12 + 2) = -36, which is below the centre.
        const double rise = u * (slope * (double(edge) - first.x()) + first.y());
        grid.lineEnds[i] = QPoint(grid.centre.x() + u * edge, grid.centre.y() - TruncatedPixels(rise));
    }
    return grid;
}

QImage DrawSlopeGrid(const QSize& size, const QImage& picture, const QPoint& first, const QPoint& second,
                     double slope) {
    if (size.isEmpty()) return {};
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // An outline is one pixel larger than its rectangle, so the 1 taken off keeps the right and
    // bottom lines inside the bitmap.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    if (!picture.isNull()) painter.drawImage(QPoint(0, 0), picture);

    const SlopeGrid grid = ComputeSlopeGrid(size, first, slope);
    painter.setPen(QPen(QColor(0, 0, 255), 2));
    painter.setBrush(QColor(0, 255, 0));
    for (const QPoint& point : {first, second}) {
        const QPoint pixel = grid.PixelOf(point);
        // A QRect made from two corners includes both, so it spans 7 pixels with the point in the
        // middle.
        painter.drawEllipse(QRect(pixel - QPoint(3, 3), pixel + QPoint(3, 3)));
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    // The half pixel moves the ends to pixel centres for the anti-aliased lines. The segments
    // start at the second point, but their far ends are computed from the first, so they form one
    // straight line only when the slope is that of the two points.
    const QPointF from = QPointF(grid.PixelOf(second)) + QPointF(0.5, 0.5);
    for (const QPoint& end : grid.lineEnds) painter.drawLine(from, QPointF(end) + QPointF(0.5, 0.5));
    return bitmap;
}

}  // namespace veldan
