/*
 * Draws a picture with polygonal areas and turns mouse and keyboard input into signals about them.
 * A click or key press only reports its area through areaClicked; marks change through SetMarked
 * and are cleared by SetAreas. Marking and choosing a drop target share one keyboard cursor, and
 * choosing_ decides what its value -1 means: the home target while choosing, no area otherwise.
 * SetAreas has to come before marks, a highlight or a choice are set, because it resets them all.
 */
#include "items/dragdrop/AreaPicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "items/dragdrop/AreaDragTile.h"
#include "items/dragdrop/AreaHitTest.h"

namespace veldan {
namespace {

// The fixed looks of the marking states.
const QColor kMarkedFill(255, 255, 255, 235);       // white
const QColor kPressedFill(192, 192, 192, 220);      // silver
const QColor kHoverFill(128, 128, 128, 150);        // grey
const QColor kEdge(0x33, 0x41, 0x55);
// The last number is the alpha: at 70 of 255 the picture and any mark stay visible under the
// target fill.
const QColor kTargetFill(0x0E, 0xA5, 0xE9, 70);
const QColor kTargetEdge(0x03, 0x69, 0xA1);
// The largest picture-less size: areas far outside any screen are not worth a huge widget.
constexpr int kLargestFallback = 4000;

// Returning nullptr leaves the object to Qt's other accessibility factories. The names compared
// are the meta-object class names, so they include the namespace and must change together with it.
QAccessibleInterface* AreaAccessibleFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("veldan::AreaPicture"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("veldan::AreaDragTile"))
        return new QAccessibleWidget(widget, QAccessible::Button);
    return nullptr;
}

}  // namespace

// The bitmap has no alpha channel, so it is filled white before drawing; otherwise transparent
// parts would show uninitialised pixels.
QImage OpaquePicture(const QImage& picture) {
    QImage plain(picture.size(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    QPainter painter(&plain);
    painter.drawImage(QPoint(0, 0), picture);
    return plain;
}

QLabel* NewPictureErrorLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblErrorImagen"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #B91C1C; background: #FEF2F2; padding: 6px;"));
    label->setText(QStringLiteral("Error, revisa el archivo de imagen, solo usar en formato \"BMP\""));
    label->resize(300, 60);
    label->hide();
    return label;
}

