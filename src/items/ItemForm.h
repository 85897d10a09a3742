#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "base/MemoryStream.h"
#include "items/ItemModel.h"
#include "items/LayoutBlock.h"

class QLabel;

namespace veldan {

class HtmlLabel;
class PictureView;

// The item form: the widget half of an item type, sharing this common screen and the shell's
// contract. The shell (exam window) creates the form of the item's type (ItemFormFactory), then:
//   SetPlace(temporary item folder) -> Load(stream) -> shows it -> SaveAnswer(stream) ->
//   Grade(text) / Score() -> Load(the next item of the type) ... -> destroys it.
// Load takes down everything of the item shown before, so that the form then shows the next item
// exactly as a new form would: the shell keeps a form from one item to the next of its type.
// All document work is done by the form's headless ItemModel; the form lays its controls out from
// the document, turns the candidate's clicks into model calls and paints the model's state.
//
// Common screen: an 800 by 600 design area on dark grey ($4A4A4A) holding `imgBack` (stretched,
// from `pantalla/ImgBack/imagen`), the header `lblEncabezado` at 16,8 (449 by 17) with
// `identificacion/encabezado`, `lblHeader2` at 480,8 with " Tipo de respuesta " in white and a
// 22 by 22 icon at 584,4. Controls are found by these object names.
class ItemForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 600;
    static constexpr int kBackgroundColor = 0x4A4A4A;

    ~ItemForm() override;

    int Type() const { return model_->Type(); }
    void SetPlace(const QString& place) { model_->SetPlace(place); }
    const QString& Place() const { return model_->Place(); }

    // Builds the item from the document in `stream` and shows its stored answer. A stream of 9
    // bytes or fewer leaves the form empty. Throws veldan::Error when the document does not parse
    // or a key does not convert; the form is then left without the item's controls.
    void Load(const MemoryStream& stream);
    // Fills `stream` with the whole document, answer and grade record written in, at position 0.
    void SaveAnswer(MemoryStream& stream);
    // Fills `text` with the grade record; the score is then in Score().
    void Grade(QByteArray& text);
    double Score() const { return model_->Score(); }

    const ItemModel& Model() const { return *model_; }

protected:
    explicit ItemForm(std::unique_ptr<ItemModel> model, QWidget* parent = nullptr);

    ItemModel& MutableModel() { return *model_; }
    const pugi::xml_document& Document() const { return model_->Document(); }

    // Removes the controls of the previous item (children of the type's panels).
    virtual void ClearItem() = 0;
    // Creates and places the type's own panels and controls from Document(); the common screen
    // is done already. May throw FormatError for a key that does not convert.
    virtual void LayOutItem() = 0;
    // Repaints the controls from the model's state (after Load and after every change).
    virtual void ShowState() = 0;
    // What the type asks of the candidate, in one Spanish sentence for screen readers (the form's
    // accessible description, its heading being its name). Each type plugs in with this method;
    // the controls themselves carry their own accessible names.
    virtual QString AccessibleTask() const { return {}; }

    // Places `widget` by the block's bounds and, when `withFont`, gives it the block's font and
    // colour. Returns the block.
    LayoutBlock PlaceByBlock(QWidget* widget, const QByteArray& blockName, bool withFont = true);
    // Loads the enciphered picture `name` of the place into `target`; false (target unchanged)
    // when the name is empty or unsafe, the file is missing or it is not a picture.
    bool LoadPlacePicture(const QByteArray& name, QImage& target) const;
    // The enciphered text file `name` of the place; empty when it is missing or unsafe.
    QByteArray LoadPlaceText(const QByteArray& name) const;

    // The common beginning of the layout: the background picture and its bounds (`imgBack`) and
    // the header. A type whose layout keeps going on keys that do not convert overrides it.
    virtual void LayOutCommon();

private:
    void BuildCommonScreen();

    std::unique_ptr<ItemModel> model_;
    PictureView* imgBack_ = nullptr;
    HtmlLabel* lblEncabezado_ = nullptr;
    HtmlLabel* lblHeader2_ = nullptr;
    QLabel* imgIcon_ = nullptr;
};

// The font that a layout block describes (name, size in points, bold, italic, underline).
QFont BlockFont(const LayoutBlock& block, const QFont& base);

}  // namespace veldan
