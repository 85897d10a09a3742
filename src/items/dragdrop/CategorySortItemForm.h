#pragma once

#include "items/dragdrop/CategorySortItemModel.h"
#include "items/dragdrop/SlotBoardForm.h"

namespace veldan {

// Item form of type 5, sorting elements into categories: the start area `cajaCatego0` captioned
// `enca_elementos`, a box `cajaCatego<k>` for every shown category, an element box
// `cajaOpcion<n>` (n = element number + 1) for every element and a shadow box `cajaSombra<n>` where
// each element first stood. Element boxes wear the start-area look (`pnlElementos/imagen1`, their
// own `imagen1`, else `Color`) in the start area and the category look (`imagen2`, own `imagen2`,
// else `ColorSel`) in a category. Instructions in `pnlTexto`, reference in `pnlReferencia`.
class CategorySortItemForm : public SlotBoardForm {
    Q_OBJECT
public:
    explicit CategorySortItemForm(QWidget* parent = nullptr);

    const CategorySortItemModel& Sorting() const { return *sorting_; }

protected:
    void LayOutPanels() override;
    BoxLook LookOfBox(int box) const override;
    BoxLook LookOfPiece(const BoardPiece& piece) const override;
    QString PieceObjectName(const BoardPiece& piece) const override;
    QString BoxPhrase(int box) const override;
    QString AccessibleTask() const override;
    void AfterBoxesCreated() override;

private:
    // The caption look of a box kind: font and colour of `pnlCategoria`, placement of `block`.
    BoxLook CaptionLook(const QByteArray& block, const QByteArray& caption, const LayoutBlock& font) const;

    const CategorySortItemModel* sorting_;  // owned by the base
};

}  // namespace veldan
