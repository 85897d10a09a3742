/*
 * Runs the screen on which words of a paragraph are dropped on areas of a picture. Mouse and
 * keyboard gestures both end in DropOnPicture, DropOnArea or ReturnToParagraph, which change the
 * model and then call Refresh, so the paragraph colours and the labels are always derived from the
 * model's placements. Between pick-up and drop, draggingLabel_ records where a mouse drag began
 * and carried_ which token the keyboard holds. LayOutItem has to build the labels, one per token,
 * before Refresh or a drag can use them; ClearItem ends both gestures and deletes the labels.
 */
#include "items/dragdrop/AreaWordItemForm.h"

#include <QLabel>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/MediaPath.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaDragTile.h"
#include "items/dragdrop/AreaPicture.h"
#include "items/dragdrop/AreaPointerDrag.h"
#include "items/dragdrop/TokenParagraph.h"

namespace veldan {

// The cast is valid because the model handed to the base here is an AreaWordItemModel; model_
// merely borrows it.
AreaWordItemForm::AreaWordItemForm(QWidget* parent)
    : ItemForm(std::make_unique<AreaWordItemModel>(), parent),
      model_(static_cast<AreaWordItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    paragraph_ = new TokenParagraph(this);
    paragraph_->setAccessibleName(QStringLiteral("P\u00E1rrafo con palabras para colocar"));
    paragraph_->SetTokenDescriber([this](int token) { return Describe(token); });
    picture_ = new AreaPicture(this);
    picture_->setAccessibleName(QStringLiteral("Imagen con \u00E1reas"));
    picture_->SetHomeName(QStringLiteral("P\u00E1rrafo"));
    pictureError_ = NewPictureErrorLabel(this);
    drag_ = new AreaPointerDrag(this);
    drag_->SetOverHandler([this](const QPoint& position) { return DragOver(position); });
    connect(drag_, &AreaPointerDrag::dropped, this, &AreaWordItemForm::MouseDrop);
    // The lifted mark is removed here and not in MouseDrop, because a drop that hits nothing
    // leaves MouseDrop without doing anything.
    connect(drag_, &AreaPointerDrag::finished, this, [this] { paragraph_->SetLiftedToken(-1); });
    connect(paragraph_, &HtmlLabel::linkClicked, this, &AreaWordItemForm::StartParagraphDrag);
    connect(paragraph_, &TokenParagraph::tokenPickUpRequested, this, &AreaWordItemForm::KeyboardPickUp);
    connect(picture_, &AreaPicture::targetChosen, this, &AreaWordItemForm::KeyboardDrop);
    // Focus goes back to the word only if the picture still has it; a choice cancelled after focus
    // moved elsewhere must not pull it back.
    connect(picture_, &AreaPicture::targetChoiceCancelled, this,
            [this] { EndKeyboardCarry(picture_->hasFocus()); });
    connect(picture_, &AreaPicture::keyboardTargetChanged, this, [this](int target) {
        paragraph_->SetHomeTargeted(carried_ >= 0 && target == AreaPicture::kHomeTarget);
    });
}

AreaWordItemForm::~AreaWordItemForm() = default;

AreaDragTile* AreaWordItemForm::TokenLabel(int token) const {
    return token >= 0 && token < labels_.size() ? labels_.at(token) : nullptr;
}

void AreaWordItemForm::ClearItem() {
    // Both gestures end first, since they hold a token number that means nothing once the labels
    // and tokens of this item are gone.
    drag_->Cancel();
    EndKeyboardCarry(false);
    qDeleteAll(labels_);
    // qDeleteAll deletes the tiles but leaves their pointers in the list, so the list has to be
    // emptied as well.
    labels_.clear();
    paragraph_->SetTokens({});
    paragraph_->SetMarkup({});
    pnlTexto_->SetMarkup({});
    picture_->SetAreas({});
    picture_->SetPicture({});
    pictureError_->hide();
}

// Labels are appended in token order, so labels_[i] belongs to token i. That holds only when
// labels_ is empty on entry, which ClearItem provides.
void AreaWordItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(model_->Instructions());
    PlaceByBlock(paragraph_, "pnlParrafo");
    // No widget is placed from this block; its font and colour are kept for the labels and for the
    // image dragged out of the paragraph.
    const LayoutBlock labels = ReadLayoutBlock(Document(), "Elementos");
    labelFont_ = BlockFont(labels, font());
    labelColor_ = ColorToQColor(labels.fontColor);
    picture_->move(ReadInt("pantalla/pnlImagen/x", Document()), ReadInt("pantalla/pnlImagen/y", Document()));
    pictureError_->move(picture_->pos());
    LayOutPicture();

