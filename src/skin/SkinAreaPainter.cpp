/*
 * Draws the text layer of a skin: the captions of hot areas and the title. Callers pass a painter
 * already set on their target; font and colour are chosen here from the area's or title's own
 * fields. Area captions go through DrawOneLine, which shortens and centres them, while the title
 * is placed at a fixed point and cut by a clip.
 */
#include "skin/SkinAreaPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "skin/SkinColor.h"

namespace veldan {
namespace {

void DrawOneLine(QPainter& painter, const QString& text, const QRect& rect, const QColor& color)
{
    // An empty rectangle is normal here: with ANCHO_MAX 0 the left column has no width, so its
    // text is skipped.
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

quint32 LookColor(AreaLook look, const SkinHotArea& area)
{
    switch (look) {
    case AreaLook::Pressed:
        return area.downColor;
    case AreaLook::Hover:
        return area.hoverColor;
    case AreaLook::Normal:
        break;
    }
    return area.upColor;
}

}  // namespace

// The result is at least one pixel, because Qt rejects a pixel size of zero or less. Size 10 gives
// 13.33, which rounds to 13 pixels.
QFont SkinFont(const QString& family, int pointSize, quint8 style)
{
    QFont font(family);
    // Skins are laid out in pixels: a point is 96/72 pixels whatever the screen says.
    font.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
    font.setBold((style & kSkinBold) != 0);
    font.setItalic((style & kSkinItalic) != 0);
    font.setStrikeOut((style & kSkinStrikeOut) != 0);
    return font;
}

void DrawAreaText(QPainter& painter, AreaLook look, const SkinHotArea& area, const QRect& rect, bool valid)
{
    if (area.text.isEmpty() && (area.text2.isEmpty() || !valid))
        return;
    painter.setFont(SkinFont(area.font, area.size, area.style));
    if (!valid) {
        DrawOneLine(painter, area.text, rect, Qt::white);
        DrawOneLine(painter, area.text, rect.translated(-1, -1), Qt::black);
        return;
    }
    const QColor color = ColorFromNumber(LookColor(look, area));
    if (area.text2.isEmpty()) {
        DrawOneLine(painter, area.text, rect, color);
        return;
    }
    // In a rectangle 100 pixels wide with ANCHO_MAX 30, TEXTO is centred in the first 30 pixels
    // and TEXTO2 in the other 70.
    const QRect left(rect.left(), rect.top(), area.maxWidth, rect.height());
    const QRect right(rect.left() + area.maxWidth, rect.top(), rect.width() - area.maxWidth, rect.height());
    DrawOneLine(painter, area.text, left, color);
    DrawOneLine(painter, area.text2, right, color);
}

void DrawTitle(QPainter& painter, const SkinTitle& title)
{
    if (title.text.isEmpty() || !title.hasMoveRegion)
        return;
    // The width of a QRect counts both edges, so a region from 0 to 99 is 100 wide and the clip
    // 99: the right column and the bottom row stay free of text.
    const QRect clip(title.moveRegion.left(), title.moveRegion.top(), title.moveRegion.width() - 1,
                     title.moveRegion.height() - 1);
    if (clip.isEmpty())
        return;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);  // within what the caller draws
    painter.setFont(SkinFont(title.font, title.size, title.style));
    painter.setPen(ColorFromNumber(title.color));
    // drawText takes the baseline at a point; adding the ascent makes Y the top of the text.
    painter.drawText(QPoint(title.x, title.y + painter.fontMetrics().ascent()), title.text);
    painter.restore();
}

}  // namespace veldan
