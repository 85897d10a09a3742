/*
 * Draws two kinds of text picture for the demo: answering instructions of a fixed size, and
 * reading sheets whose height follows their text. For an instruction, the steps go beside a
 * miniature item built from choice rows, and the finished image is saved in the skins folder. A
 * sheet is first laid out only to learn its height, then painted into an image of that height and
 * returned to the caller, which decides where it goes.
 */
#include "DocumentArt.h"

#include <QDir>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

constexpr int kSheetMargin = 16;
constexpr int kHeadingHeight = 44;

// A row of the multiple-choice illustration: the mark with its letter and a text bar.
void DrawChoiceRow(QPainter& p, const QPointF& at, const QString& letter, bool selected, qreal barWidth) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(selected ? Palette::kSkyDark : Palette::kPaperLine, 2));
    p.setBrush(selected ? Palette::kSky : Qt::white);
    p.drawEllipse(QRectF(at.x(), at.y(), 22, 22));
    // Letters stay black on both marks, as the item form draws them.
    DrawLabel(p, QRectF(at.x(), at.y(), 22, 22), letter, UiFont(12, true), Palette::kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? QColor(0xBA, 0xE6, 0xFD) : QColor(0xE2, 0xE8, 0xF0));
    // The bar is 10 tall and starts 6 below the row's top, so its middle is at 11, level with the
    // centre of the 22-pixel mark.
    p.drawRoundedRect(QRectF(at.x() + 30, at.y() + 6, barWidth, 10), 5, 5);
    p.restore();
}

QImage InstructionPicture(const QString& title, bool withReference, const QString& steps) {
    QImage picture = NewPicture({440, 260}, Palette::kPaper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 440, 36), Palette::kSkyDark);
    DrawGlyph(p, Glyph::Help, QRectF(12, 8, 20, 20), Qt::white);
    DrawLabel(p, QRectF(40, 0, 390, 36), title, UiFont(15, true), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);

    // Left: a small picture of the item, with the pointer on the chosen option.
    p.setPen(QPen(Palette::kPaperLine, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12.5, 48.5, 150, 198), 8, 8);
    qreal y = 58;
    if (withReference) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFE, 0xF3, 0xC7));
        p.drawRoundedRect(QRectF(22, y, 130, 44), 5, 5);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0xD9, 0x77, 0x06, 120));
            p.drawRoundedRect(QRectF(28, y + 8 + i * 11, i == 2 ? 70 : 116, 6), 3, 3);
        }
        y += 52;
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x94, 0xA3, 0xB8));
        p.drawRoundedRect(QRectF(22, y + 4, 128, 8), 4, 4);
        p.drawRoundedRect(QRectF(22, y + 18, 96, 8), 4, 4);
        y += 40;
    }
    // Both layouts end level: with a reference the rows start at 110 and the last is at 110 + 4 *
    // 26 = 214, without one they start at 98 and the last is at 98 + 4 * 29 = 214.
    const qreal step = withReference ? 26 : 29;
    const QString letters = QStringLiteral("abcde");
    for (int i = 0; i < 5; ++i) DrawChoiceRow(p, QPointF(22, y + i * step), letters.mid(i, 1), i == 2, i == 4 ? 40 : 92);
    DrawPointer(p, QPointF(36, y + 2 * step + 12));

    // The picture stays 260 high whatever the length of the steps, so the text has to fit in the
    // 212 pixels below its start.
    DrawRichText(p, QPointF(176, 48), 252, steps, UiFont(13), Palette::kInk);
    return picture;
}

}  // namespace

QImage RenderSheet(const QString& title, const QColor& accent, const QString& html, int width) {
    // Only the style goes through arg(), and html is appended afterwards, so percent signs in the
    // caller's text are left as they are.
    const QString style = QStringLiteral(
        "<style>h3 { color: %1; font-size: 15px; margin-top: 12px; margin-bottom: 4px; }"
        "td { padding: 3px 6px 3px 0px; }</style>")
                              .arg(accent.darker(125).name());
    // The same style, html, font and text width are handed to DrawRichText below. A change to one
    // of the two has to be made in both, or the computed height no longer fits the text.
    QTextDocument measure;
    measure.setDefaultFont(UiFont(14));
    measure.setDocumentMargin(0);
    measure.setHtml(style + html);
    measure.setTextWidth(width - 2 * kSheetMargin);
    // Rounding up keeps a fractional last line inside the image: a text height of 200.2 gives 44 +
    // 16 + 201 + 16 = 277.
    const int height = kHeadingHeight + kSheetMargin + int(std::ceil(measure.size().height())) + kSheetMargin;

    QImage sheet = NewPicture({width, height}, Palette::kPaper);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, width, kHeadingHeight), accent);
    DrawGlyph(p, Glyph::Book, QRectF(kSheetMargin, 11, 22, 22), Qt::white);
    DrawLabel(p, QRectF(kSheetMargin + 32, 0, width - 60, kHeadingHeight), title, UiFont(19, true), Qt::white,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawRichText(p, QPointF(kSheetMargin, kHeadingHeight + kSheetMargin), width - 2 * kSheetMargin, style + html,
                 UiFont(14), Palette::kInk);
    return sheet;
}

void RenderInstructionPictures(const QString& skinsDir) {
    const QDir dir(skinsDir);
    SavePicture(InstructionPicture(QStringLiteral("Opción múltiple"), false,
                                   QStringLiteral("<p><b>1.</b> Lea la pregunta con atención.</p>"
                                                  "<p><b>2.</b> Haga clic en el círculo o en el texto de la opción "
                                                  "que considere correcta; queda marcada en azul.</p>"
                                                  "<p><b>3.</b> Puede cambiar de opción: cuenta la última que elija.</p>"
                                                  "<p><b>4.</b> Una respuesta incorrecta resta 0.25; la opción "
                                                  "<b>«No sé»</b> no suma ni resta.</p>")),
                dir.filePath("Instruccion1.png"));
    // The yellow box that step 1 mentions is drawn because the flag is true; its colour and this
    // wording belong together.
    SavePicture(InstructionPicture(QStringLiteral("Opción múltiple con referencia"), true,
                                   QStringLiteral("<p><b>1.</b> Lea primero el texto o la figura de referencia "
                                                  "(recuadro amarillo en el dibujo).</p>"
                                                  "<p><b>2.</b> Lea la pregunta y haga clic en la opción correcta.</p>"
                                                  "<p><b>3.</b> Puede cambiar de opción: cuenta la última que elija.</p>"
                                                  "<p><b>4.</b> Una respuesta incorrecta resta 0.25; "
                                                  "<b>«No sé»</b> no suma ni resta.</p>")),
                dir.filePath("Instruccion2.png"));
}

}  // namespace veldan::demo
