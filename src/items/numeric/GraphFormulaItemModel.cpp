/*
 * Keeps the definition and the answer of a formula-and-graph item, grades the answer and writes
 * both out. ReadDefinition fills the definition fields, RestoreAnswer or the setters fill the
 * answer fields, and Evaluate compares the two according to mode_ and keeps the result in last_.
 * WriteGradeDetails takes the score from last_, so Evaluate has to run before it. Graph numbers
 * count from 1 in the definition and the grade record, but from 0 in chosenGraph_ and the stored
 * answer.
 */
#include "items/numeric/GraphFormulaItemModel.h"

#include "base/NumberText.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/FormulaSyntax.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

constexpr double kPartScore = 0.5;

// "2n" becomes "2*n" and then "2*A". Since n and x both end as A, a function written in n and the
// same one in x give the same value.
QByteArray EvaluatorForm(const QByteArray& expression) {
    return ToEvaluatorSyntax(ImplicitProduct(expression), FormulaVariables::XYN);
}

}  // namespace

void GraphFormulaItemModel::ResetState() {
    base_.clear();
    mode_ = 0;
    function_.clear();
    pointX_.clear();
    pointY_.clear();
    correctGraph_ = -1;
    picture1_.clear();
    picture2_.clear();
    orderId_.clear();
    formula_.clear();
    answerX_.clear();
    answerY_.clear();
    chosenGraph_ = -1;
    last_ = {};
}

void GraphFormulaItemModel::ReadDefinition(const pugi::xml_document& document) {
    base_ = WithoutEmptyParagraphs(ReadText("base", document));
    orderId_ = ReadText("id_orden", document);
    pointX_ = TrimBlanks(ReadText("COORD_X", document));
    pointY_ = TrimBlanks(ReadText("COORD_Y", document));
    function_ = WithoutEmptyParagraphs(ReadText("Funcion", document));
    picture1_ = ReadText("figura1_imagen", document);
    picture2_ = ReadText("figura2_imagen", document);
    mode_ = ReadInt("Tipo_respuesta", document);
    // Read in mode 1 only; in the other mode the field keeps the -1 from ResetState.
    if (mode_ == 1) correctGraph_ = ReadInt("Imagen_Correcta", document);
}

void GraphFormulaItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (!stored) return;
    const QList<QByteArray>& values = *stored;
    // A shorter list is accepted, and the missing values leave their fields untouched. The
    // positions must match the order in WriteAnswerElements.
    if (values.size() > 0) formula_ = values.at(0);
    if (values.size() > 1) answerX_ = values.at(1);
    if (values.size() > 2) answerY_ = values.at(2);
    // A damaged index chooses no graph rather than keeping the item from opening.
    if (values.size() > 3) ChooseGraph(ParseIntOr(values.at(3), -1));
}

// One entry is enough: a single coordinate counts as answered, although Evaluate scores the point
// only when both are right.
bool GraphFormulaItemModel::IsAnswered() const {
    if (!HasDocument()) return false;
    if (IsGraphChoice())
        return !TrimBlanks(answerX_).isEmpty() || !TrimBlanks(answerY_).isEmpty() || chosenGraph_ >= 0;
    return !TrimBlanks(formula_).isEmpty();
}

QByteArray GraphFormulaItemModel::ExpectedResult() const {
    if (TrimBlanks(function_).isEmpty()) return kNoFunctionResult;
    return EvaluateFormula(EvaluatorForm(function_), kTestValues);
}

// Compares values, not spelling: "2x" and "x+x" both come to 6 at x = 3. The length test compares
// the rewritten text with its evaluator form: "pow(x,2)" has 8 bytes against 7 for "((A)^2)" and
// passes, while "(x,2)" has 5 against 6 for "(A)^2)" and fails, because a comma adds a byte that
// only POW makes up for.
bool GraphFormulaItemModel::FunctionIsRight() const {
    if (TrimBlanks(formula_).isEmpty()) return false;
    const QByteArray typed = ImplicitProduct(formula_);
    const QByteArray evaluatorForm = ToEvaluatorSyntax(typed, FormulaVariables::XYN);
    const QByteArray value = EvaluateFormula(evaluatorForm, kTestValues);
    return !value.isEmpty() && value == ExpectedResult() && typed.size() >= TrimBlanks(evaluatorForm).size();
}

