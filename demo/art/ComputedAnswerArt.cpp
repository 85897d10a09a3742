/*
 * Draws two small illustrations, a fenced yard with its measurements and a measuring cup filled
 * with sugar, and saves them as PNG files. Each is painted from back to front on a fixed-size
 * image, with positions worked out from a few base numbers such as the yard's rectangle or the
 * cup's corners. The quantities a reader takes from the pictures depend on those numbers, so
 * labels and geometry have to change together.
 */
#include "ComputedAnswerArt.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

const QColor kLawn{0x4A, 0xA8, 0x4E};
const QColor kLawnDark{0x2F, 0x7D, 0x32};

// A dimension line between `from` and `to` with arrow heads and its label beside it.
void Dimension(QPainter& p, const QPointF& from, const QPointF& to, const QString& label, const QRectF& labelBox) {
    p.setPen(QPen(Palette::kInk, 1.4));
    p.drawLine(from, to);
    const QLineF line(from, to);
    // The arrow heads are built from the line's direction, so they fit any slope; each is 7 pixels
    // long and 8 wide, with its point on the end of the line. From (22,132) to (182,132) the first
    // head has the corners (22,132), (29,136) and (29,128). The two ends must differ, or there is
    // no direction to take.
    const QLineF unit = line.unitVector();
    const QPointF along(unit.dx() * 7, unit.dy() * 7);
    const QPointF across(-unit.dy() * 4, unit.dx() * 4);
    p.setBrush(Palette::kInk);
    p.drawPolygon(QPolygonF({from, from + along + across, from + along - across}));
    p.drawPolygon(QPolygonF({to, to - along + across, to - along - across}));
    DrawLabel(p, labelBox, label, UiFont(13, true), Palette::kInk);
}

