#pragma once

#include <QPoint>

#include "items/dragdrop/SlotBoardModel.h"
#include "items/dragdrop/SlotBox.h"

namespace veldan {

// An element box of a slot board: a box the candidate drags with the mouse, or picks up and
// carries with the keyboard.
//
// Mouse: a press of any button starts the drag; the box follows the pointer's movement on the
// screen (kept inside the part of the form that is visible); on release it reports the drop point,
// its corrected centre: left + (pointer x in the box now - at the press) + width / 2, and the same
// down. The owner then rebuilds the board or calls SnapBack.
//
// Keyboard (reported through keyCommand, carried out by the owner): Space or Enter picks the box
// up and, while it is carried, drops it; the arrow keys, Tab and Shift+Tab move it over the
// targets (Up and Down to the previous or next box); Escape puts it back.
class ElementBox : public SlotBox {
    Q_OBJECT
public:
    enum class KeyCommand { Activate, Next, Previous, NextBox, PreviousBox, Cancel };

    ElementBox(const BoardPiece& piece, QWidget* parent = nullptr);

    const BoardPiece& Piece() const { return piece_; }
    bool IsDragging() const { return dragging_; }
    // Where the box stood when it was picked up.
    QPoint Home() const { return home_; }
    // Returns the box to where it was picked up.
    void SnapBack();

    // While carried by the keyboard, Tab and the arrow keys move over targets instead of focus.
    void SetCarried(bool carried);
    bool IsCarried() const { return carried_; }

signals:
    void dragStarted(veldan::ElementBox* box);
    void dropped(veldan::ElementBox* box, QPoint dropPoint);
    void keyCommand(veldan::ElementBox* box, veldan::ElementBox::KeyCommand command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool RoundedFill() const override { return true; }

private:
    // The part of the parent (the form) that its own parent shows, in the parent's coordinates.
    QRect DragArea() const;

    BoardPiece piece_;
    bool dragging_ = false;
    bool carried_ = false;
    bool focusMark_ = false;
    QPoint home_;
    QPoint pressOffset_;      // pointer position inside the box at the press
    QPointF lastGlobal_;      // pointer position on the screen at the previous event
    QPointF unclampedTopLeft_;
};

}  // namespace veldan
