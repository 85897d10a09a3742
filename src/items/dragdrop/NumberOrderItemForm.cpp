/*
 * Supplies the looks, object names and Spanish phrases of the number ordering board. The looks are
 * read from the document on each call, while number texts and instructions come from the model,
 * reached through ordering_.
 */
#include "items/dragdrop/NumberOrderItemForm.h"

#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// The plain fill of a number box when the document names no picture for it.
const QColor kPlainNumberFill(0xF1, 0xF5, 0xF9);

}  // namespace

// The base is built first and takes the new model, so Board() can be used for ordering_; the cast
// holds because that model is created right here with this type.
NumberOrderItemForm::NumberOrderItemForm(QWidget* parent)
    : SlotBoardForm(std::make_unique<NumberOrderItemModel>(), parent),
      ordering_(static_cast<const NumberOrderItemModel*>(&Board())) {}

void NumberOrderItemForm::LayOutPanels() {
    PlaceByBlock(TextPanel(), "pnlTexto");
    TextPanel()->SetMarkup(ordering_->Instructions());
}

BoxLook NumberOrderItemForm::LookOfBox(int box) const {
    const QByteArray block = box == 0 ? "pnlInicio" : "pnlCajas";
    BoxLook look;
    if (!ReadFlag("pantalla/" + block + "/Transparente", Document()))
        look.picture = Picture(ReadText("pantalla/" + block + "/imagen", Document()));
    // The start area takes its font and colour from pnlCajas, although its picture comes from
    // pnlInicio.
    if (box == 0) {
        const LayoutBlock font = ReadLayoutBlock(Document(), "pnlCajas");
        look.caption = " ";
        look.font = BlockFont(font, this->font());
        look.captionColor = ColorToQColor(font.fontColor);
        look.placement = CaptionPlacement::TopCentre;
    }
    return look;
}

BoxLook NumberOrderItemForm::LookOfPiece(const BoardPiece& piece) const {
    const LayoutBlock font = ReadLayoutBlock(Document(), "pnlElementos");
    BoxLook look;
    look.caption = ordering_->NumberText(piece.element);
    look.font = BlockFont(font, this->font());
    look.captionColor = ColorToQColor(font.fontColor);
    look.placement = CaptionPlacement::Centre;
    const QImage inStart = Picture(ReadText("pantalla/pnlElementos/imagen1", Document()));
    const QImage inBox = Picture(ReadText("pantalla/pnlElementos/imagen2", Document()));
    // A number in a box falls back to imagen1 when imagen2 did not load; one in the start area
    // uses imagen1 regardless.
    look.picture = piece.box != 0 && !inBox.isNull() ? inBox : inStart;
    look.fill = kPlainNumberFill;
    return look;
}

QString NumberOrderItemForm::PieceObjectName(const BoardPiece& piece) const {
    // Named after the number's place in LISTA, not its box, so the name survives a move: element 0
    // is cajaOpcion1 everywhere.
    return QStringLiteral("cajaOpcion%1").arg(piece.element + 1);
}

QString NumberOrderItemForm::BoxPhrase(int box) const {
    if (box == 0) return QStringLiteral("el área de inicio");
    return QStringLiteral("la caja %1").arg(box);
}

QString NumberOrderItemForm::AccessibleTask() const {
    return TaskWithKeyboard(QStringLiteral("Arrastre los números a las cajas para ordenarlos de menor a mayor."));
}

}  // namespace veldan
