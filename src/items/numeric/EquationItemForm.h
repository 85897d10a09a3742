#pragma once

#include <array>

#include "items/ItemForm.h"
#include "items/numeric/EquationItemModel.h"

namespace veldan {

class FormulaView;
class HtmlLabel;
class NumericBox;

// Item form of type 8, equation answers. Panels: `pnlTexto` (the problem), `pnlEcuacion` (the
// equations drawn as mathematics, at the bounds of `pnlPregunta`, on its `FondoColor`), and one
// or two rows `pnlRespuesta<n>`: the caption `LblLeyenda<n>` ("Leyenda<n> =", right-aligned, in
// `pnlLeyenda<n>`, `wLeyenda` wide when given) and the numeric box `edNumerico<n>` (in
// `pnlNumerico<n>`), which edits the model's box n.
class EquationItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit EquationItemForm(QWidget* parent = nullptr);

    const EquationItemModel& Equations() const { return *equations_; }
    NumericBox* Box(int n) const { return boxes_.at(n - 1); }
    FormulaView* Drawing() const { return pnlEcuacion_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba el valor que se pide en cada casilla; Tab pasa de una casilla a la "
                              "siguiente.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    void LayOutRow(int n);

    EquationItemModel* equations_;  // owned by the base
    HtmlLabel* pnlTexto_;
    FormulaView* pnlEcuacion_;
    std::array<QWidget*, EquationItemModel::kMaxRows> rows_{};
    std::array<QWidget*, EquationItemModel::kMaxRows> captionParts_{};
    std::array<HtmlLabel*, EquationItemModel::kMaxRows> captions_{};
    std::array<QWidget*, EquationItemModel::kMaxRows> boxParts_{};
    std::array<NumericBox*, EquationItemModel::kMaxRows> boxes_{};
};

}  // namespace veldan
