#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <functional>

class QLabel;

namespace veldan {

// One drag of an element with the mouse inside an item form (the host). The element itself stays
// where it is; a faded image of it follows the pointer and the pointer shows whether a drop here
// would be taken. The drag ends at the next release of a mouse button: when the drag began on a
// press, that is the press's own release; when it began on a click (a word of a paragraph), it is
// the release of the next click. Escape cancels. While a drag runs, mouse presses, releases and
// double clicks go to the drag only, so nothing underneath reacts to them.
//
// Positions handed out are in host coordinates.
class AreaPointerDrag : public QObject {
    Q_OBJECT
public:
    explicit AreaPointerDrag(QWidget* host);
    ~AreaPointerDrag() override;

    // Called on every pointer move with the host position: true when a drop there is taken.
    using OverHandler = std::function<bool(const QPoint& hostPosition)>;
    void SetOverHandler(OverHandler handler) { over_ = std::move(handler); }

    // How the drag began: on a press (it ends at that press's release) or on a click (it ends at
    // the release of the next press).
    enum class Start { OnPress, OnClick };

    // Starts dragging element `item`; `image` follows the pointer with `hotSpot` under it.
    // A drag already running is cancelled first.
    void Begin(int item, const QPixmap& image, const QPoint& hotSpot, const QPoint& hostPosition,
               Start start = Start::OnPress);
    void Cancel();
    bool IsActive() const { return active_; }
    int Item() const { return item_; }

signals:
    void dropped(int item, const QPoint& hostPosition);
    // After a drop or a cancel.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveTo(const QPoint& hostPosition);
    void End();

    QPointer<QWidget> host_;
    QLabel* ghost_ = nullptr;
    OverHandler over_;
    QPoint hotSpot_;
    int item_ = 0;
    bool active_ = false;
    bool accepted_ = false;
    bool waitingForPress_ = false;
};

}  // namespace veldan
