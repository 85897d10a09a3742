#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <memory>

#include "items/ItemForm.h"
#include "items/dragdrop/ElementBox.h"
#include "items/dragdrop/SlotBoardModel.h"

namespace veldan {

class HtmlLabel;
class SlotBox;
class SlotDragController;

// The item form shared by the slot-board types (sorting into categories, ordering numbers, word
// groups): it places a SlotBox per box of the model (`cajaCatego<k>`), an ElementBox per element
// standing in a slot, and turns the mouse gesture and the keyboard path into the model's drops.
// After every accepted drop the element boxes are built again from the model; a refused one
// snaps back. The types give the looks, the object names and the spoken names.
//
// Keyboard: Tab reaches every element box in reading order (top to bottom, left to right) with a
// visible focus mark; Space or Enter picks the focused box up, the arrow keys and Tab move it over
// the targets (Up and Down jump to the previous or next box), Space or Enter drops it there and
// Escape puts it back.
class SlotBoardForm : public ItemForm {
    Q_OBJECT
public:
    ~SlotBoardForm() override;

    const SlotBoardModel& Board() const { return *board_; }
    // The box widget of box `box`; nullptr when the box is not shown.
    SlotBox* Box(int box) const;
    // The element boxes on the board, in reading order.
    const QList<ElementBox*>& ElementBoxes() const { return pieces_; }
    // The element box standing in `slot` of `box`, or showing `element`; nullptr when none.
    ElementBox* ElementBoxAt(int box, int slot) const;
    ElementBox* ElementBoxOf(int element) const;
    const SlotDragController& Keyboard() const { return *keyboard_; }

    // The spoken name of a target ("Casilla 3 de la categoría Mamíferos").
    QString TargetName(const BoardTarget& target) const;

protected:
    // Every board is answered the same way by keys; a type may say more about its boxes.
    QString AccessibleTask() const override {
        return QStringLiteral("Coloque cada elemento en su lugar: Tab llega a un elemento, Espacio o Intro "
                              "lo toma, las flechas lo llevan a un lugar y Espacio o Intro lo deja; Escape "
                              "cancela.");
    }
    SlotBoardForm(std::unique_ptr<SlotBoardModel> model, QWidget* parent);

    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

    // The type's panels other than the boxes (text, reference); run first by LayOutItem.
    virtual void LayOutPanels() = 0;
    virtual BoxLook LookOfBox(int box) const = 0;
    virtual BoxLook LookOfPiece(const BoardPiece& piece) const = 0;
    virtual QString PieceObjectName(const BoardPiece& piece) const = 0;
    // A box named with its article, as Spanish needs it after "de": "la categoría Mamíferos",
    // "el área de inicio".
    virtual QString BoxPhrase(int box) const = 0;
    // The spoken name of a slot target; slot 0 names the whole box.
    virtual QString SlotPhrase(const BoardTarget& target) const;
    // Run after the boxes exist and before the element boxes (shadow boxes of the start area).
    virtual void AfterBoxesCreated() {}

    // What the type asks (`task`, one Spanish sentence) followed by how the keyboard moves the
    // element boxes: the form's AccessibleTask.
    static QString TaskWithKeyboard(const QString& task);

    // The picture `name` of the place (enciphered), loaded once; null when missing or unsafe.
    QImage Picture(const QByteArray& name) const;
    // The instructions panel `pnlTexto` and the reference panel `pnlReferencia` of the types that
    // read `instrucciones`, `texto` and `arch_imagen`: the instructions (else the text) in
    // pnlTexto; the reference picture and, when both texts are set, the text in the reference
    // panel, shown when either is there.
    void LayOutTextAndReference(const QByteArray& instructions, const QByteArray& text,
                                const QByteArray& referencePicture);
    HtmlLabel* TextPanel() const { return pnlTexto_; }
    // A box that only shows something (a shadow box), above the boxes and below the element
    // boxes; removed with the item.
    SlotBox* AddDecorBox(const QString& objectName, const QRect& bounds, const BoxLook& look);

private:
    void BuildPieces();
    void ClearPieces();
    void OnDragStarted(ElementBox* box);
    void OnDropped(ElementBox* box, QPoint dropPoint);
    void OnKeyCommand(ElementBox* box, ElementBox::KeyCommand command);
    void ApplyDrop(const BoardPiece& piece, const BoardTarget& target, bool focusAfter);

    SlotBoardModel* board_;  // owned by the base
    std::unique_ptr<SlotDragController> keyboard_;
    HtmlLabel* pnlTexto_;
    QWidget* pnlReferencia_;
    QList<SlotBox*> boxes_;  // by box number; nullptr for a box that is not shown
    QList<ElementBox*> pieces_;
    QList<SlotBox*> decor_;
    QStringList boxPhrases_;  // BoxPhrase of every box, taken once per item
    mutable QHash<QByteArray, QImage> pictures_;
};

}  // namespace veldan
