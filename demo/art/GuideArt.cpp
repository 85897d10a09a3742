/*
 * Paints the five slides of the exam guide and saves them as numbered pictures. Every slide shares
 * one frame, with a title, a page counter, an illustration panel on the left and rich text on the
 * right; the illustration is passed in as a function that paints straight onto the slide.
 * Illustrations therefore use slide coordinates, not coordinates relative to the panel, and are
 * clipped to it. Their content is tied to the text given with them: callout numbers, button
 * captions and grid colours on the left are what the paragraphs on the right refer to.
 */
#include "GuideArt.h"

#include <QDir>
#include <QPainter>
#include <functional>

#include "ArtKit.h"
#include "ShellArt.h"

namespace veldan::demo {

namespace {

constexpr int kSlideWidth = 760;
constexpr int kSlideHeight = 430;
// Printed in the counter of each slide, so it has to equal the number of save calls in
// RenderGuideSlides.
constexpr int kSlideCount = 5;
// The panel spans x 24 to 380 and y 78 to 406; anything an illustration paints beyond that is cut
// off by the clip in Slide.
const QRectF kArtArea(24, 78, 356, 328);
const QString kTextStyle = QStringLiteral(
    "<style>p { margin-bottom: 9px; } b { color: #FFFFFF; } .k { color: #38BDF8; font-weight: bold; }</style>");

using Illustration = std::function<void(QPainter&)>;

// The point is the centre of the badge, not its corner: radius 11 gives the 22-pixel square that
// the number is centred in. The pen and brush set for the circle are undone before the number is
// drawn.
void Callout(QPainter& p, const QPointF& at, int number) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Palette::kAmber);
    p.drawEllipse(at, 11, 11);
    p.restore();
    DrawLabel(p, QRectF(at.x() - 11, at.y() - 11, 22, 22), QString::number(number), UiFont(13, true), Palette::kNight);
}

QImage Slide(int number, const QString& title, const QString& html, const Illustration& illustration) {
    QImage slide = NewPicture({kSlideWidth, kSlideHeight}, Palette::kPanel);
    QPainter p(&slide);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, kSlideWidth, kSlideHeight);
    gradient.setColorAt(0, QColor(0x12, 0x1E, 0x38));
    gradient.setColorAt(1, Palette::kPanel);
    p.fillRect(slide.rect(), gradient);
    DrawLabel(p, QRectF(24, 14, 600, 44), title, UiFont(26, true), Palette::kText, Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(24, 60, 60, 3), Palette::kSky);
    DrawLabel(p, QRectF(kSlideWidth - 160, 14, 136, 44),
              QStringLiteral("%1 / %2").arg(number).arg(kSlideCount), UiFont(14, true), Palette::kMuted,
              Qt::AlignRight | Qt::AlignVCenter);
    DrawSurface(p, kArtArea, 12, Palette::kPanelHigh, QColor(0x16, 0x21, 0x36), Palette::kLine);
    // Restoring afterwards drops both the clip and any pen, brush or font the illustration left
    // set. Without it the text, which starts at x 404, would fall outside the clip.
    p.save();
    p.setClipRect(kArtArea);
    // An empty std::function would throw here, so each slide needs an illustration.
    illustration(p);
    p.restore();
    DrawRichText(p, QPointF(404, 84), 332, kTextStyle + html, UiFont(16), Palette::kText);
    return slide;
}

