/*
 * Runs a skinned control: it loads a skin, shapes the parent widget to its mask, and draws buttons
 * by copying rectangles out of full-size pictures. Everything visible except the focus mark is
 * composed in canvas_, which paintEvent only copies to the screen. RedrawSkin rebuilds the resting
 * look from the area states, and mouse handlers then draw a hover or pressed face over it. The
 * list of valid IDs decides which areas report clicks and take keyboard focus; keys and screen
 * readers act through ClickArea, which replays a mouse press and release. One timer drives both
 * the delay and the hiding of hints.
 */
#include "skin/SkinForm.h"

#include <QAccessible>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "base/Errors.h"
#include "skin/SkinAccessibility.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinHintWindow.h"
#include "skin/SkinRegion.h"

namespace veldan {
namespace {

// Loads one picture of a skin as an opaque 32-bit image. Built-in pictures whose name contains
// "_JPG" are JPEG, other built-in ones bitmaps; files are recognised by their content.
QImage LoadSkinPicture(const QString& name, bool fromResource)
{
    QString path;
    QByteArray format;
    if (fromResource) {
        path = QStringLiteral(":/skins/") + name;
        format = name.contains(QLatin1String("_JPG")) ? QByteArrayLiteral("JPEG") : QByteArrayLiteral("BMP");
    } else {
        path = LocateSkinFile(name);
    }
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(true);
    // A file that was not found gives an empty path and a null image, so it ends in the same error
    // as an unreadable one.
    const QImage picture = path.isEmpty() ? QImage() : reader.read();
    if (picture.isNull())
        throw FileError(QStringLiteral("Cannot read skin picture %1").arg(name).toStdString());
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Asks only whether the mask is there. LoadSkin accepts a missing mask quietly, whereas any
// picture that is missing later is an error.
bool MaskExists(const SkinDefinition& skin)
{
    if (skin.fromResource)
        return QFileInfo::exists(QStringLiteral(":/skins/") + skin.maskPicture);
    return !LocateSkinFile(skin.maskPicture).isEmpty();
}

}  // namespace

SkinForm::SkinForm(QWidget* parent) : QWidget(parent)
{
    InstallSkinAccessibility();
    // Without tracking, Qt sends moves only while a button is held, and neither hover faces nor
    // hints would appear.
    setMouseTracking(true);
    // paintEvent covers the area it is given with canvas pixels, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hintTimer_.setSingleShot(true);
    connect(&hintTimer_, &QTimer::timeout, this, &SkinForm::OnHintTimer);
    if (parent != nullptr) {
        if (parent->isWindow())
            parent->setWindowFlag(Qt::FramelessWindowHint);
        // The control fills its parent and has no layout to do that, so it watches the parent's
        // resize events.
        parent->installEventFilter(this);
        FillParent();
    }
}

SkinForm::~SkinForm() = default;

void SkinForm::FillParent()
{
    if (parentWidget() != nullptr)
        setGeometry(parentWidget()->rect());
}

bool SkinForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FillParent();
    // The event is passed on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void SkinForm::LoadSkin(const QString& fileName)
{
    SkinDefinition skin = ReadSkinFile(fileName);
    if (!MaskExists(skin)) {
        // No mask, no skin: the pictures and the parent's shape stay as they were.
        definition_ = std::move(skin);
        region_ = QRegion();
        return;
    }
    // All four pictures are loaded into locals before anything is changed. If one throws, the skin
    // in use stays complete.
    QImage mask = LoadSkinPicture(skin.maskPicture, skin.fromResource);
    QImage normal = LoadSkinPicture(skin.normalPicture, skin.fromResource);
    QImage pressed = LoadSkinPicture(skin.pressedPicture, skin.fromResource);
    QImage hover = LoadSkinPicture(skin.hoverPicture, skin.fromResource);
    ApplyDefinition(std::move(skin), std::move(mask), std::move(normal), std::move(pressed), std::move(hover));
}

// Swaps in a skin whose pictures are already loaded. Valid IDs and names set by the owner are
// kept, so they apply to the new areas at once.
void SkinForm::ApplyDefinition(SkinDefinition definition, QImage mask, QImage normal, QImage pressed, QImage hover)
{
    // The hint and the current ID belong to areas that are about to be replaced, so they go first.
    HideHint();
    hasHintAnchor_ = false;
    currentId_.clear();
    buttonDown_ = false;
    definition_ = std::move(definition);
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    hover_ = std::move(hover);
    // The mask sets the size of the canvas, the parent and the control. The other pictures are
    // copied by the same coordinates, so they must share its layout.
    canvas_ = QImage(mask.size(), QImage::Format_RGB32);
    canvas_.fill(Qt::black);
    region_ = BuildRegion(mask, keyColor_, tolerance_);
    if (QWidget* parent = parentWidget()) {
        parent->resize(mask.size());
        parent->setMask(region_);
    }
    // The parent may not deliver its resize event until it is shown, and there may be no parent,
    // so the control is sized directly as well.
    resize(mask.size());
    // The focus mark survives a change of skin if the new one has a valid area with the same ID.
    if (!KeyboardIds().contains(focusedId_))
        focusedId_.clear();
    UpdateFocusPolicy();
    RedrawSkin();
}

void SkinForm::SetValidButtons(const QStringList& ids)
{
    // Called on every item change, mostly with the same buttons: redraw only what changed.
    if (ids == validIds_ && !stale_)
        return;
    validIds_ = ids;
    if (!KeyboardIds().contains(focusedId_))
        focusedId_.clear();
    UpdateFocusPolicy();
    RedrawSkin();
}

bool SkinForm::IsValid(const QString& id) const
{
    // Case is ignored here only; SetAreaState, SetAreaText and the focus mark compare IDs exactly.
    return validIds_.contains(id, Qt::CaseInsensitive);
}

// Changes the first area with this ID and leaves others in its group alone, so a caller switching
// a radio area on must switch the rest off. Nothing is repainted here, which lets several changes
// share one redraw.
void SkinForm::SetAreaState(const QString& id, bool on)
{
    const auto area = std::find_if(definition_.areas.begin(), definition_.areas.end(),
                                   [&](const SkinHotArea& a) { return a.id == id; });
    if (area != definition_.areas.end() && area->on != on) {
        area->on = on;
        stale_ = true;  // drawn by the next redraw
    }
}

void SkinForm::SetAreaText(const QString& id, int which, const QString& text)
{
    QRect changed;
    for (SkinHotArea& area : definition_.areas) {
        if (area.id != id || (which != 1 && which != 2))
            continue;
        QString& shown = which == 1 ? area.text : area.text2;
        // Collects one rectangle around all areas whose text really changed. Setting the same text
        // again leaves it empty and draws nothing.
        if (shown != text)
            changed |= area.Rect();
        shown = text;
    }
    // The item number changes on every item change: only its area is drawn again.
    if (stale_)
        RedrawSkin();
    else if (!changed.isEmpty())
        RedrawSkin(changed);
}

void SkinForm::RedrawSkin()
{
    stale_ = false;
    RedrawSkin(canvas_.rect());
}

// Rebuilds `part` of the canvas from the normal picture, which wipes any hover or pressed face
// there. The clip matters because the loop draws every area, including those outside `part`.
void SkinForm::RedrawSkin(const QRect& part)
{
    if (canvas_.isNull())
        return;
    {
        QPainter painter(&canvas_);
        painter.setClipRect(part);
        painter.drawImage(part.topLeft(), normal_, part);
        for (const SkinHotArea& area : definition_.areas) {
            // An area that is on gets its pressed face before its text, since the face would
            // otherwise cover the text.
            if (area.toggle && area.on)
                painter.drawImage(area.Rect().topLeft(), pressed_, area.Rect());
            DrawAreaText(painter, area.toggle && area.on ? AreaLook::Pressed : AreaLook::Normal, area, area.Rect(),
                         IsValid(area.id));
        }
        DrawTitle(painter, definition_.title);
    }
    update(part);
}

// Copies the area's rectangle from the same place in another picture. This also covers the
// caption, so DrawTexts has to follow.
void SkinForm::CopyFace(const QImage& face, const SkinHotArea& area)
{
    QPainter painter(&canvas_);
    painter.drawImage(area.Rect().topLeft(), face, area.Rect());
}

void SkinForm::DrawTexts(AreaLook look, const SkinHotArea& area)
{
    QPainter painter(&canvas_);
    DrawAreaText(painter, look, area, area.Rect(), IsValid(area.id));
}

// Where areas overlap, the first entry wins. The pointer leads into definition_ and is good only
// until another skin is loaded.
SkinHotArea* SkinForm::AreaAt(const QPoint& pos)
{
    for (SkinHotArea& area : definition_.areas) {
        if (area.Contains(pos.x(), pos.y()))
            return &area;
    }
    return nullptr;
}

void SkinForm::paintEvent(QPaintEvent* event)
{
    if (canvas_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), canvas_, event->rect());
    // The mark is painted on the widget and not on the canvas, so a plain update() is enough to
    // move or remove it.
    if (hasFocus() && !focusedId_.isEmpty()) {
        for (const SkinHotArea& area : definition_.areas) {
            if (area.id != focusedId_)
                continue;
            painter.setPen(QPen(QColor(0xFA, 0xCC, 0x15), 2));
            painter.setBrush(Qt::NoBrush);
            // A pen two pixels wide covers one pixel on each side of its line. Moving the line in
            // by one keeps it inside the area: for x 10 and width 20 it runs from 11 to 29 and
            // covers 10 to 30.
            painter.drawRect(QRectF(area.Rect()).adjusted(1, 1, -1, -1));
            break;
        }
    }
}

// Lists the valid areas in entry order, each ID once, so a repeated ID does not hold the keyboard
// for an extra step.
QStringList SkinForm::KeyboardIds() const
{
    QStringList ids;
    for (const SkinHotArea& area : definition_.areas)
        if (IsValid(area.id) && !ids.contains(area.id))
            ids.append(area.id);
    return ids;
}

void SkinForm::UpdateFocusPolicy()
{
    // Tab only: a click on a panel leaves the focus where the candidate was typing.
    setFocusPolicy(keyboardReachable_ && !KeyboardIds().isEmpty() ? Qt::TabFocus : Qt::NoFocus);
}

void SkinForm::SetKeyboardReachable(bool on)
{
    keyboardReachable_ = on;
    UpdateFocusPolicy();
}

void SkinForm::SetAreaAccessibleName(const QString& id, const QString& name)
{
    accessibleNames_.insert(id, name);
}

QString SkinForm::AreaAccessibleName(const SkinHotArea& area) const
{
    // A name set by the owner wins, even an empty one; then come the caption, the hint and at last
    // the ID.
    if (const auto named = accessibleNames_.constFind(area.id); named != accessibleNames_.cend())
        return *named;
    if (!area.text.trimmed().isEmpty())
        return area.text.trimmed();
    return area.hint.isEmpty() ? area.id : area.hint;
}

void SkinForm::SetFocusedArea(const QString& id)
{
    if (!KeyboardIds().contains(id))
        return;
    focusedId_ = id;
    update();
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        const auto area = std::find_if(definition_.areas.begin(), definition_.areas.end(),
                                       [&](const SkinHotArea& a) { return a.id == id; });
        // The child number is the position among all areas, not among the valid ones, because
        // SkinFormAccessible numbers its children that way. The search succeeds, as the ID was
        // found in KeyboardIds above.
        focus.setChild(static_cast<int>(area - definition_.areas.begin()));
        QAccessible::updateAccessibility(&focus);
    }
}

