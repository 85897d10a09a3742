/*
 * Paints the skins of the larger panels: guide, answering help, formulary with its subject bar,
 * and calculator. A SkinPainter subclass for each gives the area ids it needs, the size, the fixed
 * body and the look of an area for a given face. RenderPanelSkins pairs each painter with its ini
 * file and hands both to RenderSkin. The painters hold no state of their own; area rectangles
 * arrive in SkinArea, while wells and texts in the bodies use fixed coordinates, so the two have
 * to be kept in step.
 */
#include <QDir>
#include <QHash>
#include <QPainter>

#include "ArtKit.h"
#include "ShellSkins.h"
#include "SkinArt.h"

namespace veldan::demo {

namespace {

// The well in which a multiple frame shows its picture, drawn one pixel outside `area`.
void DrawWell(QPainter& p, const QRectF& area) {
    // The outline runs 2.5 pixels outside `area`, so a well for 20,60 starts at 17.5,57.5 and its
    // one-pixel pen falls on whole pixels. With radius 6 the rounded corners still clear the
    // corners of `area`, so a picture there hides no part of the border.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::kLine, 1));
    p.setBrush(QColor(0x29, 0x29, 0x29));  // the frames' own background colour
    p.drawRoundedRect(area.adjusted(-2.5, -2.5, 2.5, 2.5), 6, 6);
    p.restore();
}

// The ids in RequiredAreas are the same strings DrawArea compares, so a renamed id has to change
// in both. An id that matches no comparison gets a plain neutral button.
class GuideSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"AYUDA_ANTERIOR", "AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"}; }
    QSize Size() const override { return {798, 548}; }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        DrawPanelBody(p, Size(), QStringLiteral("Guía del examen"), Glyph::Book);
        // Same 760 by 430 as the guide slides; a new slide size means a new well and a new panel
        // size.
        DrawWell(p, QRectF(20, 60, 760, 430));
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        if (area.id == QLatin1String("AYUDA_NUM_DIAPOSITIVA")) {
            // The slide number is a readout, not a button, so the requested face is ignored and it
            // looks the same under the pointer or pressed.
            DrawButton(p, area.rect, Face::Normal, {Palette::kPanelHigh, {}, {}, {}}, 19);
            return;
        }
        const bool next = area.id == QLatin1String("AYUDA_SIGUIENTE");
        DrawButton(p, area.rect, face, next ? AccentTone() : NeutralTone(), 10);
        if (area.id == QLatin1String("AYUDA_ANTERIOR"))
            DrawGlyph(p, Glyph::ChevronLeft, QRectF(area.rect.left() + 12, area.rect.top() + 9, 20, 20), Palette::kText);
        // Mirrors the other chevron: 32 back from the right edge, less the glyph's 20, leaves the
        // same inset of 12.
        if (next)
            DrawGlyph(p, Glyph::ChevronRight, QRectF(area.rect.right() - 32, area.rect.top() + 9, 20, 20), Palette::kText);
    }
};

// The close button is the sole area; the rest of the panel is a title bar and one well.
class AnsweringHelpSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"AYUDA_INTERFAZ_CERRAR"}; }
    QSize Size() const override { return {520, 350}; }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        DrawPanelBody(p, Size(), QStringLiteral("Cómo responder"), Glyph::Help);
        // The well spans 40 to 480 of the 520 pixel width, centred, and ends 20 above the bottom.
        DrawWell(p, QRectF(40, 70, 440, 260));
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        DrawButton(p, area.rect, face, NeutralTone(), 8);
    }
};

class FormularySkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"FORMULARIO_CERRAR"}; }
    QSize Size() const override { return {734, 290}; }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        DrawPanelBody(p, Size(), QStringLiteral("Formulario"), Glyph::Book);
        // The well starts at 207 to leave a column for the 186 pixel wide subject bar, which is a
        // skin of its own.
        DrawWell(p, QRectF(207, 60, 512, 216));
        // The hint is painted into the well itself, so it shows until a picture covers it. Its
        // chevron points left, to the subjects.
        DrawGlyph(p, Glyph::ChevronLeft, QRectF(330, 146, 28, 28), Palette::kMuted);
        DrawLabel(p, QRectF(362, 130, 300, 60), QStringLiteral("Elija una materia"), UiFont(18, true), Palette::kMuted,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        DrawButton(p, area.rect, face, NeutralTone(), 8);
    }
};

