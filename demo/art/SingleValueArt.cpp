/*
 * Paints the still pictures of the single-value items with QPainter, in fixed pixel coordinates
 * with y growing downwards, and saves them under their file names. Each builder in the unnamed
 * namespace returns a finished image, and they share nothing but the colour constants.
 * RenderSingleValueArt calls them in turn and hands every result to SavePicture. The answer
 * background is loaded from the media folder itself, so the item background has to be there before
 * the call if it is to show behind the answer strip.
 */
#include "SingleValueArt.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

const QColor kGridLine(0xDC, 0xE3, 0xEA);
const QColor kAxis(0x47, 0x55, 0x69);
const QColor kSolidEdge(0x1E, 0x3A, 0x5F);
const QColor kSolidFront(0xBA, 0xE6, 0xFD);
const QColor kSolidTop(0xE0, 0xF2, 0xFE);
const QColor kSolidSide(0x7D, 0xD3, 0xFC);

// Paints the strip over FondoReactivo.png from the same folder. If that picture cannot be loaded,
// a plain 620 by 540 sheet takes its place, so a missing background raises no error here and shows
// only in the result.
QImage AnswerBackground(const QString& mediaDir) {
    QImage picture(QDir(mediaDir).filePath("FondoReactivo.png"));
    if (picture.isNull()) picture = NewPicture({620, 540}, Palette::kPaper);
    // A loaded picture can have a format that QPainter cannot paint on, such as an indexed one, so
    // it is converted before the painter opens.
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::kSkyDark, 1.5));
    p.setBrush(Palette::kPanelHigh);
    // The half-pixel offsets put the outline on pixel centres: it runs from 20.5 to 599.5 across
    // and 430.5 to 485.5 down, which makes the strip 580 by 56 pixels.
    p.drawRoundedRect(QRectF(20.5, 430.5, 579, 55), 10, 10);
    p.fillRect(QRectF(30, 436, 4, 44), Palette::kSky);
    return picture;
}

