#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace veldan {

// Where the raised caption (or icon) of a marker and its leader line go.
struct LeaderPlacement {
    QRect label;  // the caption or icon
    QRect line;   // the vertical leader line
};

// Raises a label of `labelSize` above `marker`: centred on the marker's middle
// e = left + width / 2 (truncated), its bottom f = 10 pixels above the marker's top, then 10 more
// at a time while it overlaps any of `others` (rectangles overlap when they share a pixel;
// touching edges do not). The line, `lineWidth` wide, starts at e - 1 and runs from the label's
// bottom edge to 4 pixels into the marker.
LeaderPlacement RaiseLeader(const QRect& marker, const QSize& labelSize, const QList<QRect>& others, int lineWidth);

}  // namespace veldan