// Sits on the formulary's flat body, so its own body is that flat colour.
class SubjectBarSkin : public SkinPainter {
public:
    QStringList RequiredAreas() const override { return {"FORMULARIO_NIVEL1_MATEMATICAS", "FORMULARIO_NIVEL1_FISICA",
                "FORMULARIO_NIVEL1_EQUIVALENCIAS", "FORMULARIO_NIVEL1_CONSTANTES"}; }
    // The measure 186 by 214 is repeated in Shape and DrawBody; change all three together.
    QSize Size() const override { return {186, 214}; }
    // A full rectangle without rounded corners, so that the bar merges with the flat panel around
    // it.
    QPainterPath Shape() const override {
        QPainterPath path;
        path.addRect(0, 0, 186, 214);
        return path;
    }
    void DrawBody(QPainter& p, const SkinSource&) const override { p.fillRect(QRect(0, 0, 186, 214), Palette::kPanel); }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        DrawButton(p, area.rect, face, NeutralTone(), 10);
        // A coloured tab at the left edge tells the subjects apart.
        static const QHash<QString, QColor> tabs = {{"FORMULARIO_NIVEL1_MATEMATICAS", Palette::kSky},
                                                    {"FORMULARIO_NIVEL1_FISICA", Palette::kTeal},
                                                    {"FORMULARIO_NIVEL1_EQUIVALENCIAS", Palette::kAmber},
                                                    {"FORMULARIO_NIVEL1_CONSTANTES", QColor(0xA7, 0x8B, 0xFA)}};
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tabs.value(area.id, Palette::kMuted));
        // The tab follows a pressed button down by 2 pixels at unchanged length. It is inset 12 at
        // top and bottom, so a 48 pixel high button has a 24 pixel tab.
        const qreal sink = face == Face::Pressed ? 2 : 0;
        p.drawRoundedRect(QRectF(area.rect.left() + 8, area.rect.top() + 12 + sink, 5, area.rect.height() - 24), 2.5, 2.5);
        p.restore();
    }
};

