/*
 * Shows a grid of numbered buttons, each with a value, and reports the user's choice through
 * OnSelCelda. It draws its cells itself: DrawCell puts face, marked face and number into canvas_,
 * and paintEvent copies that picture to the screen and adds the focus frame. Mouse and key
 * handlers move currentNumber_ and selectedNumber_, redraw the buttons concerned and then emit the
 * signal. Setters of layout, colour, fonts and background leave a full repaint pending; the next
 * paint event then sets the values back to 0, so values are stored after these calls and followed
 * by RedrawAll.
 */
#include "grid/Nmalla2.h"

#include <QKeyEvent>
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

// Value of a button: not visited, visited (answered), marked.
constexpr int kNotAnswered = 0;
constexpr int kMarked = 2;

// Marked buttons without a strip: amber, darker when down, with a red corner flag.
const QColor kMarkedUp(255, 200, 40);
const QColor kMarkedDown(226, 150, 0);
const QColor kMarkFlag(200, 30, 30);
const QColor kFocusFrame(255, 215, 0);

}  // namespace

TNMalla2::TNMalla2(QWidget* parent) : QWidget(parent), values_(std::size_t(noBotones_), kNotAnswered)
{
    // Tells Qt not to erase the area before a paint event, as paintEvent copies an opaque RGB32
    // picture over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus lets both Tab and a click give the grid the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    color_ = palette().color(QPalette::Button);
    QFont numbers(QStringLiteral("Arial"));
    numbers.setPixelSize(11);
    fontUp_ = fontDown_ = fontAnsweredUp_ = CellFont{numbers, Qt::black};
    // The default handler is modal: a setter that refuses its argument returns only after the user
    // closes the box.
    messageHandler_ = [this](const QString& message) {
        QMessageBox box(QMessageBox::NoIcon, window()->windowTitle(), message, QMessageBox::Ok, this);
        box.exec();
    };
    LayoutChanged(false);
}

TNMalla2::~TNMalla2() = default;

void TNMalla2::ShowMessage(const QString& message)
{
    // An empty handler turns refusals into silent ones; the setters still leave their state
    // unchanged.
    if (messageHandler_)
        messageHandler_(message);
}

void TNMalla2::SetNoBotones(int count)
{
    if (count < 0 || count > kMaxButtons) {
        ShowMessage(kCountRefused);
        return;
    }
    noBotones_ = count;
    // A new count clears the values at once, without waiting for the repaint.
    LayoutChanged(true);
}

void TNMalla2::SetHabilitados(int count)
{
    if (count < 1 || count > noBotones_) {
        ShowMessage(kEnabledRefused);
        return;
    }
    habilitados_ = count;
    LayoutChanged(true);
}

void TNMalla2::SetColumnas(int columns)
{
    // The test uses the present count, so SetNoBotones goes first. With 100 buttons, 25 columns
    // are accepted and 30 are ignored.
    if (columns < 1 || columns > noBotones_ || noBotones_ % columns != 0)
        return;
    columnas_ = columns;
    LayoutChanged(false);
}

void TNMalla2::SetAnchoBoton(int width)
{
    if (width < 1 || width > kMaxButtonSide)
        return;
    anchoBoton_ = width;
    LayoutChanged(false);
}

void TNMalla2::SetLargoBoton(int height)
{
    if (height < 1 || height > kMaxButtonSide)
        return;
    largoBoton_ = height;
    LayoutChanged(false);
}

void TNMalla2::SetColor(const QColor& color)
{
    color_ = color;
    // A paint event that finds this flag set clears the values. Calling RedrawAll before it draws
    // the buttons in the new colour and keeps them.
    fullRepaintPending_ = true;
    update();
}

void TNMalla2::SetBotones(const QImage& strip)
{
    strip_ = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An empty strip leaves the button size alone and switches the drawing to plain bevelled
    // buttons.
    if (!strip_.isNull()) {
        largoBoton_ = strip_.height();
        // The strip holds seven frames side by side: 175 pixels give 25 each, and 180 pixels give
        // 25.7, rounded to 26.
        anchoBoton_ = std::max(1, int(std::lround(strip_.width() / double(kStripFrames))));
    }
    LayoutChanged(false);
}

void TNMalla2::SetFondo(const QImage& background)
{
    background_ = background;
    fullRepaintPending_ = true;
    update();
}

void TNMalla2::SetFont(const CellFont& font)
{
    fontUp_ = font;
    fullRepaintPending_ = true;
    update();
}

