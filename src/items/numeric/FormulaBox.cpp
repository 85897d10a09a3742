/*
 * Lets the candidate build a formula by typing or with operator buttons. A click leaves the bar as
 * operatorPressed, which its owner has to hand to FormulaEdit::ApplyOperator, since the two
 * widgets do not know each other. ApplyOperator runs the text and selection through
 * ApplyOperatorButton and writes the result back. When the focus has moved to a button, the
 * selection saved by focusOutEvent is used instead. Text is Unicode inside the line edit and
 * Windows-1252 bytes at its interface.
 */
#include "items/numeric/FormulaBox.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"

namespace veldan {
namespace {

constexpr int kBoxColor = 2697513;  // the dark box of the answer controls, colour number
const QColor kBorder(0x8A, 0x8A, 0x8A);
const QColor kFocusMark(0x7D, 0xD3, 0xFC);
const QColor kSymbol(0x1E, 0x2A, 0x3A);

struct ButtonInfo {
    OperatorButton button;
    const char* objectName;
    const char* hint;  // UTF-8, shown only
};

// The row order is the left-to-right order on the bar, and the number of rows must match the size
// of OperatorBar::buttons_.
constexpr std::array<ButtonInfo, 6> kButtons = {{
    {OperatorButton::Multiply, "btnPor", "Multiplicar"},
    {OperatorButton::Add, "btnMas", "Sumar"},
    {OperatorButton::Subtract, "btnMenos", "Restar"},
    {OperatorButton::Group, "btnParentesis", "Agrupar"},
    {OperatorButton::Divide, "btnDivision", "divisi\xC3\xB3n"},
    {OperatorButton::Power, "btnExponente", "Potencia"},
}};

// Coordinates are pixels of the 30 by 30 face drawn by Picture, whose centre is (15, 15). The
// painter's pen, brush and font are left changed.
void DrawSymbol(QPainter& painter, OperatorButton button) {
    painter.setPen(QPen(kSymbol, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Picture leaves its gradient brush set; without this the curves and small squares would be
    // filled with it.
    painter.setBrush(Qt::NoBrush);
    switch (button) {
    case OperatorButton::Multiply:
        painter.drawLine(QPointF(10, 10), QPointF(20, 20));
        painter.drawLine(QPointF(20, 10), QPointF(10, 20));
        break;
    case OperatorButton::Add:
        painter.drawLine(QPointF(8, 15), QPointF(22, 15));
        painter.drawLine(QPointF(15, 8), QPointF(15, 22));
        break;
    case OperatorButton::Subtract:
        painter.drawLine(QPointF(8, 15), QPointF(22, 15));
        break;
    case OperatorButton::Group: {
        QPainterPath open;
        open.moveTo(12, 7);
        open.quadTo(6, 15, 12, 23);
        QPainterPath close;
        close.moveTo(18, 7);
        close.quadTo(24, 15, 18, 23);
        painter.drawPath(open);
        painter.drawPath(close);
        break;
    }
    case OperatorButton::Divide:
        // The operand boxes get a thinner pen than the bar. They span 5.5 to 11.5 and 18.5 to
        // 24.5, which keeps them clear of the bar at 15.
        painter.setPen(QPen(kSymbol, 1.4));
        painter.drawRect(QRectF(11, 5.5, 8, 6));
        painter.drawRect(QRectF(11, 18.5, 8, 6));
        painter.setPen(QPen(kSymbol, 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(7, 15), QPointF(23, 15));
        break;
    case OperatorButton::Power: {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(15);
        font.setItalic(true);
        painter.setFont(font);
        painter.drawText(QPointF(7, 23), QStringLiteral("x"));
        QPen pen(kSymbol, 1.4);
        painter.setPen(pen);
        painter.drawRect(QRectF(16, 6, 6, 6));
        break;
    }
    }
}

}  // namespace

FormulaEdit::FormulaEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("edFormula"));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPixelSize(13);
    setFont(narrow);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ColorToQColor(kBoxColor));
    colors.setColor(QPalette::Text, Qt::white);
    setPalette(colors);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("F\u00F3rmula de la respuesta"));
    // textEdited fires for user edits but not for setText, so SetFormula stays silent and
    // ApplyOperator has to emit the signal itself.
    connect(this, &QLineEdit::textEdited, this, [this] { emit formulaEdited(Formula()); });
}

QByteArray FormulaEdit::Formula() const { return EncodeCp1252(text()); }

void FormulaEdit::SetFormula(const QByteArray& text) { setText(DecodeCp1252(text)); }

