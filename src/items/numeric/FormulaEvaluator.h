#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace veldan {

// The expression evaluator of the formula item types (computed answers, formula entry, figure and
// chart items).
//
// Syntax: numbers with "." as decimal separator (optionally with an exponent, "1.5e3"); the
// operators + - * / ^ (^ binds tightest and groups to the right, so 2^3^2 is 512 and -2^2 is -4);
// parentheses; the functions sqrt, abs, exp, ln (natural), log and log10 (base 10), sin, sen
// (the Spanish spelling of sin), cos, tan, asin, acos, atan (radians) and pow(x, y); the constant
// pi; and the variables bound by the values. Names are compared without regard to case. Anything
// else (comparisons, assignments, strings, several results separated by ",") is an error.
//
// Values: `values` is split on "," like any delimited record (a field beginning with "#" is
// dropped); the i-th value becomes the variable named by the i-th letter (A, B, C, ... Z), its
// number read with "." as separator, 0 when it does not convert. Letters beyond the values are
// unknown names.
//
// Result: the value in the general number form (up to 15 significant digits, "." separator; see
// FormatGeneral), the same text for the same value everywhere, so results can be compared as
// texts. A result that is not a finite number (1/0, sqrt(-1), an overflow) is an error.
//
// Limits: a formula longer than kMaxFormulaLength bytes or with parentheses nested deeper than
// kMaxFormulaNesting is an error, so a hostile text costs bounded time and memory.
inline constexpr int kMaxFormulaLength = 1000;
inline constexpr int kMaxFormulaNesting = 40;

struct FormulaResult {
    QByteArray text;  // the result in general form; empty on error
    QString error;    // why the formula failed, in Spanish for the candidate's message; empty on success
    bool Ok() const { return error.isEmpty(); }
};

// Evaluates without side effects.
FormulaResult TryEvaluateFormula(const QByteArray& formula, const QByteArray& values);

// What EvaluateFormula does with an error besides returning an empty text.
enum class FormulaErrors {
    Silent,  // nothing more (formula entry items)
    Shown,   // the error's text goes to the formula error handler (computed-answer and chart items)
};

// The result text of the formula, or an empty text when it cannot be evaluated.
QByteArray EvaluateFormula(const QByteArray& formula, const QByteArray& values,
                           FormulaErrors errors = FormulaErrors::Silent);

// Receives the error text of a failed evaluation in the Shown variant. The exam window installs
// one that shows an error message box (caption "Error", error icon); tests install their own.
// Without a handler (the data tool, headless runs) the error is only returned.
using FormulaErrorHandler = std::function<void(const QString& message)>;

// Installs `handler` for the whole process (the item types run on the one user-interface thread)
// and returns the one it replaces.
FormulaErrorHandler SetFormulaErrorHandler(FormulaErrorHandler handler);

// Installs a handler for its own lifetime and puts the previous one back afterwards.
class ScopedFormulaErrorHandler {
public:
    explicit ScopedFormulaErrorHandler(FormulaErrorHandler handler)
        : previous_(SetFormulaErrorHandler(std::move(handler))) {}
    ~ScopedFormulaErrorHandler() { SetFormulaErrorHandler(std::move(previous_)); }
    ScopedFormulaErrorHandler(const ScopedFormulaErrorHandler&) = delete;
    ScopedFormulaErrorHandler& operator=(const ScopedFormulaErrorHandler&) = delete;

private:
    FormulaErrorHandler previous_;
};

}  // namespace veldan