QImage SlopeGrid() {
    // The side is 22 units of 16 pixels, which puts the origin at pixel 176, 11 units from each
    // edge. Keep the half side a multiple of the unit, or the grid lines no longer fall on the
    // axes.
    constexpr int kSize = 352;
    constexpr int kUnit = 16;
    constexpr int kCentre = kSize / 2;
    QImage picture = NewPicture({kSize, kSize}, Qt::white);
    // Smoothing stays off here, unlike in the other builders, because every line is horizontal or
    // vertical and stays crisp without it.
    QPainter p(&picture);
    p.setPen(QPen(kGridLine, 1));
    // The last step, at 352, lies just past the final pixel 351 and is clipped; the frame drawn at
    // the end closes those two edges.
    for (int i = 0; i <= kSize; i += kUnit) {
        p.drawLine(i, 0, i, kSize);
        p.drawLine(0, i, kSize, i);
    }
    p.setPen(QPen(kAxis, 1.5));
    p.drawLine(0, kCentre, kSize, kCentre);
    p.drawLine(kCentre, 0, kCentre, kSize);
    const QFont font = UiFont(9);
    // Every second unit gets a tick and a number: -10 lands on pixel 16 and 10 on pixel 336, so
    // the labels keep clear of the picture's edge.
    for (int unit = -10; unit <= 10; unit += 2) {
        // A zero would land on the crossing of the axes.
        if (unit == 0) continue;
        const int at = kCentre + unit * kUnit;
        p.setPen(QPen(kAxis, 1));
        p.drawLine(at, kCentre - 3, at, kCentre + 3);
        // Subtracting from the size turns the vertical axis upwards. Unit 4 gives 240 across but
        // 352 - 240 = 112 down, which is 64 pixels above the origin.
        p.drawLine(kCentre - 3, kSize - at, kCentre + 3, kSize - at);
        DrawLabel(p, QRectF(at - 12, kCentre + 4, 24, 12), QString::number(unit), font, kAxis);
        DrawLabel(p, QRectF(kCentre - 28, kSize - at - 6, 22, 12), QString::number(unit), font, kAxis,
                  Qt::AlignRight | Qt::AlignVCenter);
    }
    const QFont axisFont = UiFont(12, true);
    DrawLabel(p, QRectF(kSize - 18, kCentre - 20, 14, 16), QStringLiteral("x"), axisFont, kAxis);
    DrawLabel(p, QRectF(kCentre + 6, 2, 14, 16), QStringLiteral("y"), axisFont, kAxis);
    p.setPen(QPen(kAxis, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the given width and height, so both are reduced
    // by one to keep the right and bottom edges in the picture. It comes last to lie over the grid
    // and axis ends.
    p.drawRect(0, 0, kSize - 1, kSize - 1);
    return picture;
}

// A measure between two points: a thin line with a caption beside it.
void DrawMeasure(QPainter& p, const QPointF& from, const QPointF& to, const QRectF& captionBox, const QString& caption) {
    // The dashed pen is not restored afterwards, so a caller that goes on drawing lines must set
    // its own.
    p.setPen(QPen(Palette::kRose, 1.5, Qt::DashLine));
    p.drawLine(from, to);
    DrawLabel(p, captionBox, caption, UiFont(14, true), Palette::kRoseDark);
}

// Unlike the two solids, this picture carries its own measures: the base and the ladder are given,
// and the question mark stands for the height on the wall.
QImage Ladder() {
    QImage picture = NewPicture({260, 240}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Ground and wall.
    p.fillRect(QRectF(0, 210, 260, 30), QColor(0xD9, 0xF9, 0x9D));
    p.fillRect(QRectF(200, 10, 40, 200), QColor(0xE7, 0xE5, 0xE4));
    p.setPen(QPen(QColor(0xA8, 0xA2, 0x9E), 1));
    // Ten courses of 20 pixels fill the wall from 10 to 210. The upright joint alternates between
    // 220 and 210, so joints of neighbouring courses do not line up.
    for (int row = 0; row < 10; ++row) {
        const qreal y = 10 + row * 20;
        p.drawLine(QPointF(200, y), QPointF(240, y));
        const qreal offset = row % 2 == 0 ? 220 : 210;
        p.drawLine(QPointF(offset, y), QPointF(offset, y + 20));
    }
    p.setPen(QPen(kAxis, 2));
    p.drawLine(QPointF(0, 210), QPointF(260, 210));
    p.drawLine(QPointF(200, 10), QPointF(200, 210));
    // The ladder from its foot at 80,210 to the wall at 200,50: 3 by 4 by 5 at 40 pixels a metre.
    const QPointF foot(80, 210);
    const QPointF top(200, 50);
    // Half the ladder's width, at right angles to its direction (120, -160): 6 * 120 - 4.5 * 160 =
    // 0. Its length is 7.5, so the rails stand 15 pixels apart. Work it out again if the foot or
    // the top moves.
    const QPointF across(6, 4.5);
    p.setPen(QPen(QColor(0x92, 0x40, 0x0E), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot - across, top - across);
    p.drawLine(foot + across, top + across);
    p.setPen(QPen(QColor(0xB4, 0x53, 0x09), 3, Qt::SolidLine, Qt::RoundCap));
    // Nine rungs stand at tenths of the length, none at the very ends; rung 5 is centred on
    // 140,130. The divisor must stay 10.0, since a whole-number division would put every rung at
    // the foot.
    for (int rung = 1; rung < 10; ++rung) {
        const QPointF at = foot + (top - foot) * (rung / 10.0);
        p.drawLine(at - across, at + across);
    }
    DrawMeasure(p, QPointF(80, 225), QPointF(200, 225), QRectF(115, 220, 50, 20), QStringLiteral("3 m"));
    DrawLabel(p, QRectF(96, 106, 50, 20), QStringLiteral("5 m"), UiFont(14, true), Palette::kRoseDark);
    // Centred on y 130, halfway between the ladder's top at 50 and the ground at 210.
    DrawLabel(p, QRectF(242, 120, 18, 20), QStringLiteral("?"), UiFont(16, true), Palette::kRoseDark);
    return picture;
}

QImage Box() {
    QImage picture = NewPicture({300, 290}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Front face 60,120 to 220,210; the back face 60 pixels right and 50 up.
    const QPolygonF front(QRectF(60, 120, 160, 90));
    // The faces share corners, so a change to the front or to the depth must be carried into both
    // polygons by hand: 220,120 moves to 280,70 and 220,210 to 280,160.
    const QPolygonF top({QPointF(60, 120), QPointF(120, 70), QPointF(280, 70), QPointF(220, 120)});
    const QPolygonF side({QPointF(220, 120), QPointF(280, 70), QPointF(280, 160), QPointF(220, 210)});
    p.setPen(QPen(kSolidEdge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSolidTop);
    p.drawPolygon(top);
    p.setBrush(kSolidSide);
    p.drawPolygon(side);
    p.setBrush(kSolidFront);
    p.drawPolygon(front);
    // The three hidden edges meet at 120,160, the front's lower left corner shifted back. They are
    // drawn after the filled faces, which would otherwise cover them.
    p.setPen(QPen(kSolidEdge, 1, Qt::DashLine));
    p.drawLine(QPointF(120, 70), QPointF(120, 160));
    p.drawLine(QPointF(120, 160), QPointF(280, 160));
    p.drawLine(QPointF(60, 210), QPointF(120, 160));
    return picture;
}

QImage Cylinder() {
    QImage picture = NewPicture({300, 290}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF topEllipse(60, 42, 140, 36);
    const QRectF bottomEllipse(60, 222, 140, 36);
    // The outline runs down the left wall, along the near half of the bottom rim and up the right
    // wall. The walls end at 60 and 240, the middle heights of the two ellipses.
    QPainterPath body;
    body.moveTo(60, 60);
    body.lineTo(60, 240);
    // Angles are in degrees, counter-clockwise from three o'clock. Starting at 180 meets the
    // current point 60,240, so no extra line appears, and the sweep passes the lowest point to end
    // at 200,240.
    body.arcTo(bottomEllipse, 180, 180);
    body.lineTo(200, 60);
    body.closeSubpath();
    QLinearGradient shade(60, 0, 200, 0);
    shade.setColorAt(0, kSolidSide);
    shade.setColorAt(0.45, kSolidTop);
    shade.setColorAt(1, kSolidSide);
    p.setPen(QPen(kSolidEdge, 2));
    p.setBrush(shade);
    p.drawPath(body);
    p.setBrush(kSolidTop);
    // Painted after the body so that it hides the straight line that closes the path between the
    // walls.
    p.drawEllipse(topEllipse);
    p.setPen(QPen(kSolidEdge, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree. The half turn from 0 is the far side of the bottom
    // rim, dashed because the body hides it.
    p.drawArc(bottomEllipse, 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kSolidEdge);
    p.drawEllipse(QPointF(130, 60), 2.5, 2.5);
    return picture;
}

// A help picture in the look of the other instruction pictures: title band, a small drawing of
// the answer row, the steps.
QImage AnswerHelp(const QString& title, const QString& typed, const QString& steps) {
    QImage picture = NewPicture({440, 260}, Palette::kPaper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 440, 36), Palette::kSkyDark);
    DrawGlyph(p, Glyph::Help, QRectF(12, 8, 20, 20), Qt::white);
    DrawLabel(p, QRectF(40, 0, 390, 36), title, UiFont(15, true), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);

    p.setPen(QPen(Palette::kPaperLine, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12.5, 48.5, 150, 198), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x94, 0xA3, 0xB8));
    p.drawRoundedRect(QRectF(22, 62, 128, 8), 4, 4);
    p.drawRoundedRect(QRectF(22, 76, 96, 8), 4, 4);
    p.setBrush(Palette::kPanelHigh);
    p.drawRoundedRect(QRectF(22, 150, 130, 40), 7, 7);
    DrawLabel(p, QRectF(26, 150, 50, 40), QStringLiteral("Resp.:"), UiFont(11, true), Qt::white);
    p.setPen(QPen(QColor(0x7D, 0xD3, 0xFC), 1.5));
    p.setBrush(QColor(0x29, 0x29, 0x29));
    p.drawRoundedRect(QRectF(80, 159, 62, 22), 3, 3);
    // The sample is drawn into the same rectangle as the dark field, so the two must be changed
    // together.
    DrawLabel(p, QRectF(80, 159, 62, 22), typed, UiFont(12, true), Qt::white);
    DrawPointer(p, QPointF(120, 176));

    // The column ends at 176 + 252 = 428, 12 pixels before the right edge. Only a width is passed,
    // so the steps have to fit the 212 pixels below y 48.
    DrawRichText(p, QPointF(176, 48), 252, steps, UiFont(13), Palette::kInk);
    return picture;
}

}  // namespace

void RenderSingleValueArt(const QString& mediaDir, const QString& skinsDir) {
    const QDir media(mediaDir);
    SavePicture(AnswerBackground(mediaDir), media.filePath("FondoRespuesta.png"));
    SavePicture(SlopeGrid(), media.filePath("Cuadricula.png"));
    SavePicture(Ladder(), media.filePath("Escalera.png"));
    SavePicture(Box(), media.filePath("Prisma.png"));
    SavePicture(Cylinder(), media.filePath("Cilindro.png"));

    const QDir skins(skinsDir);
    // The sample value shows both the sign and the decimal point that the second step describes.
    SavePicture(AnswerHelp(QStringLiteral("Respuesta numérica"), QStringLiteral("-2.5"),
                           QStringLiteral("<p><b>1.</b> Lea el problema y observe la figura o la gráfica.</p>"
                                          "<p><b>2.</b> Haga clic en el recuadro oscuro (o llegue a él con "
                                          "<b>Tab</b>) y escriba el número: cifras, un punto decimal y, si hace "
                                          "falta, el signo al principio.</p>"
                                          "<p><b>3.</b> Al salir del recuadro el número se muestra con sus "
                                          "decimales. Puede corregirlo cuantas veces quiera.</p>")),
                skins.filePath("Instruccion10.png"));
    SavePicture(AnswerHelp(QStringLiteral("Término de una sucesión"), QStringLiteral("26"),
                           QStringLiteral("<p><b>1.</b> Observe cómo cambian los términos de la sucesión.</p>"
                                          "<p><b>2.</b> Escriba en el recuadro el término que falta: un número o "
                                          "una letra (se escribe en mayúsculas), hasta 7 caracteres.</p>"
                                          "<p><b>3.</b> Puede corregirlo cuantas veces quiera; cuenta lo que "
                                          "quede escrito al cambiar de reactivo.</p>")),
                skins.filePath("Instruccion13.png"));
}

}  // namespace veldan::demo
