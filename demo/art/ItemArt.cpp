/*
 * Paints the PNG pictures that the demo's exam items show and saves them under fixed names in one
 * media folder. RenderItemMedia drives the work: a helper returns a finished QImage and
 * SavePicture writes it. The option figures and the growth curves pass a small function into a
 * shared frame (Figure, CurvePicture), so pictures of one kind have the same size, colours and
 * line widths. The pictures share no state, so their order is free.
 */
#include "ItemArt.h"

#include <QDir>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <numbers>
#include <functional>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

// A new QImage has uninitialised pixels, so the fill has to come before any painting; without it
// the corners around a round mark would hold garbage. The premultiplied format suits QPainter's
// blending.
QImage Transparent(const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// Both item backgrounds come from this routine, so header and reading surface match to the pixel
// and the passage variant just adds a sheet on top.
QImage ItemBackground(bool withPassage) {
    QImage picture = NewPicture({620, 540}, Palette::kPanel);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Header strip: the item's header at 16,8 and "Tipo de respuesta" at 480,8 are white text.
    QLinearGradient band(0, 0, 0, 34);
    band.setColorAt(0, QColor(0x27, 0x35, 0x4B));
    band.setColorAt(1, Palette::kPanelHigh);
    p.fillRect(QRectF(0, 0, 620, 34), band);
    p.fillRect(QRectF(0, 33, 620, 2), Palette::kSky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B, 0x12, 0x20, 140));
    p.drawRoundedRect(QRectF(474, 5, 138, 24), 12, 12);
    // The reading surface.
    DrawSurface(p, QRectF(8, 44, 604, 488), 12, Palette::kPaper, QColor(0xF1, 0xF5, 0xF9), Palette::kPaperLine);
    if (withPassage) {
        // Reading items show their passage at 32,58 (556 by 256) on this tinted sheet.
        p.setPen(QPen(QColor(0xFC, 0xD3, 0x4D), 1));
        p.setBrush(QColor(0xFF, 0xFB, 0xEB));
        // The sheet leaves a margin around the passage: it spans 20.5 to 599.5 across and 50.5 to
        // 318.5 down, the passage 32 to 588 and 58 to 314. Half-pixel coordinates centre the
        // one-pixel outline on whole pixels, which keeps it sharp under antialiasing.
        p.drawRoundedRect(QRectF(20.5, 50.5, 579, 268), 10, 10);
        p.fillRect(QRectF(20, 62, 4, 244), Palette::kAmber);
    }
    return picture;
}

// Both states use the same 54 pixel disc, so a mark keeps its size when it is selected. Half of
// the 4 pixel pen lies outside the disc, reaching 1 and 59, still within the 60 pixel picture.
QImage Mark(bool selected) {
    QImage picture = Transparent({60, 60});
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        p.setPen(QPen(Palette::kSkyDark, 4));
        p.setBrush(Palette::kSky);
        p.drawEllipse(QRectF(3, 3, 54, 54));
        p.setPen(QPen(QColor(255, 255, 255, 170), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(9, 9, 42, 42));
    } else {
        p.setPen(QPen(QColor(0x94, 0xA3, 0xB8), 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 3, 54, 54));
    }
    return picture;
}

// A figure on white for an option row, with its symmetry axes left out (finding them is the task).
QImage Figure(const std::function<QPolygonF()>& outline) {
    // `outline` is called once, before this function returns, so a lambda may capture the caller's
    // locals by reference. Its points are pixels of this 84 by 60 picture and need a margin of
    // 1.25 for the outer half of the pen.
    QImage picture = NewPicture({84, 60}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::kSkyDark, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xBA, 0xE6, 0xFD));
    p.drawPolygon(outline());
    return picture;
}

