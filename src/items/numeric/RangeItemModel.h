#pragma once

#include <QByteArray>
#include <array>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 11, range: the candidate types a number that must fall inside a closed range.
//
// Keys: `Variable_A` to `Variable_D` (texts put in for "#A" to "#D" in `Base`, `Pregunta` and
// `Respuesta`, in this order; `Variable_D` is also the units caption), `Respuesta` (the answer
// caption), `RMin`, `RMax` (numbers), `Base`, `Pregunta` (HTML texts, empty paragraphs removed
// before the substitution), `arch_imagen` (reference picture), `Decimales` (the box's decimals).
// Box: decimal, `Decimales` decimals, shown text formatted ("1,234.50"); from the first exit or
// restore on, at most 6 + `Decimales` + 2 characters.
// Scoring: right (1) when the box's value (0 when empty) lies in [RMin, RMax]; else 0.
// Stored answer: `respuestas/Valores` with one `valor`, the box's shown text.
// Grade record: TOTAL 1, CORRECTAS and CALIFICACION "1"/"0", VARIABLE_A to VARIABLE_D (CDATA),
// RANGO_MIN, RANGO_MAX, RESPUESTA (the shown text).
class RangeItemModel : public ItemModel {
public:
    static constexpr int kType = 11;
    static constexpr int kIntegerDigits = 6;

    RangeItemModel();
    int Type() const override { return kType; }

    // Variable 0 to 3 (A to D) as read.
    const QByteArray& Variable(int index) const { return variables_.at(index); }
    const QByteArray& BaseText() const { return base_; }
    const QByteArray& QuestionText() const { return question_; }
    const QByteArray& AnswerCaption() const { return caption_; }
    const QByteArray& UnitsCaption() const { return variables_[3]; }
    const QByteArray& ReferencePicture() const { return picture_; }
    double RangeMin() const { return rangeMin_; }
    double RangeMax() const { return rangeMax_; }
    int DecimalDigits() const { return box_.Decimals(); }

    NumericEntry& AnswerBox() { return box_; }
    const NumericEntry& AnswerBox() const { return box_; }
    bool IsAnswered() const override;
    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    int BoxLength() const { return kIntegerDigits + box_.Decimals() + 2; }
    QByteArray Substituted(const QByteArray& text) const;
    bool IsCorrect() const;

    std::array<QByteArray, 4> variables_;
    QByteArray caption_;
    QByteArray base_;
    QByteArray question_;
    QByteArray picture_;
    double rangeMin_ = 0.0;
    double rangeMax_ = 0.0;
    NumericEntry box_;
};

}  // namespace veldan
