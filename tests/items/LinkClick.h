#pragma once

#include <QPoint>
#include <QTest>

#include "items/HtmlLabel.h"

namespace veldan::test {

// A point of `label` (its coordinates) on link `index`: the first one met reading the link's
// bounding rectangle line by line, so a link that wraps onto a second line is hit on its own text
// and not on a neighbour that lies in the middle of the rectangle. A null point when there is none.
inline QPoint PointOnLink(const HtmlLabel* label, int index) {
    const QRect area = label->LinkRect(index);
    const QString target = label->LinkTarget(index);
    for (int y = area.top() + area.height() / 4; y <= area.bottom(); y += 2)
        for (int x = area.left() + 1; x <= area.right(); x += 2)
            if (label->LinkAt(QPoint(x, y)) == target) return QPoint(x + 2, y);
    return {};
}

// Clicks link `target` of `label` with the mouse.
inline void ClickLink(HtmlLabel* label, const QString& target) {
    QTest::mouseClick(label, Qt::LeftButton, {}, PointOnLink(label, label->IndexOfLink(target)));
}

}  // namespace veldan::test