// Moves the mark without wrapping and returns false when it cannot. With three IDs and the mark on
// index 2, a step of 1 gives 3 and fails; with no mark, a forward step starts at index 0 and a
// backward one at index 2.
bool SkinForm::MoveFocusMark(int step)
{
    const QStringList ids = KeyboardIds();
    if (ids.isEmpty())
        return false;
    const qsizetype at = ids.indexOf(focusedId_);
    const qsizetype to = at < 0 ? (step > 0 ? 0 : ids.size() - 1) : at + step;
    if (to < 0 || to >= ids.size())
        return false;
    SetFocusedArea(ids[to]);
    return true;
}

void SkinForm::ClickArea(const QString& id)
{
    for (const SkinHotArea& area : definition_.areas) {
        if (area.id != id || !IsValid(id))
            continue;
        // The same press and release a mouse click makes, at the area's centre.
        const QPointF centre = QRectF(area.Rect()).center();
        // Both points are worked out before the press, since a listener that loads another skin
        // would replace the area they come from.
        const QPointF global = mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
        // Leaving here also keeps the loop from going on over a list that a listener may have
        // replaced.
        return;
    }
}

void SkinForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Arrow keys stop at the first and last area and are consumed there, whereas Tab moves on
        // to the next widget.
        MoveFocusMark(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        MoveFocusMark(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key repeats, and without this test it would click again and again.
        if (!event->isAutoRepeat() && !focusedId_.isEmpty())
            ClickArea(focusedId_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SkinForm::focusInEvent(QFocusEvent* event)
{
    // Tab enters at the first area, Shift+Tab at the last; other focus keeps the mark it had.
    const bool backwards = event->reason() == Qt::BacktabFocusReason;
    if (backwards || event->reason() == Qt::TabFocusReason || focusedId_.isEmpty()) {
        // With no mark, MoveFocusMark enters from the end that matches its direction.
        focusedId_.clear();
        MoveFocusMark(backwards ? -1 : 1);
    }
    update();
    QWidget::focusInEvent(event);
}

void SkinForm::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

bool SkinForm::focusNextPrevChild(bool next)
{
    // True tells Qt the focus stays here. Once the mark can go no further, the base class passes
    // the focus to the neighbouring widget.
    if (hasFocus() && MoveFocusMark(next ? 1 : -1))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void SkinForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (dragging_ && parentWidget() != nullptr) {
        QWidget* target = parentWidget();
        // Screen coordinates are used because this control moves along with its parent, so local
        // positions would shift during the drag.
        QPoint to = dragStartParentPos_ + (event->globalPosition().toPoint() - dragStartGlobal_);
        if (!target->isWindow() && target->parentWidget() != nullptr) {
            // A panel inside the exam window stays inside it (when it fits).
            const QSize room = target->parentWidget()->size() - target->size();
            // In an 800-pixel window a 300-pixel panel has 500 to spare and stays between 0 and
            // 500. A 1000-pixel panel has -200 and may slide from -200 to 0; min and max keep the
            // bounds in order for clamp.
            to.setX(std::clamp(to.x(), std::min(0, room.width()), std::max(0, room.width())));
            to.setY(std::clamp(to.y(), std::min(0, room.height()), std::max(0, room.height())));
        }
        target->move(to);
        return;
    }
    if (canvas_.isNull()) {
        emit OnMouseMoveNotify(QString(), event->modifiers(), pos.x(), pos.y());
        return;
    }
    // Removes the face drawn for the previous position before a new one is chosen.
    RedrawSkin();
    currentId_.clear();
    if (SkinHotArea* area = AreaAt(pos)) {
        currentId_ = area->id;
        const bool idle = !(buttonDown_ || area->on);
        // Two cases meet here. With hover drawing on, an area that is off and not being pressed
        // shows the hover face. With it off, the hover picture is the pressed one, so it is drawn
        // only while the button is down or the area is on.
        if (idle == definition_.hoverDrawing) {
            CopyFace(hover_, *area);
            DrawTexts(area->on ? AreaLook::Pressed : AreaLook::Hover, *area);
        } else if (buttonDown_ && IsValid(area->id)) {
            // Show what the click will do: a toggle area previews its face after the click.
            const QImage& face = area->toggle && area->on ? normal_ : pressed_;
            CopyFace(face, *area);
            DrawTexts(AreaLook::Pressed, *area);
        }
        HandleHint(*area);
    } else {
        hasHintAnchor_ = false;
        HideHint();
    }
    emit OnMouseMoveNotify(currentId_, event->modifiers(), pos.x(), pos.y());
}

void SkinForm::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    currentId_.clear();
    buttonDown_ = false;
    SkinHotArea* area = AreaAt(pos);
    if (area == nullptr) {
        // Only a press outside every area can start a drag: anywhere with easyMove_ on, otherwise
        // inside the title's move region.
        if (easyMove_ || (definition_.title.moveWithRegion && definition_.title.InMoveRegion(pos.x(), pos.y())))
            StartParentDrag(event->globalPosition().toPoint());
        return;
    }
    buttonDown_ = true;
    // A press on an area that is not valid ends here: it starts no drag and reports nothing.
    if (!IsValid(area->id) || canvas_.isNull())
        return;
    currentId_ = area->id;
    CopyFace(pressed_, *area);
    if (area->toggle) {
        for (SkinHotArea& other : definition_.areas) {
            // Pressing a toggle area switches off the radio areas that share its group number.
            // Check areas keep their state.
            if (&other != area && other.toggle && other.kind == HotAreaKind::Radio && other.group == area->group) {
                other.on = false;
                CopyFace(normal_, other);
                DrawTexts(AreaLook::Normal, other);
            }
        }
        // The state flips on the press, not on the release, so a radio area that was on is
        // switched off by a second press.
        area->on = !area->on;
        CopyFace(area->on ? pressed_ : normal_, *area);
    }
    DrawTexts(AreaLook::Pressed, *area);
    update();
    // Sent after state and canvas are up to date, so a listener that asks for the area's state
    // gets the new one.
    emit OnMouseDownNotify(area->id, event->button(), event->modifiers(), pos.x(), pos.y());
}

void SkinForm::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    currentId_.clear();
    buttonDown_ = false;
    if (dragging_) {
        // The release that ends a drag is not a click.
        dragging_ = false;
        return;
    }
    const SkinHotArea* area = AreaAt(pos);
    // A release outside all areas is reported with an empty ID; one over an area that is not valid
    // is not reported.
    const bool report = area == nullptr || IsValid(area->id);
    if (area != nullptr)
        currentId_ = area->id;
    // Drops the pressed look by drawing from the stored states, so a toggle area keeps the face it
    // was switched to.
    RedrawSkin();
    if (report)
        emit OnMouseUpNotify(currentId_, event->button(), event->modifiers(), pos.x(), pos.y());
}

void SkinForm::leaveEvent(QEvent* event)
{
    // No move event arrives once the pointer is outside, so the last hover face is wiped here.
    RedrawSkin();
    // Forgetting the anchor lets the hint show again when the pointer comes back.
    hasHintAnchor_ = false;
    HideHint();
    QWidget::leaveEvent(event);
}

void SkinForm::hideEvent(QHideEvent* event)
{
    // A panel hidden by its owner's command takes its hint along.
    hasHintAnchor_ = false;
    HideHint();
    QWidget::hideEvent(event);
}

void SkinForm::SetShowHints(bool on)
{
    showHints_ = on;
    if (!on) {
        hasHintAnchor_ = false;
        HideHint();
    }
}

void SkinForm::StartParentDrag(const QPoint& globalPos)
{
    QWidget* target = parentWidget();
    if (target == nullptr)
        return;
    // When the window system takes over the move, dragging_ stays false and mouseMoveEvent does
    // nothing to the position. Panels inside another widget, and windows where this fails, are
    // moved by hand.
    if (target->isWindow() && target->windowHandle() != nullptr && target->windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragStartGlobal_ = globalPos;
    dragStartParentPos_ = target->pos();
}

void SkinForm::HandleHint(const SkinHotArea& area)
{
    if (!showHints_)
        return;
    // The bottom right corner serves both as the place of the hint and as the mark of the area it
    // belongs to.
    const QPoint anchor(area.x + area.w, area.y + area.h);
    // Moves within one area end here; otherwise each would restart the delay and the hint would
    // not show until the pointer rested.
    if (hasHintAnchor_ && anchor == hintAnchor_)
        return;
    hintAnchor_ = anchor;
    hasHintAnchor_ = true;
    // Comes before the empty test, so entering an area without a hint still removes the previous
    // one.
    HideHint();
    if (area.hint.isEmpty())
        return;
    if (hintWindow_ == nullptr)
        hintWindow_ = new SkinHintWindow(this);
    hintText_ = area.hint;
    hintRect_ = QRect(mapToGlobal(anchor), hintWindow_->SizeFor(hintText_, kHintMaxWidth));
    hintTimer_.start(kHintDelayMs);
}

void SkinForm::HideHint()
{
    // A pending timer would show the hint of an area the pointer has already left.
    hintTimer_.stop();
    if (hintShowing_ && hintWindow_ != nullptr)
        hintWindow_->hide();
    hintShowing_ = false;
}

void SkinForm::OnHintTimer()
{
    // The single-shot timer runs twice for each hint: the first timeout shows it and starts the
    // second, which hides it. The anchor is kept, so the hint does not return while the pointer
    // stays on that area.
    if (hintShowing_) {
        HideHint();
        return;
    }
    hintWindow_->ShowAt(hintRect_, hintText_);
    hintShowing_ = true;
    hintTimer_.start(hintPauseHide_);
}

QString SkinForm::HintText() const
{
    // Empty during the delay as well, although hintText_ is already set by then.
    return hintShowing_ ? hintText_ : QString();
}

}  // namespace veldan
