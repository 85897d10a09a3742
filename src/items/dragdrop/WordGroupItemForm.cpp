/*
 * Turns the document's layout blocks and the records of WordGroupItemModel into the captions,
 * fonts, pictures and names that the overrides return to SlotBoardForm. Box looks come from one
 * block per box, whereas word looks share the single block pnlElementos and differ only in text
 * and figure. The form keeps no answer state; it reads the model through groups_, a typed pointer
 * to the object that the base owns.
 */
#include "items/dragdrop/WordGroupItemForm.h"

#include "items/ColorUtils.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// The word box colour when the document gives none.
constexpr int kDefaultWordColor = 0x808080;

// Boxes count from 0 and blocks from 1: box 0, the start area, reads "pantalla/Caja1/".
QByteArray BlockPath(int box) { return "pantalla/Caja" + QByteArray::number(box + 1) + "/"; }

}  // namespace

// The cast holds because the base was given a WordGroupItemModel just before; groups_ is
// initialised after the base, so Board() can already be called.
WordGroupItemForm::WordGroupItemForm(QWidget* parent)
    : SlotBoardForm(std::make_unique<WordGroupItemModel>(), parent),
      groups_(static_cast<const WordGroupItemModel*>(&Board())) {}

void WordGroupItemForm::LayOutPanels() {
    LayOutTextAndReference(groups_->Instructions(), groups_->Text(), groups_->ReferencePicture());
}

QByteArray WordGroupItemForm::Caption(int box) const {
    const QByteArray text = ReadText(BlockPath(box) + "Texto", Document());
    return text.isEmpty() ? groups_->BoxGroup(box).name : text;
}

BoxLook WordGroupItemForm::LookOfBox(int box) const {
    const QByteArray prefix = BlockPath(box);
    const LayoutBlock font = ReadLayoutBlock(Document(), "Caja" + QByteArray::number(box + 1));
    BoxLook look;
    look.caption = Caption(box);
    look.font = BlockFont(font, this->font());
    look.captionColor = ColorToQColor(font.fontColor);
    look.placement = CaptionPlacementFromText(ReadText(prefix + "Alineado", Document()));
    look.captionOffset = QPoint(ReadInt(prefix + "EspacioIzquierda", Document()), ReadInt(prefix + "EspacioArriba", Document()));
    // A transparent box gets no background, but its `imagen` can still serve later boxes, since
    // the search does not look at their flag. If only box 0 has a picture, boxes 1 and 2 show it
    // too unless they are transparent.
    if (!ReadFlag(prefix + "Transparente", Document())) {
        // The box's own background, else the last one that an earlier box had.
        for (int earlier = box; earlier >= 0 && look.picture.isNull(); --earlier)
            look.picture = Picture(ReadText(BlockPath(earlier) + "imagen", Document()));
    }
    look.figure = Picture(groups_->BoxGroup(box).picture);
    look.figurePosition = QPoint(ReadInt(prefix + "Figura_X", Document()), ReadInt(prefix + "Figura_Y", Document()));
    return look;
}

BoxLook WordGroupItemForm::LookOfPiece(const BoardPiece& piece) const {
    const WordGroupItemModel::Word& word = groups_->WordAt(piece.element);
    const LayoutBlock font = ReadLayoutBlock(Document(), "pnlElementos");
    BoxLook look;
    look.caption = word.text;
    look.font = BlockFont(font, this->font());
    look.captionColor = ColorToQColor(font.fontColor);
    look.placement = CaptionPlacementFromText(ReadText("pantalla/pnlElementos/Alineado", Document()));
    look.captionOffset = QPoint(ReadInt("pantalla/pnlElementos/EspacioIzquierda", Document()),
                                ReadInt("pantalla/pnlElementos/EspacioArriba", Document()));
    look.picture = Picture(ReadText("pantalla/pnlElementos/imagen1", Document()));
    const QByteArray color = ReadText("pantalla/pnlElementos/Color", Document());
    look.fill = ColorToQColor(color.isEmpty() ? kDefaultWordColor : ColorFromText(color));
    look.figure = Picture(word.picture);
    return look;
}

// Slots count from 1 and object names from 0: the word in slot 3 of box 2 is "Cat2CajaElemento2".
QString WordGroupItemForm::PieceObjectName(const BoardPiece& piece) const {
    return QStringLiteral("Cat%1CajaElemento%2").arg(piece.box).arg(piece.slot - 1);
}

// Box 0 has a fixed phrase; a group whose caption has no plain text is called by its number
// instead.
QString WordGroupItemForm::BoxPhrase(int box) const {
    if (box == 0) return QStringLiteral("el área de inicio");
    const QString caption = PlainCaption(Caption(box));
    return caption.isEmpty() ? QStringLiteral("el grupo %1").arg(box) : QStringLiteral("el grupo ") + caption;
}

QString WordGroupItemForm::AccessibleTask() const {
    return TaskWithKeyboard(QStringLiteral("Arrastre las palabras a los grupos, cada una en su lugar y en orden."));
}

}  // namespace veldan
