#pragma once

#include <QByteArray>
#include <array>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 8, equation answers: one or two equations drawn as mathematics and one or two numeric
// boxes for the unknowns.
//
// Grading (the values are the boxes' settled values; a box that shows nothing counts as
// kEmptyAnswer, so it never matches a key, not even 0):
//   - no first equation, or a second one (a system): box n is right when it equals `valor<n>`;
//   - one equation and one row: box 1 against `valor1`;
//   - one equation, two rows, `fijar` 1: in order, as for a system;
//   - one equation, two rows, otherwise: either order; each value (in the general number form)
//     takes one of `valor1`, `valor2` out of a list, so 2 and 2 for the keys 2 and 3 is one right.
// Only the rows shown are answered: a box beyond `cant_respuestas` counts as empty.
// Score: right answers / rows, 0 when none is right.
//
// Stored answer: `respuestas/Valores` with two `valor`, the typed texts of the boxes.
// Grade record: TOTAL (rows), CORRECTAS, CALIFICACION with 3 decimals, then RESPUESTAS/RESPUESTA
// with FORMULA1, FORMULA2, VALOR1, VALOR2, RESPUESTA1, RESPUESTA2 (shown texts, trimmed; VALOR2
// and RESPUESTA2 empty unless there are two rows), CALIFICA1, CALIFICA2.
class EquationItemModel : public ItemModel {
public:
    static constexpr int kType = 8;
    int Type() const override { return kType; }

    static constexpr int kMaxRows = 2;
    static constexpr int kDecimals = 2;
    static constexpr int kBoxLength = 7;
    static constexpr double kEmptyAnswer = -100000.0;

    // Definition, as read by the last Load.
    const QByteArray& Base() const { return base_; }  // with #A and #B replaced
    const QByteArray& Equation(int n) const { return equations_.at(n - 1); }
    double Key(int n) const { return keys_.at(n - 1); }
    const QByteArray& Caption(int n) const { return captions_.at(n - 1); }
    int Rows() const { return rows_; }
    bool FixedOrder() const { return fixedOrder_; }

    // The numeric boxes, row 1 and 2.
    NumericEntry& Box(int n) { return boxes_.at(n - 1); }
    const NumericEntry& Box(int n) const { return boxes_.at(n - 1); }
    bool IsAnswered() const override;

    // An equation as the drawing reads it: "<sup>" and "</sup>" (either case) become "^(" and
    // ")", spaces go, and an x or y right after a digit 1 to 9 gets a "*" before it, so
    // 3x<sup>2</sup>+2y becomes 3*x^(2)+2*y while 10x stays 10x.
    static QByteArray DrawingText(const QByteArray& equation);

    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    void SetUpBoxes();
    double Answer(int n) const;

    QByteArray base_;
    std::array<QByteArray, kMaxRows> equations_;
    std::array<double, kMaxRows> keys_{};
    std::array<QByteArray, kMaxRows> captions_;
    int rows_ = 0;
    bool fixedOrder_ = false;
    std::array<NumericEntry, kMaxRows> boxes_;
    std::array<bool, kMaxRows> right_{};  // of the last Evaluate, for the grade record
};

}  // namespace veldan
