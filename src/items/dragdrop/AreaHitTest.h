#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPolygon>

namespace veldan {

// The polygonal areas that item authors outline on a picture, in the picture's own pixels with
// the origin at its top-left corner. Shared by every item type that works on such a picture.

// Reads `poly`: integers separated by commas (split with the delimited-field rule), taken in
// pairs as x,y; a last number without a partner is dropped. Throws FormatError when a number does
// not convert or when the text holds no pair at all.
QPolygon ParseAreaPolygon(const QByteArray& text);

// The area centre: the mean of the listed vertices, each coordinate truncated toward zero. Every
// vertex counts, so a polygon that repeats its first point at the end weighs that point twice.
// (0,0) for an empty polygon.
QPoint AreaCentre(const QPolygon& polygon);

// True when `point` lies in the area: the polygon has more than two points, the point is inside
// its bounding box, and a horizontal ray from the point toward larger x crosses the polygon's
// edges (the closing edge included) an odd number of times. An edge counts when the ray's row
// lies in [lower end, upper end) of the edge and the crossing lies strictly right of the point,
// so left and top borders belong to the area and right and bottom borders do not.
bool AreaContains(const QPolygon& polygon, const QPoint& point);

// The index of the area that holds `point`: areas are tested from the last to the first and the
// first that contains it wins, so a later area wins where areas overlap. -1 when none does.
int AreaAt(const QList<QPolygon>& areas, const QPoint& point);

}  // namespace veldan
