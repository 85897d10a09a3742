#pragma once

#include <QImage>
#include <QList>

#include "items/PictureStore.h"
#include "items/ItemForm.h"
#include "items/choice/ChoiceItemModel.h"

namespace veldan {

class HtmlLabel;
class OptionMark;
class PictureView;

// Item form of type 1, multiple choice. Panels: `pnlPregunta` (the question), `pnlOpciones` (one
// row per option plus "No sé": a mark `opcN` and a text `lblOpN`, N the row number) and
// `pnlReferencia` (the reference picture `ImgReferencia` and text `TextoReferencia`).
// A click on a row's mark or text selects that row (ChoiceItemModel::SelectOption).
class ChoiceItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit ChoiceItemForm(QWidget* parent = nullptr);

    const ChoiceItemModel& Choice() const { return *choice_; }
    // The mark and text controls of row `row` (1-based); nullptr when there is no such row.
    OptionMark* Mark(int row) const;
    HtmlLabel* OptionLabel(int row) const;
    // The pictures currently used for unselected and selected marks.
    const QImage& UnselectedPicture() const { return imgOpcion_; }
    const QImage& SelectedPicture() const { return imgSeleccion_; }
    const PictureStore& Pictures() const { return pictures_; }

    // The click handler of every mark and option text.
    void SelectOption(int row);
    // Sets every mark's picture from the model's row states.
    void ShowSelection();

protected:
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override { ShowSelection(); }
    QString AccessibleTask() const override {
        return QStringLiteral("Elija una opción con Tab y confírmela con la barra espaciadora.");
    }

private:
    void LayOutOptions();
    void LayOutReference();
    // Shows row `row` (the rows before it are shown already) with `text`.
    void AddRow(int row, const QByteArray& text, bool showLetter);
    // Makes the mark and the text of row `row`, the row after the last one made.
    void AddRowWidgets(int row);
    void LoadOptionPictures();

    ChoiceItemModel* choice_;  // owned by the base
    HtmlLabel* pnlPregunta_;
    QWidget* pnlOpciones_;
    QWidget* pnlReferencia_;
    // Every row made so far; the first rowCount_ show the item, the others are hidden.
    QList<OptionMark*> marks_;
    QList<HtmlLabel*> texts_;
    int rowCount_ = 0;
    QImage imgOpcion_;
    QImage imgSeleccion_;
    PictureStore pictures_;
    QFont optionFont_;
    QColor optionColor_;
    int markWidth_ = 0;
    int markHeight_ = 0;
    int rowStep_ = 0;
    int textGap_ = 0;
    int textWidth_ = 0;
};

}  // namespace veldan
