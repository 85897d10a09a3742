/*
 * Prepares the values of a computed item for its texts and formulas, and reduces a RANGO call to
 * one of its arguments. PrepareFormulaValues builds the comma-joined list that ResolveRange splits
 * again, so a value's place in the list is its letter. Both go through EvaluatedNumber for
 * whatever is not yet a plain number, and a failure there becomes a FormatError. No state is kept
 * between calls.
 */
#include "items/numeric/ComputedValues.h"

#include <algorithm>
#include <vector>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/numeric/FormulaEvaluator.h"

namespace veldan {
namespace {

constexpr int kLetters = 26;
constexpr int kValueDecimals = 3;
constexpr char kRangeCall[] = "RANGO(";

// The number of a formula over the values; the evaluator shows why when there is none.
double EvaluatedNumber(const QByteArray& formula, const QByteArray& values, const char* what) {
    const QByteArray result = EvaluateFormula(formula, values, FormulaErrors::Shown);
    const std::optional<double> number = ParseFloat(result);
    if (!number)
        throw FormatError(std::string("item document: ") + what + " '" + formula.left(60).toStdString() +
                          "' cannot be evaluated");
    return *number;
}

// Position Round(n / 2) with halves rounded to even, 1-based.
qsizetype MiddlePosition(qsizetype valueCount) {
    // Integer division drops the half, so an odd count moves up only when that gives an even
    // position: 7 values give half 3 and position 4, while 5 give half 2 and position 2. One value
    // gives 0, which the caller must clamp.
    const qsizetype half = valueCount / 2;
    if (valueCount % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

}  // namespace

QByteArray ReplacePlaceholders(const QByteArray& text, const QByteArrayList& values) {
    QByteArray replaced = text;
    // Stops at "#Z"; later values have no placeholder. A value that itself holds "#B" is expanded
    // by the next round.
    for (int i = 0; i < std::min<int>(int(values.size()), kLetters); ++i)
        replaced = ReplaceAll(replaced, QByteArray("#") + char('A' + i), values.at(i));
    return replaced;
}

QByteArray PrepareFormulaValues(const QByteArrayList& values) {
    QByteArrayList prepared;
    prepared.reserve(values.size());
    for (const QByteArray& value : values) {
        if (value.contains('/'))
            prepared.append(FormatFixed(EvaluatedNumber(value, {}, "the value"), kValueDecimals));
        else
            prepared.append(value);
    }
    return prepared.join(',');
}

QByteArray ResolveRange(const QByteArray& formula, const QByteArray& values) {
    // Only the search uses the upper-cased copy. It has the same length, so `start` is valid in
    // the formula as written.
    const qsizetype start = formula.toUpper().indexOf(kRangeCall);
    if (start < 0) return formula;
    const qsizetype open = start + qsizetype(sizeof(kRangeCall) - 1);
    // The first ")" ends the call, so an argument cannot hold parentheses of its own.
    const qsizetype close = formula.indexOf(')', open);
    const QByteArray arguments = close < 0 ? formula.mid(open) : formula.mid(open, close - open);
    const QByteArray after = close < 0 ? QByteArray() : formula.mid(close + 1);

    // One pass, so that a value holding a capital letter ("1E3") is not replaced again.
    const QByteArrayList fields = SplitFields(values, ",");
    QByteArray substituted;
    for (char c : arguments) {
        const int letter = c - 'A';
        // A capital letter beyond the last value stays in the text and is left to the evaluator.
        if (letter >= 0 && letter < kLetters && letter < fields.size())
            substituted.append(fields.at(letter));
        else
            substituted.append(c);
    }

    struct Argument {
        QByteArray text;
        double number;
    };
    std::vector<Argument> items;
    for (const QByteArray& item : SplitFields(substituted, ",")) {
        if (const std::optional<double> number = ParseFloat(item)) {
            items.push_back({item, *number});
        } else {
            const double evaluated = EvaluatedNumber(item, values, "the RANGO argument");
            items.push_back({FormatGeneral(evaluated), evaluated});
        }
    }
    if (items.empty())
        throw FormatError("item document: the RANGO call of '" + formula.left(60).toStdString() + "' has no arguments");
    // Stable, so of arguments with equal numbers the one written first keeps the lower position
    // and its spelling.
    std::stable_sort(items.begin(), items.end(), [](const Argument& a, const Argument& b) { return a.number < b.number; });
    // The position comes from the number of values, not of arguments: five values with one
    // argument give 2, clamped to 1.
    const qsizetype position = std::clamp<qsizetype>(MiddlePosition(fields.size()), 1, qsizetype(items.size()));
    return formula.left(start) + items[position - 1].text + after;
}

}  // namespace veldan
