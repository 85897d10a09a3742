#pragma once

#include <QByteArray>

#include "items/ItemModel.h"

namespace veldan {

// Item type 21, formulas and graphs. Two modes (`Tipo_respuesta`):
//   1 graph choice and point: the function `Funcion` is drawn; the candidate picks which of two
//     graph pictures belongs to it (right when it is `Imagen_Correcta`) and types the point
//     (`COORD_X`, `COORD_Y`, compared as trimmed texts). Two parts of 0.5 each.
//   other: function entry: one graph is shown and the candidate types its function in x (or n)
//     into a formula box; right when it evaluates, at x = n = 3 and y = 6, to the same text as
//     `Funcion` (both after the implicit-product rewrite) and the rewrite is not shorter than its
//     evaluator form. An expression that does not evaluate never matches. One part.
//
// Stored answer: `respuestas/Valores` with four `valor`: the formula box, the two point boxes and
// the chosen graph's index (0 or 1, -1 for none).
// Grade record: TOTAL "2" in mode 1 and "1" otherwise, CORRECTAS, CALIFICACION in the general
// form ("0", "0.5", "1"), then RESPUESTAS/RESPUESTA with ID, TIPO_RESPUESTA, FUNCION, VARIABLE_X,
// VARIABLE_Y, GRAFICA_1, GRAFICA_2, GRAFICA_CORRECTA, RESPUESTA_FUNCION, RESPUESTA_X,
// RESPUESTA_Y, RESPUESTA_GRAFICA (index + 1, 0 for none) and CALIFICA (the score).
class GraphFormulaItemModel : public ItemModel {
public:
    static constexpr int kType = 21;
    int Type() const override { return kType; }

    static constexpr const char* kTestValues = "3,6,9";
    // What the function's value reads when the item has no `Funcion`.
    static constexpr const char* kNoFunctionResult = "-99999";
    // The point boxes hold at most this many characters each.
    static constexpr int kPointLength = 2;

    // Definition, as read by the last Load.
    const QByteArray& Base() const { return base_; }
    int Mode() const { return mode_; }
    bool IsGraphChoice() const { return mode_ == 1; }
    const QByteArray& Function() const { return function_; }
    const QByteArray& PointX() const { return pointX_; }
    const QByteArray& PointY() const { return pointY_; }
    // 1 or 2 in graph-choice mode; -1 in function-entry mode.
    int CorrectGraph() const { return correctGraph_; }
    const QByteArray& GraphPicture(int graph) const { return graph == 1 ? picture1_ : picture2_; }
    const QByteArray& OrderId() const { return orderId_; }

    // Answer state.
    const QByteArray& FormulaText() const { return formula_; }
    void SetFormulaText(const QByteArray& text) { formula_ = text; }
    const QByteArray& AnswerX() const { return answerX_; }
    const QByteArray& AnswerY() const { return answerY_; }
    void SetAnswerX(const QByteArray& text) { answerX_ = text; }
    void SetAnswerY(const QByteArray& text) { answerY_ = text; }
    // The chosen graph, 0 or 1; -1 for none. Other values choose none.
    int ChosenGraph() const { return chosenGraph_; }
    void ChooseGraph(int index) { chosenGraph_ = index == 0 || index == 1 ? index : -1; }
    bool IsAnswered() const override;

    // The function's value at the test values, as the evaluator writes it (kNoFunctionResult
    // without a function; empty when it does not evaluate).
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
    bool FunctionIsRight() const;

    QByteArray base_;
    int mode_ = 0;
    QByteArray function_;
    QByteArray pointX_;
    QByteArray pointY_;
    int correctGraph_ = -1;
    QByteArray picture1_;
    QByteArray picture2_;
    QByteArray orderId_;

    QByteArray formula_;
    QByteArray answerX_;
    QByteArray answerY_;
    int chosenGraph_ = -1;
    GradeSummary last_;  // of the last Evaluate, for the grade record
};

}  // namespace veldan
