#pragma once

#include <QByteArray>
#include <QPoint>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 10, slope: two points on a grid picture; the candidate types the slope of the line
// through them into the numeric box C. Two further boxes, A over B (a fraction), belong to the
// item's screen but stay hidden; their stored texts are kept and written back unchanged.
//
// Keys: `base` (HTML text), `rango_error` (number, the tolerance), `X1`, `Y1`, `X2`, `Y2`
// (integers, grid units), `arch_imagen` (the grid picture). X1 equal to X2 has no slope: Load
// fails.
// Boxes: decimal, 2 decimals, shown text always the typed text; from the first exit or restore
// on, at most 3 + 2 + 2 characters.
// Scoring: the correct slope is (Y2 - Y1) / (X2 - X1) rounded to 2 decimals; an answer is right
// (1) when its value is not 0 and lies within `rango_error` of it, ends included; else 0.
// Stored answer: `respuestas/Valores` with three `valor`, the shown texts of A, B and C.
// Grade record: TOTAL 1, CORRECTAS and CALIFICACION "1"/"0", then RESPUESTAS/RESPUESTA with X1,
// Y1, X2, Y2, VALOR_CORRECTO, ERROR, RESPUESTA (the value of C), CALIFICA.
class SlopeItemModel : public ItemModel {
public:
    static constexpr int kType = 10;
    static constexpr int kIntegerDigits = 3;
    static constexpr int kDecimalDigits = 2;
    static constexpr int kBoxLength = kIntegerDigits + kDecimalDigits + 2;
    enum Box { kNumerator = 0, kDenominator = 1, kAnswer = 2, kBoxCount = 3 };

    SlopeItemModel();
    int Type() const override { return kType; }

    const QByteArray& BaseText() const { return base_; }
    const QByteArray& GridPicture() const { return picture_; }
    QPoint FirstPoint() const { return first_; }
    QPoint SecondPoint() const { return second_; }
    double Tolerance() const { return tolerance_; }
    // (Y2 - Y1) / (X2 - X1), unrounded: the drawn line.
    double Slope() const;
    // The slope rounded to 2 decimals: the key.
    double CorrectSlope() const;

    NumericEntry& AnswerBox(Box box = kAnswer) { return boxes_[box]; }
    const NumericEntry& AnswerBox(Box box = kAnswer) const { return boxes_[box]; }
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
    bool IsCorrect() const;

    QByteArray base_;
    QByteArray picture_;
    double tolerance_ = 0.0;
    QPoint first_;
    QPoint second_;
    NumericEntry boxes_[kBoxCount];
};

}  // namespace veldan
