#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QImage>
#include <QLineEdit>
#include <array>

#include "items/numeric/FormulaSyntax.h"

namespace veldan {

// The formula box of the formula entry items: a single-line edit with centred white text on a
// dark box, into which spaces cannot be typed.
//
//   - formulaEdited is emitted with the new text after every change the candidate makes (typing,
//     deleting, pasting, an operator button).
//   - keyReleased is emitted on every key release, for the live preview.
//   - ApplyOperator edits the text as the operator button does (ApplyOperatorButton), with the
//     box's selection; when the box has lost the focus to the button, with the selection it had
//     then. The box takes the focus back.
// Texts are Windows-1252 bytes (formulas are ASCII; other characters become "?").
class FormulaEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FormulaEdit(QWidget* parent = nullptr);

    QByteArray Formula() const;
    // Puts a text into the box (a restored answer); emits nothing.
    void SetFormula(const QByteArray& text);
    void ApplyOperator(OperatorButton button);

signals:
    void formulaEdited(const QByteArray& text);
    void keyReleased();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int lastSelectionStart_ = 0;
    int lastSelectionLength_ = 0;
};

// One operator button: a 30 by 30 picture with a hint, reached with Tab and pressed with Space
// or a click, which leave the focus where it was.
class OperatorButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    OperatorButtonWidget(OperatorButton button, QWidget* parent = nullptr);
    OperatorButton Button() const { return button_; }
    QSize sizeHint() const override { return {30, 30}; }

    // The picture of a button, drawn for it.
    static QImage Picture(OperatorButton button, bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OperatorButton button_;
};

// The bar of the six operator buttons, left to right: multiply, add, subtract, group, divide,
// power (object names btnPor, btnMas, btnMenos, btnParentesis, btnDivision, btnExponente; hints
// "Multiplicar", "Sumar", "Restar", "Agrupar", "división", "Potencia").
class OperatorBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonSize = 30;
    static constexpr int kGap = 2;

    explicit OperatorBar(QWidget* parent = nullptr);
    OperatorButtonWidget* ButtonFor(OperatorButton button) const;

signals:
    void operatorPressed(OperatorButton button);

private:
    std::array<OperatorButtonWidget*, 6> buttons_{};
};

}  // namespace veldan
