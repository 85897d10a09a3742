#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <array>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 7, computed answers: a word problem whose numbers come from the item's values
// (`valores`, shown where the texts say "#A", "#B", ...) and up to three results, each computed
// at load by a formula over the values and answered as a decimal number or a fraction, with a
// unit that is either fixed or chosen from a list.
//
// Definition: `valores` (a value may be a fraction "3/4"; the formulas see it with 3 decimals),
// `base`, `problema`, `arch_imagen`, `enteros`, `decimales`, `cant_respuestas` (rows shown, at
// most 3), `tipo_respuesta` ("F": fractions), `cat_unidades` ("S": unit lists), `unidades` (the
// list, "," between items, HTML allowed), and per result k `formula<k>` (empty: no result k; its
// first RANGO call resolved, see ResolveRange), `Leyenda<k>`, `unidad<k>`, `rango_error<k>` or
// the common `rango_error`. Every non-empty formula is a result, whether or not its row is shown.
//
// Answer state: per row a numerator, a denominator and a decimal box (NumericEntry, decimals
// `decimales`, length limit `enteros` + `decimales` + 2, zero-hiding with the exit rule), and the
// chosen unit (-1 for none).
//
// Grading, per result: one part for the value and, with unit lists, one for the unit. The value
// is the decimal box's (0 when empty) or, for fractions, numerator / denominator rounded to 3
// decimals (0 unless the denominator is above 0); it is right when the correct value lies within
// the tolerance of it, ends included. The unit is right when the chosen item equals the result's
// unit (both trimmed). Result score: 0.5 for each right part; without unit lists a right value
// scores 1. Score: right parts / parts, 0 when none is right.
//
// Stored answer: `respuestas/Valores` with three `valor`, "numerator|denominator|decimal|unit"
// (typed texts and the unit's index). Grade record: TOTAL, CORRECTAS, CALIFICACION (3 decimals),
// TIPO_RESPUESTA, USA_UNIDADES, RESPUESTAS with one RESPUESTA per result (ID_RESPUESTA, FORMULA,
// VALORES, UNIDADES, ERROR, RESP_FRAC_A, RESP_FRAC_B, RESP_NUMERICO, RESP_UNIDADES, CALIFICA).
//
// Damaged documents: Load fails (FormatError) on an integer key that does not convert, more than
// three rows, a value or formula that cannot be evaluated (the evaluator's shown-error variant
// reports it first) and a tolerance that is not a number. An empty tolerance grades as 0 (an
// exact answer) and is an authoring problem.
class ComputedAnswerItemModel : public ItemModel {
public:
    static constexpr int kType = 7;
    int Type() const override { return kType; }

    static constexpr int kMaxResults = 3;
    static constexpr int kNoUnit = -1;
    // What an unanswered unit list shows.
    static constexpr char kUnitPrompt[] = "Selecciona";

    struct Result {
        bool exists = false;       // formula<k> is not empty
        QByteArray formula;        // trimmed, RANGO resolved
        double correct = 0.0;      // the formula's value
        QByteArray caption;        // Leyenda<k>; empty without a result
        QByteArray unit;           // unidad<k>
        QByteArray toleranceText;  // rango_error<k>, or rango_error
        double tolerance = 0.0;
    };

    // Definition, as read by the last Load.
    const QByteArray& ProblemText() const { return problem_; }    // `base`, placeholders replaced
    const QByteArray& QuestionText() const { return question_; }  // `problema`, likewise
    const QByteArray& PictureName() const { return picture_; }
    const QByteArray& ValuesText() const { return valuesText_; }
    const QByteArray& ValueList() const { return valueList_; }
    int IntegerDigits() const { return integerDigits_; }
    int DecimalDigits() const { return decimalDigits_; }
    int Rows() const { return rows_; }
    bool FractionAnswers() const { return responseKind_ == "F"; }
    bool UnitLists() const { return unitsMode_ == "S"; }
    const QByteArrayList& Units() const { return units_; }
    const Result& ResultAt(int k) const { return results_.at(k - 1); }
    // The length limit of every box.
    int BoxLength() const { return integerDigits_ + decimalDigits_ + 2; }

    // The boxes of row n (1 to 3).
    NumericEntry& Numerator(int n) { return rowStates_.at(n - 1).numerator; }
    NumericEntry& Denominator(int n) { return rowStates_.at(n - 1).denominator; }
    NumericEntry& Decimal(int n) { return rowStates_.at(n - 1).decimal; }
    const NumericEntry& Numerator(int n) const { return rowStates_.at(n - 1).numerator; }
    const NumericEntry& Denominator(int n) const { return rowStates_.at(n - 1).denominator; }
    const NumericEntry& Decimal(int n) const { return rowStates_.at(n - 1).decimal; }

    // The unit chosen in row n: an index into Units(), or kNoUnit. Only a shown row with a unit
    // list takes a choice; any other index means none.
    int UnitChoice(int n) const { return rowStates_.at(n - 1).unit; }
    void ChooseUnit(int n, int index);
    // What row n's unit list shows: the chosen item, or "Selecciona".
    QByteArray UnitListText(int n) const;

    // The value row n answers, as grading reads it.
    double AnsweredValue(int n) const;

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
    struct RowState {
        NumericEntry numerator;
        NumericEntry denominator;
        NumericEntry decimal;
        int unit = kNoUnit;
    };

    void SetUpBoxes();
    void ReadResult(const pugi::xml_document& document, int k);

    QByteArray problem_;
    QByteArray question_;
    QByteArray picture_;
    QByteArray valuesText_;
    QByteArray valueList_;
    int integerDigits_ = 0;
    int decimalDigits_ = 0;
    int rows_ = 0;
    QByteArray responseKind_;
    QByteArray unitsMode_;
    QByteArrayList units_;
    std::array<Result, kMaxResults> results_;
    std::array<RowState, kMaxResults> rowStates_;
    std::array<double, kMaxResults> resultScores_{};  // of the last Evaluate, for the grade record
};

}  // namespace veldan
