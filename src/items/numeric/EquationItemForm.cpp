/*
 * Shows an equation item: the problem text, the drawn equations and up to two rows of caption and
 * numeric box. The constructor creates the widgets for both rows once and hides them; LayOutItem
 * fills in the texts and shows as many rows as the document asks for. Each box is bound to an
 * entry of the model, so typing changes the model directly and ShowState only has to redraw.
 * ClearItem undoes the binding and hides the rows again.
 */
#include "items/numeric/EquationItemForm.h"

#include "items/ColorUtils.h"
#include "items/numeric/CaptionedRow.h"
#include "items/HtmlLabel.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaView.h"
#include "items/numeric/NumericBox.h"

namespace veldan {
namespace {

constexpr int kCaptionWidth = 120;  // of a row whose block gives no wLeyenda
constexpr int kBoxWidth = 80;
constexpr int kBoxHeight = 26;

}  // namespace

// The cast relies on the model created for the base one line above; the base owns it, and
// `equations_` is only a typed view of it.
EquationItemForm::EquationItemForm(QWidget* parent)
    : ItemForm(std::make_unique<EquationItemModel>(), parent),
      equations_(static_cast<EquationItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlEcuacion_ = new FormulaView(this);
    pnlEcuacion_->setObjectName(QStringLiteral("pnlEcuacion"));
    // Widget names and model rows count from 1, the arrays from 0.
    for (int n = 1; n <= EquationItemModel::kMaxRows; ++n) {
        const int i = n - 1;
        rows_[i] = TransparentPanel(QStringLiteral("pnlRespuesta%1").arg(n), this);
        captionParts_[i] = TransparentPanel(QStringLiteral("pnlLeyenda%1").arg(n), rows_[i]);
        captions_[i] = new HtmlLabel(captionParts_[i]);
        captions_[i]->setObjectName(QStringLiteral("LblLeyenda%1").arg(n));
        boxParts_[i] = TransparentPanel(QStringLiteral("pnlNumerico%1").arg(n), rows_[i]);
        boxes_[i] = new NumericBox(boxParts_[i]);
        boxes_[i]->setObjectName(QStringLiteral("edNumerico%1").arg(n));
        boxes_[i]->setAccessibleName(QStringLiteral("Respuesta de la fila %1").arg(n));
        rows_[i]->hide();
    }
}

void EquationItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    pnlEcuacion_->ShowNothing();
    for (int i = 0; i < EquationItemModel::kMaxRows; ++i) {
        // Unbinds the box, so that it no longer points into the model while no item is shown.
        boxes_[i]->SetEntry(nullptr);
        captions_[i]->SetMarkup({});
        rows_[i]->hide();
    }
}

void EquationItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(equations_->Base());

    const LayoutBlock question = ReadLayoutBlock(Document(), "pnlPregunta");
    pnlEcuacion_->setGeometry(question.bounds());
    pnlEcuacion_->SetBackground(ColorToQColor(ColorFromText(ReadText("pantalla/pnlPregunta/FondoColor", Document()))));
    pnlEcuacion_->SetFormulaFont(BlockFont(question, font()), ColorToQColor(question.fontColor));
    // A missing second equation is passed on as an empty text.
    const QByteArray& second = equations_->Equation(2);
    pnlEcuacion_->ShowEquations(EquationItemModel::DrawingText(equations_->Equation(1)),
                                second.isEmpty() ? QByteArray() : EquationItemModel::DrawingText(second),
                                equations_->Equation(1));

    // The bound keeps the row arrays from being overrun; with no rows the loop does nothing.
    for (int n = 1; n <= std::min(equations_->Rows(), EquationItemModel::kMaxRows); ++n) LayOutRow(n);
}

void EquationItemForm::LayOutRow(int n) {
    const int i = n - 1;
    const QByteArray blockName = "pnlRespuesta" + QByteArray::number(n);
    // Placing the row comes first, because its height and font are used for everything inside it.
    const LayoutBlock block = PlaceByBlock(rows_[i], blockName);
    const int height = rows_[i]->height();

    const int captionWidth = ReadInt("pantalla/" + blockName + "/wLeyenda", Document());
    captionParts_[i]->setGeometry(0, 0, captionWidth > 0 ? captionWidth : kCaptionWidth, height);
    HtmlLabel* caption = captions_[i];
    caption->setFont(rows_[i]->font());
    caption->SetTextColor(ColorToQColor(block.fontColor));
    // The label gets its width before its content is measured. It is then centred: content 20 high
    // in a row of 40 starts at 10, and taller content is cut to the row height.
    caption->resize(captionParts_[i]->width(), height);
    caption->SetMarkup("<p align=\"right\"> " + equations_->Caption(n) + " =  </p>");
    const int captionHeight = std::min(caption->ContentHeight(), height);
    caption->setGeometry(0, (height - captionHeight) / 2, captionParts_[i]->width(), captionHeight);

    // The panel is 4 wider than the box, which leaves a margin of 2 on each side.
    boxParts_[i]->setGeometry(captionParts_[i]->width(), 0, kBoxWidth + 4, height);
    NumericBox* box = boxes_[i];
    box->setFont(rows_[i]->font());
    box->SetTextColor(ColorToQColor(block.fontColor));
    // A row lower than 26 shrinks the box to fit; a row of 40 puts it at 7.
    const int boxHeight = std::min(kBoxHeight, height);
    box->setGeometry(2, (height - boxHeight) / 2, kBoxWidth, boxHeight);
    // Binds the box to the model's own entry, not to a copy, so the entry must outlive the
    // binding.
    box->SetEntry(&equations_->Box(n));
    rows_[i]->show();
}

void EquationItemForm::ShowState() {
    for (NumericBox* box : boxes_) box->ShowEntry();
}

}  // namespace veldan