// A miniature of the exam screen with numbered callouts.
void DrawScreenMiniature(QPainter& p) {
    const QRectF screen(40, 110, 324, 243);  // 800 by 600 at 0.405
    p.fillRect(screen, Palette::kNight);
    p.setPen(QPen(Palette::kLine, 1));
    p.setBrush(Palette::kPanelHigh);
    p.drawRoundedRect(QRectF(screen.left() + 4, screen.top() + 3, 55, 215), 5, 5);
    p.setBrush(Palette::kPanel);
    p.drawRoundedRect(QRectF(screen.left() + 9, screen.top() + 18, 42, 11), 5, 5);  // clock
    // Thirty cells in rows of five: the remainder gives the column and the integer quotient the
    // row, so cell 7 is column 2, row 1. Cells 0 to 3 get frame 3, cell 4 frame 4, cell 7 frame 5,
    // the other cells below 12 frame 0 and those from 12 on frame 1. The legend in DrawGridLesson
    // names all of these but 1.
    for (int i = 0; i < 30; ++i)
        DrawGridButton(p, QRectF(screen.left() + 9 + (i % 5) * 8.5, screen.top() + 33 + (i / 5) * 5.3, 8, 5),
                       i < 12 ? (i == 4 ? 4 : (i < 4 ? 3 : (i == 7 ? 5 : 0))) : 1);
    const QRectF item(screen.left() + 63, screen.top() + 1, 250, 218);
    p.setBrush(Palette::kPaper);
    p.drawRoundedRect(item, 5, 5);
    p.fillRect(QRectF(item.left(), item.top(), item.width(), 13), Palette::kPanelHigh);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x94, 0xA3, 0xB8));
    p.drawRoundedRect(QRectF(item.left() + 12, item.top() + 26, 200, 7), 3, 3);
    p.drawRoundedRect(QRectF(item.left() + 12, item.top() + 38, 150, 7), 3, 3);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 1 ? Palette::kSky : Palette::kPaperLine);
        p.drawEllipse(QRectF(item.left() + 16, item.top() + 64 + i * 24, 12, 12));
        p.setBrush(QColor(0xE2, 0xE8, 0xF0));
        p.drawRoundedRect(QRectF(item.left() + 36, item.top() + 67 + i * 24, i == 4 ? 40 : 120, 6), 3, 3);
    }
    p.setBrush(Palette::kPanelHigh);
    p.drawRoundedRect(QRectF(screen.left() + 53, screen.top() + 224, 267, 18), 5, 5);  // menu
    for (int i = 0; i < 6; ++i) {
        p.setBrush(i == 5 ? Palette::kRoseDark : Palette::kButton);
        p.drawRoundedRect(QRectF(screen.left() + 57 + i * 44, screen.top() + 227, 40, 12), 3, 3);
    }
    p.setBrush(Palette::kPanelHigh);
    p.drawRoundedRect(QRectF(screen.left() + 6, screen.top() + 221, 44, 20), 4, 4);  // counter
    // The numbers follow the list in the first slide's text: clock, grid, item, counter, menu.
    // Positions are offsets from the miniature; 4 and 5 sit 22 below its bottom, at y 375, so with
    // radius 11 they end at 386, inside the panel.
    Callout(p, QPointF(screen.left() + 30, screen.top() - 12), 1);
    Callout(p, QPointF(screen.left() + 30, screen.top() + 120), 2);
    Callout(p, QPointF(item.center().x() + 60, item.top() + 110), 3);
    Callout(p, QPointF(screen.left() + 28, screen.bottom() + 22), 4);
    Callout(p, QPointF(screen.left() + 186, screen.bottom() + 22), 5);
}