void TNMalla2::SetFontNoContestadoAbajo(const CellFont& font)
{
    fontDown_ = font;
    fullRepaintPending_ = true;
    update();
}

void TNMalla2::SetFontContestadoArriba(const CellFont& font)
{
    fontAnsweredUp_ = font;
    fullRepaintPending_ = true;
    update();
}

void TNMalla2::LayoutChanged(bool countChanged)
{
    // The size test covers a vector that no longer matches the count, since Value and StoreValue
    // index it by button number.
    if (countChanged || values_.size() != std::size_t(noBotones_))
        values_.assign(std::size_t(noBotones_), kNotAnswered);
    selectedNumber_ = 0;
    currentNumber_ = 1;
    // Each cell is followed by a one-pixel gap, and the one after the last column is taken off: 5
    // columns of 30-pixel buttons are 5 * 31 - 1 = 154 wide.
    const int width = columnas_ * (anchoBoton_ + 1) - 1;
    const int height = (noBotones_ / columnas_) * (largoBoton_ + 1);
    resize(width, height);
    // A width or height of 0 gives a null image, which DrawCell, FullRepaint and paintEvent each
    // test for before drawing.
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

// Numbers start at 1, so n - 1 is split into row and column. With 5 columns of 30 by 20 buttons,
// button 8 gives 7 / 5 = 1 and 7 % 5 = 2, which is (62, 21).
QPoint TNMalla2::CellOrigin(int n) const
{
    const int row = (n - 1) / columnas_;
    const int column = (n - 1) % columnas_;
    return QPoint(column * (anchoBoton_ + 1), row * (largoBoton_ + 1));
}

QRect TNMalla2::CellRect(int n) const
{
    return QRect(CellOrigin(n), QSize(anchoBoton_, largoBoton_));
}

// Divides by the cell size including its gap, so a point in a gap counts for the button before it.
// With the same layout, (70, 25) gives 2 + 1 * 5 + 1 = 8. Points past the last button give numbers
// that are too high, so the result needs a check before use.
int TNMalla2::CellAt(const QPoint& pos) const
{
    return pos.x() / (anchoBoton_ + 1) + (pos.y() / (largoBoton_ + 1)) * columnas_ + 1;
}

int TNMalla2::Value(int n) const
{
    // Numbers outside the grid read as not visited, so callers may ask without checking first.
    return n >= 1 && n <= noBotones_ ? values_[std::size_t(n - 1)] : kNotAnswered;
}

void TNMalla2::SetValue(int n, int value)
{
    if (!Available(n))
        return;
    values_[std::size_t(n - 1)] = value;
    // Before the grid is visible, values pile up without drawing; RedrawAll then shows them
    // together.
    if (isVisible())
        RedrawCell(n);
}

void TNMalla2::StoreValue(int n, int value)
{
    if (Available(n))
        values_[std::size_t(n - 1)] = value;
}

void TNMalla2::DrawCell(int n, Look look)
{
    if (n < 1 || n > noBotones_ || canvas_.isNull())
        return;
    CellFont font;
    {
        // The painter is confined to this block, so canvas_ is free again before the screen update
        // is requested.
        QPainter painter(&canvas_);
        font = strip_.isNull() ? DrawPlainCell(painter, n, look) : DrawStripCell(painter, n, look);
        // The marked face goes over the ordinary one and also decides the font of the number.
        if (Value(n) == kMarked)
            font = DrawMarked(painter, n, look);
        // The number is the last layer. Buttons above habilitados_ stay blank, and so does any
        // above 999.
        if (n <= habilitados_ && n <= 999)
            DrawNumber(painter, n, font);
    }
    if (!batchRedraw_)
        ShowCanvas(CellRect(n));
}

CellFont TNMalla2::DrawStripCell(QPainter& painter, int n, Look look)
{
    // Copies frame k of the strip to the cell's corner; frames lie at multiples of the button
    // width.
    const auto frame = [&](int k) {
        painter.drawImage(CellOrigin(n), strip_, QRect(k * anchoBoton_, 0, anchoBoton_, largoBoton_));
    };
    if (Value(n) == kNotAnswered) {
        switch (look) {
        case Look::Up:
            frame(0);
            return fontUp_;
        case Look::Down:
            frame(1);
            break;
        case Look::Focused:
            frame(2);
            break;
        case Look::Pressed:
            frame(4);
            break;
        }
        // Down, focused and pressed all end here and share the down font.
        return fontDown_;
    }
    switch (look) {
    case Look::Up:
        frame(3);
        return fontAnsweredUp_;
    case Look::Down:
        frame(4);
        return fontDown_;
    case Look::Focused:
        frame(2);
        break;
    case Look::Pressed:
        // An answered button keeps its face while pressed; only the number turns black.
        break;
    }
    return CellFont{fontDown_.font, Qt::black};
}

CellFont TNMalla2::DrawPlainCell(QPainter& painter, int n, Look look)
{
    const QRect cell = CellRect(n);
    // Marked counts as answered here, but DrawMarked repaints the inside and leaves only the bevel
    // of this face.
    const bool answered = Value(n) != kNotAnswered;
    QColor fill = answered ? palette().color(QPalette::Highlight) : color_;
    QColor text = answered ? palette().color(QPalette::HighlightedText) : fontUp_.color;
    // Focus replaces both colours, so a focused button looks the same whatever its value.
    if (look == Look::Focused) {
        fill = Qt::gray;
        text = palette().color(QPalette::HighlightedText);
    }
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    // With a one-pixel pen the rectangle is drawn one pixel larger than given; the adjustment
    // keeps it off the gap.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));

    QColor topLeft = Qt::white;
    QColor bottomRight = palette().color(QPalette::Shadow);
    // Swapping dark and light edges makes the button look sunk; the pressed look has black on all
    // four sides.
    if (look == Look::Down) {
        topLeft = palette().color(QPalette::Shadow);
        bottomRight = palette().color(QPalette::Light);
    } else if (look == Look::Pressed) {
        topLeft = bottomRight = Qt::black;
    }
    painter.setPen(topLeft);
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    return CellFont{fontUp_.font, text};
}

CellFont TNMalla2::DrawMarked(QPainter& painter, int n, Look look)
{
    if (!strip_.isNull()) {
        // Only the up look has its own marked frame; down, focused and pressed share frame 6.
        const int k = look == Look::Up ? 5 : 6;
        painter.drawImage(CellOrigin(n), strip_, QRect(k * anchoBoton_, 0, anchoBoton_, largoBoton_));
        return fontDown_;
    }
    // Without a strip: an amber face inside the bevel and a red flag in the top-left corner.
    const QRect inner = CellRect(n).adjusted(1, 1, -1, -1);
    painter.fillRect(inner, look == Look::Up ? kMarkedUp : kMarkedDown);
    // The flag is half the shorter inner side: a 30 by 20 button has 28 by 18 inside, so 9 pixels.
    // Tiny buttons still get 3.
    const int flag = std::max(3, std::min(inner.width(), inner.height()) / 2);
    const QPoint corner = inner.topLeft();
    const QPoint triangle[3] = {corner, corner + QPoint(flag, 0), corner + QPoint(0, flag)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkFlag);
    painter.drawPolygon(triangle, 3);
    return CellFont{fontDown_.font, Qt::black};
}

void TNMalla2::DrawNumber(QPainter& painter, int n, const CellFont& font)
{
    const QPoint origin = CellOrigin(n);
    painter.setClipRect(CellRect(n));
    painter.setFont(font.font);
    painter.setPen(font.color);
    // Starting one pixel higher and ending one pixel short on the right places the digits close to
    // the top-right corner; the clip cuts what leaves the cell.
    painter.drawText(QRect(origin.x(), origin.y() - 1, anchoBoton_ - 1, largoBoton_ + 1),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(n));
    painter.setClipping(false);
}

void TNMalla2::RedrawAll()
{
    // While this flag is set DrawCell requests no updates, and clicks and KeyMove leave the
    // selection alone.
    batchRedraw_ = true;
    for (int n = 1; n <= noBotones_; ++n)
        DrawCell(n, n <= habilitados_ ? Look::Up : Look::Down);
    batchRedraw_ = false;
    // Everything has just been drawn from the stored values, so the pending repaint that would
    // clear them is cancelled.
    fullRepaintPending_ = false;
    ShowCanvas(rect());
}

void TNMalla2::RedrawCell(int n)
{
    DrawCell(n, Available(n) ? Look::Up : Look::Down);
    // Drawing n up would hide that it is the current button, so the current one is always drawn
    // down afterwards.
    DrawCell(currentNumber_, Look::Down);
}

void TNMalla2::FullRepaint()
{
    if (canvas_.isNull()) {
        // There is nothing to draw into, and clearing the flag keeps later paint events from
        // trying again.
        fullRepaintPending_ = false;
        return;
    }
    {
        QPainter painter(&canvas_);
        painter.fillRect(canvas_.rect(), palette().color(QPalette::Window));
        painter.drawImage(0, 0, background_);
    }
    // Must come before the loop, which picks each face from these values.
    values_.assign(std::size_t(noBotones_), kNotAnswered);
    batchRedraw_ = true;
    for (int n = 1; n <= noBotones_; ++n)
        DrawCell(n, n <= habilitados_ ? Look::Up : Look::Down);
    batchRedraw_ = false;
    selectedNumber_ = 0;
    currentNumber_ = 1;
    fullRepaintPending_ = false;
}

void TNMalla2::ShowCanvas(const QRect& area)
{
    update(area);
}

void TNMalla2::paintEvent(QPaintEvent* event)
{
    // The repaint has to finish before the copy below, or the old picture would be shown.
    if (fullRepaintPending_)
        FullRepaint();
    QPainter painter(this);
    if (fullRepaintPending_ || canvas_.isNull())
        return;
    painter.drawImage(event->rect().topLeft(), canvas_, event->rect());
    if (hasFocus() && Available(currentNumber_)) {
        painter.setPen(QPen(kFocusFrame, 2));
        painter.setBrush(Qt::NoBrush);
        // The frame is drawn on the widget and not into canvas_, so it vanishes with the next copy
        // once the focus is gone.
        painter.drawRect(QRectF(CellRect(currentNumber_)).adjusted(1, 1, -1, -1));
    }
}

void TNMalla2::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !batchRedraw_) {
        const int n = CellAt(pos);
        if (!Available(n)) {
            // A click that hits no available button cancels the selection, and the release then
            // emits no OnSelCelda.
            selectedNumber_ = 0;
        } else {
            DrawCell(currentNumber_, Look::Up);
            // Drawn after the previous current button is raised, since both may be the same one.
            DrawCell(n, Look::Pressed);
            selectedNumber_ = currentNumber_ = n;
        }
    }
    emit OnMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TNMalla2::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Choosing happens on release and goes by the number stored at the press, wherever the pointer
    // is by then.
    if (event->button() == Qt::LeftButton && selectedNumber_ > 0) {
        DrawCell(selectedNumber_, Look::Down);
        emit OnSelCelda(selectedNumber_, Value(selectedNumber_));
    }
    emit OnMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TNMalla2::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseMove(event->modifiers(), pos.x(), pos.y());
}

