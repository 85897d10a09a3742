/*
 * Holds the text of the formula box and grades it by one of three rules chosen by mode_.
 * ReadDefinition and RestoreAnswer fill the fields that ResetState empties; grading then rewrites
 * the formula, evaluates it and compares numbers or texts. Evaluate stores its verdict in right_,
 * which WriteGradeDetails writes out, so it has to run before the record is written.
 */
#include "items/numeric/FormulaEntryItemModel.h"

#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/FormulaSyntax.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

// What an x whose expression does not evaluate counts as: far from any table value.
constexpr double kUnevaluated = -10000.0;

// Rounds by writing the number with fixed decimals and reading it back, so two values with the
// same rounded text become the same double and can be compared with ==. If the text does not
// convert, the value is returned unrounded.
double Rounded(double value, int decimals) { return ParseFloatOr(FormatFixed(value, decimals), value); }

// With the values "3,6,9", "2x+y" becomes "2*x+y", then "2*A+B", and gives "12". A failure yields
// an empty text and no message, as the error mode is left at its Silent default.
QByteArray Evaluated(const QByteArray& expression, const QByteArray& values) {
    return EvaluateFormula(ToEvaluatorSyntax(ImplicitProduct(expression), FormulaVariables::XY), values);
}

}  // namespace

void FormulaEntryItemModel::ResetState() {
    base_.clear();
    problem_.clear();
    mode_ = 0;
    expression_.clear();
    showExpression_.clear();
    xValues_.clear();
    functionValues_.clear();
    tolerance_ = 0.0;
    orderId_.clear();
    formula_.clear();
    right_ = false;
}

void FormulaEntryItemModel::ReadDefinition(const pugi::xml_document& document) {
    base_ = WithoutEmptyParagraphs(ReadText("base", document));
    problem_ = WithoutEmptyParagraphs(ReadText("problema", document));
    mode_ = ReadInt("tipo_respuesta", document);
    expression_ = WithoutEmptyParagraphs(ReadText("ecuacion", document));
    showExpression_ = ReadText("muestra_ecuacion", document);
    xValues_ = ReadText("valores_x", document);
    functionValues_ = ReadText("valores_fx", document);
    tolerance_ = ReadOptionalNumberKey("error", document, 0.0);
    orderId_ = ReadText("id_orden", document);
}

// Without a stored value formula_ is not touched, so it stays empty after ResetState.
void FormulaEntryItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (stored && !stored->isEmpty()) formula_ = stored->first();
}

bool FormulaEntryItemModel::IsAnswered() const { return HasDocument() && !TrimBlanks(formula_).isEmpty(); }

QByteArray FormulaEntryItemModel::ExpectedResult() const { return Evaluated(TrimBlanks(expression_), kTestValues); }

// The blank test comes first because FunctionTableIsRight returns true when there are no x values,
// which would make an empty box right. An unknown mode is never right.
bool FormulaEntryItemModel::IsRight() const {
    if (TrimBlanks(formula_).isEmpty()) return false;
    switch (mode_) {
    case 1: return NumberIsRight();
    case 2: return ShorterExpressionIsRight();
    case 3: return FunctionTableIsRight();
    default: return false;
    }
}

// For the expression "2x+y" the expected value is 12: "12.004" rounds to 12 and is right, "12.01"
// is not. If either side does not read as a number, the answer is wrong.
bool FormulaEntryItemModel::NumberIsRight() const {
    const std::optional<double> typed = ParseFloat(ImplicitProduct(formula_));
    const std::optional<double> expected = ParseFloat(ExpectedResult());
    return typed && expected && Rounded(*typed, 2) == Rounded(*expected, 2);
}

// For "2*x+2*x" (7 characters, value 12) the answer "4x" is measured as "4*x", 3 characters, and
// also gives 12, so it is right. An equal length is not enough. The test for an empty expected
// text matters because two expressions that both fail would otherwise compare as equal.
bool FormulaEntryItemModel::ShorterExpressionIsRight() const {
    const QByteArray expected = ExpectedResult();
    const QByteArray typed = ImplicitProduct(formula_);
    return !expected.isEmpty() && Evaluated(typed, kTestValues) == expected &&
           typed.size() < TrimBlanks(expression_).size();
}

