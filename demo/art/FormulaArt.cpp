/*
 * Plots functions as small pictures on a grid and saves one for each of four formulas. The caller
 * hands in a function and optional points in graph units; one mapping turns them into pixels, and
 * grid, axes, curve and dots are painted in that order, so later layers cover earlier ones.
 */
#include "FormulaArt.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

constexpr QSize kGraphSize(300, 230);
constexpr int kUnit = 20;  // pixels per unit on both axes

// A function on a squared grid: axes through the centre, ticks every unit, the curve in sky blue
// and the marked points as dots.
QImage Graph(const std::function<qreal(qreal)>& f, const QList<QPointF>& points = {}) {
    QImage picture = NewPicture(kGraphSize, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF origin(kGraphSize.width() / 2.0, kGraphSize.height() / 2.0);
    // Pixel y grows downwards, so y is subtracted: with the origin at (150, 115), the point (1, 3)
    // lands on (170, 55).
    auto at = [&](qreal x, qreal y) { return QPointF(origin.x() + x * kUnit, origin.y() - y * kUnit); };

    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    for (int x = -7; x <= 7; ++x) p.drawLine(at(x, -6), at(x, 6));
    for (int y = -6; y <= 6; ++y) p.drawLine(at(-8, y), at(8, y));
    p.setPen(QPen(Palette::kInk, 1.5));
    p.drawLine(at(-7.5, 0), at(7.5, 0));
    p.drawLine(at(0, -5.7), at(0, 5.7));
    p.setFont(UiFont(11));
    p.drawText(at(7.1, 0.4), QStringLiteral("x"));
    p.drawText(at(0.25, 5.2), QStringLiteral("y"));
    for (int tick : {-6, -4, -2, 2, 4, 6}) {
        p.drawLine(at(tick, -0.15), at(tick, 0.15));
        p.drawText(QRectF(at(tick - 0.5, -0.2), QSizeF(kUnit, 14)), Qt::AlignCenter, QString::number(tick));
    }
    // The y numbers stop at 4 because 6 units are 120 pixels, beyond the 115 available on either
    // side of the origin.
    for (int tick : {-4, -2, 2, 4}) {
        p.drawLine(at(-0.15, tick), at(0.15, tick));
        p.drawText(QRectF(at(-1.4, tick + 0.35), QSizeF(kUnit, 14)), Qt::AlignRight, QString::number(tick));
    }

    QPainterPath curve;
    bool started = false;
    for (qreal x = -7.5; x <= 7.5; x += 0.05) {
        const qreal y = f(x);
        // The limit lies just past the visible 5.75 units, so the curve reaches the picture's
        // edge. Leaving the range ends the stroke, and a later return starts a new one instead of
        // being joined across the gap.
        if (y < -6 || y > 6) {
            started = false;
            continue;
        }
        if (started) curve.lineTo(at(x, y));
        else curve.moveTo(at(x, y));
        started = true;
    }
    p.setPen(QPen(Palette::kSkyDark, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    p.setPen(QPen(Palette::kRoseDark, 1.5));
    p.setBrush(Palette::kRose);
    for (const QPointF& point : points) p.drawEllipse(at(point.x(), point.y()), 4, 4);
    return picture;
}

}  // namespace

void RenderFormulaMedia(const QString& mediaDir) {
    const QDir dir(mediaDir);
    SavePicture(Graph([](qreal x) { return x * x - 4; }), dir.filePath("Grafica_parabola_menos4.png"));
    SavePicture(Graph([](qreal x) { return x * x + 4; }), dir.filePath("Grafica_parabola_mas4.png"));
    SavePicture(Graph([](qreal x) { return 2 * x + 1; }, {{0, 1}, {1, 3}, {-2, -3}}), dir.filePath("Grafica_recta_2x1.png"));
    SavePicture(Graph([](qreal x) { return 3 * x - 2; }, {{0, -2}, {1, 1}, {2, 4}}), dir.filePath("Grafica_recta_3x2.png"));
}

}  // namespace veldan::demo