GradeSummary GraphFormulaItemModel::Evaluate() {
    GradeSummary summary;
    if (IsGraphChoice()) {
        summary.total = 2;
        const QByteArray x = TrimBlanks(answerX_);
        const QByteArray y = TrimBlanks(answerY_);
        // A comparison of texts, so "3" does not match "03". The empty checks keep blank boxes
        // from matching a definition without coordinates.
        if (!x.isEmpty() && !y.isEmpty() && x == pointX_ && y == pointY_) {
            summary.score += kPartScore;
            ++summary.correct;
        }
        // The index counts from 0 and the definition from 1: index 1 matches graph 2, and no
        // choice gives 0.
        if (chosenGraph_ + 1 == correctGraph_) {
            summary.score += kPartScore;
            ++summary.correct;
        }
    } else {
        summary.total = 1;
        if (FunctionIsRight()) {
            summary.score = 1.0;
            summary.correct = 1;
        }
    }
    summary.scoreText = GeneralScoreText(summary.score);
    last_ = summary;
    return summary;
}

void GraphFormulaItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "ID", orderId_);
    AppendTextElement(answer, "TIPO_RESPUESTA", QByteArray::number(mode_));
    AppendTextElement(answer, "FUNCION", function_);
    AppendTextElement(answer, "VARIABLE_X", pointX_);
    AppendTextElement(answer, "VARIABLE_Y", pointY_);
    AppendTextElement(answer, "GRAFICA_1", picture1_);
    AppendTextElement(answer, "GRAFICA_2", picture2_);
    AppendTextElement(answer, "GRAFICA_CORRECTA", QByteArray::number(correctGraph_));
    AppendTextElement(answer, "RESPUESTA_FUNCION", formula_);
    // The answers go into the record as typed, with the blanks that the grading trims.
    AppendTextElement(answer, "RESPUESTA_X", answerX_);
    AppendTextElement(answer, "RESPUESTA_Y", answerY_);
    AppendTextElement(answer, "RESPUESTA_GRAFICA", QByteArray::number(chosenGraph_ + 1));
    AppendTextElement(answer, "CALIFICA", last_.scoreText);
}

void GraphFormulaItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    WriteStoredValues(respuestas, {formula_, answerX_, answerY_, QByteArray::number(chosenGraph_)});
}

// Checks only what the item's own mode uses, and reports nothing while no document is loaded.
QStringList GraphFormulaItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (IsGraphChoice()) {
        if (correctGraph_ != 1 && correctGraph_ != 2)
            problems << QStringLiteral("Imagen_Correcta is %1; it must name graph 1 or 2").arg(correctGraph_);
        for (const auto& [key, value] : {std::pair{"COORD_X", pointX_}, std::pair{"COORD_Y", pointY_}}) {
            if (value.isEmpty()) problems << QStringLiteral("%1 is empty, so the point can never be right").arg(key);
            else if (value.size() > kPointLength)
                problems << QStringLiteral("%1 '%2' is longer than the %3 characters a point box takes")
                                .arg(key, QString::fromLatin1(value))
                                .arg(kPointLength);
        }
        return problems;
    }
    if (TrimBlanks(function_).isEmpty()) {
        problems << QStringLiteral("Funcion is empty, so only the answer %1 would be right").arg(kNoFunctionResult);
        return problems;
    }
    // The same rewrite and test values as in ExpectedResult, through the variant that also tells
    // the error for the message.
    const FormulaResult given = TryEvaluateFormula(EvaluatorForm(function_), kTestValues);
    if (!given.Ok())
        problems << QStringLiteral("Funcion '%1' does not evaluate at x = 3 (%2), so no answer can be right")
                        .arg(QString::fromLatin1(function_), given.error);
    return problems;
}

}  // namespace veldan
