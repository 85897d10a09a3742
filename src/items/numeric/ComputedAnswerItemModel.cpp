/*
 * Turns an item document into texts, units and up to three computed results, holds the candidate's
 * answers, and grades and stores them. ReadDefinition works in dependency order: the values feed
 * the texts and formulas, and the digit counts shape the boxes. Results and shown rows are counted
 * separately: grading follows the formulas that exist, while IsAnswered looks only at shown rows.
 * Evaluate leaves each result's score in `resultScores_`, which WriteGradeDetails reads, so it has
 * to run first. RestoreAnswer and WriteAnswerElements share one text format and must change
 * together.
 */
#include "items/numeric/ComputedAnswerItemModel.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"
#include "items/numeric/ComputedValues.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

constexpr int kFractionDecimals = 3;
// Separates the fields of a stored row, both when it is written and when it is read back.
constexpr char kFields[] = "|";

QByteArray Numbered(const char* name, int k) { return name + QByteArray::number(k); }

}  // namespace

// The digit counts are cleared before SetUpBoxes, which derives the box limits from them; the
// boxes of an empty model get a length of 2.
void ComputedAnswerItemModel::ResetState() {
    problem_.clear();
    question_.clear();
    picture_.clear();
    valuesText_.clear();
    valueList_.clear();
    integerDigits_ = 0;
    decimalDigits_ = 0;
    rows_ = 0;
    responseKind_.clear();
    unitsMode_.clear();
    units_.clear();
    results_ = {};
    resultScores_ = {};
    SetUpBoxes();
}

// Replaces every entry by a new one, dropping typed text and chosen units. The limits are copied
// from the digit counts at this moment, so it must run again whenever those change: `enteros` 3
// and `decimales` 2 give 3 + 2 + 2 = 7 characters.
void ComputedAnswerItemModel::SetUpBoxes() {
    for (RowState& row : rowStates_) {
        for (NumericEntry* box : {&row.numerator, &row.denominator, &row.decimal}) {
            *box = NumericEntry();
            box->SetKind(NumericEntry::Kind::Decimal);
            box->SetDecimals(decimalDigits_);
            box->SetMaxLength(BoxLength());
            box->SetZeroHiding(true);
            box->SetExitRule(true, BoxLength());
        }
        row.unit = kNoUnit;
    }
}

// The texts get the values as written, so "3/4" still reads as a fraction, while the formulas get
// the prepared list. That list has to be ready before ReadResult runs.
void ComputedAnswerItemModel::ReadDefinition(const pugi::xml_document& document) {
    valuesText_ = ReadText("valores", document);
    const QByteArrayList values = SplitFields(valuesText_, ",");
    problem_ = ReplacePlaceholders(ReadText("base", document), values);
    question_ = ReplacePlaceholders(ReadText("problema", document), values);
    valueList_ = PrepareFormulaValues(values);
    picture_ = ReadText("arch_imagen", document);

    integerDigits_ = std::max(0, ReadInt("enteros", document));
    decimalDigits_ = std::max(0, ReadInt("decimales", document));
    rows_ = ReadInt("cant_respuestas", document);
    // Too many rows is an error, as there is no state for a fourth, but a negative count merely
    // becomes 0 and shows no row.
    if (rows_ > kMaxResults)
        throw FormatError("item document: cant_respuestas " + std::to_string(rows_) + " names a row that does not exist");
    rows_ = std::max(0, rows_);
    responseKind_ = ReadText("tipo_respuesta", document);
    unitsMode_ = ReadText("cat_unidades", document);
    // UnitLists() tests `unitsMode_`, so that must be read first. With fixed units the list stays
    // empty and ChooseUnit takes no index.
    units_ = UnitLists() ? SplitFields(ReadText("unidades", document), ",") : QByteArrayList();
    SetUpBoxes();

    // All three formulas are read whatever `rows_` says, because a result counts in grading even
    // when its row is not shown.
    for (int k = 1; k <= kMaxResults; ++k) ReadResult(document, k);
}

