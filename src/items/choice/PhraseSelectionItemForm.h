#pragma once

#include <QByteArray>

#include "items/ItemForm.h"
#include "items/choice/PhraseSelectionItemModel.h"

namespace veldan {

class HtmlLabel;

// Item form of type 16, selecting phrases in a passage. Panels: `pnlTexto` (instructions) and
// `pnlParrafo` (the passage, an HtmlLabel whose links look like the text). A click on a phrase's
// link, or Space or Enter on it after Tab brought the keyboard there, selects or unselects it
// (PhraseSelectionItemModel::TogglePhrase); selected phrases are drawn on `colorMarca` in
// `FontcolorSeleccionado`.
class PhraseSelectionItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit PhraseSelectionItemForm(QWidget* parent = nullptr);

    const PhraseSelectionItemModel& Phrases() const { return *phrases_; }
    HtmlLabel* Passage() const { return pnlParrafo_; }
    // The highlight colours as "#RRGGBB".
    const QByteArray& MarkColor() const { return markColor_; }
    const QByteArray& MarkTextColor() const { return markTextColor_; }

    // The passage's link handler.
    void TogglePhrase(const QString& target);

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Seleccione las frases que se piden: Tab recorre las frases y Espacio o "
                              "Intro selecciona una o quita su selecci\u00F3n.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    PhraseSelectionItemModel* phrases_;  // owned by the base
    HtmlLabel* pnlTexto_;
    HtmlLabel* pnlParrafo_;
    QByteArray markColor_;
    QByteArray markTextColor_;
};

}  // namespace veldan
