#pragma once

#include "items/numeric/ChartValueItemModel.h"
#include "items/numeric/SingleValueItemForm.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace veldan {

// Item form of type 20, value from a chart: `pnlBase` (`instrucciones`), `pnlPregunta`
// (`Problema`), the chart `vGrafica` (placed by `pantalla/pnlReferencia`) and the answer row with
// the caption `texto_respuesta`, the numeric box `edValorC` (48 by 19, box colour 4605510) and
// the units caption `lblLeyenda` (`texto_leyenda`).
//
// The chart cannot be operated and shows no legend. Bars: one per element in its colour (red for
// all when there are more than a hundred), on a
// value axis from 0 to `Max_Y` in steps of `incremento_Y` (a maximum below 1 follows the data;
// a step that would draw more than kMostTicks ticks gives way to a few even ones), with the
// titles `Leyenda_Y` and `nombre_conjunto`. Pie (`tipo_grafica` 2): one slice per element in its
// colour, marked with its label and percentage ("Dormir 33.33 %"). Axis texts and marks take the
// `FontName`, `FontColor` and `FontSize` of `pantalla/pnlReferencia`; the background its
// `ColorFondo`.
class ChartValueItemForm : public SingleValueItemForm {
    Q_OBJECT
public:
    static constexpr int kBoxColor = 4605510;
    static constexpr int kMostTicks = 50;

    explicit ChartValueItemForm(QWidget* parent = nullptr);
    ~ChartValueItemForm() override;

    const ChartValueItemModel& Chart() const { return *chart_; }
    QChartView* ChartView() const { return vGrafica_; }

    // The mark of a pie slice: the label and the share with up to 2 decimals.
    static QString PieMark(const QString& label, double value, double total);

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Lea la gr\u00E1fica y escriba el valor que se pide en la casilla de "
                              "respuesta.");
    }
    void ClearItem() override;
    void LayOutItem() override;

private:
    void LayOutChart();

    ChartValueItemModel* chart_;  // owned by the base
    QChartView* vGrafica_;
};

}  // namespace veldan
