/*
 * Shows the slope item: a text, a reference picture with the points and the line drawn on it, and
 * a row with the answer box. The constructor binds three numeric boxes to the model's entries, two
 * of them in a part that stays hidden. LayOutItem renders the drawing anew from the model's points
 * and slope, and ShowState refreshes all three boxes from their entries.
 */
#include "items/numeric/SlopeItemForm.h"

#include <QFontMetrics>

#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/PictureView.h"
#include "items/numeric/AnswerRow.h"
#include "items/numeric/NumericBox.h"
#include "items/numeric/SlopeGrid.h"

namespace veldan {
namespace {

const QByteArray kCaption("<p align=\"right\">Respuesta :</p>");
constexpr int kFractionGap = 3;

}  // namespace

// `slope_` points to the model made here and owned by the base; the cast depends on both naming
// the same class.
SlopeItemForm::SlopeItemForm(QWidget* parent)
    : ItemForm(std::make_unique<SlopeItemModel>(), parent),
      slope_(static_cast<SlopeItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    imgReferencia_ = new PictureView(this);
    imgReferencia_->setObjectName(QStringLiteral("imgReferencia"));

    row_ = new AnswerRow(QSize(46, 18), QStringLiteral("lblUnidades"), this);
    row_->Caption()->parentWidget()->setObjectName(QStringLiteral("fcPanel2"));
    row_->BoxPart()->setObjectName(QStringLiteral("pnlNumerico"));
    row_->Box()->SetEntry(&slope_->AnswerBox(SlopeItemModel::kAnswer));

    // The fraction part belongs to the screen but is never shown; its boxes keep what was stored.
    pnlFraccional_ = new QWidget(row_);
    pnlFraccional_->setObjectName(QStringLiteral("pnlFraccional"));
    pnlFraccional_->hide();
    const char* names[] = {"edValorA", "edValorB"};
    for (int i = 0; i < 2; ++i) {
        fractionBoxes_[i] = new NumericBox(pnlFraccional_);
        fractionBoxes_[i]->setObjectName(QLatin1String(names[i]));
        // The boxes are stacked, the second at y = 18 + 3 = 21.
        fractionBoxes_[i]->setGeometry(0, i * (18 + kFractionGap), 46, 18);
        fractionBoxes_[i]->SetEntry(&slope_->AnswerBox(SlopeItemModel::Box(i)));
    }
}

NumericBox* SlopeItemForm::Box() const { return row_->Box(); }

// Reads the view, which LayOutItem fills with the finished drawing; the picture as the item
// supplies it comes from the model.
const QImage& SlopeItemForm::GridPicture() const { return imgReferencia_->Picture(); }

// The three numeric boxes are not touched here; they change when ShowState reads their entries.
void SlopeItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    imgReferencia_->SetPicture({});
    row_->SetCaption({});
}

void SlopeItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(slope_->BaseText());

    const LayoutBlock reference = PlaceByBlock(imgReferencia_, "pnlReferencia", false);
    QImage picture;
    LoadPlacePicture(slope_->GridPicture(), picture);  // a missing picture leaves the white bitmap
    // The bitmap is drawn at the size of the layout block, so the origin and the grid unit follow
    // the panel and not the loaded picture.
    imgReferencia_->SetPicture(DrawSlopeGrid(reference.bounds().size(), picture, slope_->FirstPoint(),
                                             slope_->SecondPoint(), slope_->Slope()));

    const LayoutBlock answer = PlaceByBlock(row_, "pnlRespuesta");
    const QColor color = ColorToQColor(answer.fontColor);
    row_->SetTextColor(color);
    // Measured after PlaceByBlock, since the width depends on the row's font. The text measured is
    // the visible text of `kCaption`, so a change to one needs the same change to the other.
    row_->SetCaptionWidth(QFontMetrics(row_->font()).horizontalAdvance(QStringLiteral("Respuesta :")) + 12);
    row_->SetCaption(kCaption);
    // The hidden fraction boxes get the same font and colour, which keeps all three boxes alike.
    for (NumericBox* box : {row_->Box(), fractionBoxes_[0], fractionBoxes_[1]}) {
        box->setFont(row_->font());
        box->SetTextColor(color);
    }
}

void SlopeItemForm::ShowState() {
    for (NumericBox* box : {row_->Box(), fractionBoxes_[0], fractionBoxes_[1]}) box->ShowEntry();
}

}  // namespace veldan
