#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <array>

namespace veldan {

// The drawing of the slope item: a white bitmap of the reference panel's size with a one-pixel
// black frame and the grid picture at its natural size in the top-left corner; the origin at
// (Trunc(W / 2), Trunc(H / 2)); one grid unit U = Trunc(H / 2 / 11) pixels on both axes, so the
// half-height holds 11 units; grid point (x, y) at pixel (Cx + U x, Cy - U y).
struct SlopeGrid {
    QPoint centre;
    int unit = 0;
    // The pixels where the two red segments end, both drawn from the second point:
    // (Cx + Trunc(U 11), Cy - Trunc(U (m (11 - X1) + Y1))) and the same at -11.
    std::array<QPoint, 2> lineEnds;

    // Kept within a million pixels of the origin, like the line ends.
    QPoint PixelOf(const QPoint& gridPoint) const;
};

// The geometry for a panel of `size` and the line of `slope` through `first`. Far ends of a
// steep line are kept within a million pixels of the origin, which changes nothing on screen.
SlopeGrid ComputeSlopeGrid(const QSize& size, const QPoint& first, double slope);

// The bitmap: frame, picture, the two points as lime circles with a blue rim (3 pixels around
// the point's pixel), then the two anti-aliased red segments from the second point. A null
// picture leaves the white bitmap; an empty size gives a null image.
QImage DrawSlopeGrid(const QSize& size, const QImage& picture, const QPoint& first, const QPoint& second,
                     double slope);

}  // namespace veldan
