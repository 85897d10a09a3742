/*
 * Reads a chart item, computes its key from a formula and up to four values, and grades the typed
 * number against that key. Evaluate stores the key in gradedCorrectText_ and WriteGradeDetails
 * reads it from there, so the details have to be written after Evaluate. Grading, record and
 * stored answer all use the settled text of the same box.
 */
#include "items/numeric/ChartValueItemModel.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

// These three arrays and variables_ share one index: 0 stands for A, 3 for D.
const char* const kVariableKeys[] = {"ID_Valor_A", "ID_Valor_B", "ID_Valor_C", "ID_Valor_D"};
const char* const kPlaceholders[] = {"#A", "#B", "#C", "#D"};
const char* const kRecordNames[] = {"VARIABLE_A", "VARIABLE_B", "VARIABLE_C", "VARIABLE_D"};

}  // namespace

ChartValueItemModel::ChartValueItemModel() { ResetState(); }

void ChartValueItemModel::ResetState() {
    formula_.clear();
    variables_.fill({});
    instructions_.clear();
    problem_.clear();
    chartKind_ = 0;
    valueAxisTitle_.clear();
    categoryAxisTitle_.clear();
    maxY_ = stepY_ = 0;
    elements_.clear();
    answerCaption_.clear();
    unitsCaption_.clear();
    gradedCorrectText_.clear();
    // Assigned in place, so a pointer to the box, such as the one the form binds, stays valid
    // across items.
    box_ = NumericEntry();
}

void ChartValueItemModel::ReadDefinition(const pugi::xml_document& document) {
    formula_ = ReadText("Formula", document);
    for (int i = 0; i < 4; ++i) variables_[i] = ReadText(kVariableKeys[i], document);
    instructions_ = WithoutEmptyParagraphs(ReadText("instrucciones", document));
    problem_ = WithoutEmptyParagraphs(ReadText("Problema", document));
    // Needs variables_ already read. With `ID_Valor_A` "12", the text "#A kg" becomes "12 kg"; an
    // empty variable just removes its placeholder.
    for (int i = 0; i < 4; ++i) {
        instructions_ = ReplaceAll(instructions_, kPlaceholders[i], variables_[i]);
        problem_ = ReplaceAll(problem_, kPlaceholders[i], variables_[i]);
    }
    chartKind_ = ReadInt("tipo_grafica", document);
    valueAxisTitle_ = ReadText("Leyenda_Y", document);
    categoryAxisTitle_ = ReadText("nombre_conjunto", document);
    maxY_ = ReadInt("Max_Y", document);
    stepY_ = ReadInt("incremento_Y", document);
    // Elements are appended, so the list must have been cleared by ResetState. A missing
    // `elementos` gives no children and leaves the list empty.
    for (pugi::xml_node child : FindChild("elementos", document.document_element()).children()) {
        if (child.type() != pugi::node_element) continue;
        Element element;
        element.label = ReadText("Elemento", child);
        element.color = ReadInt("Color", child);
        element.value = ReadInt("valor", child);
        element.id = ReadText("ID_elemento", child);
        elements_.append(element);
    }
    answerCaption_ = WithoutEmptyParagraphs(ReadText("texto_respuesta", document));
    unitsCaption_ = WithoutEmptyParagraphs(ReadText("texto_leyenda", document));
}

// Only the first stored value counts; with none, the box stays as it is.
void ChartValueItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (stored && !stored->isEmpty()) box_.SetText(stored->first());
}

// Texts that are not numbers are left out and later values move up: "", "", "6", "3" gives "6,3",
// so the value of C becomes the first one.
QByteArray ChartValueItemModel::FormulaValues() const {
    QByteArrayList values;
    for (const QByteArray& variable : variables_)
        if (ParseFloat(variable)) values.append(TrimBlanks(variable));
    return values.join(',');
}

// Matches the moving up in FormulaValues: "#C/#D" becomes "#A/#B" and then "A/B", which with the
// values "6,3" gives the key "2.00". A formula that already uses "#A" keeps its "#C", and likewise
// "#B" keeps "#D".
QByteArray ChartValueItemModel::EvaluatedFormula() const {
    QByteArray formula = formula_;
    if (!formula.contains("#A")) formula = ReplaceAll(formula, "#C", "#A");
    if (!formula.contains("#B")) formula = ReplaceAll(formula, "#D", "#B");
    return ReplaceAll(formula, "#", {});
}

// The key is text with two decimals, so a result of 10/3 is kept as "3.33". A result that does not
// parse as a number ends in the Error.
QByteArray ChartValueItemModel::CorrectText() const {
    const QByteArray result = EvaluateFormula(EvaluatedFormula(), FormulaValues(), FormulaErrors::Shown);
    const std::optional<double> value = ParseFloat(result);
    if (!value) throw Error("chart item: the formula '" + formula_.left(80).toStdString() + "' cannot be evaluated");
    return FormatFixed(*value, 2);
}

bool ChartValueItemModel::IsAnswered() const { return HasDocument() && box_.HasNumber(); }

// Both sides are compared as text with two decimals: for the key "3.30" a typed 3.3 is right and
// 3.33 is wrong. The check for empty text keeps an empty box from being graded by its value, even
// when the key is "0.00".
bool ChartValueItemModel::IsCorrect(const QByteArray& correctText) const {
    const NumericEntry settled = box_.Settled();
    return !settled.ShownText().isEmpty() && FormatFixed(settled.Value(), 2) == correctText;
}

// Evaluates the same formula and values as CorrectText, but puts a failure in the list instead of
// throwing.
QStringList ChartValueItemModel::AuthoringProblems() const {
    QStringList problems;
    const FormulaResult result = TryEvaluateFormula(EvaluatedFormula(), FormulaValues());
    if (!result.Ok())
        problems << QStringLiteral("The formula %1 cannot be evaluated with the values %2: %3")
                        .arg(DecodeCp1252(formula_), DecodeCp1252(FormulaValues()), result.error);
    if (elements_.isEmpty()) problems << QStringLiteral("elementos holds no element, so the chart is empty.");
    return problems;
}

GradeSummary ChartValueItemModel::Evaluate() {
    // When CorrectText throws, no summary is returned and the previously stored key is left
    // unchanged.
    gradedCorrectText_ = CorrectText();
    return OnePartSummary(IsCorrect(gradedCorrectText_));
}

// FORMULA holds the text as read, not the rewritten one, and all four variables are recorded,
// including those FormulaValues leaves out. CALIFICA is worked out again from the stored key, so
// it agrees with the summary as long as the box has not changed since Evaluate.
void ChartValueItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "FORMULA", formula_);
    for (int i = 0; i < 4; ++i) AppendTextElement(answer, kRecordNames[i], variables_[i]);
    AppendTextElement(answer, "VALOR_CORRECTO", gradedCorrectText_);
    AppendTextElement(answer, "RESPUESTA", box_.Settled().ShownText());
    AppendTextElement(answer, "CALIFICA", IsCorrect(gradedCorrectText_) ? "1" : "0");
}

void ChartValueItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    WriteStoredValues(respuestas, {box_.Settled().ShownText()});
}

}  // namespace veldan
