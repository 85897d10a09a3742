#pragma once

#include <QColor>
#include <array>

#include "items/ItemForm.h"
#include "items/numeric/ComputedAnswerItemModel.h"

namespace veldan {

class HtmlLabel;
class NumericBox;
class PictureView;
class UnitList;

// Item form of type 7, computed answers. Panels: `pnlTexto` (the problem) and `pnlPregunta`
// (the question), HTML with the values in place of "#A", "#B", ...; `imgReferencia` (the
// stretched picture `arch_imagen` at the bounds of `pnlReferencia`, hidden without one); and up
// to three rows `pnlRespuesta<n>`, each a strip of:
//   - `pnlLeyenda<n>` (80 wide): the caption `lblLeyenda<n>`, right-aligned, wrapping;
//   - `pnlFraccional<n>` (60 wide, fraction answers): `edValorA<n>` over `edValorB<n>` with a
//     white bar between, on the border shape `bordoValor<n>`;
//   - `pnlNumerico<n>` (60 wide, decimal answers): `edNumerico<n>` on `bordoNumerico<n>`;
//   - `pnlUnidades<n>` (200 wide): the fixed unit `lblUnidad<n>` or the list `lstUnidades<n>`
//     (150 wide), one pixel right of the answer part.
// The boxes edit the model's entries. A unit list starts with "Selecciona" in the unanswered
// colours (`CajaColorSinRespuesta`, black); choosing a unit gives that list the box colours of
// the last row laid out. Tab goes through the rows in reading order.
class ComputedAnswerItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit ComputedAnswerItemForm(QWidget* parent = nullptr);

    const ComputedAnswerItemModel& Computed() const { return *computed_; }
    NumericBox* NumeratorBox(int n) const { return rows_.at(n - 1).numerator; }
    NumericBox* DenominatorBox(int n) const { return rows_.at(n - 1).denominator; }
    NumericBox* DecimalBox(int n) const { return rows_.at(n - 1).decimal; }
    UnitList* Units(int n) const { return rows_.at(n - 1).units; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba cada resultado en su casilla y, si hay lista, elija su unidad; Tab "
                              "pasa de una casilla a la siguiente.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    struct Row {
        QWidget* panel = nullptr;
        QWidget* captionPart = nullptr;
        HtmlLabel* caption = nullptr;
        QWidget* fractionPart = nullptr;
        QWidget* fractionShape = nullptr;
        QWidget* fractionBar = nullptr;
        NumericBox* numerator = nullptr;
        NumericBox* denominator = nullptr;
        QWidget* decimalPart = nullptr;
        QWidget* decimalShape = nullptr;
        NumericBox* decimal = nullptr;
        QWidget* unitPart = nullptr;
        HtmlLabel* fixedUnit = nullptr;
        UnitList* units = nullptr;
    };

    void BuildRow(int n);
    void LayOutRow(int n);
    void UnitChosen(int n, int index);

    ComputedAnswerItemModel* computed_;  // owned by the base
    HtmlLabel* pnlTexto_;
    HtmlLabel* pnlPregunta_;
    PictureView* imgReferencia_;
    std::array<Row, ComputedAnswerItemModel::kMaxResults> rows_;
    // The box colours of the last row laid out, which a chosen unit takes.
    QColor chosenBackground_;
    QColor chosenText_;
};

}  // namespace veldan
