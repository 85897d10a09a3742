#pragma once

#include <QColor>
#include <array>

#include "items/ItemForm.h"
#include "items/choice/FillInItemModel.h"

class QLabel;
class QLineEdit;

namespace veldan {

class HtmlComboBox;
class HtmlLabel;

// Item form of type 12, fill in or choose from a list. Panels: `pnlBase` and `pnlTexto` (the two
// text blocks) and per row n (1, 2) the row panel `pnlPreguntaN` holding the legend
// `pnlLeyendaN`, the capture panel `pnlCapturaN` (frame `bordoCapturaN`, edit `edCapturaN`) and
// the list panel `pnlListaN` (drop-down `edListaN`); a row shows either its capture panel or its
// list panel. Typing changes the model's capture text; choosing a list entry chooses it in the
// model and gives the list its answered colours (`CajaColor`, `CajaFontColor`); until then a
// list is dark grey with silver text.
class FillInItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit FillInItemForm(QWidget* parent = nullptr);

    const FillInItemModel& FillIn() const { return *fillIn_; }
    QLineEdit* CaptureEdit(int row) const;
    HtmlComboBox* List(int row) const;

    // The neutral colours of a list not yet answered.
    static QColor NeutralFill() { return QColor(0x50, 0x50, 0x50); }
    static QColor NeutralText() { return QColor(0xC0, 0xC0, 0xC0); }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Escriba la respuesta en cada casilla o elija una de la lista con las "
                              "flechas; Tab pasa a la siguiente.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    struct RowControls {
        QWidget* panel = nullptr;
        QLabel* legend = nullptr;
        QWidget* capturePanel = nullptr;
        QWidget* frame = nullptr;
        QLineEdit* edit = nullptr;
        QWidget* listPanel = nullptr;
        HtmlComboBox* list = nullptr;
        QColor boxColor;
        QColor boxTextColor;
    };

    void BuildRow(int row);
    void LayOutRow(int row);
    void ShowRow(int row);

    FillInItemModel* fillIn_;  // owned by the base
    HtmlLabel* pnlBase_;
    HtmlLabel* pnlTexto_;
    std::array<RowControls, FillInItemModel::kRowCount> rows_;
};

}  // namespace veldan
