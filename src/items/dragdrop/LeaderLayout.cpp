#include "items/dragdrop/LeaderLayout.h"

#include <limits>

namespace veldan {
namespace {

constexpr qint64 kFirstGap = 10;
constexpr qint64 kStep = 10;

int ClampToInt(qint64 value) {
    constexpr qint64 kLow = std::numeric_limits<int>::min() / 2;
    constexpr qint64 kHigh = std::numeric_limits<int>::max() / 2;
    return int(qBound(kLow, value, kHigh));
}

}  // namespace

LeaderPlacement RaiseLeader(const QRect& marker, const QSize& labelSize, const QList<QRect>& others, int lineWidth) {
    const qint64 middle = qint64(marker.left()) + marker.width() / 2;
    const qint64 left = middle - labelSize.width() / 2;
    const qint64 height = labelSize.height();
    const qint64 markerTop = marker.top();

    // The label's rows are [markerTop - f - height, markerTop - f). Only rectangles that share
    // columns with it can ever overlap; for one of those the overlap stops once the label's
    // bottom reaches its top, so the search jumps straight past it instead of stepping through.
    const qint64 labelRight = left + labelSize.width();
    qint64 gap = kFirstGap;
    bool moved = true;
    while (moved && labelSize.width() > 0 && height > 0) {
        moved = false;
        const qint64 top = markerTop - gap - height;
        const qint64 bottom = markerTop - gap;
        for (const QRect& other : others) {
            if (other.isEmpty()) continue;
            const bool sharesColumns = left < qint64(other.left()) + other.width() && other.left() < labelRight;
            const bool sharesRows = top < qint64(other.top()) + other.height() && other.top() < bottom;
            if (!sharesColumns || !sharesRows) continue;
            // The smallest gap on the 10-pixel steps that puts the label's bottom at the other's top.
            const qint64 needed = markerTop - other.top();
            const qint64 steps = (needed - kFirstGap + kStep - 1) / kStep;
            gap = qMax(gap + kStep, kFirstGap + qMax<qint64>(steps, 0) * kStep);
            moved = true;
            break;
        }
    }

    LeaderPlacement placement;
    const qint64 labelTop = markerTop - gap - height;
    placement.label = QRect(ClampToInt(left), ClampToInt(labelTop), labelSize.width(), labelSize.height());
    const qint64 lineTop = labelTop + height;
    placement.line = QRect(ClampToInt(middle - 1), ClampToInt(lineTop), lineWidth, ClampToInt(markerTop - lineTop + 4));
    return placement;
}

}  // namespace veldan
