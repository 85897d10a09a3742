/*
 * Builds the common drop, keyboard and lookup operations on the rules that each board type
 * supplies through virtual methods. DropAt and KeyboardTargets both consult DropTargetAt, which
 * keeps the mouse and the keys in agreement about what can be reached.
 */
#include "items/dragdrop/SlotBoardModel.h"

#include "items/dragdrop/BoardGeometry.h"

namespace veldan {

bool SlotBoardModel::DropAt(const BoardPiece& piece, QPoint point) {
    const std::optional<BoardTarget> target = DropTargetAt(piece, point);
    return target && Drop(piece, *target);
}

QList<BoardTarget> SlotBoardModel::KeyboardTargets(const BoardPiece& piece) const {
    QList<BoardTarget> reachable;
    for (const BoardTarget& target : CandidateTargets(piece)) {
        // A candidate whose centre resolves to no target, or to a different one, is left out.
        if (DropTargetAt(piece, DropCentre(TargetRect(target))) == target) reachable.append(target);
    }
    return reachable;
}

std::optional<BoardPiece> SlotBoardModel::PieceAt(int box, int slot) const {
    std::optional<BoardPiece> found;
    // The search runs to the end, so if two pieces share a slot the later one is returned.
    for (const BoardPiece& piece : Pieces())
        if (piece.box == box && piece.slot == slot) found = piece;
    return found;
}

QList<BoardPiece> SlotBoardModel::PiecesInSlots(const QList<QList<int>>& boxSlots,
                                               const std::function<QRect(int box, int slot)>& slotRect) {
    QList<BoardPiece> pieces;
    for (int box = 0; box < boxSlots.size(); ++box) {
        for (int slot = 1; slot <= boxSlots.at(box).size(); ++slot) {
            const int element = boxSlots.at(box).at(slot - 1);
            // For box 1 holding {4, -1, 7} this yields element 4 in slot 1 and element 7 in slot
            // 3.
            if (element >= 0) pieces.append({element, box, slot, slotRect(box, slot)});
        }
    }
    return pieces;
}

}  // namespace veldan
