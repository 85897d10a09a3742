#pragma once

#include "items/numeric/RangeItemModel.h"
#include "items/numeric/SingleValueItemForm.h"

namespace veldan {

class PictureView;

// Item form of type 11, range: `pnlBase` and `pnlPregunta` with the substituted texts, the
// reference picture `imgReferencia` (placed by `pantalla/pnlReferencia`, shown only when the
// picture exists in the place) and the answer row with the caption `Respuesta`, the numeric box
// `edValorC` (47 by 18) and the units caption `lblUnidades` (`Variable_D`).
class RangeItemForm : public SingleValueItemForm {
    Q_OBJECT
public:
    explicit RangeItemForm(QWidget* parent = nullptr);

    const RangeItemModel& Range() const { return *range_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba el valor que se pide en la casilla de respuesta.");
    }
    void ClearItem() override;
    void LayOutItem() override;

private:
    RangeItemModel* range_;  // owned by the base
    PictureView* imgReferencia_;
};

}  // namespace veldan
