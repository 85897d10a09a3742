/*
 * Turns mouse and keyboard input on one piece into dragStarted, dropped and keyCommand, and paints
 * a frame for focus or carrying. A mouse drag runs press, move, release, with dragging_ gating the
 * last two; the box moves itself, but the receiver of dropped decides what the drop means. Keys
 * only report commands: carried_ changes through SetCarried alone, so the receiver must call it
 * before arrows and Escape count.
 */
#include "items/dragdrop/ElementBox.h"

#include <QKeyEvent>
#include <algorithm>
#include <optional>
#include <QMouseEvent>
#include <QPainter>

namespace veldan {
namespace {

const QColor kFocusColor(0xF5, 0x9E, 0x0B);

}  // namespace

ElementBox::ElementBox(const BoardPiece& piece, QWidget* parent) : SlotBox(parent), piece_(piece) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeAllCursor);
    setGeometry(piece.rect);
    home_ = piece.rect.topLeft();
}

void ElementBox::SnapBack() {
    move(home_);
    update();
}

void ElementBox::SetCarried(bool carried) {
    carried_ = carried;
    if (carried) {
        // Recorded on pick-up only, so SnapBack still finds the old place after SetCarried(false).
        home_ = pos();
    }
    update();
}

QRect ElementBox::DragArea() const {
    QWidget* form = parentWidget();
    if (form == nullptr) return rect();
    QRect area = form->rect();
    // Maps the host's origin into form coordinates: a form at (0, -100) in a host 300 high shows
    // its rows 100 to 399.
    if (QWidget* host = form->parentWidget()) area &= QRect(form->mapFrom(host, QPoint(0, 0)), host->size());
    return area;
}

void ElementBox::mousePressEvent(QMouseEvent* event) {
    if (dragging_) return;
    dragging_ = true;
    home_ = pos();
    pressOffset_ = event->position().toPoint();
    lastGlobal_ = event->globalPosition();
    unclampedTopLeft_ = pos();
    raise();
    emit dragStarted(this);
    event->accept();
}

void ElementBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // Sums movement without clamping, so a box held at an edge by a pointer 40 pixels beyond it
    // stays there until the pointer has come back those 40.
    unclampedTopLeft_ += event->globalPosition() - lastGlobal_;
    lastGlobal_ = event->globalPosition();
    const QRect area = DragArea();
    // The box stays inside the item's visible area; the pointer may leave it.
    const int left = std::clamp(int(unclampedTopLeft_.x()), area.left(), std::max(area.left(), area.right() + 1 - width()));
    // The inner max keeps the upper bound from falling below the lower one when the box is larger
    // than the area, which std::clamp does not allow.
    const int top = std::clamp(int(unclampedTopLeft_.y()), area.top(), std::max(area.top(), area.bottom() + 1 - height()));
    move(left, top);
    event->accept();
}

void ElementBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return;
    dragging_ = false;
    const QPoint inside = event->position().toPoint();
    // Follows the pointer, not the clamped box: at x 260, width 40, pressed at 10 and released at
    // 50, it gives 260 + 40 + 20 = 320.
    const QPoint dropPoint(x() + (inside.x() - pressOffset_.x()) + width() / 2,
                           y() + (inside.y() - pressOffset_.y()) + height() / 2);
    event->accept();
    // Comes last, with dragging_ already cleared, because the receiver may rebuild the board.
    emit dropped(this, dropPoint);
}

void ElementBox::keyPressEvent(QKeyEvent* event) {
    std::optional<KeyCommand> command;
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command = KeyCommand::Activate;
            break;
        case Qt::Key_Escape:
            if (carried_) command = KeyCommand::Cancel;
            break;
        case Qt::Key_Right:
            if (carried_) command = KeyCommand::Next;
            break;
        case Qt::Key_Left:
            if (carried_) command = KeyCommand::Previous;
            break;
        case Qt::Key_Down:
            if (carried_) command = KeyCommand::NextBox;
            break;
        case Qt::Key_Up:
            if (carried_) command = KeyCommand::PreviousBox;
            break;
        default:
            break;
    }
    // A held Space or Enter would otherwise pick up and drop in turn; repeated arrows still pass.
    if (!command || (event->isAutoRepeat() && *command == KeyCommand::Activate)) {
        SlotBox::keyPressEvent(event);
        return;
    }
    event->accept();
    emit keyCommand(this, *command);
}

bool ElementBox::focusNextPrevChild(bool next) {
    // Returning true while carried tells Qt that Tab was handled, so focus stays here.
    if (!carried_) return SlotBox::focusNextPrevChild(next);
    emit keyCommand(this, next ? KeyCommand::Next : KeyCommand::Previous);
    return true;
}

void ElementBox::focusInEvent(QFocusEvent* event) {
    // The focus mark shows where the keyboard is, not where the mouse was pressed.
    focusMark_ = event->reason() != Qt::MouseFocusReason;
    update();
    SlotBox::focusInEvent(event);
}

void ElementBox::focusOutEvent(QFocusEvent* event) {
    focusMark_ = false;
    update();
    // Losing focus ends a carry, except to a popup.
    if (carried_ && event->reason() != Qt::PopupFocusReason) emit keyCommand(this, KeyCommand::Cancel);
    SlotBox::focusOutEvent(event);
}

void ElementBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintLook(painter);
    if (!(focusMark_ && hasFocus()) && !carried_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFocusColor, carried_ ? 3 : 2, carried_ ? Qt::SolidLine : Qt::DashLine));
    // Half the pen width, so the whole stroke falls inside the widget.
    const qreal inset = carried_ ? 1.5 : 1;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

}  // namespace veldan
