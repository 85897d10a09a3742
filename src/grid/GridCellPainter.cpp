/*
 * Draws one button of the navigation grid into a rectangle of the caller's painter, layer by
 * layer. The face comes first, cut from the picture strip or built as a plain bevelled box; a
 * marked button then gets its own face on top, followed by the answered bar and last the number.
 * The face steps hand back the font for the number. Nothing is kept between calls: value, look and
 * flags arrive as arguments, while style and palette are held by reference.
 */
#include "grid/GridCellPainter.h"

#include <QPainter>
#include <algorithm>

namespace veldan {
namespace {

// Marked buttons without a strip: amber, darker when down, with a red corner flag.
const QColor kMarkedUp(255, 200, 40);
const QColor kMarkedDown(226, 150, 0);
const QColor kMarkFlag(200, 30, 30);
// The answered bar: a light green that stands out on dark, teal and amber faces alike.
const QColor kAnsweredBar(163, 230, 53);

}  // namespace

void GridCellPainter::Paint(QPainter& painter, const QRect& cell, int number, int value, Look look,
                            bool withNumber, bool answered) const
{
    CellFont font = style_.strip.isNull() ? DrawPlainCell(painter, cell, value, look)
                                          : DrawStripCell(painter, cell, value, look);
    // The marked face covers the one just drawn, so its font has to replace the earlier one too.
    if (value == kMarked)
        font = DrawMarked(painter, cell, look);
    if (answered)
        DrawAnsweredBar(painter, cell);
    if (withNumber)
        DrawNumber(painter, cell, number, font);
}

CellFont GridCellPainter::DrawStripCell(QPainter& painter, const QRect& cell, int value, Look look) const
{
    // Frame k starts at k * buttonWidth: with 25-pixel buttons, frame 3 is cut at x = 75.
    const auto frame = [&](int k) {
        painter.drawImage(cell.topLeft(), style_.strip,
                          QRect(k * style_.buttonWidth, 0, style_.buttonWidth, style_.buttonHeight));
    };
    if (value == kNotAnswered) {
        switch (look) {
        case Look::Up:
            frame(0);
            return style_.fontUp;
        case Look::Down:
            frame(1);
            break;
        case Look::Focused:
            frame(2);
            break;
        case Look::Pressed:
            frame(4);
            break;
        }
        return style_.fontDown;
    }
    // Any value other than 0 gets here, a marked one included; DrawMarked then paints over the
    // result.
    switch (look) {
    case Look::Up:
        frame(3);
        return style_.fontAnsweredUp;
    case Look::Down:
        frame(4);
        return style_.fontDown;
    case Look::Focused:
        frame(2);
        break;
    case Look::Pressed:
        // An answered button keeps its face while pressed; only the number turns black.
        break;
    }
    return CellFont{style_.fontDown.font, Qt::black};
}

CellFont GridCellPainter::DrawPlainCell(QPainter& painter, const QRect& cell, int value, Look look) const
{
    const QPalette& palette = palette_;
    const bool answered = value != kNotAnswered;
    QColor fill = answered ? palette.color(QPalette::Highlight) : style_.color;
    QColor text = answered ? palette.color(QPalette::HighlightedText) : style_.fontUp.color;
    if (look == Look::Focused) {
        fill = Qt::gray;
        text = palette.color(QPalette::HighlightedText);
    }
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    // The outline reaches one pixel past the size given to drawRect, so a 25 by 20 cell is passed
    // as 24 by 19 to stay inside.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));

    QColor topLeft = Qt::white;
    QColor bottomRight = palette.color(QPalette::Shadow);
    if (look == Look::Down) {
        topLeft = palette.color(QPalette::Shadow);
        bottomRight = palette.color(QPalette::Light);
    } else if (look == Look::Pressed) {
        topLeft = bottomRight = Qt::black;
    }
    painter.setPen(topLeft);
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    // Drawn second, so the top-right and bottom-left corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    return CellFont{style_.fontUp.font, text};
}

CellFont GridCellPainter::DrawMarked(QPainter& painter, const QRect& cell, Look look) const
{
    if (!style_.strip.isNull()) {
        const int k = look == Look::Up ? 5 : 6;
        painter.drawImage(cell.topLeft(), style_.strip,
                          QRect(k * style_.buttonWidth, 0, style_.buttonWidth, style_.buttonHeight));
        return style_.fontDown;
    }
    // Without a strip: an amber face inside the bevel and a red flag in the top-left corner.
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, look == Look::Up ? kMarkedUp : kMarkedDown);
    // Half the shorter inner side, but at least 3 pixels: a 25 by 20 button has a 23 by 18 inside
    // and a flag of 9.
    const int flag = std::max(3, std::min(inner.width(), inner.height()) / 2);
    const QPoint corner = inner.topLeft();
    const QPoint triangle[3] = {corner, corner + QPoint(flag, 0), corner + QPoint(0, flag)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkFlag);
    painter.drawPolygon(triangle, 3);
    return CellFont{style_.fontDown.font, Qt::black};
}

void GridCellPainter::DrawAnsweredBar(QPainter& painter, const QRect& cell) const
{
    // A 25 by 20 button gets a bar 3 high and 21 wide, 2 in from each side. It stops one row above
    // the bottom edge, so the bevel line there stays visible.
    const int height = std::max(2, cell.height() / 6);
    const int inset = std::max(1, cell.width() / 10);
    painter.fillRect(QRect(cell.left() + inset, cell.bottom() - height, cell.width() - 2 * inset, height),
                     kAnsweredBar);
}

void GridCellPainter::DrawNumber(QPainter& painter, const QRect& cell, int number, const CellFont& font) const
{
    // Clipping keeps a wide number from spilling onto the neighbouring buttons.
    painter.setClipRect(cell);
    painter.setFont(font.font);
    painter.setPen(font.color);
    painter.drawText(QRect(cell.x(), cell.y() - 1, cell.width() - 1, cell.height() + 1),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(number));
    // The painter belongs to the caller, whose later drawing must not stay clipped to this cell.
    painter.setClipping(false);
}

}  // namespace veldan
