#pragma once

#include "items/ItemForm.h"
#include "items/numeric/SequenceTermItemModel.h"

class QLineEdit;

namespace veldan {

class HtmlLabel;

// Item form of type 13, sequence term: the text panels `pnlTexto`, `pnlProblema` and
// `pnlSucesion`, and the answer panel `pnlRespuesta` at the block's x, y: the caption part
// `pnlLeyenda` with `lblLeyenda` (`TextoLeyenda`, hidden when empty, in the block's font) and the
// part `pnlValor` with the text box `edValor` (55 by 24, centred, upper case, at most 7
// characters; font from the `Caja...` keys, background `CajaColor`, border `CajaColorBorde`).
// Every edit of the box goes to the model as the box holds it.
class SequenceTermItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit SequenceTermItemForm(QWidget* parent = nullptr);

    const SequenceTermItemModel& Term() const { return *term_; }
    QLineEdit* Box() const { return edValor_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba el t\u00E9rmino que se pide en la casilla de respuesta.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    void TakeEdit(const QString& text);
    void LayOutAnswerPanel();

    SequenceTermItemModel* term_;  // owned by the base
    HtmlLabel* pnlTexto_;
    HtmlLabel* pnlProblema_;
    HtmlLabel* pnlSucesion_;
    QWidget* pnlRespuesta_;
    QWidget* pnlLeyenda_;
    HtmlLabel* lblLeyenda_;
    QWidget* pnlValor_;
    QLineEdit* edValor_;
};

}  // namespace veldan
