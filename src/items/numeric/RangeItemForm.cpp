/*
 * Shows a range item from the RangeItemModel that the form creates and hands to its base. The
 * constructor binds the model's answer entry once; each layout then reads the texts, picture and
 * captions from the model.
 */
#include "items/numeric/RangeItemForm.h"

#include "items/PictureView.h"
#include "items/numeric/NumericBox.h"

namespace veldan {

// The static_cast holds because the model passed up to the base is itself a RangeItemModel.
RangeItemForm::RangeItemForm(QWidget* parent)
    : SingleValueItemForm(std::make_unique<RangeItemModel>(), QSize(47, 18), QStringLiteral("lblUnidades"), parent),
      range_(static_cast<RangeItemModel*>(&MutableModel())) {
    imgReferencia_ = new PictureView(this);
    imgReferencia_->setObjectName(QStringLiteral("imgReferencia"));
    imgReferencia_->hide();
    BindBox(&range_->AnswerBox());
}

void RangeItemForm::ClearItem() {
    SingleValueItemForm::ClearItem();
    imgReferencia_->SetPicture({});
    // LayOutItem only shows this view, never hides it, so an item without a picture relies on
    // this.
    imgReferencia_->hide();
}

void RangeItemForm::LayOutItem() {
    LayOutTexts(range_->BaseText(), range_->QuestionText());
    QImage picture;
    if (LoadPlacePicture(range_->ReferencePicture(), picture)) {
        PlaceByBlock(imgReferencia_, "pnlReferencia", false);
        imgReferencia_->SetPicture(picture);
        imgReferencia_->show();
    }
    LayOutAnswerRow(range_->AnswerCaption(), range_->UnitsCaption(), NumericBox::kDefaultBoxColor);
}

}  // namespace veldan