// An empty formula returns early and leaves the Result as it was, so ResetState must have cleared
// `results_` or a result of the previous document would remain.
void ComputedAnswerItemModel::ReadResult(const pugi::xml_document& document, int k) {
    Result& result = results_.at(k - 1);
    const QByteArray formula = TrimBlanks(ReadText(Numbered("formula", k), document));
    if (formula.isEmpty()) return;
    result.exists = true;
    // The resolved formula is kept, so the value computed here and the FORMULA in the grade record
    // come from the same text.
    result.formula = ResolveRange(formula, valueList_);
    const std::optional<double> correct = ParseFloat(EvaluateFormula(result.formula, valueList_, FormulaErrors::Shown));
    if (!correct)
        throw FormatError("item document: formula" + std::to_string(k) + " '" + result.formula.left(60).toStdString() +
                          "' cannot be evaluated");
    result.correct = *correct;
    result.caption = ReadText(Numbered("Leyenda", k), document);
    result.unit = ReadText(Numbered("unidad", k), document);
    const QByteArray ownTolerance = Numbered("rango_error", k);
    // A result's own tolerance wins if it has any text: `rango_error2` of "0.5" is used for result
    // 2, while an empty one falls back to `rango_error`. Text and number are then read from the
    // same key, so they cannot disagree.
    const QByteArray tolerancePath = ReadText(ownTolerance, document).isEmpty() ? QByteArray("rango_error") : ownTolerance;
    result.toleranceText = ReadText(tolerancePath, document);
    result.tolerance = ReadOptionalNumberKey(tolerancePath, document, 0.0);
}

// Needs the definition in place, since ChooseUnit checks the index against `units_` and `rows_`. A
// stored "3|4||1" gives numerator 3, denominator 4, an empty decimal box and unit 1. Stored rows
// beyond the third are ignored, and rows that were not stored stay as SetUpBoxes left them.
void ComputedAnswerItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (!stored) return;
    for (int n = 1; n <= kMaxResults && n <= stored->size(); ++n) {
        const QByteArrayList fields = SplitFields(stored->at(n - 1), kFields);
        NumericEntry* boxes[] = {&Numerator(n), &Denominator(n), &Decimal(n)};
        // A row with too few fields restores the missing boxes as empty text.
        for (int i = 0; i < 3; ++i) boxes[i]->RestoreText(i < fields.size() ? TrimBlanks(fields.at(i)) : QByteArray());
        // A unit index that is not a number is no choice; the boxes keep what they hold.
        ChooseUnit(n, fields.size() > 3 ? ParseIntOr(TrimBlanks(fields.at(3)), kNoUnit) : kNoUnit);
    }
}

// The only place that sets a unit other than kNoUnit, so UnitChoice is either kNoUnit or a valid
// index into `units_`. With two units, index 2 clears an earlier choice instead of keeping it.
void ComputedAnswerItemModel::ChooseUnit(int n, int index) {
    RowState& row = rowStates_.at(n - 1);
    const bool takes = UnitLists() && n <= rows_ && index >= 0 && index < units_.size();
    row.unit = takes ? index : kNoUnit;
}

// The index needs no range check: ChooseUnit admits only valid ones, and SetUpBoxes clears the
// choices whenever a new list is read.
QByteArray ComputedAnswerItemModel::UnitListText(int n) const {
    const int unit = UnitChoice(n);
    return unit == kNoUnit ? QByteArray(kUnitPrompt) : units_.at(unit);
}

double ComputedAnswerItemModel::AnsweredValue(int n) const {
    if (!FractionAnswers()) return Decimal(n).Settled().Value();
    const double denominator = Denominator(n).Settled().Value();
    // Written as a negation so that a NaN is refused along with zero and negative denominators,
    // before the division.
    if (!(denominator > 0)) return 0.0;
    const double quotient = Numerator(n).Settled().Value() / denominator;
    // Rounds by formatting and parsing back: 2 / 3 becomes 0.667, and that is the number compared
    // with the correct value.
    return ParseFloatOr(FormatFixed(quotient, kFractionDecimals), 0.0);
}

// Looks only at the shown rows and at the kind of box the item uses. One number or one chosen unit
// in a single row is enough.
bool ComputedAnswerItemModel::IsAnswered() const {
    if (!HasDocument()) return false;
    for (int n = 1; n <= rows_; ++n) {
        const bool typed = FractionAnswers()
                               ? Numerator(n).Settled().HasNumber() || Denominator(n).Settled().HasNumber()
                               : Decimal(n).Settled().HasNumber();
        if (typed || UnitChoice(n) != kNoUnit) return true;
    }
    return false;
}