QPolygonF RegularPolygon(int sides, const QPointF& centre, qreal radius) {
    QPolygonF polygon;
    for (int i = 0; i < sides; ++i) {
        // Starting at minus a quarter turn puts the first vertex straight above the centre,
        // because y grows downwards. For 3 sides the angles are -90, 30 and 150 degrees, which
        // gives a triangle standing on a level base.
        const qreal angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / sides;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// Small axes with a curve y = f(x) for x and y in 0..1, as an option picture.
QImage CurvePicture(const std::function<qreal(qreal)>& curve) {
    QImage picture = NewPicture({108, 60}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The plot leaves 12 pixels at the left and 12 below, where the "tiempo" label just fits: its
    // box ends at 108,60, the picture's corner.
    const QRectF plot(12, 6, 88, 42);
    p.setPen(QPen(QColor(0x64, 0x74, 0x8B), 1.5));
    p.drawLine(plot.bottomLeft(), plot.bottomRight() + QPointF(4, 0));
    p.drawLine(plot.bottomLeft(), plot.topLeft() - QPointF(0, 4));
    QFont font = UiFont(9);
    DrawLabel(p, QRectF(plot.right() - 20, plot.bottom() + 1, 28, 11), QStringLiteral("tiempo"), font,
              QColor(0x47, 0x55, 0x69), Qt::AlignRight);
    QPainterPath path;
    // 49 samples make 48 short segments, smooth enough at 88 pixels wide. Nothing clips the curve,
    // so values beyond 0..1 would leave the plot; y is subtracted from the bottom edge, so 0.5
    // lands at 48 - 21 = 27.
    for (int i = 0; i <= 48; ++i) {
        const qreal x = i / 48.0;
        const QPointF point(plot.left() + x * plot.width(), plot.bottom() - curve(x) * plot.height());
        // The first sample must move, not draw: an empty path starts at 0,0, and a line from there
        // would cross the picture.
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    p.setPen(QPen(Palette::kRose, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    return picture;
}

// The plane from -1 to 5 on both axes with the line y = 2x + 1 and its two marked points.
QImage LineGraph() {
    QImage picture = NewPicture({250, 230}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = 30, originX = 55, originY = 180;
    // Turns graph units into pixels with y pointing up: at(2, 5) is 55 + 60 = 115 across and 180 -
    // 150 = 30 down. Grid, axes, line and points all go through it, so they stay aligned if unit
    // or origin changes.
    const auto at = [&](qreal x, qreal y) { return QPointF(originX + x * unit, originY - y * unit); };
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    for (int i = -1; i <= 6; ++i) {
        p.drawLine(at(i, -1.5), at(i, 5.8));
        p.drawLine(at(-1.5, i), at(6, i));
    }
    p.setPen(QPen(QColor(0x33, 0x41, 0x55), 1.6));
    p.drawLine(at(-1.5, 0), at(6.2, 0));
    p.drawLine(at(0, -1.5), at(0, 5.9));
    const QFont font = UiFont(11);
    for (int i = 1; i <= 5; ++i) {
        DrawLabel(p, QRectF(at(i, 0).x() - 10, at(i, 0).y() + 2, 20, 14), QString::number(i), font, Palette::kInk);
        DrawLabel(p, QRectF(at(0, i).x() - 22, at(0, i).y() - 7, 18, 14), QString::number(i), font, Palette::kInk,
                  Qt::AlignRight | Qt::AlignVCenter);
    }
    DrawLabel(p, QRectF(at(6.2, 0).x() - 14, at(6.2, 0).y() - 18, 14, 14), QStringLiteral("x"), UiFont(12, true),
              Palette::kInk);
    DrawLabel(p, QRectF(at(0, 5.9).x() + 4, at(0, 5.9).y() - 2, 14, 14), QStringLiteral("y"), UiFont(12, true),
              Palette::kInk);
    p.setPen(QPen(Palette::kSkyDark, 2.5));
    // Both ends satisfy y = 2x + 1: -1.25 gives -1.5 and 2.4 gives 5.8, the same heights at which
    // the vertical grid lines stop. Change them together with the equation.
    p.drawLine(at(-1.25, -1.5), at(2.4, 5.8));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kRose);
    for (const QPointF& point : {at(0, 1), at(2, 5)}) p.drawEllipse(point, 4.5, 4.5);
    DrawLabel(p, QRectF(at(0, 1).x() + 6, at(0, 1).y() - 2, 60, 16), QStringLiteral("(0, 1)"), UiFont(11, true),
              Palette::kRoseDark, Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(at(2, 5).x() + 8, at(2, 5).y() - 6, 60, 16), QStringLiteral("(2, 5)"), UiFont(11, true),
              Palette::kRoseDark, Qt::AlignLeft | Qt::AlignVCenter);
    return picture;
}

// Monthly cases of influenza in a clinic, January to June.
QImage BarChart() {
    QImage picture = NewPicture({260, 220}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLabel(p, QRectF(0, 4, 260, 18), QStringLiteral("Casos de gripe atendidos por mes"), UiFont(12, true),
              Palette::kInk);
    const int cases[6] = {120, 95, 60, 40, 30, 25};
    const QStringList months = {"Ene", "Feb", "Mar", "Abr", "May", "Jun"};
    // Values grow upwards from baseY at 1.2 pixels per case, so January's 120 is 144 pixels high
    // with its top at 46. The top grid line, 140, lies at 22, just under the title.
    const qreal baseY = 190, scale = 1.2, left = 40;
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    for (int v = 0; v <= 140; v += 20) p.drawLine(QPointF(left, baseY - v * scale), QPointF(250, baseY - v * scale));
    // Every second grid line gets a number: 0, 40, 80 and 120.
    for (int v = 0; v <= 140; v += 40)
        DrawLabel(p, QRectF(2, baseY - v * scale - 7, 32, 14), QString::number(v), UiFont(10), Palette::kInk,
                  Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 6; ++i) {
        const QRectF bar(left + 8 + i * 34, baseY - cases[i] * scale, 24, cases[i] * scale);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::kTealDark);
        // The bar is drawn 3 pixels too long so that its lower rounded corners fall below the
        // baseline. The white strip then covers them, leaving a flat foot, and has to be painted
        // before the month label that shares that space.
        p.drawRoundedRect(bar.adjusted(0, 0, 0, 3), 3, 3);
        p.fillRect(QRectF(bar.left(), baseY - 1, bar.width(), 4), Qt::white);
        DrawLabel(p, QRectF(bar.left() - 6, bar.top() - 15, 36, 14), QString::number(cases[i]), UiFont(10, true),
                  Palette::kInk);
        DrawLabel(p, QRectF(bar.left() - 6, baseY + 3, 36, 14), months[i], UiFont(11), Palette::kInk);
    }
    p.setPen(QPen(QColor(0x33, 0x41, 0x55), 1.5));
    // The axis comes last, so it runs unbroken over the feet of the bars and the white strips.
    p.drawLine(QPointF(left, baseY), QPointF(250, baseY));
    return picture;
}

}  // namespace

// The file names are the link to the demo items, so renaming one means changing the items that
// name it.
void RenderItemMedia(const QString& mediaDir) {
    const QDir dir(mediaDir);
    SavePicture(ItemBackground(false), dir.filePath("FondoReactivo.png"));
    SavePicture(ItemBackground(true), dir.filePath("FondoLectura.png"));
    SavePicture(Mark(false), dir.filePath("Marca.png"));
    SavePicture(Mark(true), dir.filePath("MarcaSeleccion.png"));

    const QPointF centre(42, 31);
    // A triangle's centre is not the middle of its height, hence the shift: with the centre at 37
    // and radius 30 it runs from 7 to 52, about centred in 60. The pentagon needs just 2 for the
    // same reason.
    SavePicture(Figure([&] { return RegularPolygon(3, centre + QPointF(0, 6), 30); }),
                dir.filePath("Figura_triangulo.png"));
    SavePicture(Figure([&] { return RegularPolygon(5, centre + QPointF(0, 2), 27); }),
                dir.filePath("Figura_pentagono.png"));
    SavePicture(Figure([] { return QPolygonF(QRectF(20, 7, 46, 46)); }), dir.filePath("Figura_cuadrado.png"));
    SavePicture(Figure([] { return QPolygonF(QRectF(8, 15, 68, 32)); }), dir.filePath("Figura_rectangulo.png"));

    // The factors keep the curves inside 0..1. The exponential rises from 0.06 to about 0.89, and
    // the decreasing one falls from 0.9 to about 0.1.
    SavePicture(CurvePicture([](qreal x) { return 0.1 + 0.8 * x; }), dir.filePath("Grafica_lineal.png"));
    SavePicture(CurvePicture([](qreal x) { return 0.06 * std::exp(2.7 * x); }), dir.filePath("Grafica_exponencial.png"));
    SavePicture(CurvePicture([](qreal) { return 0.5; }), dir.filePath("Grafica_constante.png"));
    SavePicture(CurvePicture([](qreal x) { return 0.9 * std::exp(-2.2 * x); }), dir.filePath("Grafica_decreciente.png"));

    SavePicture(LineGraph(), dir.filePath("Grafica_recta.png"));
    SavePicture(BarChart(), dir.filePath("Grafica_barras.png"));
}

}  // namespace veldan::demo
