#pragma once

#include <QByteArray>

namespace veldan {

// The rewrites between what a candidate types into a formula box and what the evaluator reads.

// The text trimmed, with every space removed and "*" inserted where a product is implied. Each
// character c after the first is looked at with the character p before it (in the trimmed text
// without spaces); the first rule that applies decides:
//   1. c "(" after "w"/"W": plain when the three characters before c spell "pow" in any case,
//      otherwise "*(";
//   2. c "(" after anything but "(", "*", "+", "-", "/", "^": "*(" (so ")(", "2(", "x(");
//   3. c a variable letter after ")" or a digit: "*" before it ("2x" -> "2*x");
//   4. c a digit after ")" or a variable letter: "*" before it ("x2" -> "x*2");
//   5. c and p both variable letters: "*" between them ("xy" -> "x*y");
//   6. otherwise c is copied plainly.
// The variable letters are A B C N S T X Y Z in either case. The rewrite of its own result
// changes nothing more.
QByteArray ImplicitProduct(const QByteArray& text);

// Which letters ToEvaluatorSyntax binds: formula entry binds x and y; graph items bind n as well.
enum class FormulaVariables { XY, XYN };

// The text upper-cased (ASCII), then, in this order and each everywhere: "X" -> "A", "Y" -> "B",
// with XYN also "N" -> "A", then "POW" -> "(" and "," -> ")^". So POW(X,2) becomes ((A)^2).
// Letters inside other names are replaced too (EXP becomes EAP), as the items always did.
QByteArray ToEvaluatorSyntax(const QByteArray& text, FormulaVariables variables);

// The six operator buttons of a formula box.
enum class OperatorButton { Multiply, Add, Subtract, Group, Divide, Power };

// What a button press makes of the box: the new text and where the caret goes.
struct OperatorEdit {
    QByteArray text;
    int caret = 0;
};

// The box text after pressing `button`. With a selection (`selectionLength` > 0 bytes from
// `selectionStart`) the selection S is replaced by "(" S ")*", "(" S ")+", "(" S ")-", "(" S ")",
// "(" S ")/( )" or "(" S ")^"; without one "*", "+", "-", "( )", "( )/( )" or "^" is appended.
// The caret goes to the end of the text, except after a division, where it goes into the first
// empty "( )" the press inserted (the numerator without a selection, the denominator with one),
// ready for its content. Selection bounds outside the text are clamped to it.
OperatorEdit ApplyOperatorButton(const QByteArray& text, int selectionStart, int selectionLength,
                                 OperatorButton button);

}  // namespace veldan
