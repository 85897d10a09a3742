#pragma once

#include <QColor>
#include <QFont>
#include <QList>

#include "items/ItemForm.h"
#include "items/dragdrop/AreaWordItemModel.h"

class QLabel;

namespace veldan {

class AreaDragTile;
class AreaPicture;
class AreaPointerDrag;
class HtmlLabel;
class TokenParagraph;

// Item form of type 18, paragraph words dropped on image areas. Panels: `pnlTexto`
// (instructions), `pnlParrafo` (the paragraph, tokens as links coloured by their state) and
// `ImgArea` (the area picture at `pantalla/pnlImagen`, its own size). Token i (from 0) has a
// label `lblMOpi`, shown over the bounding box of the area it lies on.
//
// Mouse: clicking a token in the paragraph picks it up; it follows the pointer and the next
// click drops it: on an area, the token lies there; anywhere else nothing changes. Pressing any
// button on a token label drags the label: released over an area it moves there, over the
// paragraph or the background it returns to the paragraph. Keyboard: Tab walks the tokens of the
// paragraph; Space or Enter picks one up, the arrows or Tab move over the areas (and the
// paragraph, for a placed token), Enter drops, Escape cancels.
class AreaWordItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit AreaWordItemForm(QWidget* parent = nullptr);
    ~AreaWordItemForm() override;

    const AreaWordItemModel& Words() const { return *model_; }
    AreaPicture* Picture() const { return picture_; }
    TokenParagraph* Paragraph() const { return paragraph_; }
    // The label of token `token` (from 0); nullptr when there is none.
    AreaDragTile* TokenLabel(int token) const;

    // The candidate's moves, from the mouse and the keyboard alike.
    void DropOnPicture(int token, const QPoint& point);
    void DropOnArea(int token, int area);
    void ReturnToParagraph(int token);

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Coloque las palabras del p\u00E1rrafo en las \u00E1reas de la imagen: Tab "
                              "recorre las palabras, Espacio o Intro toma una, las flechas recorren las "
                              "\u00E1reas e Intro la deja; Escape cancela.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override { Refresh(); }

private:
    void LayOutPicture();
    void Refresh();
    QString Describe(int token) const;

    void StartParagraphDrag(const QString& target);
    void StartLabelDrag(AreaDragTile* tile, const QPoint& position);
    bool TakesLabelHome(const QPoint& hostPosition) const;
    bool DragOver(const QPoint& hostPosition);
    void MouseDrop(int token, const QPoint& hostPosition);
    void KeyboardPickUp(int token);
    void KeyboardDrop(int target);
    void EndKeyboardCarry(bool refocus);

    AreaWordItemModel* model_;  // owned by the base
    HtmlLabel* pnlTexto_;
    TokenParagraph* paragraph_;
    AreaPicture* picture_;
    QLabel* pictureError_;
    AreaPointerDrag* drag_;
    QList<AreaDragTile*> labels_;
    QFont labelFont_;
    QColor labelColor_;
    bool draggingLabel_ = false;
    int carried_ = -1;  // the token picked up by keyboard, -1 for none
};

}  // namespace veldan
