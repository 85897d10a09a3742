/*
 * Keeps a value and an answered flag for each button of a grid and turns mouse, keyboard and
 * ChooseCell input into CellChosen signals. DrawCell paints single buttons into canvas_, and
 * paintEvent copies that picture to the screen and adds the focus frame. Two numbers follow the
 * user: currentNumber_ is where the arrow keys start from, selectedNumber_ the last button chosen,
 * or 0. Layout and style setters leave a full repaint pending, which wipes values, flags and
 * selection at the next paint event unless RedrawAll runs before it.
 */
#include "grid/NavigationGrid.h"

#include <QAccessible>
#include <QKeyEvent>

#include "grid/GridAccessibility.h"
#include <QMessageBox>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veldan {
namespace {

const QString kCountRefused = QStringLiteral("Sólo se permiten valores entre 0 y 1000");
const QString kEnabledRefused = QStringLiteral("Sólo se permiten valores entre 1 y 1000");
constexpr int kMaxButtonSide = 50;
constexpr int kStripFrames = 7;

constexpr int kNotAnswered = GridCellPainter::kNotAnswered;
const QColor kFocusFrame(255, 215, 0);

}  // namespace

// The two vectors can be sized from buttonCount_ because that member is declared before them and
// already holds its default of 100.
NavigationGrid::NavigationGrid(QWidget* parent)
    : QWidget(parent), values_(std::size_t(buttonCount_), kNotAnswered), answered_(std::size_t(buttonCount_), false)
{
    InstallGridAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouseMoveEvent would run only while a mouse button is held.
    setMouseTracking(true);
    style_.color = palette().color(QPalette::Button);
    QFont numbers(QStringLiteral("Arial"));
    numbers.setPixelSize(11);
    style_.fontUp = style_.fontDown = style_.fontAnsweredUp = CellFont{numbers, Qt::black};
    messageHandler_ = [this](const QString& message) {
        QMessageBox box(QMessageBox::NoIcon, window()->windowTitle(), message, QMessageBox::Ok, this);
        box.exec();
    };
    LayoutChanged(false);
}

NavigationGrid::~NavigationGrid() = default;

void NavigationGrid::ShowMessage(const QString& message)
{
    if (messageHandler_)
        messageHandler_(message);
}

void NavigationGrid::SetButtonCount(int count)
{
    // A count of 0 is accepted. enabledCount_ is kept even when it exceeds the new count, since
    // Available tests both limits.
    if (count < 0 || count > kMaxButtons) {
        ShowMessage(kCountRefused);
        return;
    }
    buttonCount_ = count;
    LayoutChanged(true);
}

void NavigationGrid::SetEnabledCount(int count)
{
    // Checked against the present button count, so SetButtonCount comes first when both are to
    // grow.
    if (count < 1 || count > buttonCount_) {
        ShowMessage(kEnabledRefused);
        return;
    }
    enabledCount_ = count;
    LayoutChanged(true);
}

void NavigationGrid::SetColumns(int columns)
{
    // Only divisors of the count pass, which keeps rows full: 100 buttons take 20 columns but not
    // 30.
    if (columns < 1 || columns > buttonCount_ || buttonCount_ % columns != 0)
        return;
    columns_ = columns;
    LayoutChanged(false);
}

void NavigationGrid::SetButtonWidth(int width)
{
    if (width < 1 || width > kMaxButtonSide)
        return;
    style_.buttonWidth = width;
    LayoutChanged(false);
}

void NavigationGrid::SetButtonHeight(int height)
{
    if (height < 1 || height > kMaxButtonSide)
        return;
    style_.buttonHeight = height;
    LayoutChanged(false);
}

void NavigationGrid::SetColor(const QColor& color)
{
    style_.color = color;
    fullRepaintPending_ = true;
    update();
}

