#pragma once

#include "items/ItemForm.h"
#include "items/numeric/FormulaEntryItemModel.h"

namespace veldan {

class CaptionedRow;
class FormulaEdit;
class FormulaView;
class HtmlLabel;
class OperatorBar;

// Item form of type 22, formula entry. Panels: `pnlTexto` and `pnlProblema` (texts),
// `pnlEcuacion` (the given expression drawn as mathematics, when `muestra_ecuacion` is "S"),
// `pnlRespuesta1` (caption `lblRespuesta1` and the formula box `edFormula`), the operator bar
// `pnlBotones` above it (when `pnlRespuesta2/Muestra_botones` is 1) and `pnlRespuesta2`
// (caption `lblRespuesta2` and the preview `ImgEcuacion`, `ancho` by `largo`).
//
// Every change of the box goes to the model at once; every key release in the box redraws the
// preview (an operator button does not); a restored answer is drawn when the item opens.
class FormulaEntryItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit FormulaEntryItemForm(QWidget* parent = nullptr);

    const FormulaEntryItemModel& Entry() const { return *entry_; }
    FormulaEdit* Box() const { return edFormula_; }
    OperatorBar* Buttons() const { return pnlBotones_; }
    FormulaView* Preview() const { return imgEcuacion_; }
    FormulaView* Expression() const { return pnlEcuacion_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba la f\u00F3rmula que se pide en su casilla; Tab pasa de un control "
                              "al siguiente.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    FormulaEntryItemModel* entry_;  // owned by the base
    HtmlLabel* pnlTexto_;
    HtmlLabel* pnlProblema_;
    FormulaView* pnlEcuacion_;
    CaptionedRow* pnlRespuesta1_;
    CaptionedRow* pnlRespuesta2_;
    FormulaEdit* edFormula_;
    OperatorBar* pnlBotones_;
    FormulaView* imgEcuacion_;
};

}  // namespace veldan