QImage SchoolYard() {
    const QSize size(212, 160);
    QImage picture = NewPicture(size, Palette::kPaper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The yard is true to scale: 160 by 100 pixels has the same ratio, 1.6, as the 24 m by 15 m
    // written on it.
    const QRectF yard(22, 18, 160, 100);
    // The lawn, mown in stripes.
    p.fillRect(yard, kLawn);
    p.setPen(Qt::NoPen);
    p.setBrush(kLawnDark);
    for (qreal x = yard.left(); x < yard.right(); x += 20) p.drawRect(QRectF(x, yard.top(), 10, yard.height()));
    // The fence: posts joined by a mesh line.
    p.setPen(QPen(Palette::kInk, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(yard);
    p.setBrush(Palette::kAmberDark);
    p.setPen(Qt::NoPen);
    // Posts stand every 20 pixels from 22 to 182, nine to a side. The small margin keeps the last
    // one, on the right edge, from being lost to rounding.
    for (qreal x = yard.left(); x <= yard.right() + 0.1; x += 20) {
        p.drawEllipse(QPointF(x, yard.top()), 2.6, 2.6);
        p.drawEllipse(QPointF(x, yard.bottom()), 2.6, 2.6);
    }
    // Starts one step down and stops before the bottom because the corner posts are already drawn;
    // this adds posts at 43, 68 and 93.
    for (qreal y = yard.top() + 25; y < yard.bottom(); y += 25) {
        p.drawEllipse(QPointF(yard.left(), y), 2.6, 2.6);
        p.drawEllipse(QPointF(yard.right(), y), 2.6, 2.6);
    }
    Dimension(p, QPointF(yard.left(), 132), QPointF(yard.right(), 132), QStringLiteral("24 m"),
              QRectF(yard.left(), 136, yard.width(), 20));
    Dimension(p, QPointF(196, yard.top()), QPointF(196, yard.bottom()), QStringLiteral("15 m"), QRectF(150, 56, 60, 20));
    return picture;
}

QImage MeasuringCup() {
    const QSize size(180, 170);
    QImage picture = NewPicture(size, Palette::kPaper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The cup: slightly tapered glass with a handle on the right.
    const qreal top = 22, bottom = 150, leftTop = 30, rightTop = 130, leftBottom = 40, rightBottom = 120;
    // These give the x of each wall at height y by linear interpolation, so whatever is placed
    // inside follows the taper: the left wall is at 30 for y = 22, 35 for y = 86 and 40 for y =
    // 150.
    auto leftAt = [&](qreal y) { return leftTop + (leftBottom - leftTop) * (y - top) / (bottom - top); };
    auto rightAt = [&](qreal y) { return rightTop + (rightBottom - rightTop) * (y - top) / (bottom - top); };
    // Three quarters of the height of 128 puts the surface at y = 54, level with the "3/4" mark,
    // which is the one set in bold below. A new amount needs both places changed.
    const qreal level = bottom - (bottom - top) * 0.75;
    QPainterPath sugar;
    sugar.moveTo(leftAt(level), level);
    sugar.lineTo(rightAt(level), level);
    sugar.lineTo(rightBottom, bottom);
    sugar.lineTo(leftBottom, bottom);
    sugar.closeSubpath();
    p.fillPath(sugar, QColor(0xFD, 0xF6, 0xE3));  // sugar
    p.setPen(QPen(QColor(0xE7, 0xD7, 0xB0), 1));
    for (int i = 0; i < 40; ++i) {  // a few grains on top
        // Multiplying and taking the remainder scatters the grains without a random generator, so
        // every run gives the same picture. The width available is 83, so x falls between 38.5 and
        // 120.5, and y from 3 to 11 pixels below the surface.
        const qreal x = leftAt(level) + 6 + (i * 37) % int(rightAt(level) - leftAt(level) - 12);
        p.drawPoint(QPointF(x, level + 3 + (i * 13) % 9));
    }
    // The path is left open at the top, so the cup has no line across its rim. It is drawn after
    // the sugar so that the walls cover the sugar's edges.
    QPainterPath glass;
    glass.moveTo(leftTop, top);
    glass.lineTo(leftBottom, bottom);
    glass.lineTo(rightBottom, bottom);
    glass.lineTo(rightTop, top);
    p.setPen(QPen(Palette::kSkyDark, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    QPainterPath handle;
    // Both ends of the handle are taken from the right wall, so it stays attached if the taper
    // changes.
    handle.moveTo(rightAt(45), 45);
    handle.cubicTo(170, 40, 170, 115, rightAt(115), 115);
    p.drawPath(handle);
    // The marks, each quarter of the height.
    const QString marks[] = {QStringLiteral("1/4"), QStringLiteral("1/2"), QStringLiteral("3/4"), QStringLiteral("1")};
    for (int q = 1; q <= 4; ++q) {
        // The full mark would fall on the rim itself at y = 22, so it is moved down 6 pixels to
        // 28; the other three stand at their true heights, 118, 86 and 54.
        const qreal y = bottom - (bottom - top) * q / 4.0 + (q == 4 ? 6 : 0);
        p.setPen(QPen(Palette::kSkyDark, 2));
        p.drawLine(QPointF(leftAt(y) + 2, y), QPointF(leftAt(y) + 16, y));
        DrawLabel(p, QRectF(leftAt(y) + 18, y - 9, 34, 18), marks[q - 1], UiFont(12, q == 3), Palette::kInk, Qt::AlignLeft | Qt::AlignVCenter);
    }
    DrawLabel(p, QRectF(0, 152, size.width(), 18), QStringLiteral("taza"), UiFont(12), Palette::kMuted);
    return picture;
}

}  // namespace

// Writes straight into `mediaDir`. An exception from SavePicture passes to the caller, so if the
// first picture fails the second is not written.
void RenderComputedAnswerMedia(const QString& mediaDir) {
    const QDir dir(mediaDir);
    SavePicture(SchoolYard(), dir.filePath("Patio_escuela.png"));
    SavePicture(MeasuringCup(), dir.filePath("Taza_medidora.png"));
}

}  // namespace veldan::demo