void NavigationGrid::SetStrip(const QImage& strip)
{
    style_.strip = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!style_.strip.isNull()) {
        style_.buttonHeight = style_.strip.height();
        // Rounded to the nearest pixel, so a strip 178 wide gives buttons of 25. The minimum of 1
        // keeps a very narrow strip from giving buttons without width.
        style_.buttonWidth = std::max(1, int(std::lround(style_.strip.width() / double(kStripFrames))));
    }
    LayoutChanged(false);
}

void NavigationGrid::SetBackground(const QImage& background)
{
    background_ = background;
    // RedrawAll draws buttons only; a new background reaches the picture through FullRepaint or
    // LayoutChanged.
    fullRepaintPending_ = true;
    update();
}

void NavigationGrid::SetFont(const CellFont& font)
{
    style_.fontUp = font;
    fullRepaintPending_ = true;
    update();
}

void NavigationGrid::SetDownFont(const CellFont& font)
{
    style_.fontDown = font;
    fullRepaintPending_ = true;
    update();
}

void NavigationGrid::SetAnsweredUpFont(const CellFont& font)
{
    style_.fontAnsweredUp = font;
    fullRepaintPending_ = true;
    update();
}

// Selection and current button are reset in every case, but values are cleared at once only when
// the count changes. Otherwise they last until the pending repaint.
void NavigationGrid::LayoutChanged(bool countChanged)
{
    if (countChanged || values_.size() != std::size_t(buttonCount_)) {
        values_.assign(std::size_t(buttonCount_), kNotAnswered);
        answered_.assign(std::size_t(buttonCount_), false);
    }
    selectedNumber_ = 0;
    currentNumber_ = 1;
    // The last column has no gap after it, the last row does: 10 by 10 buttons of 25 by 20 need
    // 259 by 210 pixels.
    const int width = columns_ * (style_.buttonWidth + 1) - 1;
    const int height = (buttonCount_ / columns_) * (style_.buttonHeight + 1);
    resize(width, height);
    canvas_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    if (!canvas_.isNull()) {
        // The one-pixel gaps between buttons show the background even before the first full paint.
        canvas_.fill(palette().color(QPalette::Window));
        QPainter painter(&canvas_);
        painter.drawImage(0, 0, background_);
    }
    fullRepaintPending_ = true;
    update();
}

// With 10 columns of 25 by 20 buttons, button 23 is in row 2, column 2, at (52, 42).
QPoint NavigationGrid::CellOrigin(int n) const
{
    const int row = (n - 1) / columns_;
    const int column = (n - 1) % columns_;
    return QPoint(column * (style_.buttonWidth + 1), row * (style_.buttonHeight + 1));
}

QRect NavigationGrid::CellRect(int n) const
{
    return QRect(CellOrigin(n), QSize(style_.buttonWidth, style_.buttonHeight));
}

// Reverses CellOrigin, counting a gap pixel with the button to its left or above. For (60, 45), 60
// / 26 = 2 and 45 / 21 = 2 give 2 + 2 * 10 + 1 = 23.
int NavigationGrid::CellAt(const QPoint& pos) const
{
    return pos.x() / (style_.buttonWidth + 1) + (pos.y() / (style_.buttonHeight + 1)) * columns_ + 1;
}

int NavigationGrid::Value(int n) const
{
    return n >= 1 && n <= buttonCount_ ? values_[std::size_t(n - 1)] : kNotAnswered;
}

void NavigationGrid::SetValue(int n, int value)
{
    if (!Available(n))
        return;
    values_[std::size_t(n - 1)] = value;
    // A hidden grid only stores the value; the picture changes when the button is next drawn.
    if (isVisible())
        RedrawCell(n);
}

void NavigationGrid::SetAnswered(int n, bool answered)
{
    if (!Available(n) || answered_[std::size_t(n - 1)] == answered)
        return;
    answered_[std::size_t(n - 1)] = answered;
    if (isVisible())
        RedrawCell(n);
}

bool NavigationGrid::IsAnswered(int n) const
{
    return n >= 1 && n <= buttonCount_ && answered_[std::size_t(n - 1)];
}

