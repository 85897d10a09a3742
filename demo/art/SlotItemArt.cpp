/*
 * Paints the pictures of the items whose elements are dragged into boxes, together with their help
 * pictures. RenderSlotItemMedia and RenderSlotInstructionPictures are the two entry points and do
 * not depend on each other. Boxes and cards come from two parameterised builders, while the
 * life-cycle figures are plain functions over a painter and a side length, which Icon runs at the
 * size wanted. FondoReactivo.png must be in the media folder before RenderSlotItemMedia is called.
 */
#include "SlotItemArt.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

QImage Transparent(const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is painted.
    // What stays clear lets the surface behind show around the rounded corners.
    picture.fill(Qt::transparent);
    return picture;
}

// A box on the reading surface: a light body with a coloured band at the top (where the box's
// caption stands) and a dashed well where the element boxes go.
QImage BandedBox(const QSize& size, const QColor& band, int bandHeight, const QRectF& well) {
    QImage picture = Transparent(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel of margin keeps the 1.5-pixel border, half of which lies outside the rectangle,
    // from being cut off at the picture's edge.
    const QRectF body(1, 1, size.width() - 2, size.height() - 2);
    p.setPen(QPen(band.darker(115), 1.5));
    // An alpha of 235 out of 255 lets about 8 percent of the surface behind show through.
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 235));
    p.drawRoundedRect(body, 9, 9);
    QPainterPath top;
    top.addRoundedRect(body, 9, 9);
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, size.width(), bandHeight));
    // Cutting the rounded body with a plain rectangle gives a band with round upper corners and a
    // straight lower edge. The height counts from the picture's top, so 24 leaves 23 pixels of
    // band, since the body starts at 1. A height of 0 leaves no band, and the colour then serves
    // only the border.
    p.fillPath(top.intersected(clip), band);
    // Callers pass an empty rectangle for a box without a well.
    if (!well.isEmpty()) {
        p.setPen(QPen(QColor(0x94, 0xA3, 0xB8), 1.2, Qt::DashLine));
        p.setBrush(QColor(0xF1, 0xF5, 0xF9));
        p.drawRoundedRect(well, 6, 6);
    }
    return picture;
}

