/*
 * Common part of the forms that show two texts and one numeric answer row. A derived form passes
 * in its model, binds the model's entry with BindBox, and calls the two layout methods with its
 * own texts. ShowState then only asks the box to show the bound entry, so the binding has to be in
 * place before an answer can appear.
 */
#include "items/numeric/SingleValueItemForm.h"

#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/XmlUtils.h"
#include "items/numeric/AnswerRow.h"
#include "items/numeric/NumericBox.h"

namespace veldan {

// The box is left unbound here, because a plain ItemModel does not tell which entry it should
// edit.
SingleValueItemForm::SingleValueItemForm(std::unique_ptr<ItemModel> model, const QSize& boxSize,
                                         const QString& unitsLabelName, QWidget* parent)
    : ItemForm(std::move(model), parent) {
    pnlBase_ = new HtmlLabel(this);
    pnlBase_->setObjectName(QStringLiteral("pnlBase"));
    pnlPregunta_ = new HtmlLabel(this);
    pnlPregunta_->setObjectName(QStringLiteral("pnlPregunta"));
    row_ = new AnswerRow(boxSize, unitsLabelName, this);
}

NumericBox* SingleValueItemForm::Box() const { return row_->Box(); }

void SingleValueItemForm::BindBox(NumericEntry* entry) { row_->Box()->SetEntry(entry); }

void SingleValueItemForm::LayOutTexts(const QByteArray& base, const QByteArray& question) {
    // The widget is named `pnlBase`, but its layout block in the document is `pnlTexto`; the two
    // names must not be made to agree.
    PlaceByBlock(pnlBase_, "pnlTexto");
    pnlBase_->SetMarkup(base);
    PlaceByBlock(pnlPregunta_, "pnlPregunta");
    pnlPregunta_->SetMarkup(question);
}

void SingleValueItemForm::LayOutAnswerRow(const QByteArray& caption, const QByteArray& units, int boxColor) {
    // The block is kept because the row's text colour has to be set separately from its placement.
    const LayoutBlock block = PlaceByBlock(row_, "pnlRespuesta");
    row_->SetTextColor(ColorToQColor(block.fontColor));
    row_->SetCaptionWidth(ReadInt("pantalla/pnlRespuesta/AnchoLetrero", Document()));
    row_->SetCaption(caption);
    row_->SetUnits(units);
    row_->Box()->SetBoxColor(boxColor);
}

// Empties the texts only; the box stays bound to its entry and is refreshed by ShowState.
void SingleValueItemForm::ClearItem() {
    pnlBase_->SetMarkup({});
    pnlPregunta_->SetMarkup({});
    row_->SetCaption({});
    row_->SetUnits({});
}

void SingleValueItemForm::ShowState() { row_->Box()->ShowEntry(); }

}  // namespace veldan
