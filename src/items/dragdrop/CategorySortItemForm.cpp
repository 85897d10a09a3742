/*
 * Turns the board model's boxes, pieces and document settings into the looks, object names and
 * Spanish phrases that the slot-board base form asks for through its virtual methods. It holds no
 * answer state: each look is worked out afresh from the document and from the box a piece lies in,
 * so a moved element changes its look with its place. Box number 0 selects the start-area keys
 * throughout, and any other number the category keys.
 */
#include "items/dragdrop/CategorySortItemForm.h"

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// The element colours when the document gives none.
constexpr int kDefaultElementColor = 0x808080;

QColor ElementColor(const QByteArray& text) {
    return ColorToQColor(text.isEmpty() ? kDefaultElementColor : ColorFromText(text));
}

}  // namespace

// The base is constructed first and takes the new model, so Board() can already be called here.
// The cast keeps a typed view of that same object, which must not be deleted through this pointer.
CategorySortItemForm::CategorySortItemForm(QWidget* parent)
    : SlotBoardForm(std::make_unique<CategorySortItemModel>(), parent),
      sorting_(static_cast<const CategorySortItemModel*>(&Board())) {}

void CategorySortItemForm::LayOutPanels() {
    LayOutTextAndReference(sorting_->Instructions(), sorting_->Text(), sorting_->ReferencePicture());
}

// The font block is separate from the block that gives alignment and offsets, because the two can
// differ: the start area is placed by pnlInicio but lettered by pnlCategoria.
BoxLook CategorySortItemForm::CaptionLook(const QByteArray& block, const QByteArray& caption,
                                          const LayoutBlock& fontBlock) const {
    const QByteArray prefix = "pantalla/" + block + "/";
    BoxLook look;
    look.caption = caption;
    look.font = BlockFont(fontBlock, font());
    look.captionColor = ColorToQColor(fontBlock.fontColor);
    look.placement = CaptionPlacementFromText(ReadText(prefix + "Alineado", Document()));
    look.captionOffset = QPoint(ReadInt(prefix + "EspacioIzquierda", Document()),
                                ReadInt(prefix + "EspacioArriba", Document()));
    return look;
}

BoxLook CategorySortItemForm::LookOfBox(int box) const {
    // The start area's caption takes the categories' font.
    const LayoutBlock categoryFont = ReadLayoutBlock(Document(), "pnlCategoria");
    const QByteArray block = box == 0 ? "pnlInicio" : "pnlCategoria";
    BoxLook look = CaptionLook(block, sorting_->BoxCategory(box).name, categoryFont);
    // A transparent box keeps the null picture of a fresh look, even when the document names an
    // image.
    if (!ReadFlag("pantalla/" + block + "/Transparente", Document()))
        look.picture = Picture(ReadText("pantalla/" + block + "/imagen", Document()));
    return look;
}

BoxLook CategorySortItemForm::LookOfPiece(const BoardPiece& piece) const {
    const CategorySortItemModel::Element& element = sorting_->ElementAt(piece.element);
    BoxLook look = CaptionLook("pnlElementos", element.name, ReadLayoutBlock(Document(), "pnlElementos"));
    const bool inStart = piece.box == 0;
    // The common picture of the place, else the element's own picture, else the place's colour.
    look.picture = Picture(ReadText(inStart ? "pantalla/pnlElementos/imagen1" : "pantalla/pnlElementos/imagen2", Document()));
    if (look.picture.isNull()) look.picture = Picture(inStart ? element.picture1 : element.picture2);
    look.fill = ElementColor(ReadText(inStart ? "pantalla/pnlElementos/Color" : "pantalla/pnlElementos/ColorSel", Document()));
    return look;
}

// The name follows the element number, not the slot, so it stays the same wherever the piece is
// dropped.
QString CategorySortItemForm::PieceObjectName(const BoardPiece& piece) const {
    return QStringLiteral("cajaOpcion%1").arg(piece.element + 1);
}

QString CategorySortItemForm::BoxPhrase(int box) const {
    if (box == 0) return QStringLiteral("el área de inicio");
    return QStringLiteral("la categoría ") + PlainCaption(sorting_->BoxCategory(box).name);
}

QString CategorySortItemForm::AccessibleTask() const {
    return TaskWithKeyboard(QStringLiteral("Arrastre cada elemento a la categoría a la que pertenece."));
}

// Shadow places depend on the element numbers and not on the current slots, so they also come out
// right after a stored answer has moved elements away.
void CategorySortItemForm::AfterBoxesCreated() {
    BoxLook shadow;
    shadow.shadowOnly = true;
    for (int element = 0; element < sorting_->ElementCount(); ++element)
        AddDecorBox(QStringLiteral("cajaSombra%1").arg(element + 1), sorting_->ShadowRect(element), shadow);
}

}  // namespace veldan
