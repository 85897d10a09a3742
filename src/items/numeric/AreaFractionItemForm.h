#pragma once

#include "items/ItemForm.h"
#include "items/numeric/AreaFractionItemModel.h"

class QLabel;

namespace veldan {

class AreaPicture;
class HtmlLabel;
class NumericBox;

// Item form of type 19, a fraction by marked areas. Panels: `pnlTexto` (the problem, `base`),
// `ImgArea` (the area picture at `pantalla/pnlImagen`, its own size) and `pnlRespuesta` (the
// caption `lblLeyenda` "Fracción :  " and the fraction part `pnlFraccional`: the numerator box
// `edValorA` over the read-only denominator box `edValorB`, a white bar between them, on a
// border shape of `CajaColorBorde`).
//
// Mouse: a click on an area (press and release on it) toggles its mark; a marked area is white,
// the one under the pointer grey, a pressed one silver. In the typed-numerator mode the areas
// are locked; in the marking mode the fraction part is disabled and shows the given fraction.
// Keyboard: Tab reaches the picture, whose Tab, Shift+Tab and arrows walk the areas and whose
// Space or Enter toggles the area under the dashed outline; Tab then reaches the numerator box.
//
// A key that does not convert ends the layout where it happens (the model's StoppedAt): what was
// built stays, and the answer panel shows only when its keys were read.
class AreaFractionItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit AreaFractionItemForm(QWidget* parent = nullptr);
    ~AreaFractionItemForm() override;

    const AreaFractionItemModel& Fractions() const { return *model_; }
    AreaPicture* Picture() const { return picture_; }
    QWidget* AnswerPanel() const { return pnlRespuesta_; }
    NumericBox* NumeratorBox() const { return edValorA_; }
    NumericBox* DenominatorBox() const { return edValorB_; }

    // The candidate's click on area `area` (from the mouse and the keyboard alike).
    void ToggleArea(int area);

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Marque las partes de la figura: Tab llega a la figura, las flechas "
                              "recorren las partes y Espacio o Intro marca o desmarca una; si hay "
                              "casilla, escriba en ella la fracci\u00F3n.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    void LayOutSteps();
    void LayOutPicture();
    void LayOutAnswerPanel();

    AreaFractionItemModel* model_;  // owned by the base
    HtmlLabel* pnlTexto_;
    AreaPicture* picture_;
    QLabel* pictureError_;
    QWidget* pnlRespuesta_;
    QLabel* lblLeyenda_;
    QWidget* pnlFraccional_;
    NumericBox* edValorA_;
    QWidget* bar_;
    NumericBox* edValorB_;
};

}  // namespace veldan
