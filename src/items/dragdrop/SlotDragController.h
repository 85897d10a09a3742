#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "items/dragdrop/SlotBoardModel.h"

class QWidget;

namespace veldan {

class ElementBox;
class DropMarker;

// The keyboard path of a slot board: the candidate picks an element box up, walks it over the
// targets that a mouse drop could reach, and drops it or puts it back. While an element is
// carried, the box stands centred on the current target, which a marker frames; nothing in the
// model changes until the drop.
class SlotDragController {
public:
    // `form` hosts the marker; `targetName` gives the spoken name of a target.
    SlotDragController(const SlotBoardModel& model, QWidget* form,
                       std::function<QString(const BoardTarget&)> targetName);
    ~SlotDragController();

    bool IsCarrying() const { return carried_ != nullptr; }
    ElementBox* Carried() const { return carried_; }
    // The target the carried box stands on; none when nothing is carried.
    std::optional<BoardTarget> CurrentTarget() const;
    const QList<BoardTarget>& Targets() const { return targets_; }

    // Picks `box` up over its first target. False (nothing carried) when it has no target.
    bool PickUp(ElementBox* box);
    // Moves to the next (delta 1) or previous (-1) target, wrapping around.
    void Step(int delta);
    // Moves to the first target of the next or previous box that has one, wrapping around.
    void StepBox(int delta);
    // Puts the carried box back where it was picked up.
    void Cancel();
    // Ends carrying and returns the drop to apply (the piece and its target); the box stays
    // where it stands until the owner rebuilds the board.
    std::optional<std::pair<BoardPiece, BoardTarget>> TakeDrop();
    // Forgets the carried box without touching it (the board is being rebuilt).
    void Forget();

private:
    void ShowTarget();
    void EndCarrying();

    const SlotBoardModel& model_;
    QWidget* form_;
    std::function<QString(const BoardTarget&)> targetName_;
    DropMarker* marker_;
    QPointer<ElementBox> carriedGuard_;
    ElementBox* carried_ = nullptr;
    QList<BoardTarget> targets_;
    int index_ = 0;
};

}  // namespace veldan
