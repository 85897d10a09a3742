/*
 * Filters, values and formats the text of a numeric answer box. AcceptsEdit judges the whole text
 * an edit would leave and refuses it outright, while text from outside passes through
 * AcceptedCharacters, which drops what does not fit. The number, the shown text and the exit rule
 * are all worked out from typed_ when asked for. Both the restore methods and the exit rule set
 * zeroHiding_, so whichever ran last decides whether a zero is displayed.
 */
#include "items/numeric/NumericEntry.h"

#include <algorithm>

#include "base/NumberText.h"

namespace veldan {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// "1234567.50" -> "1,234,567.50"; a sign stays in front. Texts in exponent form are left alone.
QByteArray GroupThousands(const QByteArray& fixed) {
    if (fixed.contains('E')) return fixed;
    const qsizetype digitsFrom = !fixed.isEmpty() && IsSign(fixed[0]) ? 1 : 0;
    qsizetype digitsTo = fixed.indexOf('.');
    if (digitsTo < 0) digitsTo = fixed.size();
    QByteArray grouped = fixed.left(digitsFrom);
    for (qsizetype i = digitsFrom; i < digitsTo; ++i) {
        // Counts digits back from the point: in "1234567" commas go in before indexes 1 and 4,
        // where 6 and 3 digits remain. The first test keeps "123" from becoming ",123".
        if (i > digitsFrom && (digitsTo - i) % 3 == 0) grouped += ',';
        grouped += fixed[i];
    }
    return grouped + fixed.mid(digitsTo);
}

}  // namespace

void NumericEntry::SetDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, 15); }

bool NumericEntry::IsNumberInProgress(const QByteArray& text) const {
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        if (IsSign(c) && i == 0) continue;
        if (c == '.' && kind_ == Kind::Decimal && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

bool NumericEntry::AcceptsEdit(const QByteArray& before, const QByteArray& after) const {
    if (!IsNumberInProgress(after)) return false;
    // With a limit of 4, a restored "123456" may become "12345" or "123457", but not "1234567".
    return maxLength_ == 0 || after.size() <= maxLength_ || after.size() <= before.size();
}

QByteArray NumericEntry::AcceptedCharacters(const QByteArray& text) const {
    QByteArray kept;
    bool point = false;
    for (const char c : text) {
        if (IsDigit(c)) {
            kept += c;
        } else if (IsSign(c) && kept.isEmpty()) {
            // Tests what was kept, not the position, so " -5" keeps its sign while "5-3" becomes
            // "53".
            kept += c;
        } else if (c == '.') {
            if (kind_ == Kind::Whole) break;  // a whole number ends where its fraction begins
            // Later points are dropped but their digits stay: "1.2.3" becomes "1.23".
            if (!point) kept += c;
            point = true;
        }
    }
    return kept;
}

void NumericEntry::SetText(const QByteArray& text) { typed_ = AcceptedCharacters(text); }

bool NumericEntry::HasNumber() const { return std::any_of(typed_.begin(), typed_.end(), IsDigit); }

double NumericEntry::Value() const {
    if (!HasNumber()) return 0.0;
    return ParseFloatOr(typed_, 0.0);
}

QByteArray NumericEntry::FormatShown(double value, int decimals) {
    return GroupThousands(FormatFixed(value, decimals));
}

QByteArray NumericEntry::ShownText() const {
    if (showsTypedText_) return typed_;
    if (!HasNumber()) return {};
    const double value = Value();
    // Tested before the decimals are applied, so a typed 0.001 is not hidden, even in a box with
    // two decimals.
    if (zeroHiding_ && value == 0.0) return {};
    if (kind_ == Kind::Whole) return FormatFixed(value, 0);
    return FormatShown(value, decimals_);
}

void NumericEntry::RestoreText(const QByteArray& stored, const QList<QByteArray>& visibleZeros) {
    // Compares the stored text before SetText filters it, so with the default list "0.0" comes
    // back hidden.
    zeroHiding_ = !visibleZeros.contains(stored);
    SetText(stored);
}

void NumericEntry::SetExitRule(bool on, int lengthOnExit) {
    exitRule_ = on;
    lengthOnExit_ = lengthOnExit > 0 ? lengthOnExit : 0;
}

void NumericEntry::RestoreTextShowingAnyZero(const QByteArray& stored) {
    zeroHiding_ = !IsWrittenZero(stored);
    SetText(stored);
}

bool NumericEntry::IsWrittenZero(const QByteArray& text) const {
    const QByteArray kept = AcceptedCharacters(text);
    // The fallback of 1.0 keeps a text that cannot be parsed from passing as a zero.
    return kept.contains('0') && ParseFloatOr(kept, 1.0) == 0.0;
}

void NumericEntry::Leave() {
    focused_ = false;
    // Matters to a box that shows its typed text, where a lone "-" would otherwise stay on view.
    if (!HasNumber()) typed_.clear();
    if (exitRule_) ApplyExitRule();
}

NumericEntry NumericEntry::Settled() const {
    // Works on a copy, because leaving can change the text, the zero-hiding and the length limit
    // of a box still in use.
    NumericEntry settled(*this);
    if (settled.focused_) settled.Leave();
    return settled;
}

void NumericEntry::ApplyExitRule() {
    // A text such as "105" holds a "0" but is not zero, so neither branch runs and zero-hiding
    // stays as it was.
    if (!typed_.contains('0')) zeroHiding_ = true;
    else if (Value() == 0.0) zeroHiding_ = false;
    if (lengthOnExit_ > 0) maxLength_ = lengthOnExit_;
}

}  // namespace veldan
