#pragma once

#include <QByteArray>
#include <QList>

namespace veldan {

// The rules of a numeric answer box, without the widget: which edits it accepts, what it holds,
// what it shows and how its zero is displayed. Item models keep one NumericEntry per answer box
// and grade from it; the widget (NumericBox) only forwards keystrokes and paints it.
//
// A box holds two texts:
//   - the typed text: what the candidate typed, shown while the box has the focus. Only digits,
//     one "." (decimal boxes) and one leading "+" or "-" ever get into it.
//   - the shown text, shown otherwise: the value formatted with the box's decimals and with ","
//     between thousands ("1,234.50"); nothing when zero-hiding is on and the value is zero; and
//     nothing for a box without a digit, whatever zero-hiding says (an empty box, or a lone sign
//     or ".", is an empty answer).
//     Whole-number boxes show the value as a whole number, without separators. A box that shows
//     its typed text (SetShowsTypedText) shows the typed text instead.
// The value is the number of the typed text; 0 when it is empty or holds no digit ("-", ".").
//
// The length limit counts the characters of the typed text (sign and "." included). It limits
// what the candidate types; a text put into the box from outside (a restored answer) is kept
// whole, and an edit that shortens a text over the limit is still accepted, so such a text can
// be corrected.
//
// Focus: the widget calls Enter when the box takes the focus and Leave when it loses it; Leave
// runs the exit rule when the box has one (SetExitRule). Grading reads Settled(), the box as it
// will be once left, so an answer graded while the box still has the focus counts the same as
// one graded after the candidate left the box.
class NumericEntry {
public:
    enum class Kind {
        Decimal,  // digits, one ".", one leading sign
        Whole,    // digits and one leading sign
    };

    static constexpr int kDefaultDecimals = 2;

    // Settings.
    void SetKind(Kind kind) { kind_ = kind; }
    Kind GetKind() const { return kind_; }
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }
    // Characters the candidate may type; 0 for no limit.
    void SetMaxLength(int length) { maxLength_ = length > 0 ? length : 0; }
    int MaxLength() const { return maxLength_; }
    void SetZeroHiding(bool on) { zeroHiding_ = on; }
    bool ZeroHiding() const { return zeroHiding_; }
    void SetShowsTypedText(bool on) { showsTypedText_ = on; }
    bool ShowsTypedText() const { return showsTypedText_; }
    // Whether leaving the box runs the exit rule, and the length limit the rule then sets (0:
    // the limit stays as it is).
    void SetExitRule(bool on, int lengthOnExit = 0);
    bool HasExitRule() const { return exitRule_; }

    // True when the candidate may change the typed text from `before` to `after` in one edit (a
    // keystroke, a paste, a deletion): `after` is a number being typed (see IsNumberInProgress)
    // and within the length limit, or no longer than `before`.
    bool AcceptsEdit(const QByteArray& before, const QByteArray& after) const;
    // An optional leading sign, digits and, in decimal boxes, at most one "."; empty counts.
    bool IsNumberInProgress(const QByteArray& text) const;

    // The candidate's edit, already accepted by AcceptsEdit.
    void SetTypedText(const QByteArray& text) { typed_ = text; }
    // A text put into the box from outside: keeps only what the box accepts (digits, the first
    // "." of a decimal box, a sign in front), so "1,234.50" becomes "1234.50". A whole-number box
    // drops everything from a "." on. Not cut to the length limit.
    void SetText(const QByteArray& text);
    // The characters of `text` that SetText keeps.
    QByteArray AcceptedCharacters(const QByteArray& text) const;

    const QByteArray& TypedText() const { return typed_; }
    QByteArray ShownText() const;
    // What the box shows now: the typed text while it has the focus, the shown text otherwise.
    QByteArray DisplayText() const { return focused_ ? typed_ : ShownText(); }
    double Value() const;
    // True when the typed text holds at least one digit: the candidate gave a number.
    bool HasNumber() const;

    // The zero display rule, for a stored text put back into the box: zero-hiding goes off when
    // `stored` is exactly one of `visibleZeros`, and on otherwise; then the text is put in
    // (SetText). So an explicitly answered zero comes back visible and an empty answer empty.
    void RestoreText(const QByteArray& stored, const QList<QByteArray>& visibleZeros = {"0", "0.00"});
    // As RestoreText, with every written zero visible: a text of value zero that holds a "0"
    // ("0", "0.0", "-00.000"), as the exit rule decides for a typed zero. So a zero comes back
    // visible however the box stored it, whatever its decimals.
    void RestoreTextShowingAnyZero(const QByteArray& stored);
    // A text of value zero that holds a "0" digit.
    bool IsWrittenZero(const QByteArray& text) const;

    // The box takes or loses the focus. Leave empties a typed text without any digit (a lone sign
    // or "." is no answer), then runs the exit rule when the box has one.
    void Enter() { focused_ = true; }
    void Leave();
    bool IsFocused() const { return focused_; }
    // A copy of the entry as it will be once the box is left: Leave applied when it has the focus.
    NumericEntry Settled() const;

    // The exit rule: zero-hiding goes on when the typed text holds no "0"; otherwise, when its
    // value is zero, it goes off (a typed zero stays visible); then the length limit becomes the
    // rule's length, when one is set.
    void ApplyExitRule();

    // The value formatted as the box shows it: `decimals` places, "," between thousands.
    static QByteArray FormatShown(double value, int decimals);

private:
    Kind kind_ = Kind::Decimal;
    int decimals_ = kDefaultDecimals;
    int maxLength_ = 0;
    bool zeroHiding_ = false;
    bool showsTypedText_ = false;
    bool exitRule_ = false;
    int lengthOnExit_ = 0;
    bool focused_ = false;
    QByteArray typed_;
};

}  // namespace veldan
