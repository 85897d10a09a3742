/*
 * Paints fixed-size pictures with QPainter and writes them as image files under one source folder.
 * Each drawing function builds an image, paints it from back to front and returns it;
 * RenderAreaItemMedia, the one entry point, saves the results in the media and SKINS subfolders
 * through SavePicture. Coordinates are written in as literal pixel numbers, so nothing rescales
 * when a picture's size changes. The small helpers set the pen and brush and leave them set, so
 * each new shape has to choose its own colours. A failed write throws from SavePicture and ends
 * the run, leaving the files written before it in place.
 */
#include "AreaItemArt.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <initializer_list>

#include "ArtKit.h"
#include "DocumentArt.h"

namespace veldan::demo {
namespace {

// Reads the numbers as x, y pairs, so {20, 30, 110, 20} becomes the points (20,30) and (110,20).
// The list must hold an even count, because the loop steps by two and stops only when it lands
// exactly on the end.
QPolygonF Points(std::initializer_list<qreal> xy) {
    QPolygonF polygon;
    for (auto it = xy.begin(); it != xy.end(); it += 2) polygon << QPointF(*it, *(it + 1));
    return polygon;
}

// ---- A plant, 300 by 300 -------------------------------------------------------------------
// Areas: flower 110,20-190,95; leaf 40,120-140,170; stem 142,100-158,215; roots 100,230-200,290;
// the sun 230,10-290,70 (a place that is not an option).

void DrawFlower(QPainter& p, const QPointF& centre, qreal radius) {
    // The six petals share this pen and brush; save and restore inside the loop undo only the move
    // and turn, so the angles do not add up. Each petal's centre lies 0.62 of the radius from the
    // middle and its half-length is 0.5, so the flower reaches 1.12 times `radius`: about 42.6
    // pixels for the 38 that Plant passes.
    p.setPen(QPen(QColor(0xBE, 0x18, 0x5D), 1.5));
    p.setBrush(QColor(0xF4, 0x72, 0xB6));
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(60.0 * i);
        p.drawEllipse(QPointF(0, -radius * 0.62), radius * 0.36, radius * 0.5);
        p.restore();
    }
    // The heart comes after the petals because it covers their inner ends.
    p.setBrush(Palette::kAmber);
    p.setPen(QPen(Palette::kAmberDark, 1.5));
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
}

// The outline runs from base to tip along one curve and back along the other. The control points
// stand 0.32 of the leaf's length to either side of its middle, and a quadratic curve reaches half
// as far as its control point, so the leaf is 0.32 of its length at its widest. For the tip
// (45,140) and base (148,160) that is about 34 pixels across a length of 105.
void DrawLeaf(QPainter& p, const QPointF& tip, const QPointF& base) {
    const QPointF middle = (tip + base) / 2;
    const QPointF normal(-(tip - base).y() * 0.32, (tip - base).x() * 0.32);
    QPainterPath leaf(base);
    leaf.quadTo(middle + normal, tip);
    leaf.quadTo(middle - normal, base);
    p.setPen(QPen(QColor(0x15, 0x80, 0x3D), 1.5));
    p.setBrush(QColor(0x4A, 0xDE, 0x80));
    p.drawPath(leaf);
    // The midrib is drawn last, since the leaf's fill would hide it.
    p.drawLine(base, tip);
}

// Five curves fan out from `top`. Each control point takes 0.3 of the sideways offset but 0.6 of
// the downward one, so a root starts steeply and spreads towards its end. `scale` applies to the
// pen width as well as to the offsets, which keeps the proportions in the small icon.
void DrawRoots(QPainter& p, const QPointF& top, qreal scale) {
    p.setPen(QPen(QColor(0x78, 0x35, 0x0F), 2.2 * scale, Qt::SolidLine, Qt::RoundCap));
    // Without this, drawPath would fill the space between each open curve and its chord with
    // whatever brush the caller left set.
    p.setBrush(Qt::NoBrush);
    const QPointF ends[] = {{-45, 55}, {-22, 62}, {0, 58}, {24, 60}, {46, 50}};
    for (const QPointF& end : ends) {
        QPainterPath root(top);
        root.quadTo(top + QPointF(end.x() * 0.3, end.y() * 0.6) * scale, top + end * scale);
        p.drawPath(root);
    }
}

// The parts are placed to meet: the stem runs from 90 to 226, its upper end lies under the lowest
// petal, and the roots start at 226. Flower and leaves are painted after the stem for that reason,
// and the soil goes first so that the roots show on it.
QImage Plant() {
    QImage picture = NewPicture({300, 300}, QColor(0xE0, 0xF2, 0xFE));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Soil from 222 down, the sun in its corner.
    p.fillRect(QRectF(0, 222, 300, 78), QColor(0xD6, 0xB3, 0x8A));
    p.fillRect(QRectF(0, 222, 300, 4), QColor(0x92, 0x40, 0x0E));
    // Twelve rays, one every 30 degrees, run from 22 to 29 pixels from the sun's centre. The disc
    // has a radius of 18, so a gap stays between it and the rays, and with its round caps the sun
    // fills about 230 to 290 across, the area given for it.
    p.setPen(QPen(Palette::kAmber, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(260, 40);
        p.rotate(30.0 * i);
        p.drawLine(QPointF(0, 22), QPointF(0, 29));
        p.restore();
    }
    p.setBrush(QColor(0xFD, 0xE0, 0x47));
    p.setPen(QPen(Palette::kAmber, 2));
    p.drawEllipse(QPointF(260, 40), 18, 18);
    // Stem, leaves, flower, roots.
    p.setPen(QPen(QColor(0x15, 0x80, 0x3D), 1.5));
    p.setBrush(QColor(0x22, 0xC5, 0x5E));
    p.drawRoundedRect(QRectF(145, 90, 10, 136), 4, 4);
    DrawLeaf(p, QPointF(45, 140), QPointF(148, 160));
    DrawLeaf(p, QPointF(230, 120), QPointF(152, 185));
    DrawFlower(p, QPointF(150, 57), 38);
    DrawRoots(p, QPointF(150, 226), 1.0);
    return picture;
}

// A part of the plant on a transparent ground, so that as a marker it shows the drawing under it.
QImage PartIcon(int part) {
    // The format needs an alpha channel for the ground to be transparent, and the fill is required
    // because a new QImage holds undefined pixels.
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The numbers follow the order of the file names in RenderAreaItemMedia: 0 flower, 1 leaf, 2
    // stem, and any other value the roots. Changing the order in one place means changing it in
    // the other.
    switch (part) {
        case 0: DrawFlower(p, QPointF(20, 20), 18); break;
        case 1: DrawLeaf(p, QPointF(4, 10), QPointF(36, 32)); break;
        case 2:
            // The same stem colours as in Plant, repeated here because the stem has no helper of
            // its own; a change of colour has to be made in both.
            p.setPen(QPen(QColor(0x15, 0x80, 0x3D), 1.5));
            p.setBrush(QColor(0x22, 0xC5, 0x5E));
            p.drawRoundedRect(QRectF(16, 2, 8, 36), 3, 3);
            break;
        default: DrawRoots(p, QPointF(20, 4), 0.5); break;
    }
    return picture;
}

// ---- A world map, 360 by 220 -----------------------------------------------------------------

struct Continent {
    // Corner points in picture coordinates. The first point is not repeated at the end, because
    // drawPolygon joins the last corner to the first.
    QPolygonF outline;
    QColor fill;
};

// The grid of dashed lines is drawn before the land, so the opaque fills hide it and it shows only
// on the sea.
QImage WorldMap() {
    const Continent continents[] = {
        {Points({20, 30, 110, 20, 150, 40, 130, 80, 100, 100, 80, 120, 60, 90, 30, 70}), QColor(0x86, 0xEF, 0xAC)},
        {Points({95, 125, 130, 130, 140, 160, 120, 200, 105, 210, 100, 170, 90, 140}), QColor(0xFD, 0xE6, 0x8A)},
        {Points({165, 35, 205, 30, 215, 55, 190, 70, 170, 65}), QColor(0xC4, 0xB5, 0xFD)},
        {Points({170, 80, 215, 75, 235, 105, 220, 150, 200, 175, 185, 150, 165, 110}), QColor(0xFD, 0xBA, 0x74)},
        {Points({215, 25, 320, 20, 345, 60, 310, 100, 270, 110, 240, 90, 220, 60}), QColor(0xF9, 0xA8, 0xD4)},
        {Points({290, 140, 335, 135, 345, 165, 310, 175, 290, 160}), QColor(0x67, 0xE8, 0xF9)},
        {Points({150, 205, 330, 205, 330, 218, 150, 218}), QColor(0xF1, 0xF5, 0xF9)},
    };
    QImage picture = NewPicture({360, 220}, QColor(0x93, 0xC5, 0xFD));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Parallels and meridians.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DashLine));
    // Horizontal lines fall at 30, 70, 110, 150 and 190, vertical ones at 30, 90, 150, 210, 270
    // and 330.
    for (int y = 30; y < 220; y += 40) p.drawLine(0, y, 360, y);
    for (int x = 30; x < 360; x += 60) p.drawLine(x, 0, x, 220);
    for (const Continent& continent : continents) {
        p.setPen(QPen(QColor(0x33, 0x41, 0x55), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(continent.fill);
        p.drawPolygon(continent.outline);
    }
    return picture;
}

// ---- Paper forms for the words-on-areas items ------------------------------------------------

void DrawField(QPainter& p, const QRectF& box, const QString& caption) {
    // The caption takes the 15 pixels that end 2 above the box, so a caller must keep 17 pixels
    // free there. With the box top at 60 it spans 43 to 58.
    DrawLabel(p, QRectF(box.left(), box.top() - 17, box.width(), 15), caption, UiFont(11, true), Palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QPen(Palette::kPaperLine, 1.2));
    p.setBrush(Qt::white);
    // The half-pixel inset puts the outline on pixel centres, where antialiasing blurs it least,
    // and keeps it close to the box that was passed in.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// A registration card, 400 by 280. Field boxes (the areas): name 20,60-280,85; surnames
// 20,115-280,140; birth date 20,170-200,195; city 210,170-380,195; telephone 20,225-200,250;
// the photo 300,50-380,140 (a distractor).
QImage RegistrationCard() {
    // The areas above are given by two corners, while QRectF takes a corner, a width and a height:
    // 20,60-280,85 is written as (20, 60, 260, 25). The rows start 55 apart, which leaves room for
    // the 25-pixel box and for the caption of the row below.
    QImage picture = NewPicture({400, 280}, QColor(0xFF, 0xFB, 0xEB));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 400, 30), Palette::kTealDark);
    DrawLabel(p, QRectF(14, 0, 380, 30), QString::fromUtf8("FICHA DE INSCRIPCI\xC3\x93N \xC2\xB7 Club Deportivo Atlixco"),
              UiFont(13, true), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    DrawField(p, QRectF(20, 60, 260, 25), QStringLiteral("Nombre(s)"));
    DrawField(p, QRectF(20, 115, 260, 25), QStringLiteral("Apellidos"));
    DrawField(p, QRectF(20, 170, 180, 25), QStringLiteral("Fecha de nacimiento"));
    DrawField(p, QRectF(210, 170, 170, 25), QStringLiteral("Ciudad"));
    // The literal is split after \xA9 because a hexadecimal escape takes in every hex digit that
    // follows, and the "f" of "fono" is one. Other strings here are split for the same reason.
    DrawField(p, QRectF(20, 225, 180, 25), QString::fromUtf8("Tel\xC3\xA9" "fono"));
    p.setPen(QPen(Palette::kMuted, 1.2, Qt::DashLine));
    p.setBrush(QColor(0xF1, 0xF5, 0xF9));
    // The frame stands half a pixel inside the area 300,50-380,140, so its dashed line runs along
    // the area's outermost pixels.
    p.drawRect(QRectF(300.5, 50.5, 79, 89));
    DrawGlyph(p, Glyph::Person, QRectF(318, 66, 44, 44), Palette::kMuted);
    DrawLabel(p, QRectF(300, 118, 80, 18), QStringLiteral("Foto"), UiFont(11), Palette::kMuted);
    DrawLabel(p, QRectF(210, 232, 180, 14), QString::fromUtf8("Firma: ____________________"), UiFont(11), Palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
    return picture;
}

// An envelope, 400 by 260. Address boxes (the areas): addressee 120,110-385,135; street
// 120,145-385,170; district 120,180-280,205; postal code 290,180-385,205; city 120,215-385,240;
// the stamp 320,15-385,80 (a distractor).
QImage Envelope() {
    QImage picture = NewPicture({400, 260}, QColor(0xFE, 0xF3, 0xC7));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Airmail border.
    for (int i = 0; i < 400; i += 24) {
        p.fillRect(QRectF(i, 0, 12, 6), Palette::kRose);
        p.fillRect(QRectF(i + 12, 0, 12, 6), Palette::kSkyDark);
        p.fillRect(QRectF(i, 254, 12, 6), Palette::kSkyDark);
        p.fillRect(QRectF(i + 12, 254, 12, 6), Palette::kRose);
    }
    DrawLabel(p, QRectF(16, 20, 250, 16), QString::fromUtf8("Remite: Tom\xC3\xA1s D\xC3\xAD" "az, Puebla, Pue."), UiFont(11),
              Palette::kInk, Qt::AlignLeft | Qt::AlignVCenter);
    // The stamp.
    p.setPen(QPen(Palette::kRoseDark, 1.5, Qt::DotLine));
    p.setBrush(QColor(0xFF, 0xE4, 0xE6));
    p.drawRect(QRectF(320.5, 15.5, 64, 64));
    DrawGlyph(p, Glyph::Flag, QRectF(336, 28, 32, 32), Palette::kRoseDark);
    DrawLabel(p, QRectF(320, 62, 65, 14), QStringLiteral("CORREOS"), UiFont(9, true), Palette::kRoseDark);
    // Captions stay as UTF-8 bytes in the table and are decoded when drawn. The boxes are the
    // address areas listed above, so the two have to change together.
    const struct {
        QRectF box;
        const char* caption;
    } fields[] = {
        {{120, 110, 265, 25}, "Para:"},   {{120, 145, 265, 25}, "Calle y n\xC3\xBAm.:"}, {{120, 180, 160, 25}, "Colonia:"},
        {{290, 180, 95, 25}, "C.P.:"},    {{120, 215, 265, 25}, "Ciudad:"},
    };
    for (const auto& field : fields) {
        p.setPen(QPen(Palette::kPaperLine, 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(field.box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        // Captions stand to the left of their boxes, right-aligned in the margin from 20 to 116.
        // The postal code shares a row with the district, so it is picked out by its left edge,
        // 290, and gets a narrow caption of its own. The exact comparison works because both sides
        // are the same literal; moving that box means changing the number here too.
        const QRectF caption = field.box.left() == 290 ? QRectF(250, 180, 38, 25) : QRectF(20, field.box.top(), 96, 25);
        DrawLabel(p, caption, QString::fromUtf8(field.caption), UiFont(11, true), Palette::kInk,
                  Qt::AlignRight | Qt::AlignVCenter);
    }
    return picture;
}

// ---- Fractions by marked areas ---------------------------------------------------------------

// A chocolate bar, 372 by 204: three rows of four pieces, piece (row r, column c) at
// 20 + 84c, 20 + 56r, 80 by 52 (the areas).
QImage ChocolateBar() {
    // The twelve pieces fill 20 to 352 across and 20 to 184 down, and the darker slab behind them
    // runs from 12 to 360 and 12 to 192, a border of 8 all round.
    QImage picture = NewPicture({372, 204}, QColor(0xFF, 0xF7, 0xED));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The wrapper, torn open behind the bar.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDC, 0x26, 0x26));
    p.drawRoundedRect(QRectF(4, 8, 364, 188), 10, 10);
    p.setBrush(QColor(0x4A, 0x23, 0x0C));
    p.drawRoundedRect(QRectF(12, 12, 348, 180), 6, 6);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The steps of 84 and 56 leave 4 pixels of slab showing between pieces of 80 by 52.
            // Row 1, column 2 gives 188,76 to 268,128. The item's areas use the same formula, so a
            // changed step or size moves the pieces away from them.
            const QRectF piece(20 + 84 * column, 20 + 56 * row, 80, 52);
            p.setBrush(QColor(0x7C, 0x3F, 0x12));
            p.setPen(QPen(QColor(0x3B, 0x1A, 0x06), 1.5));
            p.drawRoundedRect(piece.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            // A raised face with a highlight on its upper edge.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x92, 0x4E, 0x1B));
            p.drawRoundedRect(piece.adjusted(7, 7, -7, -7), 3, 3);
            p.setPen(QPen(QColor(0xB4, 0x6A, 0x2E), 2));
            p.drawLine(piece.topLeft() + QPointF(9, 8), piece.topRight() + QPointF(-9, 8));
        }
    }
    return picture;
}

// A pizza, 260 by 260: centre 130,130, radius 112, eight slices from the top clockwise (the
// areas outline each slice with six points of its crust).
QImage Pizza() {
    // Discs of shrinking radius are stacked on one centre, so a later, smaller disc leaves a ring
    // of the earlier one visible: 112 minus 100 gives a crust 12 pixels wide.
    QImage picture = NewPicture({260, 260}, QColor(0xF0, 0xFD, 0xF4));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(130, 130);
    p.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 126, 126);  // the plate
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0x77, 0x06));
    p.drawEllipse(centre, 112, 112);  // crust
    p.setBrush(QColor(0xFA, 0xCC, 0x15));
    p.drawEllipse(centre, 100, 100);  // cheese
    // Pepperoni, olives and basil, scattered the same way on every run.
    const QPointF pepperoni[] = {{130, 60}, {175, 85}, {195, 135}, {170, 185}, {125, 200}, {80, 175},
                                 {65, 125}, {88, 80},  {140, 120}, {110, 145}, {155, 155}};
    p.setBrush(QColor(0xB9, 0x1C, 0x1C));
    for (const QPointF& at : pepperoni) p.drawEllipse(at, 11, 11);
    p.setBrush(QColor(0x1F, 0x29, 0x37));
    for (const QPointF& at : {QPointF(155, 62), QPointF(205, 110), QPointF(100, 205), QPointF(60, 150),
                              QPointF(112, 100)})
        p.drawEllipse(at, 4.5, 4.5);
    // The cuts between the slices.
    p.setPen(QPen(QColor(0x92, 0x40, 0x0E), 2));
    for (int slice = 0; slice < 8; ++slice) {
        // With y growing downwards, -90 degrees points up and larger angles turn clockwise. Slice
        // 1 gives -45 degrees and a cut that ends near (209, 51); slice k lies between cuts k and
        // k + 1. The cuts come last so that they also run through the toppings.
        const qreal angle = qDegreesToRadians(-90.0 + 45.0 * slice);
        p.drawLine(centre, centre + QPointF(112 * qCos(angle), 112 * qSin(angle)));
    }
    return picture;
}

}  // namespace

