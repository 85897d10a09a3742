#pragma once

#include "items/ItemForm.h"
#include "items/numeric/GraphFormulaItemModel.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace veldan {

class CaptionedRow;
class FormulaEdit;
class FormulaView;
class HtmlLabel;
class PictureView;

// Item form of type 21, formulas and graphs. Panels: `pnlTexto`; `pnlEcuacion` (the function
// drawn as mathematics); the graph views `imgFigura1`, `ImgFigura2` with the captions
// `lblGrafica1` "Gráfica 1" and `lblGrafica2` "Gráfica 2" centred over them; the point row
// `pnlRespuesta1` (point boxes `edValorA`, `edValorB`, two characters each, in "( , )"); the
// formula row `pnlRespuesta2` (`edFormula`, no operator buttons); the graph choice row
// `pnlRespuesta3` (the list `edValorS`: "Gráfica 1", "Gráfica 2"); the preview row
// `pnlRespuesta4` (`ImgEcuacion`).
//
// Graph-choice mode shows the function, both graphs, the point and the choice; function-entry
// mode shows only the first graph (at `pnlFigura3`), the formula box and the preview. Key
// releases in the formula box redraw the preview; a restored answer is not drawn until then.
class GraphFormulaItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit GraphFormulaItemForm(QWidget* parent = nullptr);

    const GraphFormulaItemModel& Graph() const { return *graph_; }
    FormulaEdit* Box() const { return edFormula_; }
    QLineEdit* PointBox(int coordinate) const { return coordinate == 0 ? edValorA_ : edValorB_; }
    QComboBox* GraphList() const { return edValorS_; }
    FormulaView* Preview() const { return imgEcuacion_; }
    FormulaView* Function() const { return pnlEcuacion_; }
    PictureView* GraphView(int graph) const { return graph == 1 ? imgFigura1_ : imgFigura2_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba la f\u00F3rmula que se pide, o el punto y la gr\u00E1fica que se "
                              "piden; Tab pasa de un control al siguiente.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    void BuildPointRow();
    void LayOutGraphs();
    void LayOutRows();
    void ShowMode();

    GraphFormulaItemModel* graph_;  // owned by the base
    HtmlLabel* pnlTexto_;
    FormulaView* pnlEcuacion_;
    PictureView* imgFigura1_;
    PictureView* imgFigura2_;
    QLabel* lblGrafica1_;
    QLabel* lblGrafica2_;
    CaptionedRow* pnlRespuesta1_;
    QWidget* pointBoxes_;
    QLineEdit* edValorA_;
    QLineEdit* edValorB_;
    CaptionedRow* pnlRespuesta2_;
    FormulaEdit* edFormula_;
    CaptionedRow* pnlRespuesta3_;
    QComboBox* edValorS_;
    CaptionedRow* pnlRespuesta4_;
    FormulaView* imgEcuacion_;
};

}  // namespace veldan
