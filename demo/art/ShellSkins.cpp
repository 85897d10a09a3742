/*
 * Paints the skins of the exam window's small panels (clock, item counter, menu, finish dialog,
 * personal data) and supplies DrawPanelBody, the titled panel that the larger skins use too.
 * Clock, counter and menu have a pill as body, while the two dialogs have the titled panel.
 * RenderSmallSkins gives RenderSkin an ini path and a painter for each. Bodies are fixed artwork,
 * apart from the clock, which reads an area from the skin source; buttons are drawn into the
 * rectangles passed to DrawArea.
 */
#include "ShellSkins.h"

#include <QDir>
#include <QPainter>

#include "ArtKit.h"
#include "SkinArt.h"

namespace veldan::demo {

// Paints from back to front: flat panel, title band, accent line, border, then glyph and title.
// The render hints stay as the caller set them. `titleHeight` has to be above 20, since the glyph
// gets what is left after subtracting that.
void DrawPanelBody(QPainter& p, const QSize& size, const QString& title, Glyph glyph, int titleHeight) {
    const QRectF all(QPointF(0, 0), QSizeF(size));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kPanel);
    p.drawPath(RoundedRect(all, 14));
    // Title bar: a slightly raised band with a sky accent line under it.
    p.setClipPath(RoundedRect(all, 14));
    QLinearGradient gradient(0, 0, 0, titleHeight);
    gradient.setColorAt(0, Palette::kPanelHigh.lighter(115));
    gradient.setColorAt(1, Palette::kPanelHigh);
    p.fillRect(QRectF(0, 0, size.width(), titleHeight), gradient);
    p.fillRect(QRectF(0, titleHeight - 2, size.width(), 2), Palette::kSky);
    p.setClipping(false);
    p.setPen(QPen(Palette::kLine, 1));
    // The brush still holds the panel colour, so without this the border path would fill over the
    // title band.
    p.setBrush(Qt::NoBrush);
    p.drawPath(RoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 14));
    p.restore();
    // A 40 pixel title gives a 20 pixel glyph; from 46 up it stays at 26. The title text starts 8
    // pixels to the right of it.
    const qreal glyphSize = qMin(26, titleHeight - 20);
    // One pixel is taken off to centre the glyph in the part above the 2 pixel accent line, as the
    // title's box also does: with 40 and 20 it sits at y 9.
    DrawGlyph(p, glyph, QRectF(16, (titleHeight - glyphSize) / 2 - 1, glyphSize, glyphSize), Palette::kSky);
    DrawLabel(p, QRectF(24 + glyphSize, 0, size.width() - 100, titleHeight - 2), title,
              UiFont(titleHeight >= 48 ? 20 : 16, true), Palette::kText, Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {

// A pill of the shell's colour with a hairline border, the body of the small panels.
void DrawPill(QPainter& p, const QSize& size, qreal radius) {
    // The half-pixel inset keeps the one-pixel border inside `size` and sharp. One path is both
    // filled and outlined, so gradient and border have the same corners.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, Palette::kPanelHigh);
    gradient.setColorAt(1, Palette::kPanel);
    p.setBrush(gradient);
    p.setPen(QPen(Palette::kLine, 1));
    p.drawPath(RoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius));
    p.restore();
}

class ClockSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"RELOJ_TIEMPO", "RELOJ_PAQUETES"}; }
    QSize Size() const override { return {104, 28}; }
    // Radius 14 is half the height, so the ends are full half circles; DrawBody passes the same
    // radius to the pill.
    QPainterPath Shape() const override { return RoundedRect(QRectF(0, 0, 104, 28), 14); }
    void DrawBody(QPainter& p, const SkinSource& skin) const override {
        DrawPill(p, Size(), 14);
        // The icon's place comes from the skin's own area, 3 pixels inside it, so it follows when
        // that area moves.
        DrawGlyph(p, Glyph::Clock, skin.Area("RELOJ_PAQUETES").rect.adjusted(3, 3, -3, -3), Palette::kTeal);
    }
    // Both areas are readouts over the body, so no face adds any drawing.
    void DrawArea(QPainter&, const SkinArea&, Face) const override {}
};

class CounterSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"NUM_REAC_IZQ", "NUM_REAC", "NUM_REAC_DER"}; }
    QSize Size() const override { return {110, 50}; }
    QPainterPath Shape() const override { return RoundedRect(QRectF(0, 0, 110, 50), 12); }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        DrawPill(p, Size(), 12);
        DrawLabel(p, QRectF(0, 2, 110, 14), QStringLiteral("REACTIVO"), UiFont(9, true), Palette::kMuted);
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        // The middle area holds the item number and returns before the chevrons; its warning tone
        // sets it apart from the two arrows.
        if (area.id == QLatin1String("NUM_REAC")) {
            DrawButton(p, area.rect, face, WarningTone(), 7);
            return;
        }
        DrawButton(p, area.rect, face, NeutralTone(), 7);
        // Whatever is not the left id gets the right chevron, so a further area would need its own
        // branch.
        const bool left = area.id == QLatin1String("NUM_REAC_IZQ");
        DrawGlyph(p, left ? Glyph::ChevronLeft : Glyph::ChevronRight, area.rect.adjusted(6, 7, -6, -7), Palette::kText);
    }
};

class MenuSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"MENU_HORIZONTAL_GUIA", "MENU_HORIZONTAL_RESPONDER", "MENU_HORIZONTAL_FORMULARIO",
                "MENU_HORIZONTAL_CALCULADORA", "MENU_HORIZONTAL_NOMBRE", "MENU_HORIZONTAL_FINALIZAR"}; }
    QSize Size() const override { return {660, 46}; }
    void DrawBody(QPainter& p, const SkinSource&) const override { DrawPill(p, Size(), 12); }
    // Paints the button faces without captions or glyphs. Finishing is the one entry in the danger
    // tone, matching the accept button of the dialog it leads to.
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        const bool finish = area.id == QLatin1String("MENU_HORIZONTAL_FINALIZAR");
        DrawButton(p, area.rect, face, finish ? DangerTone() : NeutralTone(), 9);
    }
};

class FinishSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"FINALIZAR_ACEPTAR", "FINALIZAR_CANCELAR"}; }
    QSize Size() const override { return {320, 148}; }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        // A title of 40 selects the 16 pixel font and the 20 pixel glyph. The two text lines then
        // end at y 86, which leaves 62 pixels of the 148 for the buttons.
        DrawPanelBody(p, Size(), QStringLiteral("Terminar el examen"), Glyph::Warning, 40);
        DrawLabel(p, QRectF(18, 46, 290, 20), QStringLiteral("¿Desea terminar el examen ahora?"), UiFont(14, true),
                  Palette::kText, Qt::AlignLeft | Qt::AlignVCenter);
        DrawLabel(p, QRectF(18, 66, 290, 20), QStringLiteral("Después ya no podrá cambiar sus respuestas."),
                  UiFont(12), Palette::kMuted, Qt::AlignLeft | Qt::AlignVCenter);
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        // Accepting ends the exam for good, so it carries the danger tone and cancelling the
        // neutral one.
        const bool accept = area.id == QLatin1String("FINALIZAR_ACEPTAR");
        DrawButton(p, area.rect, face, accept ? DangerTone() : NeutralTone(), 9);
    }
};

class PersonalSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"INFO_PERSONAL_CERRAR"}; }
    QSize Size() const override { return {420, 280}; }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        DrawPanelBody(p, Size(), QStringLiteral("Datos personales"), Glyph::Person);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Photo frame (the photo itself is a control at 20,60, 125 by 150).
        p.setPen(QPen(Palette::kSky, 2));
        p.setBrush(Palette::kPanelHigh);
        // The frame is 3 pixels larger than the photo on each side. Its 2 pixel pen covers the
        // outer 2 of x 16 to 18, so the photo at 20 does not touch the line.
        p.drawRoundedRect(QRectF(17, 57, 131, 156), 6, 6);
        // Well behind the labels.
        p.setPen(QPen(Palette::kLine, 1));
        p.setBrush(Palette::kPanelHigh);
        // Starts at the height of the photo frame and has the same 156 pixel height, so the two
        // boxes line up. The half pixel suits its one-pixel pen, where the frame's 2 pixel pen
        // needs whole numbers.
        p.drawRoundedRect(QRectF(158.5, 57.5, 246, 156), 8, 8);
        p.restore();
        DrawGlyph(p, Glyph::Info, QRectF(18, 232, 18, 18), Palette::kMuted);
        DrawLabel(p, QRectF(42, 226, 360, 30), QStringLiteral("Si algún dato no es correcto, avise al aplicador."),
                  UiFont(12), Palette::kMuted, Qt::AlignLeft | Qt::AlignVCenter);
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        DrawButton(p, area.rect, face, NeutralTone(), 8);
    }
};

}  // namespace

// The ini name and the painter belong together: the painter's ids and size are written for that
// one skin.
void RenderSmallSkins(const QString& skinsDir) {
    const QDir dir(skinsDir);
    RenderSkin(dir.filePath("skin_reloj.ini"), ClockSkin());
    RenderSkin(dir.filePath("skin_num_reac.ini"), CounterSkin());
    RenderSkin(dir.filePath("skin_menu_horizontal.ini"), MenuSkin());
    RenderSkin(dir.filePath("skin_finalizar_ventana.ini"), FinishSkin());
    RenderSkin(dir.filePath("skin_info_personal.ini"), PersonalSkin());
}

}  // namespace veldan::demo
