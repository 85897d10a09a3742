/*
 * Runs a mouse drag inside a host widget without Qt's own drag and drop. Begin shows a label as
 * the dragged image and installs an event filter on the application, which then drives the drag:
 * moves go to MoveTo, a release ends in dropped and finished, and Escape or deactivation goes
 * through Cancel, which emits finished alone. Both ways out pass through End, which undoes the
 * filter and the override cursor set by Begin.
 */
#include "items/dragdrop/AreaPointerDrag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace veldan {

AreaPointerDrag::AreaPointerDrag(QWidget* host) : QObject(host), host_(host) {}

AreaPointerDrag::~AreaPointerDrag() {
    // Override cursors form a stack in Qt, so one left behind would stay on the whole application.
    // No signal is emitted here.
    if (active_) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void AreaPointerDrag::Begin(int item, const QPixmap& image, const QPoint& hotSpot, const QPoint& hostPosition,
                            Start start) {
    if (active_) Cancel();
    if (!host_) return;
    item_ = item;
    // A drag begun on a click must not end on that click's own release, which may still be on
    // its way up to the parents.
    waitingForPress_ = start == Start::OnClick;
    hotSpot_ = hotSpot;
    active_ = true;
    // Matches the cursor set below, so the first MoveTo changes it only if the starting position
    // is refused.
    accepted_ = true;
    if (ghost_ == nullptr) {
        ghost_ = new QLabel(host_);
        ghost_->setObjectName(QStringLiteral("ImagenArrastre"));
        ghost_->setAttribute(Qt::WA_TransparentForMouseEvents);
        ghost_->setAttribute(Qt::WA_TranslucentBackground);
    }
    ghost_->setPixmap(image);
    ghost_->resize(image.size());
    ghost_->show();
    ghost_->raise();
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
    qApp->installEventFilter(this);
    MoveTo(hostPosition);
}

void AreaPointerDrag::MoveTo(const QPoint& hostPosition) {
    if (ghost_ != nullptr) ghost_->move(hostPosition - hotSpot_);
    // Without a handler every position counts as accepted.
    const bool accepted = over_ ? over_(hostPosition) : true;
    if (accepted != accepted_) {
        accepted_ = accepted;
        QApplication::changeOverrideCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }
}

void AreaPointerDrag::End() {
    // Cleared before any signal goes out, so slots see IsActive() as false.
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (ghost_ != nullptr) ghost_->hide();
    if (over_) over_(QPoint(-1000000, -1000000));  // let the host clear its drop feedback
}

void AreaPointerDrag::Cancel() {
    if (!active_) return;
    End();
    emit finished();
}

bool AreaPointerDrag::eventFilter(QObject* watched, QEvent* event) {
    if (!active_ || !host_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The filter sees events of any widget, so the global position is mapped to the host
            // instead of using the receiver's local one.
            MoveTo(host_->mapFromGlobal(mouse->globalPosition().toPoint()));
            return false;  // hover looks underneath may follow the pointer
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            waitingForPress_ = false;
            return true;
        case QEvent::MouseButtonRelease: {
            // For a drag begun on a click, the first release is swallowed; the next press clears
            // the flag and its release drops. A drag begun on a press drops at the first release.
            if (waitingForPress_) return true;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint position = host_->mapFromGlobal(mouse->globalPosition().toPoint());
            const int item = item_;
            End();
            emit dropped(item, position);
            emit finished();
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Cancel();
                return true;
            }
            return false;
        case QEvent::ApplicationDeactivate:
            Cancel();
            return false;
        default:
            return false;
    }
}

}  // namespace veldan