void DrawGridLesson(QPainter& p) {
    // Indexes start at 0 while the painted numbers start at 1: frames[4] is the current item,
    // shown as 5, which is also the number in the counter below, and frames[2] is item 3, marked
    // for review.
    const int frames[15] = {3, 3, 5, 3, 4, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    for (int i = 0; i < 15; ++i) {
        const QRectF cell(70 + (i % 5) * 46, 104 + (i / 5) * 30, 44, 27);
        DrawGridButton(p, cell, frames[i]);
        if (i < 10)
            DrawLabel(p, cell.adjusted(0, 0, -6, 0), QString::number(i + 1), UiFont(15, true), Qt::white,
                      Qt::AlignRight | Qt::AlignVCenter);
    }
    // The frame values are the ones used in the grid above, so each legend row explains the cells
    // with that frame. The loop below runs to 4 and has to grow with the array.
    const struct {
        int frame;
        const char* text;
    } legend[] = {{0, "Sin visitar"}, {3, "Visitado"}, {4, "Reactivo actual"}, {5, "Marcado para revisar"}};
    for (int i = 0; i < 4; ++i) {
        const qreal y = 214 + i * 28;
        DrawGridButton(p, QRectF(70, y, 34, 20), legend[i].frame);
        DrawLabel(p, QRectF(114, y - 2, 240, 24), QString::fromUtf8(legend[i].text), UiFont(15), Palette::kText,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    DrawSurface(p, QRectF(120, 336, 120, 52), 10, Palette::kPanelHigh, Palette::kPanel, Palette::kLine);
    DrawGlyph(p, Glyph::ChevronLeft, QRectF(128, 350, 24, 24), Palette::kText);
    DrawGlyph(p, Glyph::ChevronRight, QRectF(208, 350, 24, 24), Palette::kText);
    DrawLabel(p, QRectF(152, 340, 56, 44), QStringLiteral("5"), UiFont(22, true), Palette::kAmber);
}

void DrawAnswerLesson(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kPaper);
    p.drawRoundedRect(QRectF(48, 100, 308, 282), 10, 10);
    DrawLabel(p, QRectF(64, 110, 280, 26), QStringLiteral("¿Cuánto es 15 % de 80?"), UiFont(16, true), Palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList options = {"8", "12", "15", "20", "No sé"};
    for (int i = 0; i < 5; ++i) {
        // Option b is marked because it is the right answer: 0.15 * 80 = 12.
        const bool chosen = i == 1;
        const QRectF mark(68, 150 + i * 44, 30, 30);
        p.setPen(QPen(chosen ? Palette::kSkyDark : Palette::kPaperLine, 2));
        p.setBrush(chosen ? Palette::kSky : Qt::white);
        p.drawEllipse(mark);
        DrawLabel(p, mark, QString(QChar('a' + i)), UiFont(15, true), Palette::kInk);
        DrawLabel(p, QRectF(112, mark.top(), 200, 30), options[i], UiFont(16), Palette::kInk,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Row b starts at 150 + 44 = 194, so its 30-pixel mark is centred on (83, 209) and this point
    // lies inside it; moving the rows means moving the pointer too.
    DrawPointer(p, QPointF(88, 206), 1.3);
}

void DrawToolsLesson(QPainter& p) {
    const struct {
        Glyph glyph;
        const char* caption;
        bool danger;
    } tools[] = {{Glyph::Book, "Guía", false},          {Glyph::Help, "Cómo responder", false},
                 {Glyph::Book, "Formulario", false},     {Glyph::Calculator, "Calculadora", false},
                 {Glyph::Person, "Ficha y nombre", false}, {Glyph::Flag, "Terminar", true}};
    // Six buttons 50 apart end at 98 + 5 * 50 + 40 = 388, so 18 pixels remain above the panel's
    // lower edge at 406 and a seventh would be cut off.
    for (int i = 0; i < 6; ++i) {
        const QRectF button(70, 98 + i * 50, 264, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(tools[i].danger ? Palette::kRoseDark : Palette::kButton);
        p.drawRoundedRect(button, 9, 9);
        DrawGlyph(p, tools[i].glyph, QRectF(button.left() + 14, button.top() + 9, 22, 22), Qt::white);
        // Captions such as Guía are char strings in UTF-8, so they are decoded explicitly to keep
        // the accents.
        DrawLabel(p, button.adjusted(50, 0, 0, 0), QString::fromUtf8(tools[i].caption), UiFont(16, true), Qt::white,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void DrawFinishLesson(QPainter& p) {
    DrawSurface(p, QRectF(42, 130, 320, 148), 12, Palette::kPanelHigh, Palette::kPanel, Palette::kLine);
    DrawGlyph(p, Glyph::Warning, QRectF(56, 140, 22, 22), Palette::kSky);
    DrawLabel(p, QRectF(86, 136, 260, 30), QStringLiteral("Terminar el examen"), UiFont(15, true), Palette::kText,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(60, 178, 290, 20), QStringLiteral("¿Desea terminar el examen ahora?"), UiFont(14, true),
              Palette::kText, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kButton);
    p.drawRoundedRect(QRectF(58, 228, 136, 36), 9, 9);
    p.setBrush(Palette::kRoseDark);
    p.drawRoundedRect(QRectF(208, 228, 136, 36), 9, 9);
    // The labels repeat the rectangles of the two buttons painted above, so a button and its
    // caption have to be moved together.
    DrawLabel(p, QRectF(58, 228, 136, 36), QStringLiteral("Regresar"), UiFont(14, true), Qt::white);
    DrawLabel(p, QRectF(208, 228, 136, 36), QStringLiteral("Sí, terminar"), UiFont(14, true), Qt::white);
    DrawLabel(p, QRectF(42, 300, 320, 60), QStringLiteral("Sus respuestas se guardan cada vez que cambia de reactivo."),
              UiFont(14), Palette::kMuted, Qt::AlignCenter | Qt::TextWordWrap);
}

}  // namespace

void RenderGuideSlides(const QString& guideDir) {
    const QDir dir(guideDir);
    // The file number and the number printed on the slide are passed separately, here and to
    // Slide, so the two have to agree: 2 in both places writes Diapositiva2.jpg with the counter 2
    // / 5.
    const auto save = [&](int n, const QImage& slide) {
        SavePicture(slide, dir.filePath(QStringLiteral("Diapositiva%1.jpg").arg(n)));
    };
    save(1, Slide(1, QStringLiteral("Bienvenida al examen"),
                  QStringLiteral("<p>Esta guía explica cómo funciona el examen. Avance con <span class='k'>Siguiente"
                                 "</span>.</p><p><b>1</b> El reloj: tiempo transcurrido.</p>"
                                 "<p><b>2</b> La malla: un botón por reactivo.</p>"
                                 "<p><b>3</b> El reactivo que está respondiendo.</p>"
                                 "<p><b>4</b> Reactivo anterior, número y siguiente.</p>"
                                 "<p><b>5</b> El menú de herramientas.</p>"),
                  DrawScreenMiniature));
    save(2, Slide(2, QStringLiteral("Cómo moverse entre reactivos"),
                  QStringLiteral("<p>Haga clic en un número de la <b>malla</b> para abrir ese reactivo. Puede "
                                 "contestarlos en el orden que prefiera.</p>"
                                 "<p>Las flechas de abajo abren el reactivo anterior o el siguiente.</p>"
                                 "<p>¿Quiere revisar un reactivo más tarde? Haga clic en su número entre las "
                                 "flechas, o con el botón derecho sobre la malla: queda <span class='k'>marcado</span> "
                                 "en ámbar.</p>"),
                  DrawGridLesson));
    // The scoring has to match the steps in RenderInstructionPictures, which give the same 0.25
    // deduction and no gain or loss for «No sé». With these values four wrong answers cancel one
    // right one.
    save(3, Slide(3, QStringLiteral("Cómo responder"),
                  QStringLiteral("<p>Haga clic en el círculo o en el texto de la opción que considere correcta. "
                                 "Puede cambiarla las veces que quiera: cuenta la última.</p>"
                                 "<p>Una respuesta correcta vale <b>1</b> punto y una incorrecta resta "
                                 "<b>0.25</b>. La opción <b>«No sé»</b> vale 0.</p>"
                                 "<p>Su respuesta se guarda al pasar a otro reactivo. El botón "
                                 "<span class='k'>Cómo responder</span> del menú lo recuerda en cada reactivo.</p>"),
                  DrawAnswerLesson));
    save(4, Slide(4, QStringLiteral("Herramientas del menú"),
                  QStringLiteral("<p><b>Guía</b>: vuelve a mostrar estas diapositivas.</p>"
                                 "<p><b>Cómo responder</b>: ayuda para el reactivo actual.</p>"
                                 "<p><b>Formulario</b>: fórmulas, equivalencias y constantes.</p>"
                                 "<p><b>Calculadora</b>: solo en los reactivos que la permiten.</p>"
                                 "<p><b>Ficha y nombre</b>: sus datos personales.</p>"
                                 "<p>Cada botón abre su ventana y la cierra al pulsarlo otra vez.</p>"),
                  DrawToolsLesson));
    // Terminar and Sí, terminar are the captions painted by DrawToolsLesson and DrawFinishLesson,
    // so renaming a button means changing both picture and text.
    save(5, Slide(5, QStringLiteral("Terminar el examen"),
                  QStringLiteral("<p>El reloj muestra el tiempo transcurrido; no hay límite de tiempo en pantalla. "
                                 "Administre su tiempo según le indique el aplicador.</p>"
                                 "<p>Para entregar, pulse <span class='k'>Terminar</span> en el menú y "
                                 "después <span class='k'>Sí, terminar</span>. Ya no podrá volver.</p>"
                                 "<p>Para empezar, cierre esta guía con <b>×</b> o con el botón <b>Guía</b>.</p>"),
                  DrawFinishLesson));
}

}  // namespace veldan::demo