    // Links follow the order of the anchors in the text, not the token numbers. A token without an
    // anchor gets no link but still gets a label below, which keeps the label numbering free of
    // gaps.
    QList<TokenParagraph::TokenLink> links;
    for (int token : model_->TokensInReadingOrder())
        links.append({token, DecodeCp1252(model_->TokenAt(token).id)});
    paragraph_->SetTokens(links);

    for (int token = 0; token < model_->TokenCount(); ++token) {
        auto* label = new AreaDragTile(token, this);
        label->setObjectName(QStringLiteral("lblMOp%1").arg(token));
        label->setFont(labelFont_);
        label->SetCaptionColor(labelColor_);
        label->SetCaption(DecodeCp1252(model_->TokenAt(token).word), Qt::AlignCenter);
        connect(label, &AreaDragTile::dragRequested, this, &AreaWordItemForm::StartLabelDrag);
        label->hide();
        labels_.append(label);
    }
}

void AreaWordItemForm::LayOutPicture() {
    picture_->SetAreas(model_->Polygons());
    // Every text may name the picture; the last one that loads is shown.
    QImage shown;
    for (const QByteArray& name : model_->PictureNames()) {
        // A name without a file is passed over silently; the error label is for a file that exists
        // but does not load. If the first picture loads and the second does not, the first is
        // shown together with the error label.
        if (ExistingMediaPath(Place(), name).isEmpty()) continue;
        QImage picture;
        if (LoadPlacePicture(name, picture)) {
            shown = OpaquePicture(picture);
        } else {
            pictureError_->show();
            pictureError_->raise();
        }
    }
    // AreasExtent depends on the areas set at the top of this method, so SetAreas has to come
    // first.
    picture_->SetPicture(shown, picture_->AreasExtent());
}

QString AreaWordItemForm::Describe(int token) const {
    const QString word = DecodeCp1252(model_->TokenAt(token).word);
    if (!model_->IsPlaced(token)) return QStringLiteral("%1: en el p\u00E1rrafo").arg(word);
    // Areas are counted from 1 for the listener: index 2 of 5 areas is announced as area 3 of 5.
    return QStringLiteral("%1: colocada en el \u00E1rea %2 de %3")
        .arg(word)
        .arg(model_->AreaIndexOfId(model_->Placement(token)) + 1)
        .arg(model_->AreaCount());
}

void AreaWordItemForm::Refresh() {
    paragraph_->SetMarkup(model_->ColouredParagraph());
    for (int token = 0; token < labels_.size(); ++token) {
        AreaDragTile* label = labels_.at(token);
        // The placement is an area id while the picture works with indices, hence the conversion;
        // -1 covers both an unplaced token and an id that matches no area.
        const int area = model_->IsPlaced(token) ? model_->AreaIndexOfId(model_->Placement(token)) : -1;
        if (area < 0) {
            label->hide();
            continue;
        }
        // Later tokens end on top where several lie on one area.
        label->setGeometry(picture_->AreaBounds(area).translated(picture_->pos()));
        label->setAccessibleName(Describe(token));
        label->show();
        label->raise();
    }
    paragraph_->UpdateAccessibleText();
}

void AreaWordItemForm::DropOnPicture(int token, const QPoint& point) {
    // A miss leaves the token where it was, on its area or in the paragraph, so there is nothing
    // to redraw.
    if (model_->DropAt(token, point)) Refresh();
}

void AreaWordItemForm::DropOnArea(int token, int area) {
    model_->PlaceOnArea(token, area);
    Refresh();
}

void AreaWordItemForm::ReturnToParagraph(int token) {
    model_->TakeBack(token);
    Refresh();
}

