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
        return area.colorAbj;
    case AreaLook::Hover:
        return area.colorOn;
    case AreaLook::Normal:
        break;
    }
    return area.colorArr;
}

}  // namespace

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
    if (area.texto.isEmpty() && (area.texto2.isEmpty() || !valid))
        return;
    painter.setFont(SkinFont(area.font, area.size, area.style));
    if (!valid) {
        DrawOneLine(painter, area.texto, rect, Qt::white);
        DrawOneLine(painter, area.texto, rect.translated(-1, -1), Qt::black);
        return;
    }
    const QColor color = ColorFromNumber(LookColor(look, area));
    if (area.texto2.isEmpty()) {
        DrawOneLine(painter, area.texto, rect, color);
        return;
    }
    const QRect left(rect.left(), rect.top(), area.anchoMax, rect.height());
    const QRect right(rect.left() + area.anchoMax, rect.top(), rect.width() - area.anchoMax, rect.height());
    DrawOneLine(painter, area.texto, left, color);
    DrawOneLine(painter, area.texto2, right, color);
}

void DrawTitle(QPainter& painter, const SkinTitle& title)
{
    if (title.text.isEmpty() || !title.hasMoveRegion)
        return;
    const QRect clip(title.moveRegion.left(), title.moveRegion.top(), title.moveRegion.width() - 1,
                     title.moveRegion.height() - 1);
    if (clip.isEmpty())
        return;
    painter.save();
    painter.setClipRect(clip);
    painter.setFont(SkinFont(title.font, title.size, title.style));
    painter.setPen(ColorFromNumber(title.color));
    painter.drawText(QPoint(title.x, title.y + painter.fontMetrics().ascent()), title.text);
    painter.restore();
}

}  // namespace veldan
