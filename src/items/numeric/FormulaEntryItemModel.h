#pragma once

#include <QByteArray>

#include "items/ItemModel.h"

namespace veldan {

// Item type 22, formula entry: the candidate types an expression in x and y into a formula box,
// sees it drawn as mathematics, and is graded by evaluating it at x = 3, y = 6 (A, B; C = 9).
//
// Modes (`tipo_respuesta`):
//   1 evaluate the given expression `ecuacion` and type the number it gives: right when the box
//     holds a plain number equal to the expression's value, both rounded to 2 decimals;
//   2 type a shorter expression equal to `ecuacion`: right when both evaluate to the same text
//     and the box (after the implicit-product rewrite) is shorter than the trimmed `ecuacion`;
//   3 type the function of a table: right when, at every x of `valores_x`, the box's value
//     rounded to 3 decimals is within `error` of the matching `valores_fx` item.
// The given expression gets the implicit-product rewrite before it is evaluated, like the
// candidate's, so "2x+y" means 2*x+y. An expression that does not evaluate never matches.
//
// Stored answer: `respuestas/Valores` with one `valor`, the formula box text.
// Grade record: TOTAL "1", CORRECTAS and CALIFICACION "1" or "0", then RESPUESTAS/RESPUESTA with
// ID (`id_orden`), MUESTRA_ECUACION, ECUACION (CDATA), RESPUESTA (trimmed box text, CDATA),
// CALIFICA.
class FormulaEntryItemModel : public ItemModel {
public:
    static constexpr int kType = 22;
    int Type() const override { return kType; }

    // The values of x, y and a third variable at which expressions are compared.
    static constexpr const char* kTestValues = "3,6,9";

    // Definition, as read by the last Load (HTML texts without empty paragraphs).
    const QByteArray& Base() const { return base_; }
    const QByteArray& Problem() const { return problem_; }
    int Mode() const { return mode_; }
    const QByteArray& GivenExpression() const { return expression_; }
    bool ShowsExpression() const { return showExpression_ == "S"; }
    const QByteArray& XValues() const { return xValues_; }
    const QByteArray& FunctionValues() const { return functionValues_; }
    double Tolerance() const { return tolerance_; }
    const QByteArray& OrderId() const { return orderId_; }

    // The formula box.
    const QByteArray& FormulaText() const { return formula_; }
    void SetFormulaText(const QByteArray& text) { formula_ = text; }
    bool IsAnswered() const override;

    // The given expression's value at the test values, as the evaluator writes it; empty when it
    // does not evaluate.
    QByteArray ExpectedResult() const;

    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    bool IsRight() const;
    bool NumberIsRight() const;
    bool ShorterExpressionIsRight() const;
    bool FunctionTableIsRight() const;

    QByteArray base_;
    QByteArray problem_;
    int mode_ = 0;
    QByteArray expression_;
    QByteArray showExpression_;
    QByteArray xValues_;
    QByteArray functionValues_;
    double tolerance_ = 0.0;
    QByteArray orderId_;
    QByteArray formula_;
    bool right_ = false;  // of the last Evaluate, for the grade record
};

}  // namespace veldan