// An element box: a rounded card with a soft top light, stretched over the box by the form.
QImage Card(const QSize& size, const QColor& top, const QColor& bottom, const QColor& border) {
    QImage picture = Transparent(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(QPen(border, 2));
    p.setBrush(gradient);
    // The 2-pixel border on a rectangle set in by one pixel reaches exactly to the picture's edge.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    return picture;
}

QImage Thermometer() {
    QImage picture = NewPicture({150, 170}, Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::kPaperLine, 1));
    p.setBrush(Palette::kPaper);
    p.drawRoundedRect(QRectF(0.5, 0.5, 149, 169), 8, 8);
    // Tube and bulb.
    p.setPen(QPen(QColor(0x47, 0x55, 0x69), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(30, 16, 16, 116), 8, 8);
    p.setBrush(Palette::kRose);
    // The bulb spans 24 to 52 and the tube 30 to 46, so both are centred on x 38; the column below
    // keeps the same centre.
    p.drawEllipse(QRectF(24, 122, 28, 28));
    p.setPen(Qt::NoPen);
    // The column runs from 70 down to 130, past the bulb's top at 122. Painted last and without a
    // pen, it covers the bulb's outline there, so the liquid looks like one piece.
    p.drawRoundedRect(QRectF(34, 70, 8, 60), 4, 4);
    p.setPen(QPen(QColor(0x47, 0x55, 0x69), 1.5));
    // Six ticks stand 20 pixels apart from y 24 to 124, just right of the tube. They carry no
    // numbers; the reading is given by the label beside them.
    for (int i = 0; i <= 5; ++i) p.drawLine(QPointF(48, 24 + i * 20), QPointF(56, 24 + i * 20));
    DrawLabel(p, QRectF(60, 60, 86, 22), QStringLiteral("25 °C"), UiFont(18, true), Palette::kRoseDark,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(60, 86, 86, 18), QStringLiteral("1 atm"), UiFont(14, true), Palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(8, 150, 134, 18), QStringLiteral("Temperatura ambiente"), UiFont(11), Palette::kInk);
    return picture;
}

// The item background with an arrow under the numbered boxes: smaller on the left, larger on the
// right.
QImage OrderBackground(const QDir& dir) {
    QImage picture(dir.filePath("FondoReactivo.png"));
    // There is no substitute sheet here, so the media run stops at this point. The pictures saved
    // before it stay in the folder.
    if (picture.isNull()) throw std::runtime_error("FondoReactivo.png must be drawn first");
    // The format has no alpha channel, so the result is opaque, and QPainter can paint on it
    // whatever format the file had.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The shaft, the head and both captions hang on this height, so the arrow moves as a whole.
    // The caption boxes are 22 high and start 11 above it to be centred on the line.
    const qreal y = 348;
    p.setPen(QPen(Palette::kSkyDark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, y), QPointF(500, y));
    QPainterPath head;
    // The head begins at 496, before the shaft's end at 500, so the round cap disappears under it.
    // The tip is at 512, 8 pixels before the right caption.
    head.moveTo(512, y);
    head.lineTo(496, y - 8);
    head.lineTo(496, y + 8);
    head.closeSubpath();
    p.fillPath(head, Palette::kSkyDark);
    DrawLabel(p, QRectF(24, y - 11, 72, 22), QStringLiteral("menor"), UiFont(14, true), Palette::kSkyDark,
              Qt::AlignRight | Qt::AlignVCenter);
    DrawLabel(p, QRectF(520, y - 11, 80, 22), QStringLiteral("mayor"), UiFont(14, true), Palette::kSkyDark,
              Qt::AlignLeft | Qt::AlignVCenter);
    return picture;
}

// Small drawings of life-cycle stages, each in a square of side `s`.
using Drawing = std::function<void(QPainter&, qreal s)>;

// A drawing with a small margin, so that it clears the rounded corner of the box it stands in.
QImage Icon(const Drawing& draw, int side) {
    constexpr int kMargin = 4;
    QImage picture = Transparent({side, side});
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The figure draws from its own origin and does not know about the margin. It gets the side
    // less both margins: an icon of 34 leaves 26 for the drawing, one of 44 leaves 36.
    p.translate(kMargin, kMargin);
    draw(p, side - 2 * kMargin);
    return picture;
}

// Like the figures after it, this one gives positions and pen widths as fractions of `s`, so it
// keeps its proportions at any size. The ellipse is centred: 0.28 + 0.22 and 0.14 + 0.36 both make
// 0.5.
void Egg(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0xA1, 0x62, 0x07), s / 16));
    p.setBrush(QColor(0xFE, 0xF3, 0xC7));
    p.drawEllipse(QRectF(s * 0.28, s * 0.14, s * 0.44, s * 0.72));
}

void Caterpillar(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x15, 0x80, 0x3D), s / 20));
    p.setBrush(QColor(0x4A, 0xDE, 0x80));
    // Four circles 0.26 wide follow at steps of 0.2, so neighbours overlap by 0.06 and read as one
    // body. Every second one is raised by 0.08 for the wavy back.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(s * (0.06 + i * 0.2), s * (0.42 - (i % 2) * 0.08), s * 0.26, s * 0.26));
    p.setBrush(QColor(0x15, 0x80, 0x3D));
    // The eye falls inside the last circle, which spans 0.66 to 0.92 across and 0.34 to 0.6 down.
    // It has to follow if the circles move.
    p.drawEllipse(QPointF(s * 0.78, s * 0.42), s * 0.04, s * 0.04);
}

void Chrysalis(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x78, 0x35, 0x0F), s / 20));
    p.drawLine(QPointF(s * 0.5, 0), QPointF(s * 0.5, s * 0.14));
    p.setBrush(QColor(0xB4, 0x53, 0x09));
    QPainterPath body;
    // The body starts at 0.12, slightly above the stalk's end at 0.14, so its fill covers the
    // joint. The second curve mirrors the first about the middle: 0.82 pairs with 0.18 and 0.72
    // with 0.28.
    body.moveTo(s * 0.5, s * 0.12);
    body.cubicTo(s * 0.82, s * 0.3, s * 0.72, s * 0.8, s * 0.5, s * 0.94);
    body.cubicTo(s * 0.28, s * 0.8, s * 0.18, s * 0.3, s * 0.5, s * 0.12);
    p.drawPath(body);
}

