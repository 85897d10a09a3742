#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "items/ItemForm.h"
#include "items/choice/StatementOrderItemModel.h"

class QFrame;

namespace veldan {

class HtmlLabel;

// Item form of type 6, ordering statements into a paragraph. Panels: `pnlInst` (instructions),
// `pnlParrafos` (the list: one row `vHk` per shown statement, each an HtmlLabel with the
// statement's link) and `pnlTexto` (the paragraph area, an HtmlLabel with the placed statements'
// links). Links are not underlined and take the hovered-link colour under the pointer; a placed
// statement's row is disabled and drawn in `FontColorApagado`.
//
// Mouse: a press on a row or on the paragraph area starts a drag from the link under the pointer.
// Released on an empty spot of the paragraph area, a row's statement is appended to the
// paragraph; released on another placed statement once all are placed, the dragged statement
// takes that one's position. Anything else changes nothing. While the button is down the drag
// cursor shows over the rows not yet placed and over the paragraph area.
//
// Keyboard: Tab reaches every row not yet placed and every statement of the paragraph. Space or
// Enter on a row picks its statement up (the paragraph area is framed as the drop target) and
// Space or Enter again appends it; on a statement of the full paragraph it picks that one up, the
// arrow keys or Tab then move over the others and Space or Enter moves it there. Escape cancels.
class StatementOrderItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit StatementOrderItemForm(QWidget* parent = nullptr);
    ~StatementOrderItemForm() override;

    const StatementOrderItemModel& Statements() const { return *order_; }
    // List row k (1-based) and the paragraph area.
    HtmlLabel* Row(int statement) const;
    HtmlLabel* ParagraphArea() const { return pnlTexto_; }
    // The drag in progress: with the mouse (its source link) or the keyboard (the statement).
    bool IsDragging() const { return dragging_; }
    const QString& DragSource() const { return dragSource_; }
    int KeyboardDragStatement() const { return keyboardStatement_; }

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Ordene los enunciados: Tab llega a cada rengl\u00F3n, Espacio o Intro lo "
                              "toma y Espacio o Intro de nuevo lo agrega al p\u00E1rrafo; en el "
                              "p\u00E1rrafo, las flechas llevan un enunciado tomado a otro lugar.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutList();
    void LayOutParagraphArea();
    HtmlLabel* LabelAt(const QPoint& globalPosition) const;
    QString LinkAt(HtmlLabel* label, const QPoint& globalPosition) const;
    void Press(HtmlLabel* label, const QPoint& globalPosition);
    void Move(const QPoint& globalPosition);
    void Release(const QPoint& globalPosition);
    void ShowDragCursor(bool show, bool overTarget = false);
    void Activate(const QString& target);
    bool KeyDuringDrag(HtmlLabel* label, int key);
    void EndKeyboardDrag(bool drop);

    StatementOrderItemModel* order_;  // owned by the base
    HtmlLabel* pnlInst_;
    QWidget* pnlParrafos_;
    HtmlLabel* pnlTexto_;
    QFrame* dropMark_;
    QList<HtmlLabel*> rows_;
    QColor listColor_;
    QColor selectedColor_;
    QColor placedColor_;
    QColor paragraphSelectedColor_;

    bool dragging_ = false;
    QString dragSource_;
    bool overridingCursor_ = false;
    int keyboardStatement_ = 0;  // the statement picked up with the keyboard, 0 when none
    bool keyboardReorder_ = false;
};

}  // namespace veldan
