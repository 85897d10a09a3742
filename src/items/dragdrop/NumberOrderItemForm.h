#pragma once

#include "items/dragdrop/NumberOrderItemModel.h"
#include "items/dragdrop/SlotBoardForm.h"

namespace veldan {

// Item form of type 14, ordering numbers into boxes: the start area `cajaCatego0` (caption " " in
// the `pnlCajas` font), the numbered boxes `cajaCatego<k>` without caption and a number box
// `cajaOpcion<n>` (n = position in LISTA) for every number, caption centred in the
// `pnlElementos` font. A number wears `pnlElementos/imagen1` in the start area and `imagen2` in a
// box, each when it was loaded; otherwise the plain fill of a number box. Instructions (`base`) in
// `pnlTexto`.
class NumberOrderItemForm : public SlotBoardForm {
    Q_OBJECT
public:
    explicit NumberOrderItemForm(QWidget* parent = nullptr);

    const NumberOrderItemModel& Ordering() const { return *ordering_; }

protected:
    void LayOutPanels() override;
    BoxLook LookOfBox(int box) const override;
    BoxLook LookOfPiece(const BoardPiece& piece) const override;
    QString PieceObjectName(const BoardPiece& piece) const override;
    QString BoxPhrase(int box) const override;
    QString AccessibleTask() const override;

private:
    const NumberOrderItemModel* ordering_;  // owned by the base
};

}  // namespace veldan
