#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace veldan {

// How a computed-answer item turns its list of values into the texts the candidate reads and the
// numbers its formulas work on.

// `text` with "#A" replaced by the first value as written, "#B" by the second, and so on up to
// "#Z", one value after the other.
QByteArray ReplacePlaceholders(const QByteArray& text, const QByteArrayList& values);

// The values prepared for the formulas, joined with ",": a value written as a fraction ("3/4")
// becomes its number with 3 decimals ("0.750"); any other value stays as written. Throws
// FormatError when a fraction cannot be evaluated (the evaluator shows its message first).
QByteArray PrepareFormulaValues(const QByteArrayList& values);

// Resolves the first RANGO call of `formula` (found without regard to case) over `values` (the
// prepared values): in the argument text every capital letter A, B, ... bound by a value is
// replaced by that value, in one pass; the arguments are sorted by their numbers and the one at
// position Round(n / 2) (n the number of values, halves to even, so 3 gives 2 and 5 gives 2),
// kept between 1 and the number of arguments, replaces the whole call. So with the values 5,1,3,
// "RANGO(A,B,C)*2" becomes "3*2"; with a single value the call takes that value.
// An argument that is not a number is evaluated as a formula over the values and replaced by its
// result. A formula without a RANGO call comes back unchanged; a call without a closing ")" takes
// the rest of the formula as its arguments.
// Throws FormatError when the call has no arguments or an argument cannot be evaluated (the
// evaluator shows its message first).
QByteArray ResolveRange(const QByteArray& formula, const QByteArray& values);

}  // namespace veldan