void Butterfly(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x7C, 0x2D, 0x12), s / 24));
    p.setBrush(QColor(0xF9, 0x73, 0x16));
    p.drawEllipse(QRectF(s * 0.06, s * 0.1, s * 0.4, s * 0.44));
    p.drawEllipse(QRectF(s * 0.54, s * 0.1, s * 0.4, s * 0.44));
    p.setBrush(QColor(0xFB, 0xBF, 0x24));
    p.drawEllipse(QRectF(s * 0.14, s * 0.5, s * 0.3, s * 0.34));
    p.drawEllipse(QRectF(s * 0.56, s * 0.5, s * 0.3, s * 0.34));
    p.setBrush(QColor(0x44, 0x1A, 0x03));
    // The wings leave a gap from 0.46 to 0.54, exactly the width of the body, which is painted
    // last to lie over their inner edges. A corner radius of half that width rounds its ends
    // fully.
    p.drawRoundedRect(QRectF(s * 0.46, s * 0.16, s * 0.08, s * 0.7), s * 0.04, s * 0.04);
}

void Spawn(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x64, 0x74, 0x8B), s / 28));
    const QPointF centres[] = {{0.3, 0.3}, {0.62, 0.26}, {0.46, 0.52}, {0.24, 0.66}, {0.7, 0.62}, {0.5, 0.82}};
    // Each egg is finished, core included, before the next is laid over it. The closest centres
    // are 0.26 apart and the radius is 0.15, so neighbours overlap, but none reaches another's
    // core of radius 0.05. Keep that distance when moving a centre.
    for (const QPointF& c : centres) {
        p.setBrush(QColor(0xE0, 0xF2, 0xFE, 220));
        p.drawEllipse(QPointF(c.x() * s, c.y() * s), s * 0.15, s * 0.15);
        p.setBrush(QColor(0x1E, 0x29, 0x3B));
        p.drawEllipse(QPointF(c.x() * s, c.y() * s), s * 0.05, s * 0.05);
    }
}

void Tadpole(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x1E, 0x29, 0x3B), s / 12, Qt::SolidLine, Qt::RoundCap));
    QPainterPath tail;
    // The tail begins inside the body, whose right edge is at 0.5, and is drawn first so that the
    // body hides the joint.
    tail.moveTo(s * 0.45, s * 0.5);
    tail.cubicTo(s * 0.6, s * 0.3, s * 0.75, s * 0.7, s * 0.94, s * 0.46);
    // drawPath also fills open curves with the current brush, so the brush is cleared to leave
    // only the stroke.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x41, 0x55));
    p.drawEllipse(QRectF(s * 0.08, s * 0.32, s * 0.42, s * 0.36));
}

void Froglet(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x16, 0x65, 0x34), s / 20, Qt::SolidLine, Qt::RoundCap));
    // The three strokes start within the body's ellipse and are drawn before it, so its fill
    // covers their inner ends.
    p.drawLine(QPointF(s * 0.22, s * 0.62), QPointF(s * 0.08, s * 0.84));
    p.drawLine(QPointF(s * 0.62, s * 0.62), QPointF(s * 0.76, s * 0.84));
    p.drawLine(QPointF(s * 0.6, s * 0.5), QPointF(s * 0.95, s * 0.44));
    p.setBrush(QColor(0x86, 0xEF, 0xAC));
    p.drawEllipse(QRectF(s * 0.12, s * 0.3, s * 0.56, s * 0.4));
}

void Frog(QPainter& p, qreal s) {
    p.setPen(QPen(QColor(0x16, 0x65, 0x34), s / 20));
    p.setBrush(QColor(0x22, 0xC5, 0x5E));
    p.drawEllipse(QRectF(s * 0.1, s * 0.34, s * 0.8, s * 0.54));
    // The eye bumps come after the body and straddle its upper edge at 0.34, reaching up to 0.16.
    // The pupils below share their centres, 0.31 and 0.69 across at 0.29 down.
    p.drawEllipse(QRectF(s * 0.18, s * 0.16, s * 0.26, s * 0.26));
    p.drawEllipse(QRectF(s * 0.56, s * 0.16, s * 0.26, s * 0.26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B, 0x12, 0x20));
    p.drawEllipse(QPointF(s * 0.31, s * 0.29), s * 0.06, s * 0.06);
    p.drawEllipse(QPointF(s * 0.69, s * 0.29), s * 0.06, s * 0.06);
}

