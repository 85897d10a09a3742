#pragma once

#include "items/dragdrop/SlotBoardForm.h"
#include "items/dragdrop/WordGroupItemModel.h"

namespace veldan {

// Item form of type 17, building ordered word groups: a box `cajaCatego<i>` per record (the start
// area, then every group) at its `Caja<i+1>` block, captioned with the block's `Texto` or the
// group's `nombre` and showing the group's figure at `Figura_X`, `Figura_Y`; a word box
// `Cat<g>CajaElemento<s>` for the word in slot s + 1 of record g, filled with the common picture
// `pnlElementos/imagen1` (else `Color`) and showing the word's own figure at its top-left corner.
// A box whose block names no background picture shows the last one an earlier box named.
// Instructions in `pnlTexto`, reference in `pnlReferencia`.
class WordGroupItemForm : public SlotBoardForm {
    Q_OBJECT
public:
    explicit WordGroupItemForm(QWidget* parent = nullptr);

    const WordGroupItemModel& Groups() const { return *groups_; }

protected:
    void LayOutPanels() override;
    BoxLook LookOfBox(int box) const override;
    BoxLook LookOfPiece(const BoardPiece& piece) const override;
    QString PieceObjectName(const BoardPiece& piece) const override;
    QString BoxPhrase(int box) const override;
    QString AccessibleTask() const override;

private:
    // The caption of box `box`: its block's Texto, else the group's name.
    QByteArray Caption(int box) const;

    const WordGroupItemModel* groups_;  // owned by the base
};

}  // namespace veldan