void AreaWordItemForm::StartParagraphDrag(const QString& target) {
    // Token ids are kept as the document's bytes, so the link target is encoded back before it is
    // compared. If an id is repeated, the first token with it is taken.
    const int token = model_->TokenOfId(EncodeCp1252(target));
    if (token < 0) return;
    // A mouse drag replaces a word carried by keyboard; otherwise carried_ would still name the
    // old token.
    if (carried_ >= 0) EndKeyboardCarry(false);
    draggingLabel_ = false;
    paragraph_->SetLiftedToken(token);
    // The word follows the pointer until the next click.
    AreaDragTile* label = labels_.at(token);
    // The real label may be stretched over an area, so a temporary tile is sized to the word
    // instead. A word 40 pixels wide in a font 15 high gives 56 by 21, held at (28, 10).
    const QSize size(QFontMetrics(labelFont_).horizontalAdvance(label->Caption()) + 16, QFontMetrics(labelFont_).height() + 6);
    AreaDragTile image(token);
    image.setFont(labelFont_);
    image.SetCaptionColor(labelColor_);
    image.SetCaption(label->Caption(), Qt::AlignCenter);
    image.SetFillColor(QColor(255, 255, 255, 200));
    image.resize(size);
    // The pointer may lie outside the form at this moment; the drag then starts from the middle of
    // the paragraph.
    const QPoint at = mapFromGlobal(QCursor::pos());
    drag_->Begin(token, image.DragImage(), QPoint(size.width() / 2, size.height() / 2),
                 rect().contains(at) ? at : paragraph_->geometry().center(), AreaPointerDrag::Start::OnClick);
}

void AreaWordItemForm::StartLabelDrag(AreaDragTile* tile, const QPoint& position) {
    if (carried_ >= 0) EndKeyboardCarry(false);
    draggingLabel_ = true;
    // The position is in the tile's coordinates: it serves unchanged as the grab point, and mapped
    // to the form as the starting point.
    drag_->Begin(tile->Tag(), tile->DragImage(), position, mapFromGlobal(tile->mapToGlobal(position)));
}

bool AreaWordItemForm::TakesLabelHome(const QPoint& hostPosition) const {
    // A label goes home over the paragraph and over the background, not over other panels.
    if (paragraph_->geometry().contains(hostPosition)) return true;
    // The order decides overlaps: the paragraph wins over the instructions, and the instructions
    // over the background behind them. Callers test the picture before calling. Without an imgBack
    // child only the paragraph takes a label.
    if (pnlTexto_->geometry().contains(hostPosition)) return false;
    const QWidget* background = findChild<QWidget*>(QStringLiteral("imgBack"), Qt::FindDirectChildrenOnly);
    return background != nullptr && background->geometry().contains(hostPosition);
}

// Uses the same tests in the same order as MouseDrop, so keep the two in step. It answers true
// over the whole picture, including the gaps between areas, where a drop changes nothing.
bool AreaWordItemForm::DragOver(const QPoint& hostPosition) {
    if (picture_->geometry().contains(hostPosition)) {
        picture_->SetHighlightedArea(picture_->AreaAt(hostPosition - picture_->pos()));
        return true;
    }
    picture_->SetHighlightedArea(-1);
    return draggingLabel_ && TakesLabelHome(hostPosition);
}

void AreaWordItemForm::MouseDrop(int token, const QPoint& hostPosition) {
    if (picture_->geometry().contains(hostPosition)) DropOnPicture(token, hostPosition - picture_->pos());
    else if (draggingLabel_ && TakesLabelHome(hostPosition)) ReturnToParagraph(token);
}

void AreaWordItemForm::KeyboardPickUp(int token) {
    if (token < 0 || token >= model_->TokenCount() || model_->AreaCount() == 0) return;
    carried_ = token;
    paragraph_->SetLiftedToken(token);
    const int placedOn = model_->IsPlaced(token) ? model_->AreaIndexOfId(model_->Placement(token)) : -1;
    // The choice starts on the area the token already lies on, or on the first area for a token
    // still in the paragraph.
    picture_->StartChoosingTarget(placedOn >= 0 ? placedOn : 0, model_->IsPlaced(token));
}

void AreaWordItemForm::KeyboardDrop(int target) {
    // The token is copied before EndKeyboardCarry resets carried_ to -1.
    const int token = carried_;
    EndKeyboardCarry(false);
    if (token < 0) return;
    if (target == AreaPicture::kHomeTarget) ReturnToParagraph(token);
    else DropOnArea(token, target);
    // Focus comes last, after the move has gone through Refresh and replaced the paragraph's
    // markup.
    paragraph_->FocusToken(token);
}

// Harmless when nothing is carried: the marks are cleared and, with token at -1, focus stays put.
// Mouse drags and ClearItem rely on this.
void AreaWordItemForm::EndKeyboardCarry(bool refocus) {
    const int token = carried_;
    carried_ = -1;
    paragraph_->SetHomeTargeted(false);
    paragraph_->SetLiftedToken(-1);
    if (refocus && token >= 0) paragraph_->FocusToken(token);
}

}  // namespace veldan
