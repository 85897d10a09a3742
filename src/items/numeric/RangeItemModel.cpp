/*
 * Holds one range question, from its XML definition to its graded record. ReadDefinition fills the
 * texts, the bounds and the box settings, and RestoreAnswer puts a stored answer back in the box.
 * Grading, the record and the stored answer read box_.Settled(), so a number still being typed
 * counts as if the box had been left.
 */
#include "items/numeric/RangeItemModel.h"

#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/XmlUtils.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

// The three arrays and variables_ share one index, so their order must match: index 0 ties
// Variable_A to "#A" and VARIABLE_A.
const char* const kVariableKeys[] = {"Variable_A", "Variable_B", "Variable_C", "Variable_D"};
const char* const kPlaceholders[] = {"#A", "#B", "#C", "#D"};
const char* const kRecordNames[] = {"VARIABLE_A", "VARIABLE_B", "VARIABLE_C", "VARIABLE_D"};

}  // namespace

RangeItemModel::RangeItemModel() { ResetState(); }

void RangeItemModel::ResetState() {
    variables_.fill({});
    caption_.clear();
    base_.clear();
    question_.clear();
    picture_.clear();
    rangeMin_ = rangeMax_ = 0.0;
    // Assigned in place, so box_ keeps its address for a form bound to it.
    box_ = NumericEntry();
}

QByteArray RangeItemModel::Substituted(const QByteArray& text) const {
    QByteArray result = text;
    // Each pass works on the previous result: a "#B" inside the value of Variable_A is replaced
    // too, but a "#A" inside Variable_B stays.
    for (int i = 0; i < 4; ++i) result = ReplaceAll(result, kPlaceholders[i], variables_[i]);
    return result;
}

void RangeItemModel::ReadDefinition(const pugi::xml_document& document) {
    for (int i = 0; i < 4; ++i) variables_[i] = ReadText(kVariableKeys[i], document);
    // The caption keeps its empty paragraphs; the texts lose them before the substitution.
    caption_ = Substituted(ReadText("Respuesta", document));
    rangeMin_ = ReadNumberKey("RMin", document);
    rangeMax_ = ReadNumberKey("RMax", document);
    base_ = Substituted(WithoutEmptyParagraphs(ReadText("Base", document)));
    question_ = Substituted(WithoutEmptyParagraphs(ReadText("Pregunta", document)));
    picture_ = ReadText("arch_imagen", document);
    box_.SetDecimals(ReadInt("Decimales", document));
    // A new box has no length limit until it is first left; a restored one gets it at once in
    // RestoreAnswer.
    box_.SetExitRule(true, BoxLength());
}

void RangeItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (!stored || stored->isEmpty()) return;
    box_.RestoreTextShowingAnyZero(stored->first());
    box_.SetMaxLength(BoxLength());
}

bool RangeItemModel::IsAnswered() const { return HasDocument() && box_.HasNumber(); }

bool RangeItemModel::IsCorrect() const {
    const double value = box_.Settled().Value();
    // Both bounds count as right. The value is the typed one, before decimals are applied: with
    // RMax 5, 5.001 is wrong even in a box with two decimals.
    return value >= rangeMin_ && value <= rangeMax_;
}

QStringList RangeItemModel::AuthoringProblems() const {
    QStringList problems;
    if (rangeMin_ > rangeMax_) problems << QStringLiteral("RMin is above RMax, so no answer can be right.");
    return problems;
}

GradeSummary RangeItemModel::Evaluate() { return OnePartSummary(IsCorrect()); }

void RangeItemModel::WriteGradeDetails(pugi::xml_node record) {
    for (int i = 0; i < 4; ++i) AppendCdataElement(record, kRecordNames[i], variables_[i]);
    AppendTextElement(record, "RANGO_MIN", FormatGeneral(rangeMin_));
    AppendTextElement(record, "RANGO_MAX", FormatGeneral(rangeMax_));
    AppendTextElement(record, "RESPUESTA", box_.Settled().ShownText());
}

void RangeItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    // Stored as shown, commas included; on restoring, SetText turns "1,234.50" back into
    // "1234.50".
    WriteStoredValues(respuestas, {box_.Settled().ShownText()});
}

}  // namespace veldan
