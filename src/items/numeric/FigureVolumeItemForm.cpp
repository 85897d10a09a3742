/*
 * Puts a figure-volume item on screen, adding the drawing to the texts and answer row of its base
 * class. The answer box is bound to the model's entry once, in the constructor, and LayOutItem
 * passes the loaded texts, picture and dimensions on to the widgets.
 */
#include "items/numeric/FigureVolumeItemForm.h"

#include "items/ColorUtils.h"
#include "items/XmlUtils.h"
#include "items/numeric/FigureView.h"
#include "items/numeric/NumericBox.h"

namespace veldan {

FigureVolumeItemForm::FigureVolumeItemForm(QWidget* parent)
    : SingleValueItemForm(std::make_unique<FigureVolumeItemModel>(), QSize(48, 19), QStringLiteral("lblUnidades"),
                          parent),
      figure_(static_cast<FigureVolumeItemModel*>(&MutableModel())) {
    visor_ = new FigureView(this);
    BindBox(&figure_->AnswerBox());
}

void FigureVolumeItemForm::ClearItem() {
    SingleValueItemForm::ClearItem();
    visor_->Clear();
}

void FigureVolumeItemForm::LayOutItem() {
    LayOutTexts(figure_->BaseText(), figure_->QuestionText());

    // The drawing must be placed before SetDimensions, which sizes the labels by its width.
    const LayoutBlock block = PlaceByBlock(visor_, "pnlReferencia", false);
    visor_->SetBackground(ColorToQColor(ColorFromText(ReadText("pantalla/pnlReferencia/ColorFondo", Document()))));
    QImage picture;
    // When no picture loads, the drawing keeps what it had, which is none after ClearItem.
    if (LoadPlacePicture(figure_->FigurePicture(), picture)) visor_->SetPicture(picture);
    const QColor lines = ColorToQColor(ColorFromText(ReadText("pantalla/pnlReferencia/ColorLineas", Document())));
    visor_->SetDimensions(figure_->Dimensions(), BlockFont(block, font()), ColorToQColor(block.fontColor), lines);

    LayOutAnswerRow(figure_->AnswerCaption(), figure_->UnitsCaption(), NumericBox::kDefaultBoxColor);
}

}  // namespace veldan
