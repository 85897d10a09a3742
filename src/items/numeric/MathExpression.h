#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

namespace veldan {

// The tree of a formula as it is drawn: what the candidate typed (or the author wrote), read with
// the usual precedence, keeping the parentheses that were written so the drawing can show or
// drop them.
struct MathNode {
    enum class Kind {
        Number,    // text: the digits as written ("2", "0.5")
        Letter,    // text: one variable letter, drawn in italics
        Constant,  // text: "pi"
        Empty,     // an empty pair of parentheses, "( )": a slot still to be filled
        Group,     // children[0] inside written parentheses
        Sign,      // op '+' or '-' before children[0]
        Binary,    // children[0] op children[1]; op is '+', '-', '*', '=', '<' or '>'
        Fraction,  // children[0] over children[1] (written with "/")
        Power,     // children[0] raised to children[1] (written with "^")
        Call,      // text: a known function name, lower case; children: its arguments
    };

    Kind kind = Kind::Number;
    QByteArray text;
    char op = 0;
    bool implicit = false;  // a Binary '*' that was not written ("2x", "x(x+1)")
    std::vector<std::unique_ptr<MathNode>> children;

    const MathNode& Child(std::size_t i) const { return *children.at(i); }
};

// The functions the drawing knows by name, in lower case: sqrt, abs, exp, ln, log, log10, sin,
// sen, cos, tan, asin, acos, atan and pow.
bool IsKnownFunction(const QByteArray& lowerName);

// Reads a formula for drawing. Accepts numbers, letters (runs of letters that are not a known
// function name or "pi" are single letters multiplied), + - * / ^ = < >, parentheses, empty
// parentheses, products without "*" ("2x", "(x+1)(x-1)", "10x") and function calls written
// "name(args)" or, after the implicit-product rewrite, "name*(args)". Returns null for anything
// else (an operator without operand, unbalanced parentheses, another character, an empty text,
// a text longer than 1000 bytes or nested deeper than 40 levels).
std::unique_ptr<MathNode> ParseMathText(const QByteArray& text);

}  // namespace veldan