int TNMalla2::KeyMove(int key)
{
    if (batchRedraw_)
        return 0;
    const int from = currentNumber_;
    int to = from;
    switch (key) {
    case kKeyEnter:
        // Enter without a selection, as after a layout change, chooses the current button.
        if (selectedNumber_ == 0)
            selectedNumber_ = from;
        emit OnSelCelda(selectedNumber_, Value(selectedNumber_));
        return selectedNumber_;
    case kKeyLeft:
        // Button 1 is the only stop to the left; from the first button of a row the move goes to
        // the end of the row above.
        if (from > 1)
            to = from - 1;
        break;
    case kKeyUp:
        // In the first row the target would be below 1, so the current button stays.
        if (from - columnas_ >= 1)
            to = from - columnas_;
        break;
    case kKeyRight:
        if (Available(from + 1))
            to = from + 1;
        break;
    case kKeyDown:
        if (Available(from + columnas_))
            to = from + columnas_;
        break;
    default:
        break;
    }
    // A move that was blocked, or an unknown key, neither redraws nor signals.
    if (to == from)
        return selectedNumber_;
    DrawCell(from, Look::Up);
    DrawCell(to, Look::Focused);
    // Both numbers are updated before the signal, so a receiver that asks the grid gets the new
    // button.
    currentNumber_ = selectedNumber_ = to;
    emit OnSelCelda(to, Value(to));
    return to;
}

// Only Enter and the arrows are turned into KeyMove codes; the base class handles the other keys.
void TNMalla2::keyPressEvent(QKeyEvent* event)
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

void TNMalla2::focusInEvent(QFocusEvent* event)
{
    // Only paintEvent draws the focus frame, so a new paint event is needed to show it, and
    // likewise to remove it when the focus leaves.
    update();
    QWidget::focusInEvent(event);
}

void TNMalla2::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace veldan