QImage HelpPicture(const QString& title, const QString& steps, const Drawing& sketch) {
    QImage picture = NewPicture({440, 260}, Palette::kPaper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 440, 36), Palette::kTealDark);
    DrawGlyph(p, Glyph::Help, QRectF(12, 8, 20, 20), Qt::white);
    DrawLabel(p, QRectF(40, 0, 390, 36), title, UiFont(15, true), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QPen(Palette::kPaperLine, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12.5, 48.5, 150, 198), 8, 8);
    // The sketch draws in the white panel's own coordinates. Restoring undoes the shift as well as
    // the sketch's pens and brushes, so the text that follows is placed in picture coordinates
    // again.
    p.save();
    p.translate(12.5, 48.5);
    // The side passed is the panel's width; the panel itself is 198 high, and a sketch may use
    // that extra height.
    sketch(p, 150);
    p.restore();
    DrawRichText(p, QPointF(176, 48), 252, steps, UiFont(13), Palette::kInk);
    return picture;
}

// A sketch of an element box carried from the start area into a box, the pointer on it.
void DragSketch(QPainter& p, qreal /*s*/) {
    // The coordinates are fixed pixels for the help picture's panel and the side is ignored. The
    // lower box reaches down to y 188, so unlike the life-cycle figures this sketch cannot be used
    // at another size.
    p.setPen(QPen(Palette::kPaperLine, 1.2));
    p.setBrush(QColor(0xF1, 0xF5, 0xF9));
    p.drawRoundedRect(QRectF(10, 12, 130, 50), 6, 6);
    p.drawRoundedRect(QRectF(10, 110, 130, 78), 6, 6);
    p.setPen(Qt::NoPen);
    // The yellow and the teal repeat the lower gradient colours of FichaInicio.png and
    // FichaCategoria.png, so the sketch matches the real cards; change them together.
    p.setBrush(QColor(0xFD, 0xE6, 0x8A));
    p.drawRoundedRect(QRectF(18, 24, 52, 24), 5, 5);
    p.setBrush(QColor(0x99, 0xF6, 0xE4));
    p.drawRoundedRect(QRectF(22, 134, 52, 24), 5, 5);
    p.setPen(QPen(Palette::kSkyDark, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The dashed outline has the size of the card and marks the place it was taken from. The
    // dashed line leads down from there to the same card in the lower box.
    p.drawRoundedRect(QRectF(80, 24, 52, 24), 5, 5);
    p.drawLine(QPointF(106, 52), QPointF(100, 126));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFD, 0xE6, 0x8A));
    p.drawRoundedRect(QRectF(80, 134, 52, 24), 5, 5);
    // The pointer comes last so that it lies on the carried card, which spans 80 to 132 across and
    // 134 to 158 down.
    DrawPointer(p, QPointF(104, 146));
}

}  // namespace

