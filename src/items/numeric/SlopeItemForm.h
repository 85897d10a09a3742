#pragma once

#include "items/ItemForm.h"
#include "items/numeric/SlopeItemModel.h"

namespace veldan {

class AnswerRow;
class HtmlLabel;
class NumericBox;
class PictureView;

// Item form of type 10, slope: `pnlTexto` with `base`, the grid drawing `imgReferencia` (placed
// by `pantalla/pnlReferencia`; see SlopeGrid.h) and the answer panel `pnlRespuesta`: the caption
// "Respuesta :" in `fcPanel2`, the numeric box `edValorC` (46 by 18) in `pnlNumerico`, and the
// hidden fraction part `pnlFraccional` with `edValorA` over `edValorB`. The font keys of
// `pantalla/pnlRespuesta` go to the caption and to the three boxes.
class SlopeItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit SlopeItemForm(QWidget* parent = nullptr);

    const SlopeItemModel& Slope() const { return *slope_; }
    NumericBox* Box() const;
    // The drawn grid as it is shown.
    const QImage& GridPicture() const;

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba la pendiente de la recta en la casilla de respuesta.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    SlopeItemModel* slope_;  // owned by the base
    HtmlLabel* pnlTexto_;
    PictureView* imgReferencia_;
    AnswerRow* row_;
    QWidget* pnlFraccional_;
    NumericBox* fractionBoxes_[2];
};

}  // namespace veldan