class CalculatorSkin : public SkinPainter {
public:
    // Twelve named keys plus ten digits make 22 areas. The part after the prefix selects tone and
    // caption in DrawArea.
    QStringList RequiredAreas() const override {
        QStringList ids = {"CALCULADORA_PUNTO", "CALCULADORA_SUMA", "CALCULADORA_RESTA", "CALCULADORA_MULTIPLICACION",
                           "CALCULADORA_DIVISION", "CALCULADORA_POTENCIA", "CALCULADORA_RAIZ", "CALCULADORA_MASMENOS",
                           "CALCULADORA_IGUAL", "CALCULADORA_C", "CALCULADORA_BORRA", "CALCULADORA_CERRAR"};
        for (int digit = 0; digit <= 9; ++digit) ids.append(QStringLiteral("CALCULADORA_%1").arg(digit));
        return ids;
    }
    QSize Size() const override { return {231, 286}; }
    // Same radius as the border in DrawBody, which is inset by half a pixel so that its one-pixel
    // line stays inside this shape.
    QPainterPath Shape() const override { return RoundedRect(QRectF(0, 0, 231, 286), 14); }
    void DrawBody(QPainter& p, const SkinSource&) const override {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, 286);
        gradient.setColorAt(0, Palette::kPanelHigh);
        gradient.setColorAt(1, Palette::kPanel);
        p.setBrush(gradient);
        p.setPen(QPen(Palette::kLine, 1));
        p.drawPath(RoundedRect(QRectF(0.5, 0.5, 230, 285), 14));
        // The display field (19,24, 194 by 33, colour $5D5D5D) sits in this well.
        p.setPen(QPen(QColor(0x1F, 0x1F, 0x1F), 1));
        p.setBrush(Palette::kCalculatorDisplay);
        p.drawRoundedRect(QRectF(14.5, 21.5, 202, 39), 7, 7);
        p.restore();
        DrawGlyph(p, Glyph::Calculator, QRectF(10, 3, 15, 15), Palette::kSky);
        DrawLabel(p, QRectF(29, 1, 150, 19), QStringLiteral("CALCULADORA"), UiFont(10, true), Palette::kMuted,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    void DrawArea(QPainter& p, const SkinArea& area, Face face) const override {
        // Handled before the key lookup because Caption returns an unknown key unchanged, which
        // would write CERRAR across the button.
        if (area.id == QLatin1String("CALCULADORA_CERRAR")) {
            DrawButton(p, area.rect, face, NeutralTone(), 6);
            return;
        }
        // CALCULADORA_7 becomes "7" and is its own caption; CALCULADORA_SUMA becomes "SUMA" and is
        // looked up. "C" is also one character but not a digit, so it takes the lookup too.
        const QString key = area.id.mid(QStringLiteral("CALCULADORA_").size());
        DrawButton(p, area.rect, face, ToneOf(key), 7);
        const bool digit = key.size() == 1 && key[0].isDigit();
        const QString caption = digit ? key : Caption(key);
        // Symbols come from a face that has them all (√, ⌫, −, ×, ÷, ±).
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(digit || key == QLatin1String("IGUAL") ? 17 : 16);
        font.setBold(digit || key == QLatin1String("C"));
        // Just the caption is moved, by one pixel, to follow the pressed button; the button itself
        // is drawn from the unmoved rectangle.
        const QRectF rect = area.rect.translated(0, face == Face::Pressed ? 1 : 0);
        DrawLabel(p, rect, caption, font, Qt::white);
    }

private:
    // The order matters: "C" has one character, so testing the length first would give it the
    // digits' neutral tone instead of the danger tone. What remains at the end are the operators,
    // in teal.
    static ButtonTone ToneOf(const QString& key) {
        if (key == QLatin1String("IGUAL")) return AccentTone();
        if (key == QLatin1String("C") || key == QLatin1String("BORRA")) return DangerTone();
        if (key.size() == 1 || key == QLatin1String("PUNTO")) return NeutralTone();
        return {Palette::kTealDark, Palette::kTeal, QColor(0x11, 0x5E, 0x59), Palette::kText};
    }
    static QString Caption(const QString& key) {
        // Symbols outside ASCII are given by code point, so they do not depend on the source
        // file's encoding. A new key needs an entry here, or its raw name becomes the caption.
        static const QHash<QString, QString> captions = {
            {"PUNTO", "."},        {"SUMA", "+"},           {"RESTA", QString(QChar(0x2212))},
            {"MULTIPLICACION", QString(QChar(0xD7))},       {"DIVISION", QString(QChar(0xF7))},
            {"POTENCIA", QString("x") + QChar(0x02B8)},     {"RAIZ", QString(QChar(0x221A)) + "x"},
            {"MASMENOS", QString(QChar(0xB1))},             {"IGUAL", "="},
            {"C", "C"},            {"BORRA", QString(QChar(0x232B))}};
        return captions.value(key, key);
    }
};

}  // namespace

// The painters are temporaries that live until their RenderSkin call returns.
void RenderPanelSkins(const QString& skinsDir) {
    const QDir dir(skinsDir);
    RenderSkin(dir.filePath("skin_ayuda.ini"), GuideSkin());
    RenderSkin(dir.filePath("skin_ayuda_forma_responder.ini"), AnsweringHelpSkin());
    RenderSkin(dir.filePath("skin_formulario.ini"), FormularySkin());
    RenderSkin(dir.filePath("skin_formulario_nivel1.ini"), SubjectBarSkin());
    RenderSkin(dir.filePath("skin_calculadora.ini"), CalculatorSkin());
}

}  // namespace veldan::demo