QString NavigationGrid::CellAccessibleName(int n) const
{
    QString name = QStringLiteral("Reactivo %1").arg(n);
    if (IsAnswered(n))
        name += QStringLiteral(", contestado");
    else
        name += Value(n) == kNotAnswered ? QStringLiteral(", sin visitar") : QStringLiteral(", sin contestar");
    // Independent of the answered part: button 7 with value 2 and no answer reads "Reactivo 7, sin
    // contestar, marcado".
    if (Value(n) == GridCellPainter::kMarked)
        name += QStringLiteral(", marcado");
    return name;
}

void NavigationGrid::StoreValue(int n, int value)
{
    if (Available(n))
        values_[std::size_t(n - 1)] = value;
}

void NavigationGrid::DrawCell(int n, Look look)
{
    if (n < 1 || n > buttonCount_ || canvas_.isNull())
        return;
    {
        QPainter painter(&canvas_);
        // The cell painter refers to style_ and the palette without copying them, so it lives for
        // this statement only. Button 1000 gets no number.
        GridCellPainter(style_, palette()).Paint(painter, CellRect(n), n, Value(n), look,
                                                 n <= enabledCount_ && n <= 999, IsAnswered(n));
    }
    // In a batch no single cell is updated: RedrawAll updates the whole grid at its end, and
    // FullRepaint already runs inside a paint event.
    if (!batchRedraw_)
        ShowCanvas(CellRect(n));
}

void NavigationGrid::RedrawAll()
{
    batchRedraw_ = true;
    for (int n = 1; n <= buttonCount_; ++n)
        DrawCell(n, n <= enabledCount_ ? Look::Up : Look::Down);
    batchRedraw_ = false;
    // Dropping the request here keeps the next paint event from wiping the stored values.
    fullRepaintPending_ = false;
    ShowCanvas(rect());
}

void NavigationGrid::RedrawCell(int n)
{
    DrawCell(n, Available(n) ? Look::Up : Look::Down);
    // Comes second, so that the current button ends up down even when it is n itself.
    DrawCell(currentNumber_, Look::Down);
}

void NavigationGrid::FullRepaint()
{
    if (canvas_.isNull()) {
        fullRepaintPending_ = false;
        return;
    }
    {
        // The block ends this painter before DrawCell opens its own, as an image takes only one
        // active painter at a time.
        QPainter painter(&canvas_);
        painter.fillRect(canvas_.rect(), palette().color(QPalette::Window));
        painter.drawImage(0, 0, background_);
    }
    // Cleared before the loop, because DrawCell reads both to choose the face.
    values_.assign(std::size_t(buttonCount_), kNotAnswered);
    answered_.assign(std::size_t(buttonCount_), false);
    batchRedraw_ = true;
    for (int n = 1; n <= buttonCount_; ++n)
        DrawCell(n, n <= enabledCount_ ? Look::Up : Look::Down);
    batchRedraw_ = false;
    selectedNumber_ = 0;
    currentNumber_ = 1;
    fullRepaintPending_ = false;
}

void NavigationGrid::ShowCanvas(const QRect& area)
{
    update(area);
}

