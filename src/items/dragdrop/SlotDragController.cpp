/*
 * Carries one element box over the model's reachable targets by keyboard. PickUp fills the target
 * list, Step and StepBox move the index through it, and ShowTarget places the marker and the box.
 * A carry ends with TakeDrop, which hands the drop to the caller to apply, with Cancel, which
 * snaps the box back, or with Forget, which drops the state without touching the box.
 */
#include "items/dragdrop/SlotDragController.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>

#include "items/dragdrop/ElementBox.h"

namespace veldan {

// The frame around the target that a carried element box stands on.
class DropMarker : public QWidget {
public:
    explicit DropMarker(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("marcaDestino"));
        // The marker lies over the board, so mouse events have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xF5, 0x9E, 0x0B), 3, Qt::DashLine));
        painter.setBrush(QColor(0xF5, 0x9E, 0x0B, 40));
        // The inset is half the pen width, which keeps the whole stroke inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
    }
};

namespace {

// The frame reaches this far beyond the target so that it can show around a carried box of the
// same size.
constexpr int kMarkerMargin = 4;

}  // namespace

// The marker is a child of the form, which deletes it; the raw pointer here does not own it.
SlotDragController::SlotDragController(const SlotBoardModel& model, QWidget* form,
                                       std::function<QString(const BoardTarget&)> targetName)
    : model_(model), form_(form), targetName_(std::move(targetName)), marker_(new DropMarker(form)) {}

SlotDragController::~SlotDragController() = default;

std::optional<BoardTarget> SlotDragController::CurrentTarget() const {
    if (!IsCarrying() || targets_.isEmpty()) return std::nullopt;
    return targets_.at(index_);
}

bool SlotDragController::PickUp(ElementBox* box) {
    if (IsCarrying()) Cancel();
    const QList<BoardTarget> targets = model_.KeyboardTargets(box->Piece());
    // With nowhere to go, the box is not picked up. An earlier carry has already been cancelled by
    // then.
    if (targets.isEmpty()) return false;
    carried_ = box;
    carriedGuard_ = box;
    targets_ = targets;
    index_ = 0;
    box->SetCarried(true);
    ShowTarget();
    return true;
}

void SlotDragController::Step(int delta) {
    if (!IsCarrying()) return;
    const int count = int(targets_.size());
    // The remainder can be negative in C++, hence the second one: with 5 targets, going back from
    // 0 gives -1, then 4.
    index_ = ((index_ + delta) % count + count) % count;
    ShowTarget();
}

void SlotDragController::StepBox(int delta) {
    if (!IsCarrying()) return;
    const int count = int(targets_.size());
    const int box = targets_.at(index_).box;
    // With targets in boxes 0, 0, 1, 1, 2, going back from index 4 meets index 3 and then moves to
    // 2, the start of box 1. This relies on the targets of one box being adjacent. If they all lie
    // in one box, nothing moves.
    for (int step = 1; step <= count; ++step) {
        const int candidate = ((index_ + delta * step) % count + count) % count;
        if (targets_.at(candidate).box == box) continue;
        // Going back lands on the first target of the previous box, not its last.
        int first = candidate;
        while (first > 0 && targets_.at(first - 1).box == targets_.at(candidate).box) --first;
        index_ = first;
        ShowTarget();
        return;
    }
}

void SlotDragController::ShowTarget() {
    const BoardTarget target = targets_.at(index_);
    const QRect area = model_.TargetRect(target);
    marker_->setGeometry(area.adjusted(-kMarkerMargin, -kMarkerMargin, kMarkerMargin, kMarkerMargin));
    marker_->setAccessibleName(targetName_(target));
    marker_->show();
    marker_->raise();
    QRect placed(QPoint(0, 0), carried_->size());
    // Centred rather than aligned, because a target can be a whole box and larger than the
    // element.
    placed.moveCenter(area.center());
    carried_->move(placed.topLeft());
    // Raised after the marker, so the box stays on top and only the frame shows around it.
    carried_->raise();
    carried_->setAccessibleDescription(QStringLiteral("Soltar en: ") + targetName_(target));
    QAccessibleEvent event(carried_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void SlotDragController::Cancel() {
    if (!IsCarrying()) return;
    // EndCarrying clears the guard, so a copy is taken first. The guard is null if the box was
    // deleted meanwhile.
    const QPointer<ElementBox> box = carriedGuard_;
    EndCarrying();
    if (box) box->SnapBack();
}

std::optional<std::pair<BoardPiece, BoardTarget>> SlotDragController::TakeDrop() {
    const std::optional<BoardTarget> target = CurrentTarget();
    if (!target) return std::nullopt;
    // Copied before EndCarrying, which resets carried_ to null.
    const BoardPiece piece = carried_->Piece();
    EndCarrying();
    return std::make_pair(piece, *target);
}

void SlotDragController::Forget() {
    carried_ = nullptr;
    carriedGuard_.clear();
    targets_.clear();
    index_ = 0;
    marker_->hide();
}

void SlotDragController::EndCarrying() {
    // carried_ is a raw pointer and is used only while the guard shows that the box still exists.
    if (carriedGuard_) {
        carried_->SetCarried(false);
        carried_->setAccessibleDescription({});
    }
    Forget();
}

}  // namespace veldan