// With unit lists, two results, both values right and one unit right give 3 of 4 parts: a score of
// 0.75, with 1.0 and 0.5 kept for the two results. Entries without a formula are skipped and add
// nothing to the total.
GradeSummary ComputedAnswerItemModel::Evaluate() {
    GradeSummary summary;
    resultScores_ = {};
    for (int k = 1; k <= kMaxResults; ++k) {
        const Result& result = ResultAt(k);
        if (!result.exists) continue;
        summary.total += UnitLists() ? 2 : 1;
        double score = 0.0;
        if (WithinTolerance(AnsweredValue(k), result.correct, result.tolerance)) {
            score = 0.5;
            ++summary.correct;
        }
        if (UnitLists()) {
            if (TrimBlanks(UnitListText(k)) == TrimBlanks(result.unit)) {
                score += 0.5;
                ++summary.correct;
            }
        } else if (score == 0.5) {
            // Without unit lists the value is the result's only part, so being right earns the
            // full point.
            score = 1.0;
        }
        resultScores_.at(k - 1) = score;
    }
    // The test also covers an item without results, where the total is 0 and the division would
    // have no meaning.
    summary.score = summary.correct > 0 ? double(summary.correct) / summary.total : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

void ComputedAnswerItemModel::WriteGradeDetails(pugi::xml_node record) {
    AppendTextElement(record, "TIPO_RESPUESTA", responseKind_);
    AppendTextElement(record, "USA_UNIDADES", unitsMode_);
    pugi::xml_node answers = record.append_child("RESPUESTAS");
    for (int k = 1; k <= kMaxResults; ++k) {
        const Result& result = ResultAt(k);
        if (!result.exists) continue;
        pugi::xml_node answer = answers.append_child("RESPUESTA");
        // The formula's number, not a running count: an item with formulas 1 and 3 writes the ids
        // 1 and 3.
        AppendTextElement(answer, "ID_RESPUESTA", QByteArray::number(k));
        AppendTextElement(answer, "FORMULA", result.formula);
        AppendTextElement(answer, "VALORES", valuesText_);
        AppendTextElement(answer, "UNIDADES", result.unit);
        AppendTextElement(answer, "ERROR", result.toleranceText);
        // All three boxes are written whichever answer kind the item uses, so each RESPUESTA has
        // the same elements.
        AppendTextElement(answer, "RESP_FRAC_A", Numerator(k).Settled().ShownText());
        AppendTextElement(answer, "RESP_FRAC_B", Denominator(k).Settled().ShownText());
        AppendTextElement(answer, "RESP_NUMERICO", Decimal(k).Settled().ShownText());
        AppendTextElement(answer, "RESP_UNIDADES", UnitLists() ? UnitListText(k) : QByteArray(" "));
        AppendTextElement(answer, "CALIFICA", FormatFixed(resultScores_.at(k - 1), 3));
    }
}

// Writes all three rows, shown or not, because RestoreAnswer finds a row by its position. A row
// with nothing typed and no unit becomes "|||-1", and the -1 reads back as no choice.
void ComputedAnswerItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    QList<QByteArray> values;
    for (int n = 1; n <= kMaxResults; ++n) {
        values.append(Numerator(n).Settled().TypedText() + kFields + Denominator(n).Settled().TypedText() + kFields +
                      Decimal(n).Settled().TypedText() + kFields + QByteArray::number(UnitChoice(n)));
    }
    WriteStoredValues(respuestas, values);
}

// These are remarks on documents that did load; what cannot be used at all has already thrown in
// ReadDefinition or ReadResult.
QStringList ComputedAnswerItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (rows_ < 1) problems << QStringLiteral("cant_respuestas is below 1, so the item shows no answer row");
    for (int k = 1; k <= kMaxResults; ++k) {
        const Result& result = ResultAt(k);
        if (!result.exists) {
            if (k <= rows_) problems << QStringLiteral("row %1 is shown but formula%1 is empty, so it is never graded").arg(k);
            continue;
        }
        if (k > rows_)
            problems << QStringLiteral("formula%1 is graded but cant_respuestas %2 does not show its row").arg(k).arg(rows_);
        // The text is tested, not the number: a written "0" is accepted as a deliberate exact
        // answer, while an empty tolerance, which also grades as 0, is reported.
        if (result.toleranceText.isEmpty())
            problems << QStringLiteral("neither rango_error%1 nor rango_error is given; result %1 needs an exact answer").arg(k);
        else if (result.tolerance < 0)
            problems << QStringLiteral("the tolerance of result %1 is negative, so no answer is ever right").arg(k);
        // Compares trimmed texts just as Evaluate does, so a unit that differs only in surrounding
        // blanks is not reported.
        if (UnitLists() &&
            std::none_of(units_.begin(), units_.end(),
                         [&](const QByteArray& unit) { return TrimBlanks(unit) == TrimBlanks(result.unit); }))
            problems << QStringLiteral("unidad%1 is not an item of unidades, so its unit is never right").arg(k);
        if (!FractionAnswers() && k <= rows_) {
            // With `enteros` 3 and `decimales` 2 the limit is 7: a result of 1234.5 needs
            // "1234.50" and fits, while 12345.5 needs 8 characters and is reported.
            const QByteArray needed = FormatFixed(result.correct, decimalDigits_);
            if (needed.size() > BoxLength())
                problems << QStringLiteral("result %1 is %2, longer than the %3 characters its box takes")
                                .arg(k)
                                .arg(QString::fromLatin1(needed))
                                .arg(BoxLength());
        }
    }
    return problems;
}

}  // namespace veldan