void NavigationGrid::paintEvent(QPaintEvent* event)
{
    if (fullRepaintPending_)
        FullRepaint();
    QPainter painter(this);
    if (fullRepaintPending_ || canvas_.isNull())
        return;
    painter.drawImage(event->rect().topLeft(), canvas_, event->rect());
    if (hasFocus() && Available(currentNumber_)) {
        painter.setPen(QPen(kFocusFrame, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen runs one pixel inside the edge, so the frame covers the two outermost
        // pixels of the cell and nothing beyond.
        painter.drawRect(QRectF(CellRect(currentNumber_)).adjusted(1, 1, -1, -1));
    }
}

void NavigationGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !batchRedraw_) {
        const int n = CellAt(pos);
        // With no selection the matching release chooses nothing; the current button stays where
        // it was.
        if (!Available(n)) {
            selectedNumber_ = 0;
        } else {
            // The old button goes up first, so that a second click on the same button still ends
            // with the pressed look.
            DrawCell(currentNumber_, Look::Up);
            DrawCell(n, Look::Pressed);
            selectedNumber_ = currentNumber_ = n;
        }
    }
    emit OnMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void NavigationGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The pointer position is not tested again: the pressed button is chosen even if the release
    // happens off it.
    if (event->button() == Qt::LeftButton && selectedNumber_ > 0) {
        DrawCell(selectedNumber_, Look::Down);
        emit CellChosen(selectedNumber_, Value(selectedNumber_));
    }
    emit OnMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void NavigationGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseMove(event->modifiers(), pos.x(), pos.y());
}

int NavigationGrid::KeyMove(int key)
{
    if (batchRedraw_)
        return 0;
    const int from = currentNumber_;
    int to = from;
    switch (key) {
    case kKeyEnter:
        // After a click on an unavailable button the selection is 0, and Enter falls back to the
        // current button.
        if (selectedNumber_ == 0)
            selectedNumber_ = from;
        emit CellChosen(selectedNumber_, Value(selectedNumber_));
        return selectedNumber_;
    case kKeyLeft:
        if (from > 1)
            to = from - 1;
        break;
    case kKeyUp:
        if (from - columns_ >= 1)
            to = from - columns_;
        break;
    // Left and right run on across row ends: with 10 columns, right from 10 leads to 11.
    case kKeyRight:
        if (Available(from + 1))
            to = from + 1;
        break;
    case kKeyDown:
        if (Available(from + columns_))
            to = from + columns_;
        break;
    default:
        break;
    }
    if (to == from)
        return selectedNumber_;
    DrawCell(from, Look::Up);
    DrawCell(to, Look::Focused);
    // Set before the signal, so that receivers already read the new selection.
    currentNumber_ = selectedNumber_ = to;
    emit CellChosen(to, Value(to));
    return to;
}

void NavigationGrid::ChooseCell(int n)
{
    if (batchRedraw_ || !Available(n))
        return;
    DrawCell(currentNumber_, Look::Up);
    currentNumber_ = selectedNumber_ = n;
    DrawCell(n, Look::Down);
    emit CellChosen(n, Value(n));
}

// Translates Qt keys into the codes of KeyMove. The arrows and Enter are consumed even when
// nothing moves; other keys get the default handling.
void NavigationGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        KeyMove(kKeyEnter);
        break;
    case Qt::Key_Left:
        KeyMove(kKeyLeft);
        break;
    case Qt::Key_Up:
        KeyMove(kKeyUp);
        break;
    case Qt::Key_Right:
        KeyMove(kKeyRight);
        break;
    case Qt::Key_Down:
        KeyMove(kKeyDown);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The focus frame lies inside the current button (every move of the current button repaints the
// one it leaves), so gaining or losing the focus repaints that button alone: the exam window
// takes the focus from the grid and gives it back at every item change.
void NavigationGrid::focusInEvent(QFocusEvent* event)
{
    update(CellRect(currentNumber_));
    QWidget::focusInEvent(event);
}

void NavigationGrid::focusOutEvent(QFocusEvent* event)
{
    update(CellRect(currentNumber_));
    QWidget::focusOutEvent(event);
}

void NavigationGrid::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::EnabledChange) {
        QWidget::changeEvent(event);
        return;
    }
    // The buttons look the same whether the grid takes input or not, and the exam window turns
    // it off and on again at every item change: the whole grid is not repainted for that. Screen
    // readers still hear of the change.
    QAccessible::State state;
    // Names the disabled state as the one that changed, in either direction; it does not say that
    // the grid is now off.
    state.disabled = true;
    QAccessibleStateChangeEvent change(this, state);
    QAccessible::updateAccessibility(&change);
}

}  // namespace veldan