void InstallAreaAccessibility() {
    // The initialiser of a function-local static runs once, so every constructor can call this
    // without registering the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&AreaAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

AreaPicture::AreaPicture(QWidget* parent) : QWidget(parent) {
    InstallAreaAccessibility();
    setObjectName(QStringLiteral("ImgArea"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void AreaPicture::SetPicture(const QImage& picture, const QSize& fallbackSize) {
    picture_ = picture;
    const QSize size = picture_.isNull() ? fallbackSize.boundedTo(QSize(kLargestFallback, kLargestFallback))
                                         : picture_.size();
    // The default fallback is an invalid QSize of -1 by -1; expanding it to 0 by 0 keeps the
    // requested size from being negative.
    resize(size.expandedTo(QSize(0, 0)));
    update();
}

// Marks and indices refer to positions in the old list, so none of them survives. A choice under
// way ends here without targetChoiceCancelled. The focus policy is updated last because it depends
// on both areas_ and choosing_.
void AreaPicture::SetAreas(const QList<QPolygon>& areas) {
    areas_ = areas;
    marked_ = QList<bool>(areas_.size(), false);
    hover_ = pressed_ = highlighted_ = -1;
    cursor_ = -1;
    choosing_ = false;
    UpdateFocusPolicy();
    update();
}

// The qualified name reaches the shared hit test, which this member's own name would otherwise
// hide.
int AreaPicture::AreaAt(const QPoint& position) const { return veldan::AreaAt(areas_, position); }

QRect AreaPicture::AreaBounds(int area) const {
    return area >= 0 && area < AreaCount() ? areas_.at(area).boundingRect() : QRect();
}

QSize AreaPicture::AreasExtent() const {
    QRect all;
    for (const QPolygon& area : areas_) all = all.united(area.boundingRect());
    if (all.isNull()) return {};
    // The right and bottom of a QRect are its last pixels, hence the + 1: an area reaching x = 99
    // needs a width of 100. Areas wholly at negative coordinates give 0.
    return QSize(qBound(0, all.right() + 1, kLargestFallback), qBound(0, all.bottom() + 1, kLargestFallback));
}

void AreaPicture::SetMarkingEnabled(bool enabled) {
    markingEnabled_ = enabled;
    // Without tracking, Qt sends move events only while a button is held, and the hover fill would
    // not follow the pointer.
    setMouseTracking(enabled);
    if (!enabled) hover_ = pressed_ = -1;
    UpdateFocusPolicy();
    update();
}

void AreaPicture::SetMarked(int area, bool marked) {
    if (area < 0 || area >= AreaCount() || marked_.at(area) == marked) return;
    marked_[area] = marked;
    UpdateAccessibleText();
    update();
}

bool AreaPicture::IsMarked(int area) const { return area >= 0 && area < AreaCount() && marked_.at(area); }

void AreaPicture::SetHighlightedArea(int area) {
    if (area == highlighted_) return;
    highlighted_ = area;
    update();
}

// Depends on markingEnabled_, areas_ and choosing_, so it must run after a change to them. Marking
// with at least one area wins over choosing.
void AreaPicture::UpdateFocusPolicy() {
    const bool takesTab = markingEnabled_ && !areas_.isEmpty();
    setFocusPolicy(takesTab ? Qt::StrongFocus : (choosing_ ? Qt::ClickFocus : Qt::NoFocus));
}

// choosing_ is set first because SetCursorTarget highlights only while choosing, and because
// focusInEvent would otherwise move the cursor when marking is on. An invalid start falls back to
// area 0, or to home when there are no areas: with three areas, 7 becomes 0, and -1 becomes 0
// unless withHome is set.
void AreaPicture::StartChoosingTarget(int firstTarget, bool withHome) {
    choosing_ = true;
    choosingWithHome_ = withHome;
    UpdateFocusPolicy();
    const bool valid = (firstTarget >= 0 && firstTarget < AreaCount()) || (withHome && firstTarget == kHomeTarget);
    SetCursorTarget(valid ? firstTarget : (AreaCount() > 0 ? 0 : kHomeTarget));
    setFocus(Qt::OtherFocusReason);
}

// Emits neither targetChosen nor targetChoiceCancelled; the caller decides which one follows. It
// also resets cursor_, so a caller that needs the target must copy it first.
void AreaPicture::StopChoosingTarget() {
    if (!choosing_) return;
    choosing_ = false;
    SetHighlightedArea(-1);
    cursor_ = -1;
    UpdateFocusPolicy();
    update();
}

// The highlight follows the cursor only while choosing, and home has no outline. The signal is
// emitted even when the target stays the same.
void AreaPicture::SetCursorTarget(int target) {
    cursor_ = target;
    if (choosing_) SetHighlightedArea(target >= 0 ? target : -1);
    UpdateAccessibleText();
    update();
    emit keyboardTargetChanged(target);
}

void AreaPicture::MoveCursor(int step, bool wrap) {
    const int count = AreaCount() + (choosing_ && choosingWithHome_ ? 1 : 0);
    if (count == 0) return;
    // Position AreaCount() in the cycle stands for the home target.
    int position = cursor_ >= 0 ? cursor_ : (cursor_ == kHomeTarget && choosing_ ? AreaCount() : -1);
    // With no cursor yet, a forward step enters at the first position and a backward step at the
    // last.
    position = position < 0 ? (step > 0 ? 0 : count - 1) : position + step;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With three areas and home, count is 4: stepping back from area 0 gives -1, then
    // 3, which is home; stepping on from home gives 4, then 0. Without wrapping, the clamp below
    // stops at the ends instead.
    if (wrap) position = (position % count + count) % count;
    position = qBound(0, position, count - 1);
    SetCursorTarget(position == AreaCount() ? kHomeTarget : position);
}

void AreaPicture::UpdateAccessibleText() {
    // Must be tested before the range check, since the home target is -1 and would be taken for no
    // cursor.
    if (choosing_ && cursor_ == kHomeTarget) {
        setAccessibleDescription(homeName_);
        return;
    }
    if (cursor_ < 0 || cursor_ >= AreaCount()) {
        setAccessibleDescription(QString());
        return;
    }
    // Areas are counted from 1 for the reader: cursor 1 of five areas reads as 2 de 5.
    QString text = QStringLiteral("\u00C1rea %1 de %2").arg(cursor_ + 1).arg(AreaCount());
    if (markingEnabled_ || IsMarked(cursor_)) text += IsMarked(cursor_) ? QStringLiteral(", marcada") : QStringLiteral(", sin marcar");
    setAccessibleDescription(text);
}

void AreaPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int area = 0; area < AreaCount(); ++area) {
        const QPolygon& polygon = areas_.at(area);
        painter.setPen(Qt::NoPen);
        // The first matching state wins: pressed, then marked, then hovered. A marked area under
        // the pointer keeps its white fill and shows the hover only in its thicker edge.
        if (area == pressed_) {
            painter.setBrush(kPressedFill);
        } else if (marked_.at(area)) {
            painter.setBrush(kMarkedFill);
            painter.setPen(QPen(area == hover_ ? kHoverFill : kEdge, area == hover_ ? 2 : 1));
        } else if (area == hover_) {
            painter.setBrush(kHoverFill);
        } else if (picture_.isNull()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(kHoverFill, 1));
        } else {
            continue;
        }
        painter.drawPolygon(polygon);
    }
    // Drawn after the loop so that the fill of a later overlapping area cannot cover the target or
    // the focus outline.
    if (highlighted_ >= 0 && highlighted_ < AreaCount()) {
        painter.setBrush(kTargetFill);
        painter.setPen(QPen(kTargetEdge, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolygon(areas_.at(highlighted_));
    }
    if (hasFocus() && cursor_ >= 0 && cursor_ < AreaCount()) {
        // The focus mark: a dashed black line on a white one, visible on any picture.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 4));
        painter.drawPolygon(areas_.at(cursor_));
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.drawPolygon(areas_.at(cursor_));
    }
}

void AreaPicture::SetHover(int area) {
    if (area == hover_) return;
    hover_ = area;
    update();
}

void AreaPicture::mousePressEvent(QMouseEvent* event) {
    if (!markingEnabled_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = AreaAt(event->position().toPoint());
    update();
}

void AreaPicture::mouseMoveEvent(QMouseEvent* event) {
    if (markingEnabled_) SetHover(AreaAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void AreaPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (!markingEnabled_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const int area = AreaAt(event->position().toPoint());
    // Press and release must hit the same area: pressing on 2 and releasing on 3 does nothing. The
    // test for area >= 0 rules out a press and release both outside the areas, where -1 would
    // equal -1.
    const bool click = area >= 0 && area == pressed_;
    pressed_ = -1;
    update();
    if (click) emit areaClicked(area);
}

void AreaPicture::leaveEvent(QEvent* event) {
    SetHover(-1);
    QWidget::leaveEvent(event);
}

void AreaPicture::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (choosing_) {
        if (key == Qt::Key_Right || key == Qt::Key_Down) {
            MoveCursor(1, true);
        } else if (key == Qt::Key_Left || key == Qt::Key_Up) {
            MoveCursor(-1, true);
        } else if (enter) {
            // Copied because StopChoosingTarget resets cursor_. Choosing ends before the signal,
            // so a slot that moves the focus away does not make focusOutEvent report a
            // cancellation as well.
            const int target = cursor_;
            StopChoosingTarget();
            emit targetChosen(target);
        } else if (key == Qt::Key_Escape) {
            StopChoosingTarget();
            emit targetChoiceCancelled();
        }
        return;  // while choosing no key reaches the form
    }
    if (markingEnabled_ && hasFocus()) {
        if (key == Qt::Key_Right || key == Qt::Key_Down) return MoveCursor(1, false);
        if (key == Qt::Key_Left || key == Qt::Key_Up) return MoveCursor(-1, false);
        if ((key == Qt::Key_Space || enter) && cursor_ >= 0) {
            emit areaClicked(cursor_);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void AreaPicture::focusInEvent(QFocusEvent* event) {
    if (!choosing_ && markingEnabled_ && !areas_.isEmpty()) {
        // Entering with Shift+Tab starts at the last area and with Tab at the first, so tabbing
        // passes through all areas. Other reasons, such as the window becoming active again, keep
        // an existing cursor. A running choice is left alone, as its start target is already set.
        if (event->reason() == Qt::BacktabFocusReason) SetCursorTarget(AreaCount() - 1);
        else if (cursor_ < 0 || event->reason() == Qt::TabFocusReason) SetCursorTarget(0);
    }
    update();
    QWidget::focusInEvent(event);
}

void AreaPicture::focusOutEvent(QFocusEvent* event) {
    if (choosing_) {
        StopChoosingTarget();
        emit targetChoiceCancelled();
    }
    update();
    QWidget::focusOutEvent(event);
}

// Qt asks here before Tab moves the focus; true means the key was used up. While choosing, Tab
// cycles and cannot leave. In marking, with three areas, Tab moves from 0 to 1 to 2 and then goes
// on to the next widget; Shift+Tab leaves from area 0.
bool AreaPicture::focusNextPrevChild(bool next) {
    if (choosing_) {
        MoveCursor(next ? 1 : -1, true);
        return true;
    }
    if (markingEnabled_ && hasFocus()) {
        if (next && cursor_ < AreaCount() - 1) {
            MoveCursor(1, false);
            return true;
        }
        if (!next && cursor_ > 0) {
            MoveCursor(-1, false);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

}  // namespace veldan