// `sourceDir` is the parent of both output folders, which SavePicture creates when they are
// missing. Existing files with these names are replaced.
void RenderAreaItemMedia(const QString& sourceDir) {
    const QDir dir(QDir(sourceDir).filePath(QStringLiteral("media")));
    SavePicture(Plant(), dir.filePath("Planta.png"));
    // The position in this list is the number passed to PartIcon, so the names must keep the order
    // of its cases.
    const char* parts[] = {"Planta_flor.png", "Planta_hoja.png", "Planta_tallo.png", "Planta_raiz.png"};
    for (int part = 0; part < 4; ++part) SavePicture(PartIcon(part), dir.filePath(parts[part]));
    SavePicture(WorldMap(), dir.filePath("Mapa_continentes.png"));
    SavePicture(RegistrationCard(), dir.filePath("Ficha_inscripcion.png"));
    SavePicture(Envelope(), dir.filePath("Sobre_carta.png"));
    SavePicture(ChocolateBar(), dir.filePath("Barra_chocolate.png"));
    SavePicture(Pizza(), dir.filePath("Pizza.png"));

    // The items' background as JPEG: it reads in half the time of the PNG, on every item change.
    const QImage background(dir.filePath("FondoReactivo.png"));
    // A background PNG that is absent or unreadable gives a null image and the JPEG is skipped
    // without an error, unlike a failed write, which throws.
    if (!background.isNull()) SavePicture(background, dir.filePath("FondoReactivo.jpg"));

    const QDir skins(QDir(sourceDir).filePath(QStringLiteral("SKINS")));
    // One width for the three help sheets.
    const int width = 440;
    SavePicture(RenderSheet(QString::fromUtf8("Etiquetas sobre una imagen"), Palette::kSkyDark,
                            QString::fromUtf8(
                                "<p><b>1.</b> Arrastre cada etiqueta del panel hasta el lugar de la imagen donde "
                                "corresponde y suelte el bot\xC3\xB3n: la etiqueta queda se\xC3\xB1" "alada sobre ese lugar.</p>"
                                "<p><b>2.</b> Para cambiarla de lugar, arr\xC3\xA1strela de nuevo; para quitarla, "
                                "arr\xC3\xA1strela de regreso a cualquier casilla del panel.</p>"
                                "<p><b>Con el teclado:</b> Tab elige la etiqueta, Espacio la toma, las flechas recorren "
                                "los lugares de la imagen, Intro la coloca y Esc cancela.</p>"),
                            width),
                skins.filePath("Instruccion30.png"));
    SavePicture(RenderSheet(QString::fromUtf8("Palabras del texto sobre una imagen"), Palette::kTealDark,
                            QString::fromUtf8(
                                "<p><b>1.</b> Haga clic en una palabra resaltada del texto y despu\xC3\xA9s haga clic "
                                "en el lugar de la imagen donde va: la palabra aparece escrita ah\xC3\xAD y cambia de "
                                "color en el texto.</p>"
                                "<p><b>2.</b> Una palabra colocada se arrastra a otro lugar, o de regreso al texto para "
                                "quitarla. No todas las palabras resaltadas se usan: las que sobran restan.</p>"
                                "<p><b>Con el teclado:</b> Tab recorre las palabras, Espacio toma una, las flechas "
                                "recorren los lugares, Intro la coloca y Esc cancela.</p>"),
                            width),
                skins.filePath("Instruccion180.png"));
    SavePicture(RenderSheet(QString::fromUtf8("Fracciones con partes de una imagen"), Palette::kAmberDark,
                            QString::fromUtf8(
                                "<p><b>1.</b> Si la pregunta da una fracci\xC3\xB3n, haga clic en las partes de la "
                                "imagen hasta marcar esa fracci\xC3\xB3n del total: las partes marcadas se ven en "
                                "blanco y otro clic las desmarca.</p>"
                                "<p><b>2.</b> Si la imagen ya trae partes en blanco, escriba en la casilla de arriba el "
                                "numerador de la fracci\xC3\xB3n que muestran; el denominador ya est\xC3\xA1 escrito.</p>"
                                "<p><b>Con el teclado:</b> Tab lleva a la imagen, las flechas recorren las partes y "
                                "Espacio marca o desmarca; Tab lleva despu\xC3\xA9s a la casilla.</p>"),
                            width),
                skins.filePath("Instruccion190.png"));
}

}  // namespace veldan::demo