void RenderSlotItemMedia(const QString& mediaDir) {
    const QDir dir(mediaDir);
    // Sorting into categories.
    SavePicture(BandedBox({580, 126}, Palette::kSkyDark, 24, {}), dir.filePath("CajaInicio.png"));
    // The well starts 6 pixels below the band and leaves 12 pixels free at each side and 8 at the
    // bottom. Its position is baked into the picture, so a new box size or band height needs a new
    // well.
    SavePicture(BandedBox({186, 200}, Palette::kTealDark, 28, QRectF(12, 34, 162, 158)), dir.filePath("CajaCategoria.png"));
    SavePicture(Card({210, 56}, QColor(0xFE, 0xF9, 0xC3), QColor(0xFD, 0xE6, 0x8A), QColor(0xCA, 0x8A, 0x04)),
                dir.filePath("FichaInicio.png"));
    SavePicture(Card({210, 56}, QColor(0xCC, 0xFB, 0xF1), QColor(0x99, 0xF6, 0xE4), Palette::kTealDark),
                dir.filePath("FichaCategoria.png"));
    SavePicture(Thermometer(), dir.filePath("Termometro.png"));

    // Ordering numbers.
    SavePicture(OrderBackground(dir), dir.filePath("FondoOrden.png"));
    SavePicture(BandedBox({572, 70}, Palette::kSkyDark, 0, QRectF(6, 6, 560, 58)), dir.filePath("CajaNumeros.png"));
    // The well ends at y 49 of 80 and leaves the lower 31 pixels free. The number cards below are
    // 176 by 88, exactly twice this well of 88 by 44, so they keep its proportions.
    SavePicture(BandedBox({104, 80}, Palette::kSkyDark, 0, QRectF(8, 5, 88, 44)), dir.filePath("CajaNumero.png"));
    // Both number cards have the same size and differ only in colour, so one can replace the other
    // without a shift.
    SavePicture(Card({176, 88}, Qt::white, QColor(0xE0, 0xF2, 0xFE), Palette::kSkyDark), dir.filePath("FichaNumero.png"));
    SavePicture(Card({176, 88}, QColor(0xCC, 0xFB, 0xF1), QColor(0x99, 0xF6, 0xE4), Palette::kTealDark),
                dir.filePath("FichaNumeroSel.png"));

    // Word groups.
    SavePicture(BandedBox({572, 104}, QColor(0x7C, 0x3A, 0xED), 20, {}), dir.filePath("CajaPalabras.png"));
    SavePicture(BandedBox({572, 80}, Palette::kTealDark, 26, {}), dir.filePath("CajaGrupo.png"));
    SavePicture(Card({208, 72}, Qt::white, QColor(0xED, 0xE9, 0xFE), QColor(0x7C, 0x3A, 0xED)),
                dir.filePath("FichaPalabra.png"));
    // Pairs each file name with the function that draws it; a further stage needs only a new entry
    // here.
    const std::pair<const char*, Drawing> stages[] = {
        {"Ciclo_huevo.png", &Egg},       {"Ciclo_oruga.png", &Caterpillar}, {"Ciclo_crisalida.png", &Chrysalis},
        {"Ciclo_mariposa.png", &Butterfly}, {"Ciclo_huevos.png", &Spawn},   {"Ciclo_renacuajo.png", &Tadpole},
        {"Ciclo_ranita.png", &Froglet},  {"Ciclo_rana.png", &Frog},
    };
    for (const auto& [name, draw] : stages) SavePicture(Icon(draw, 34), dir.filePath(name));
    // The last stage of each cycle is drawn again at 44 pixels. Running the function anew keeps
    // its lines sharp, which enlarging the small icon would not.
    SavePicture(Icon(&Butterfly, 44), dir.filePath("Grupo_mariposa.png"));
    SavePicture(Icon(&Frog, 44), dir.filePath("Grupo_rana.png"));
}

void RenderSlotInstructionPictures(const QString& skinsDir) {
    const QDir dir(skinsDir);
    // The help pictures share one sketch and differ only in title and steps. The keyboard step is
    // repeated word for word in all three, so a change to it has to be made in each.
    SavePicture(HelpPicture(QStringLiteral("Clasificar en categorías"),
                            QStringLiteral("<p><b>1.</b> Arrastre cada elemento con el ratón hasta un lugar libre de "
                                           "la categoría a la que pertenece.</p>"
                                           "<p><b>2.</b> Puede devolverlo al área de inicio; un elemento que no "
                                           "pertenece a ninguna categoría se deja allí.</p>"
                                           "<p><b>3.</b> Con el teclado: Tab elige, Espacio toma, las flechas mueven, "
                                           "Intro suelta y Esc cancela.</p>"),
                            &DragSketch),
                dir.filePath("Instruccion5.png"));
    // The sketch shows one card going into an empty box, so the exchange of two numbers is
    // explained by the text alone.
    SavePicture(HelpPicture(QStringLiteral("Ordenar números"),
                            QStringLiteral("<p><b>1.</b> Arrastre cada número a una caja: la primera caja es para el "
                                           "menor, la última para el mayor.</p>"
                                           "<p><b>2.</b> Al soltar un número sobre otra caja ocupada, los dos se "
                                           "intercambian.</p>"
                                           "<p><b>3.</b> Con el teclado: Tab elige, Espacio toma, las flechas mueven, "
                                           "Intro suelta y Esc cancela.</p>"),
                            &DragSketch),
                dir.filePath("Instruccion14.png"));
    SavePicture(HelpPicture(QStringLiteral("Formar grupos ordenados"),
                            QStringLiteral("<p><b>1.</b> Arrastre cada palabra a su lugar dentro del grupo, en el "
                                           "orden correcto.</p>"
                                           "<p><b>2.</b> Puede moverla a otro lugar o devolverla al área de inicio.</p>"
                                           "<p><b>3.</b> Con el teclado: Tab elige, Espacio toma, las flechas mueven, "
                                           "Intro suelta y Esc cancela.</p>"),
                            &DragSketch),
                dir.filePath("Instruccion17.png"));
}

}  // namespace veldan::demo
