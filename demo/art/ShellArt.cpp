/*
 * Paints the exam window's pictures that are not skins: background, button strip and backdrop of
 * the question grid, photo placeholder and start dialog. RenderShellPictures builds and saves them
 * one by one. DrawWordmark puts the same logo on background and dialog at different sizes. The
 * cell size constants tie the strip, the grid backdrop and DrawGridButton together, and the last
 * is public so that other pictures can show the same buttons at another scale.
 */
#include "ShellArt.h"

#include <QDir>
#include <QPainter>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

// All measures derive from `pixelSize`, so the logo scales as a whole: 18 gives a 16.2 pixel mark
// with text starting 22.5 right of the origin. Opacity is left as the caller set it, which is how
// the watermark gets its faint mark.
void DrawWordmark(QPainter& p, const QPointF& origin, int pixelSize) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kSky);
    const qreal mark = pixelSize * 0.9;
    // The mark: a rounded square with a check stroke.
    p.drawRoundedRect(QRectF(origin.x(), origin.y(), mark, mark), mark / 4, mark / 4);
    p.setPen(QPen(Qt::white, pixelSize / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({origin + QPointF(mark * 0.25, mark * 0.52), origin + QPointF(mark * 0.43, mark * 0.7),
                              origin + QPointF(mark * 0.76, mark * 0.3)}));
    p.restore();
    // The text box extends 0.2 of the size above and below the mark, so centring the text in it
    // also centres it on the mark.
    DrawLabel(p, QRectF(origin.x() + mark + pixelSize * 0.35, origin.y() - pixelSize * 0.2, 300, mark + pixelSize * 0.4),
              QStringLiteral("VELDAN"), UiFont(pixelSize, true), Palette::kText, Qt::AlignLeft | Qt::AlignVCenter);
}

QImage ExamBackground() {
    QImage picture = NewPicture({800, 600}, Palette::kNight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 800, 600);
    sky.setColorAt(0, QColor(0x10, 0x1B, 0x33));
    sky.setColorAt(1, Palette::kNight);
    p.fillRect(picture.rect(), sky);

    // Left column: logo, clock, grid and counter sit on one raised strip.
    DrawSurface(p, QRectF(8, 6, 138, 536), 14, Palette::kPanelHigh, Palette::kPanel, Palette::kLine);
    DrawWordmark(p, QPointF(20, 15), 18);
    // The slot has the colour of kGridGap and is 2 pixels wider than the 104 pixel grid backdrop,
    // so the two blend without a visible seam.
    p.fillRect(QRectF(20, 76, 106, 470 - 8), QColor(0x0B, 0x12, 0x20));

    // The preview area (154,0, 620 by 540) is covered by the item; when no item shows, a quiet
    // watermark fills it.
    DrawSurface(p, QRectF(154, 0, 620, 540), 14, QColor(0x13, 0x1D, 0x33), QColor(0x0E, 0x16, 0x29), Palette::kLine);
    p.setOpacity(0.55);
    DrawWordmark(p, QPointF(378, 222), 44);
    // Opacity has to return to 1 here, or the two lines of text and the bottom band would be faded
    // as well.
    p.setOpacity(1);
    DrawLabel(p, QRectF(154, 290, 620, 30), QStringLiteral("Instituto Veldan de Evaluación"), UiFont(18, true),
              Palette::kMuted);
    DrawLabel(p, QRectF(154, 318, 620, 26), QStringLiteral("Examen de admisión · demostración"), UiFont(14),
              Palette::kMuted);

    // Bottom band behind the counter and the menu.
    p.fillRect(QRectF(0, 546, 800, 54), QColor(0x08, 0x0E, 0x1A));
    p.fillRect(QRectF(0, 546, 800, 1), Palette::kLine);
    return picture;
}

// Strip and backdrop are sized from these, and DrawGridButton takes the height as scale 1. A
// change alters the dimensions of both pictures.
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 12;
const QColor kGridGap(0x0B, 0x12, 0x20);

QImage GridStrip() {
    QImage strip = NewPicture({7 * kCellWidth, kCellHeight}, kGridGap);
    QPainter p(&strip);
    // A frame's number is also its place in the strip: frame 4, the current item, starts at x 80.
    // Reordering the looks reorders the strip.
    for (int k = 0; k < 7; ++k) DrawGridButton(p, QRectF(k * kCellWidth, 0, kCellWidth, kCellHeight), k);
    return strip;
}

QImage GridBackground() {
    // The last column has no gap after it but the last row does: 5 * 21 - 1 = 104 wide and 36 * 13
    // = 468 high.
    return NewPicture({5 * (kCellWidth + 1) - 1, 36 * (kCellHeight + 1)}, kGridGap);
}

