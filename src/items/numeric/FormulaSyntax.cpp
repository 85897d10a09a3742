/*
 * Rewrites formula texts without evaluating them. ImplicitProduct writes out the products that
 * juxtaposition implies, ToEvaluatorSyntax renames variables and turns pow into ^, and
 * ApplyOperatorButton works out the new text and caret for a button press. None of them keeps
 * state or checks that the text is a valid formula.
 */
#include "items/numeric/FormulaSyntax.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace veldan {
namespace {

// Each of these letters counts as a factor of its own. The letters p, o and w are not among them,
// so "pow" is not split by stars.
bool IsVariableLetter(char c) {
    switch (c) {
    case 'A': case 'B': case 'C': case 'N': case 'S': case 'T': case 'X': case 'Y': case 'Z':
    case 'a': case 'b': case 'c': case 'n': case 's': case 't': case 'x': case 'y': case 'z':
        return true;
    default:
        return false;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Trimmed like the items always trimmed: control characters and spaces at both ends.
QByteArray TrimmedText(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text.at(begin)) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text.at(end - 1)) <= ' ') --end;
    return text.mid(begin, end - begin);
}

// Decides from the character at i and the one before it, so i must be at least 1.
bool NeedsStar(const QByteArray& text, qsizetype i) {
    const char c = text.at(i);
    const char p = text.at(i - 1);
    // In "pow(x,2)" the three characters before the parenthesis spell pow, so the call stays
    // whole; after any other w the parenthesis is a factor and gets a star.
    if (c == '(' && (p == 'w' || p == 'W'))
        return !(i >= 3 && text.mid(i - 3, 3).toLower() == "pow");
    if (c == '(') {
        static const QByteArray kOperators("(*+-/^");
        return !kOperators.contains(p);
    }
    // Covers "2x" and ")x", the next line "x2" and ")2". Two digits in a row match neither, so
    // "12" stays one number.
    if (IsVariableLetter(c) && (p == ')' || IsDigit(p))) return true;
    if (IsDigit(c) && (p == ')' || IsVariableLetter(p))) return true;
    return IsVariableLetter(c) && IsVariableLetter(p);
}

}  // namespace

// "2x (y+1)" loses its space and becomes "2*x*(y+1)". Spaces go first so that "x y" is seen as two
// neighbouring letters. The loop looks at the compact text, not at the result, so inserted stars
// do not affect later decisions.
QByteArray ImplicitProduct(const QByteArray& text) {
    QByteArray compact = TrimmedText(text);
    compact.replace(" ", "");
    if (compact.isEmpty()) return compact;
    QByteArray result;
    result.reserve(compact.size() * 2);
    result.append(compact.at(0));
    for (qsizetype i = 1; i < compact.size(); ++i) {
        if (NeedsStar(compact, i)) result.append('*');
        result.append(compact.at(i));
    }
    return result;
}

// "pow(x,2)" goes through "POW(A,2)" and "((A,2)" to "((A)^2)": the parenthesis that replaces POW
// is closed by the one that replaces the comma. Upper case comes first so that each replacement
// finds both spellings.
QByteArray ToEvaluatorSyntax(const QByteArray& text, FormulaVariables variables) {
    QByteArray result = text.toUpper();
    result = ReplaceAll(result, "X", "A");
    result = ReplaceAll(result, "Y", "B");
    if (variables == FormulaVariables::XYN) result = ReplaceAll(result, "N", "A");
    result = ReplaceAll(result, "POW", "(");
    return ReplaceAll(result, ",", ")^");
}

OperatorEdit ApplyOperatorButton(const QByteArray& text, int selectionStart, int selectionLength,
                                 OperatorButton button) {
    const int size = static_cast<int>(text.size());
    // The start is clamped before the length because the length is limited by what remains: in a
    // text of 5, start 3 and length 10 become 3 and 2.
    const int start = std::clamp(selectionStart, 0, size);
    const int length = std::clamp(selectionLength, 0, size - start);

    static const QByteArray kSlot("( )");
    QByteArray inserted;
    int slot = -1;  // where the caret goes for a division: inside this empty group of `inserted`
    if (length > 0) {
        const QByteArray group = "(" + text.mid(start, length) + ")";
        switch (button) {
        case OperatorButton::Multiply: inserted = group + "*"; break;
        case OperatorButton::Add: inserted = group + "+"; break;
        case OperatorButton::Subtract: inserted = group + "-"; break;
        case OperatorButton::Group: inserted = group; break;
        // With "x+1" selected as the whole text, the group has 5 characters and the slot index is
        // 6, so "(x+1)/( )" gets its caret at 7, just inside the empty denominator.
        case OperatorButton::Divide:
            inserted = group + "/" + kSlot;
            slot = static_cast<int>(group.size()) + 1;
            break;
        case OperatorButton::Power: inserted = group + "^"; break;
        }
    } else {
        switch (button) {
        case OperatorButton::Multiply: inserted = "*"; break;
        case OperatorButton::Add: inserted = "+"; break;
        case OperatorButton::Subtract: inserted = "-"; break;
        case OperatorButton::Group: inserted = kSlot; break;
        case OperatorButton::Divide:
            inserted = kSlot + "/" + kSlot;
            // Without a selection the caret goes into the numerator, the first of the two empty
            // groups.
            slot = 0;
            break;
        case OperatorButton::Power: inserted = "^"; break;
        }
    }

    OperatorEdit edit;
    // Without a selection the insertion goes to the end of the text, wherever the caret was. For
    // every button but Divide the caret also ends up there, even when the replaced selection was
    // in the middle.
    const int at = length > 0 ? start : size;
    edit.text = text.left(at) + inserted + text.mid(at + length);
    edit.caret = slot >= 0 ? at + slot + 1 : static_cast<int>(edit.text.size());
    return edit;
}

}  // namespace veldan
