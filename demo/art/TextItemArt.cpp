/*
 * Paints the paper strip behind the menu of signs and four Spanish help sheets, and saves each as
 * a PNG under the authoring folder. The strip is painted here directly with QPainter, while a
 * sheet is only described here, as a title, a heading colour, an HTML body and a width, and
 * RenderSheet turns that into a picture. The five pictures share no state, so they can be saved in
 * any order.
 */
#include "TextItemArt.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include "ArtKit.h"
#include "DocumentArt.h"

namespace veldan::demo {
namespace {

// The menu of signs: a strip of warm paper with a darker edge and faint ruled lines between the
// option rows (6 pixels from the top, rows of 24 with a gap of 2, as the item documents place
// them).
QImage SignMenu() {
    // Eight rows of 24 with seven gaps of 2 take 206 pixels; with 6 above and 6 below that makes
    // 218, which is 8 * 26 + 10. A change in the number of rows has to be made here and in the
    // loop below.
    const QSize size(64, 8 * 26 + 10);
    // The rounded rectangle leaves the corners unpainted, so they keep this transparent fill.
    QImage picture = NewPicture(size, Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient paper(0, 0, size.width(), 0);
    paper.setColorAt(0, QColor(0xFF, 0xF8, 0xEC));
    paper.setColorAt(1, QColor(0xF1, 0xE4, 0xCF));
    p.setBrush(paper);
    p.setPen(QPen(QColor(0xB4, 0x8A, 0x5A), 2));
    // The 2-pixel pen is centred on the outline, so insetting by 1 keeps the whole edge inside the
    // picture.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 6, 6);
    p.setPen(QPen(QColor(0xE0, 0xCC, 0xAE), 1));
    for (int row = 1; row < 8; ++row) {
        // Middle of the gap above this row: row 0 covers 6 to 30 and row 1 starts at 32, so the
        // first line lies at 31 and the last, for row 7, at 187.
        const qreal y = 6 + row * 26 - 1;
        p.drawLine(QPointF(8, y), QPointF(size.width() - 8, y));
    }
    return picture;
}

}  // namespace

void RenderTextItemMedia(const QString& sourceDir) {
    // filePath only joins the names; it neither checks that the folder exists nor creates it.
    const QDir media(QDir(sourceDir).filePath(QStringLiteral("media")));
    SavePicture(SignMenu(), media.filePath("Menu_signos.png"));

    const QDir skins(QDir(sourceDir).filePath(QStringLiteral("SKINS")));
    // Shared by the four sheets; no height is passed, so RenderSheet settles it.
    const int width = 440;
    // The pieces of the body are joined with nothing between them, so a piece that breaks off
    // mid-sentence needs its trailing space.
    SavePicture(RenderSheet(QStringLiteral("Completar o elegir de una lista"), Palette::kSkyDark,
                            QStringLiteral(
                                "<p><b>1.</b> Lea el texto y cada pregunta.</p>"
                                "<p><b>2.</b> Si la pregunta tiene un recuadro, escriba en él la respuesta. "
                                "Los números se escriben con punto decimal (3.5).</p>"
                                "<p><b>3.</b> Si tiene una lista, ábrala y elija una opción; puede cambiarla.</p>"
                                "<p><b>Con el teclado:</b> Tab pasa de una respuesta a otra; en una lista, "
                                "las flechas eligen y Espacio la abre.</p>"),
                            width),
                skins.filePath("Instruccion120.png"));
    // The sheet spells out what dropping and each key do, so it must change whenever the item's
    // handling does.
    SavePicture(RenderSheet(QStringLiteral("Ordenar enunciados"), Palette::kTealDark,
                            QStringLiteral(
                                "<p><b>1.</b> Arrastre cada enunciado de la lista al recuadro del párrafo, "
                                "en el orden correcto: se agrega al final.</p>"
                                "<p><b>2.</b> Cuando estén todos, arrastre un enunciado del párrafo sobre otro "
                                "para ponerlo en su lugar.</p>"
                                "<p><b>Con el teclado:</b> Tab elige el enunciado, Espacio lo toma, Intro lo "
                                "coloca; en el párrafo las flechas recorren los lugares y Esc cancela.</p>"),
                            width),
                skins.filePath("Instruccion60.png"));
    SavePicture(RenderSheet(QStringLiteral("Seleccionar frases"), Palette::kAmberDark,
                            QStringLiteral(
                                "<p><b>1.</b> Haga clic en una frase del texto para seleccionarla: queda "
                                "resaltada. Un segundo clic la quita.</p>"
                                "<p><b>2.</b> Solo puede seleccionar las frases que pide la instrucción; "
                                "para elegir otra, quite antes una.</p>"
                                "<p><b>Con el teclado:</b> Tab o las flechas recorren las frases "
                                "y Espacio selecciona o quita.</p>"),
                            width),
                skins.filePath("Instruccion160.png"));
    // The menu this text describes is the one that opens over the strip from SignMenu.
    SavePicture(RenderSheet(QStringLiteral("Signos en el texto"), Palette::kRoseDark,
                            QStringLiteral(
                                "<p><b>1.</b> Haga clic en un lugar marcado del texto: se abre un menú con "
                                "signos junto al puntero.</p>"
                                "<p><b>2.</b> Haga clic en el signo que va en ese lugar; aparece en el texto "
                                "en otro color. Puede cambiarlo cuantas veces quiera.</p>"
                                "<p><b>Con el teclado:</b> Tab o las flechas recorren los lugares, "
                                "Espacio abre el menú, las flechas eligen, Intro coloca y Esc cierra.</p>"),
                            width),
                skins.filePath("Instruccion40.png"));
}

}  // namespace veldan::demo
