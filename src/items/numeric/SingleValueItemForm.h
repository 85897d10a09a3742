#pragma once

#include <QByteArray>

#include "items/ItemForm.h"

namespace veldan {

class AnswerRow;
class HtmlLabel;
class NumericBox;
class NumericEntry;

// What the range, figure-volume and chart-value forms share: the text panel `pnlBase` (placed by
// `pantalla/pnlTexto`), the question panel `pnlPregunta`, and the answer row `pnlRespuesta`
// (caption, numeric box `edValorC`, units caption) whose caption part is `AnchoLetrero` wide.
// The box edits the model's answer entry; the form only shows it.
class SingleValueItemForm : public ItemForm {
    Q_OBJECT
public:
    AnswerRow* Row() const { return row_; }
    NumericBox* Box() const;

protected:
    SingleValueItemForm(std::unique_ptr<ItemModel> model, const QSize& boxSize, const QString& unitsLabelName,
                        QWidget* parent);

    // Binds the box to the model's entry; call from the derived constructor.
    void BindBox(NumericEntry* entry);
    // Places and fills `pnlBase` and `pnlPregunta`.
    void LayOutTexts(const QByteArray& base, const QByteArray& question);
    // Places `pnlRespuesta` with its font and colour, the caption part's width and both captions;
    // gives the box its colour (a colour number).
    void LayOutAnswerRow(const QByteArray& caption, const QByteArray& units, int boxColor);

    void ClearItem() override;
    void ShowState() override;

private:
    HtmlLabel* pnlBase_;
    HtmlLabel* pnlPregunta_;
    AnswerRow* row_;
};

}  // namespace veldan