// Pairs the lists by index: xs "1,2" with fxs "1,4" accept "x^2". A missing or unreadable expected
// value makes the answer wrong, while surplus expected values are ignored.
bool FormulaEntryItemModel::FunctionTableIsRight() const {
    const QByteArrayList xs = SplitFields(xValues_, ",");
    const QByteArrayList fxs = SplitFields(functionValues_, ",");
    const QByteArray typed = ImplicitProduct(formula_);
    for (qsizetype i = 0; i < xs.size(); ++i) {
        if (i >= fxs.size()) return false;
        const std::optional<double> expected = ParseFloat(fxs.at(i));
        if (!expected) return false;
        // Only one value is passed, so only A, the renamed x, is bound; a formula that uses y
        // fails here and counts as kUnevaluated.
        const QByteArray result = Evaluated(typed, xs.at(i));
        const double value = result.isEmpty() ? kUnevaluated : Rounded(ParseFloatOr(result, kUnevaluated), 3);
        if (!WithinTolerance(value, Rounded(*expected, 3), tolerance_)) return false;
    }
    return true;
}

// All or nothing: the item is worth one point, with no partial score for a table that matches at
// some x values.
GradeSummary FormulaEntryItemModel::Evaluate() {
    right_ = IsRight();
    GradeSummary summary;
    summary.total = 1;
    summary.correct = right_ ? 1 : 0;
    summary.score = right_ ? 1.0 : 0.0;
    summary.scoreText = GeneralScoreText(summary.score);
    return summary;
}

void FormulaEntryItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "ID", orderId_);
    AppendTextElement(answer, "MUESTRA_ECUACION", showExpression_);
    AppendCdataElement(answer, "ECUACION", expression_);
    AppendCdataElement(answer, "RESPUESTA", TrimBlanks(formula_));
    AppendTextElement(answer, "CALIFICA", right_ ? "1" : "0");
}

// The stored answer keeps the box text untrimmed, unlike the grade record, so reopening the item
// restores exactly what was typed.
void FormulaEntryItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    WriteStoredValues(respuestas, {formula_});
}

QStringList FormulaEntryItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    // Returns at once because the remaining checks depend on a known mode.
    if (mode_ < 1 || mode_ > 3) {
        problems << QStringLiteral("tipo_respuesta is %1; formula entry items have modes 1, 2 and 3").arg(mode_);
        return problems;
    }
    if (mode_ != 3) {
        // Repeats the steps of Evaluated but calls TryEvaluateFormula, since the message needs the
        // error text that Evaluated drops.
        const FormulaResult given = TryEvaluateFormula(
            ToEvaluatorSyntax(ImplicitProduct(TrimBlanks(expression_)), FormulaVariables::XY), kTestValues);
        if (!given.Ok())
            problems << QStringLiteral("ecuacion '%1' does not evaluate at x = 3, y = 6 (%2), so no answer can be right")
                            .arg(QString::fromLatin1(expression_), given.error);
        return problems;
    }
    const QByteArrayList xs = SplitFields(xValues_, ",");
    const QByteArrayList fxs = SplitFields(functionValues_, ",");
    if (xs.isEmpty()) problems << QStringLiteral("valores_x is empty, so every answer would be right");
    if (fxs.size() < xs.size())
        problems << QStringLiteral("valores_fx has %1 values for %2 values of valores_x, so no answer can be right")
                        .arg(fxs.size())
                        .arg(xs.size());
    // Checks every expected value, including those beyond the last x that grading would not reach.
    for (const QByteArray& value : fxs)
        if (!ParseFloat(value))
            problems << QStringLiteral("valores_fx holds '%1', which is not a number").arg(QString::fromLatin1(value));
    return problems;
}

}  // namespace veldan