// With nothing selected, selectionStart() is -1, so the cursor position with length 0 stands for
// the insertion point. Three characters selected from position 2 give start 2, length 3.
void FormulaEdit::ApplyOperator(OperatorButton button) {
    int start = lastSelectionStart_;
    int length = lastSelectionLength_;
    if (hasFocus()) {
        start = hasSelectedText() ? selectionStart() : cursorPosition();
        length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    }
    const OperatorEdit edit = ApplyOperatorButton(Formula(), start, length, button);
    setText(DecodeCp1252(edit.text));
    // Must follow setText, which moves the cursor to the end.
    setCursorPosition(edit.caret);
    // A Tab focus reason would make the line edit select its whole text, and the next key would
    // replace the formula; this reason keeps the caret just set.
    setFocus(Qt::OtherFocusReason);
    emit formulaEdited(Formula());
}

void FormulaEdit::keyPressEvent(QKeyEvent* event) {
    // Returning before the base class keeps the space out of the text, and accepting the event
    // stops it from going on to the parent widget.
    if (event->text() == QStringLiteral(" ")) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FormulaEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    // Sent after the base class has handled the key, and also for keys that change nothing, such
    // as the arrows.
    emit keyReleased();
}

void FormulaEdit::focusOutEvent(QFocusEvent* event) {
    // Read before the line edit drops its selection on losing the focus.
    lastSelectionStart_ = hasSelectedText() ? selectionStart() : cursorPosition();
    lastSelectionLength_ = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    QLineEdit::focusOutEvent(event);
}

void FormulaEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const bool focused = hasFocus();
    painter.setPen(QPen(focused ? kFocusMark : kBorder, focused ? 2 : 1));
    // drawRect reaches one pixel beyond the given width and height with a thin pen, so a 100 pixel
    // wide box needs a 99 wide rectangle to show its right edge.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

OperatorButtonWidget::OperatorButtonWidget(OperatorButton button, QWidget* parent)
    : QAbstractButton(parent), button_(button) {
    setFocusPolicy(Qt::TabFocus);  // a click leaves the focus (and selection) in the formula box
    setCursor(Qt::PointingHandCursor);
    setFixedSize(30, 30);
}

// Starts from a transparent image, so the corners outside the rounded face show what is behind the
// button.
QImage OperatorButtonWidget::Picture(OperatorButton button, bool pressed) {
    QImage picture(30, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 30);
    // Released, the face runs from light to dark; pressed, from dark to light, which makes it look
    // sunken.
    face.setColorAt(0, pressed ? QColor(0xB8, 0xC4, 0xD0) : QColor(0xF4, 0xF6, 0xF8));
    face.setColorAt(1, pressed ? QColor(0xDA, 0xE2, 0xEA) : QColor(0xC6, 0xCE, 0xD6));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(0x55, 0x5D, 0x66), 1));
    // The half-pixel offset centres the one-pixel outline on pixels 0 and 29.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 29, 29), 5, 5);
    DrawSymbol(painter, button);
    return picture;
}

void OperatorButtonWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture(button_, isDown()));
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kFocusMark, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen of width 2 on a rectangle from 1 to 29 covers 0 to 30, so the focus ring just fits
        // the widget.
        painter.drawRoundedRect(QRectF(1, 1, 28, 28), 5, 5);
    }
}

OperatorBar::OperatorBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlBotones"));
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonInfo& info = kButtons[i];
        auto* button = new OperatorButtonWidget(info.button, this);
        button->setObjectName(QString::fromLatin1(info.objectName));
        button->setToolTip(QString::fromUtf8(info.hint));
        button->setAccessibleName(QString::fromUtf8(info.hint));
        // Buttons stand 32 pixels apart: the sixth starts at 160. The bar's width drops the last
        // gap, 6 * 32 - 2 = 190.
        button->move(static_cast<int>(i) * (kButtonSize + kGap), 0);
        connect(button, &QAbstractButton::clicked, this, [this, info] { emit operatorPressed(info.button); });
        buttons_[i] = button;
    }
    setFixedSize(static_cast<int>(kButtons.size()) * (kButtonSize + kGap) - kGap, kButtonSize);
}

// Can read every entry without a null check because the constructor has filled them all. Returns
// null for a value that has no row in kButtons.
OperatorButtonWidget* OperatorBar::ButtonFor(OperatorButton button) const {
    for (OperatorButtonWidget* widget : buttons_)
        if (widget->Button() == button) return widget;
    return nullptr;
}

}  // namespace veldan
