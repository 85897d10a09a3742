#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "items/ItemModel.h"

namespace veldan {

// A place that an element box can be dropped on: slot `slot` (from 1) of box `box` (box 0 is the
// start area). Types whose boxes take a number as a whole, without a chosen slot, use slot 0.
struct BoardTarget {
    int box = -1;
    int slot = -1;
    friend bool operator==(const BoardTarget&, const BoardTarget&) = default;
};

// One element box on the board: element `element` standing in slot `slot` of box `box`, drawn at
// `rect` (form coordinates of the 800 by 600 design space).
struct BoardPiece {
    int element = -1;
    int box = -1;
    int slot = -1;
    QRect rect;
    friend bool operator==(const BoardPiece&, const BoardPiece&) = default;
};

// The headless half of the item types in which the candidate drags element boxes into the slots
// of boxes (sorting into categories, ordering numbers, building word groups). The model knows
// the geometry of every box and slot in design coordinates, so a drop is decided here from the
// drop point alone, exactly as the mouse gesture decides it, and the form only moves widgets.
//
// The mouse gesture: the element box follows the pointer; on release its corrected centre is the
// drop point (DropTargetAt); a target the rules accept is applied (Drop), anything else snaps the
// box back. The keyboard path offers the same targets (KeyboardTargets): every target that a
// mouse drop with the box's centre on it would reach.
class SlotBoardModel : public ItemModel {
public:
    // Boxes are numbered from 0, the start area. A box that is not shown (a hidden category) has
    // no rectangle and takes no drop.
    virtual int BoxCount() const = 0;
    virtual bool HasBox(int box) const = 0;
    // The box's bounds now (boxes of some types grow to hold what they were given).
    virtual QRect BoxRect(int box) const = 0;
    // The size of one element box.
    virtual QSize ElementSize() const = 0;

    // Every element box on the board, in the order in which they are arranged.
    virtual QList<BoardPiece> Pieces() const = 0;

    // Where a mouse drop of `piece` with its corrected centre at `point` goes: the target that the
    // rules accept, or none (the box snaps back and nothing changes).
    virtual std::optional<BoardTarget> DropTargetAt(const BoardPiece& piece, QPoint point) const = 0;
    // Moves the piece onto `target` when the rules accept it there; false, and nothing changes,
    // otherwise (also for a piece that is no longer on the board).
    virtual bool Drop(const BoardPiece& piece, const BoardTarget& target) = 0;
    // The rectangle that shows a target: the slot, or the whole box for slot 0.
    virtual QRect TargetRect(const BoardTarget& target) const = 0;

    // A mouse drop at `point`: DropTargetAt, then Drop. False when the box snaps back.
    bool DropAt(const BoardPiece& piece, QPoint point);
    // The targets of the keyboard path for `piece`, in the order of CandidateTargets: those that a
    // mouse drop with the box's centre at the target's centre reaches.
    QList<BoardTarget> KeyboardTargets(const BoardPiece& piece) const;
    // The piece standing in `slot` of `box`, if any.
    std::optional<BoardPiece> PieceAt(int box, int slot) const;

protected:
    // The pieces of per-box slot lists in which slot s is entry s - 1 and -1 marks a free slot,
    // box by box and slot by slot, each drawn at slotRect(box, slot).
    static QList<BoardPiece> PiecesInSlots(const QList<QList<int>>& boxSlots,
                                           const std::function<QRect(int box, int slot)>& slotRect);

    // Every target the rules could accept for `piece`, in reading order (boxes in order, slots in
    // order); KeyboardTargets keeps those the mouse reaches.
    virtual QList<BoardTarget> CandidateTargets(const BoardPiece& piece) const = 0;
};

}  // namespace veldan
