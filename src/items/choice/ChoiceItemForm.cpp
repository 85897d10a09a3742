/*
 * Lays out a multiple-choice item from its document and shows the model's selection on the marks.
 * LayOutItem sets up the panels, mark pictures, option rows and reference in turn, and ClearItem
 * takes the item's content out again. Row widgets are kept from item to item, so rowCount_, not
 * the length of the lists, tells which rows belong to the current item. The option pictures go
 * into one store that the question and option labels share. A click goes to the model first, and
 * the marks are then redrawn from the model's answer.
 */
#include "items/choice/ChoiceItemForm.h"

#include "data/MediaCipher.h"
#include "base/Errors.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/MediaPath.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include "items/choice/OptionMark.h"

namespace veldan {
namespace {

// The caption of the don't-know row, in the documents' encoding (Windows-1252).
const QByteArray kDontKnowText("No s\xE9");

// Rows are lettered a, b, c, ... by their number, so the don't-know row of the usual four-option
// item is "e"; its letter shows even when the options show none.
QString RowLetter(int row) { return row >= 1 && row <= 26 ? QString(QChar(u'a' + row - 1)) : QString(); }

}  // namespace

// The base takes ownership of the model, and choice_ is a typed pointer to that same object. The
// unchecked cast is valid because the model handed over one line earlier is a ChoiceItemModel.
ChoiceItemForm::ChoiceItemForm(QWidget* parent)
    : ItemForm(std::make_unique<ChoiceItemModel>(), parent),
      choice_(static_cast<ChoiceItemModel*>(&MutableModel())),
      imgOpcion_(OptionMark::BuiltInPicture(false)),
      imgSeleccion_(OptionMark::BuiltInPicture(true)) {
    pnlPregunta_ = new HtmlLabel(this);
    pnlPregunta_->setObjectName(QStringLiteral("pnlPregunta"));
    pnlPregunta_->SetPictureStore(&pictures_);
    pnlOpciones_ = new QWidget(this);
    pnlOpciones_->setObjectName(QStringLiteral("pnlOpciones"));
    pnlOpciones_->setAttribute(Qt::WA_TranslucentBackground);
    pnlReferencia_ = new QWidget(this);
    pnlReferencia_->setObjectName(QStringLiteral("pnlReferencia"));
    pnlReferencia_->setAttribute(Qt::WA_TranslucentBackground);
    pnlReferencia_->hide();
}

// The limit is rowCount_, not the list's size: after a five-row item, a three-row item gives
// nullptr for row 4 although its hidden mark still exists.
OptionMark* ChoiceItemForm::Mark(int row) const {
    return row >= 1 && row <= rowCount_ ? marks_.at(row - 1) : nullptr;
}

HtmlLabel* ChoiceItemForm::OptionLabel(int row) const {
    return row >= 1 && row <= rowCount_ ? texts_.at(row - 1) : nullptr;
}

void ChoiceItemForm::ClearItem() {
    // The rows stay, hidden and emptied, for the next item this form shows: building a row's
    // widgets costs more than filling them.
    for (OptionMark* mark : marks_) mark->hide();
    for (HtmlLabel* text : texts_) {
        text->hide();
        text->SetMarkup({});
    }
    rowCount_ = 0;
    // The reference widgets are made anew by LayOutReference, so they are deleted here rather than
    // kept like the rows; otherwise those of the last item would stay underneath.
    qDeleteAll(pnlReferencia_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    pnlReferencia_->hide();
    pnlPregunta_->SetMarkup({});
    pictures_.Clear();
    // LayOutItem replaces these only when the document's own pictures load, so without this reset
    // an item lacking them would show the marks of the item before.
    imgOpcion_ = OptionMark::BuiltInPicture(false);
    imgSeleccion_ = OptionMark::BuiltInPicture(true);
}

void ChoiceItemForm::LayOutItem() {
    pictures_.Clear();
    PlaceByBlock(pnlPregunta_, "pnlPregunta");

    QImage picture;
    if (LoadPlacePicture(ReadText("pantalla/pnlOpciones/imagen1", Document()), picture))
        imgOpcion_ = picture;
    if (LoadPlacePicture(ReadText("pantalla/pnlOpciones/imagen2", Document()), picture))
        imgSeleccion_ = picture;

    // The mark pictures must be settled by now, because AddRow gives each mark the unselected one.
    LayOutOptions();
    // After the options: their pictures are in the store by now and the question may show them.
    pnlPregunta_->SetMarkup(choice_->Question());
    LayOutReference();
}

// The sizes, font and colour are stored in fields first, because AddRow reads them for each row.
// ReadInt gives 0 for a missing key, so without opInc the rows would all lie at the top with texts
// of no height.
void ChoiceItemForm::LayOutOptions() {
    const LayoutBlock block = PlaceByBlock(pnlOpciones_, "pnlOpciones");
    optionFont_ = pnlOpciones_->font();
    optionColor_ = ColorToQColor(block.fontColor);
    markWidth_ = ReadInt("pantalla/pnlOpciones/opimgW", Document());
    markHeight_ = ReadInt("pantalla/pnlOpciones/opimgH", Document());
    rowStep_ = ReadInt("pantalla/pnlOpciones/opInc", Document());
    textGap_ = ReadInt("pantalla/pnlOpciones/opx", Document());
    textWidth_ = ReadInt("pantalla/pnlOpciones/TextoAncho", Document());
    const bool showLetters = ReadFlag("pantalla/pnlOpciones/MuestraLetras", Document());

    // Runs before the rows are added so that the store already holds the pictures when the labels
    // receive their markup.
    LoadOptionPictures();
    for (int option = 1; option <= choice_->OptionCount(); ++option)
        AddRow(option, ChoiceItemModel::StripFirstParagraph(choice_->OptionText(option)), showLetters);
    // The don't-know row always shows its letter.
    AddRow(choice_->DontKnowRow(), kDontKnowText, true);
}

void ChoiceItemForm::LoadOptionPictures() {
    for (int option = 1; option <= choice_->OptionCount(); ++option) {
        const QByteArray name = choice_->OptionPicture(option);
        // Options that share a picture load it once. A name whose file failed to load is not in
        // the store, so it is tried again for the next option that uses it.
        if (name.isEmpty() || pictures_.Contains(name)) continue;
        const QString path = ExistingMediaPath(Place(), name);
        if (path.isEmpty()) continue;
        try {
            pictures_.Add(name, LoadGdiPictureFile(path, true));
        } catch (const Error&) {
            // A picture that cannot be read or decoded is left out; the option text still shows.
        }
    }
}

// Rows must be added in order from 1 without gaps: at most one pair of widgets is made per call,
// and the lists are indexed by row - 1. A row left from an earlier item is refilled here, so
// whatever depends on the item has to be set in this method, not in AddRowWidgets.
void ChoiceItemForm::AddRow(int row, const QByteArray& text, bool showLetter) {
    if (row > marks_.size()) AddRowWidgets(row);
    rowCount_ = row;
    // With a step of 40, row 1 starts at 0 and row 3 at 80.
    const int top = (row - 1) * rowStep_;
    OptionMark* mark = marks_.at(row - 1);
    mark->setGeometry(0, top, markWidth_, markHeight_);
    mark->SetLetter(showLetter ? RowLetter(row) : QString());
    // A kept row may still carry the selected picture of the last item; ShowSelection later sets
    // the real state.
    mark->SetPicture(imgOpcion_);
    mark->show();

    HtmlLabel* label = texts_.at(row - 1);
    label->setFont(optionFont_);
    label->SetTextColor(optionColor_);
    label->SetMarkup(text);
    // With marks 30 wide and a gap of 10, the text starts at 45. Its height is the row step, so
    // neighbouring texts meet without overlapping.
    label->setGeometry(markWidth_ + textGap_ + 5, top, textWidth_, rowStep_);
    // Read as "Opción b: cuatro"; the don't-know row as "No sé".
    const QString plain = label->PlainText().simplified();
    mark->setAccessibleName(row == choice_->DontKnowRow() ? plain
                                                          : QStringLiteral("Opción %1: %2").arg(RowLetter(row), plain));
    label->show();
}

// Holds what stays the same for the widgets' whole life. The row number never changes when they
// are reused, so the click connections are made once and the number can be captured by value;
// connecting again for each item would make one click select repeatedly.
void ChoiceItemForm::AddRowWidgets(int row) {
    auto* mark = new OptionMark(row, pnlOpciones_);
    mark->setProperty("tag", row);
    connect(mark, &OptionMark::clicked, this, &ChoiceItemForm::SelectOption);
    marks_.append(mark);

    auto* label = new HtmlLabel(pnlOpciones_);
    label->setObjectName(QStringLiteral("lblOp%1").arg(row));
    label->setProperty("tag", row);
    label->SetPictureStore(&pictures_);
    label->setCursor(Qt::PointingHandCursor);
    connect(label, &HtmlLabel::clicked, this, [this, row] { SelectOption(row); });
    texts_.append(label);
}

void ChoiceItemForm::LayOutReference() {
    pnlReferencia_->hide();
    const QByteArray pictureName = choice_->ReferencePicture();
    const QByteArray textName = choice_->ReferenceText();
    if (pictureName.isEmpty() && textName.isEmpty()) return;

    const LayoutBlock block = PlaceByBlock(pnlReferencia_, "pnlReferencia");
    // Children are placed relative to the panel, so the rectangle starts at 0,0 and not at the
    // block's x and y.
    const QRect inside(0, 0, block.w, block.h);
    QImage picture;
    if (LoadPlacePicture(pictureName, picture)) {
        auto* view = new PictureView(pnlReferencia_);
        view->setObjectName(QStringLiteral("ImgReferencia"));
        view->setGeometry(inside);
        view->SetPicture(picture);
    }
    // Made after the picture view, which puts the text above the picture in the stacking order;
    // both fill the same rectangle.
    if (!ExistingMediaPath(Place(), textName).isEmpty()) {
        auto* text = new HtmlLabel(pnlReferencia_);
        text->setObjectName(QStringLiteral("TextoReferencia"));
        text->setGeometry(inside);
        text->setFont(pnlReferencia_->font());
        text->SetTextColor(ColorToQColor(block.fontColor));
        text->SetMarkup(LoadPlaceText(textName));
    }
    // Shown last, because children added to a hidden parent appear along with it, while those
    // added to a visible one would each need their own show.
    pnlReferencia_->show();
}

// The model decides which rows are marked, and the form keeps no selection of its own. All shown
// marks are refreshed, not just the clicked one, since a choice may change other rows.
void ChoiceItemForm::SelectOption(int row) {
    choice_->SelectOption(row);
    ShowSelection();
}

void ChoiceItemForm::ShowSelection() {
    // Hidden rows beyond rowCount_ are left out, so the model is not asked about rows that the
    // item does not have.
    for (OptionMark* mark : marks_.first(rowCount_)) {
        mark->SetPicture(choice_->IsRowMarked(mark->Row()) ? imgSeleccion_ : imgOpcion_);
        mark->SetChecked(choice_->IsRowMarked(mark->Row()));
    }
}

}  // namespace veldan
