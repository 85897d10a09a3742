/*
 * Turns authored polygon text into areas and finds the area a point falls in. ParseAreaPolygon
 * makes a polygon, AreaCentre gives the point that stands for its middle, and AreaAt runs
 * AreaContains over a list of polygons. The functions share no state, so an index from AreaAt has
 * meaning only for the list that was passed in.
 */
#include "items/dragdrop/AreaHitTest.h"

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"

namespace veldan {

QPolygon ParseAreaPolygon(const QByteArray& text) {
    const QByteArrayList fields = SplitFields(text, ",");
    QPolygon polygon;
    polygon.reserve(fields.size() / 2);
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const std::optional<int> x = ParseInt(fields.at(i).trimmed());
        const std::optional<int> y = ParseInt(fields.at(i + 1).trimmed());
        if (!x || !y)
            throw FormatError("item document: area polygon '" + text.left(40).toStdString() +
                              "' holds a value that is not an integer");
        polygon.append(QPoint(*x, *y));
    }
    if (polygon.isEmpty())
        throw FormatError("item document: area polygon '" + text.left(40).toStdString() + "' has no point");
    return polygon;
}

QPoint AreaCentre(const QPolygon& polygon) {
    if (polygon.isEmpty()) return {};
    // The sums are 64-bit because a few vertices near the int limit would overflow an int. For
    // example (0,0), (5,0), (5,5) sum to 10 and 5, which gives the centre (3,1).
    qint64 sumX = 0;
    qint64 sumY = 0;
    for (const QPoint& point : polygon) {
        sumX += point.x();
        sumY += point.y();
    }
    // Integer division truncates toward zero, as the centre rule asks.
    return QPoint(int(sumX / polygon.size()), int(sumY / polygon.size()));
}

bool AreaContains(const QPolygon& polygon, const QPoint& point) {
    if (polygon.size() <= 2) return false;
    // The box test in 64 bits: vertices may sit anywhere in the int range.
    qint64 left = polygon.first().x(), right = left, top = polygon.first().y(), bottom = top;
    for (const QPoint& vertex : polygon) {
        left = qMin<qint64>(left, vertex.x());
        right = qMax<qint64>(right, vertex.x());
        top = qMin<qint64>(top, vertex.y());
        bottom = qMax<qint64>(bottom, vertex.y());
    }
    if (point.x() < left || point.x() > right || point.y() < top || point.y() > bottom) return false;

    const double px = point.x();
    const double py = point.y();
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is tested too. In the square
    // (0,0), (10,0), (10,10), (0,10) the point (0,5) has one crossing to its right, at x 10, and
    // is inside; (10,5) has none and is outside.
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const double ax = polygon.at(j).x(), ay = polygon.at(j).y();
        const double bx = polygon.at(i).x(), by = polygon.at(i).y();
        if ((ay <= py) == (by <= py)) continue;  // horizontal, or the row misses the edge
        const double crossingX = ax + (py - ay) * (bx - ax) / (by - ay);
        if (crossingX > px) inside = !inside;
    }
    return inside;
}

int AreaAt(const QList<QPolygon>& areas, const QPoint& point) {
    for (qsizetype i = areas.size() - 1; i >= 0; --i)
        if (AreaContains(areas.at(i), point)) return int(i);
    return -1;
}

}  // namespace veldan
