/*
 * Holds the two points, the tolerance and the number boxes of a slope item, and scores the answer
 * typed into box C. ReadDefinition refuses points with equal X, so Slope can divide without a
 * check of its own. IsCorrect compares the settled value of box C with the rounded slope; Evaluate
 * and WriteGradeDetails both ask it, so score and record agree. The two fraction boxes are
 * restored and written back but take no part in scoring.
 */
#include "items/numeric/SlopeItemModel.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {

SlopeItemModel::SlopeItemModel() { ResetState(); }

void SlopeItemModel::ResetState() {
    base_.clear();
    picture_.clear();
    tolerance_ = 0.0;
    first_ = second_ = QPoint();
    // Assigning a new entry drops the earlier text and settings together, so the format has to be
    // set again after it.
    for (NumericEntry& box : boxes_) {
        box = NumericEntry();
        box.SetDecimals(kDecimalDigits);
        box.SetShowsTypedText(true);
        box.SetExitRule(true, kBoxLength);
    }
}

void SlopeItemModel::ReadDefinition(const pugi::xml_document& document) {
    base_ = WithoutEmptyParagraphs(ReadText("base", document));
    tolerance_ = ReadNumberKey("rango_error", document);
    first_ = QPoint(ReadInt("X1", document), ReadInt("Y1", document));
    second_ = QPoint(ReadInt("X2", document), ReadInt("Y2", document));
    if (first_.x() == second_.x())
        throw FormatError("item document: X1 equals X2, so the line through the points has no slope");
    picture_ = ReadText("arch_imagen", document);
}

void SlopeItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (!stored) return;
    // A stored list shorter than the box count leaves the remaining boxes untouched; surplus
    // values are ignored.
    for (int box = 0; box < kBoxCount && box < stored->size(); ++box) {
        boxes_[box].RestoreTextShowingAnyZero(stored->at(box));
        boxes_[box].SetMaxLength(kBoxLength);
        boxes_[box].SetDecimals(kDecimalDigits);
    }
}

// Needs a definition that was read successfully: after ResetState both points are (0, 0) and the
// quotient is 0/0. The conversion to double keeps the fraction, so (0, 0) and (3, 2) give 0.666...
// instead of 0.
double SlopeItemModel::Slope() const {
    return double(second_.y() - first_.y()) / double(second_.x() - first_.x());
}

// Rounding goes through text, so the key is a number that can be typed with two decimals: 0.666...
// becomes "0.67" and then 0.67.
double SlopeItemModel::CorrectSlope() const { return ParseFloatOr(FormatFixed(Slope(), 2), 0.0); }

bool SlopeItemModel::IsAnswered() const { return HasDocument() && boxes_[kAnswer].HasNumber(); }

bool SlopeItemModel::IsCorrect() const {
    const double value = boxes_[kAnswer].Settled().Value();
    return value != 0.0 && WithinTolerance(value, CorrectSlope(), tolerance_);
}

QStringList SlopeItemModel::AuthoringProblems() const {
    QStringList problems;
    if (tolerance_ < 0) problems << QStringLiteral("rango_error is negative, so no answer can be right.");
    else if (CorrectSlope() == 0.0 && tolerance_ == 0.0)
        problems << QStringLiteral("The slope is 0 and rango_error is 0, but an answer of 0 is never right.");
    return problems;
}

GradeSummary SlopeItemModel::Evaluate() { return OnePartSummary(IsCorrect()); }

void SlopeItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "X1", QByteArray::number(first_.x()));
    AppendTextElement(answer, "Y1", QByteArray::number(first_.y()));
    AppendTextElement(answer, "X2", QByteArray::number(second_.x()));
    AppendTextElement(answer, "Y2", QByteArray::number(second_.y()));
    AppendTextElement(answer, "VALOR_CORRECTO", FormatGeneral(CorrectSlope()));
    AppendTextElement(answer, "ERROR", FormatGeneral(tolerance_));
    AppendTextElement(answer, "RESPUESTA", FormatGeneral(boxes_[kAnswer].Settled().Value()));
    AppendTextElement(answer, "CALIFICA", IsCorrect() ? "1" : "0");
}

void SlopeItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    QList<QByteArray> shown;
    // Array order is the stored order, and RestoreAnswer assigns by the same index.
    for (const NumericEntry& box : boxes_) shown.append(box.Settled().ShownText());
    WriteStoredValues(respuestas, shown);
}

}  // namespace veldan
