#pragma once

#include <QByteArray>
#include <QList>
#include <array>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 20, value from a chart: a bar or pie chart of the item's elements; the candidate
// types a value that the item's formula computes from the chart's data.
//
// Keys: `Formula`; `ID_Valor_A` to `ID_Valor_D` (the values the formula uses, also put in for
// "#A" to "#D" in `instrucciones` and `Problema`); `tipo_grafica` (2: pie, otherwise bars);
// `Leyenda_Y`, `nombre_conjunto` (axis titles); `Max_Y`, `incremento_Y` (value axis);
// `elementos`, one child per element with `Elemento` (label), `Color` (colour number) and
// `valor` (integer); `texto_respuesta`, `texto_leyenda` (the captions around the box). HTML
// texts lose their empty paragraphs.
// Box: decimal, 2 decimals, no exit rule and no zero-hiding: an empty box is an empty answer.
// Scoring: the ID_Valor texts that are numbers, in order, are the formula's values A, B, ...; the
// formula is rewritten (without "#A", "#C" becomes "#A"; then without "#B", "#D" becomes "#B";
// then every "#" goes) and evaluated; its result with 2 decimals is the key. Right (1) when the
// box's shown text is not empty and its value with 2 decimals is the key; else 0. A formula that
// cannot be evaluated makes Grade (and SaveAnswer) fail, after the formula error handler has
// shown the evaluator's message.
// Stored answer: `respuestas/Valores` with one `valor`, the box's shown text.
// Grade record: TOTAL 1, CORRECTAS and CALIFICACION "1"/"0", RESPUESTAS/RESPUESTA with FORMULA
// (as read), VARIABLE_A to VARIABLE_D, VALOR_CORRECTO (the key), RESPUESTA (the shown text),
// CALIFICA.
class ChartValueItemModel : public ItemModel {
public:
    static constexpr int kType = 20;
    static constexpr int kPieChart = 2;

    struct Element {
        QByteArray label;
        int color = 0;  // colour number, red in the low byte
        int value = 0;
        QByteArray id;
    };

    ChartValueItemModel();
    int Type() const override { return kType; }

    const QByteArray& Formula() const { return formula_; }
    // ID_Valor_A to ID_Valor_D (index 0 to 3) as read.
    const QByteArray& Variable(int index) const { return variables_.at(index); }
    const QByteArray& InstructionsText() const { return instructions_; }
    const QByteArray& ProblemText() const { return problem_; }
    bool IsPie() const { return chartKind_ == kPieChart; }
    const QByteArray& ValueAxisTitle() const { return valueAxisTitle_; }
    const QByteArray& CategoryAxisTitle() const { return categoryAxisTitle_; }
    int ValueAxisMaximum() const { return maxY_; }
    int ValueAxisStep() const { return stepY_; }
    const QList<Element>& Elements() const { return elements_; }
    const QByteArray& AnswerCaption() const { return answerCaption_; }
    const QByteArray& UnitsCaption() const { return unitsCaption_; }

    // The values text of the formula and the formula as it is evaluated.
    QByteArray FormulaValues() const;
    QByteArray EvaluatedFormula() const;
    // The key: the formula's result with 2 decimals. Throws Error when the formula cannot be
    // evaluated, after handing the evaluator's message to the formula error handler.
    QByteArray CorrectText() const;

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
    bool IsCorrect(const QByteArray& correctText) const;

    QByteArray formula_;
    std::array<QByteArray, 4> variables_;
    QByteArray instructions_;
    QByteArray problem_;
    int chartKind_ = 0;
    QByteArray valueAxisTitle_;
    QByteArray categoryAxisTitle_;
    int maxY_ = 0;
    int stepY_ = 0;
    QList<Element> elements_;
    QByteArray answerCaption_;
    QByteArray unitsCaption_;
    QByteArray gradedCorrectText_;  // the key found by the last Evaluate
    NumericEntry box_;
};

}  // namespace veldan