QImage PhotoPlaceholder() {
    QImage picture = NewPicture({125, 150}, Palette::kPanelHigh);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 150);
    gradient.setColorAt(0, QColor(0x33, 0x41, 0x55));
    gradient.setColorAt(1, QColor(0x1E, 0x29, 0x3B));
    p.fillRect(picture.rect(), gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x94, 0xA3, 0xB8));
    p.drawEllipse(QPointF(62.5, 58), 26, 28);
    QPainterPath shoulders;
    shoulders.moveTo(14, 150);
    // The two curves mirror each other about x 62.5, the middle of the picture. Their control
    // points at y 94 make the tangent level where they meet, so the shoulders have no kink under
    // the head.
    shoulders.cubicTo(14, 104, 40, 94, 62.5, 94);
    shoulders.cubicTo(85, 94, 111, 104, 111, 150);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    return picture;
}

QImage StartDialog() {
    const QColor cutAway(0x48, 0x48, 0x48);
    QImage picture = NewPicture({500, 450}, cutAway);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);  // no blended edge against the cut-away grey
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kLine);
    // The border is made of two filled shapes, one pixel smaller on each side with radius 17
    // inside 18, instead of a pen line.
    p.drawPath(RoundedRect(QRectF(4, 4, 492, 442), 18));
    p.setBrush(Palette::kPanel);
    p.drawPath(RoundedRect(QRectF(5, 5, 490, 440), 17));
    p.setRenderHint(QPainter::Antialiasing);
    // The band is filled across the full width, so without this clip it would paint over the
    // border and the cut-away corners. The clip ends before the texts.
    p.setClipPath(RoundedRect(QRectF(5, 5, 490, 440), 17));
    QLinearGradient band(0, 0, 500, 110);
    band.setColorAt(0, QColor(0x0C, 0x4A, 0x6E));
    band.setColorAt(1, Palette::kPanelHigh);
    p.fillRect(QRectF(0, 0, 500, 110), band);
    p.fillRect(QRectF(0, 108, 500, 2), Palette::kSky);
    p.setClipping(false);
    DrawWordmark(p, QPointF(36, 44), 30);
    DrawLabel(p, QRectF(200, 44, 270, 30), QStringLiteral("Examen de admisión"), UiFont(16, true), Palette::kText,
              Qt::AlignRight | Qt::AlignVCenter);
    return picture;
}

}  // namespace

void DrawGridButton(QPainter& p, const QRectF& cell, int frame) {
    struct Look {
        QColor fill;
        QColor border;
    };
    static const Look looks[7] = {
        {QColor(0x47, 0x55, 0x69), QColor(0x64, 0x74, 0x8B)}, {QColor(0x15, 0x1E, 0x30), QColor(0x1C, 0x27, 0x3A)},
        {QColor(0x47, 0x55, 0x69), Palette::kSky},             {Palette::kTealDark, Palette::kTeal},
        {Palette::kSkyDark, QColor(0xE0, 0xF2, 0xFE)},         {Palette::kAmberDark, Palette::kAmber},
        {Palette::kAmberDark, QColor(0xFE, 0xF3, 0xC7)}};
    // Clamping keeps the table index valid: -1 uses look 0 and 9 uses look 6.
    const Look& look = looks[qBound(0, frame, 6)];
    // Focused, current, and marked and current get a thicker border. Focused has the same fill as
    // not visited, and the two marked frames share theirs, so the border is what tells them apart.
    const bool strong = frame == 2 || frame == 4 || frame == 6;
    // Pen, inset and radius follow the cell height: a 24 pixel high cell doubles them, to a plain
    // border of 2 and a radius of 6. The width plays no part, so cells should keep roughly the 20
    // by 12 proportion.
    const qreal scale = cell.height() / kCellHeight;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look.border, (strong ? 1.6 : 1) * scale));
    p.setBrush(look.fill);
    p.drawRoundedRect(cell.adjusted(0.5 * scale, 0.5 * scale, -0.5 * scale, -0.5 * scale), 3 * scale, 3 * scale);
    p.restore();
}

// Takes no input but the folder; sizes and colours are fixed in the helpers above.
void RenderShellPictures(const QString& skinsDir) {
    const QDir dir(skinsDir);
    SavePicture(ExamBackground(), dir.filePath("FondoExamen.png"));
    SavePicture(GridStrip(), dir.filePath("MallaBotones.png"));
    SavePicture(GridBackground(), dir.filePath("MallaFondo.png"));
    SavePicture(PhotoPlaceholder(), dir.filePath("Foto.png"));
    SavePicture(StartDialog(), dir.filePath("DialogoInicio.png"));
}

}  // namespace veldan::demo
