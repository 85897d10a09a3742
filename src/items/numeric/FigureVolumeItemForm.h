#pragma once

#include "items/numeric/FigureVolumeItemModel.h"
#include "items/numeric/SingleValueItemForm.h"

namespace veldan {

class FigureView;

// Item form of type 15, volume of a dimensioned figure: `pnlBase` and `pnlPregunta`, the drawing
// `Visor` (placed by `pantalla/pnlReferencia`, background `ColorFondo`, line colour
// `ColorLineas`, label font from that block's font keys) and the answer row with the caption
// `Respuesta`, the numeric box `edValorC` (48 by 19) and the units caption `lblUnidades`.
class FigureVolumeItemForm : public SingleValueItemForm {
    Q_OBJECT
public:
    explicit FigureVolumeItemForm(QWidget* parent = nullptr);

    const FigureVolumeItemModel& Figure() const { return *figure_; }
    FigureView* View() const { return visor_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba el volumen de la figura en la casilla de respuesta.");
    }
    void ClearItem() override;
    void LayOutItem() override;

private:
    FigureVolumeItemModel* figure_;  // owned by the base
    FigureView* visor_;
};

}  // namespace veldan
