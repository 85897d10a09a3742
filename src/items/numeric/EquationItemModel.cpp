/*
 * Reads, grades and records an item with one or two equations and up to two numeric answers.
 * ReadDefinition fills the texts and rounded keys, and RestoreAnswer puts a stored answer back
 * into the boxes. Evaluate compares the settled boxes with the keys and leaves its verdicts in
 * `right_`, which WriteGradeDetails then writes out, so grading has to come before the record. The
 * boxes are shared with the form, which edits them in place.
 */
#include "items/numeric/EquationItemModel.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

constexpr int kKeyDecimals = 3;

// Rounds by way of the text, so the key is exactly the double that its 3-decimal text parses to.
// Evaluate compares with ==, and a leftover such as 2.0004 would never equal a typed 2; here it
// becomes "2.000" and then 2. If the text does not parse, the unrounded value is used.
double RoundedKey(const QByteArray& path, const pugi::xml_document& document) {
    const double value = ReadNumberKey(path, document);
    return ParseFloatOr(FormatFixed(value, kKeyDecimals), value);
}

}  // namespace

QByteArray EquationItemModel::DrawingText(const QByteArray& equation) {
    QByteArray text = equation;
    // Only all-lower and all-upper tags are known; a mixed "<Sup>" stays in the text.
    for (const char* open : {"<sup>", "<SUP>"}) text = ReplaceAll(text, open, "^(");
    for (const char* close : {"</sup>", "</SUP>"}) text = ReplaceAll(text, close, ")");
    QByteArray drawing;
    drawing.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == ' ') continue;
        const bool unknown = c == 'x' || c == 'X' || c == 'y' || c == 'Y';
        // Looks at the character before it in the text with its spaces, so "2x" becomes "2*x" but
        // "2 x" becomes "2x". A 0 is not in the range, which is why "10x" is unchanged.
        if (unknown && i > 0 && text.at(i - 1) >= '1' && text.at(i - 1) <= '9') drawing.append('*');
        drawing.append(c);
    }
    return drawing;
}

void EquationItemModel::ResetState() {
    base_.clear();
    equations_ = {};
    keys_ = {};
    captions_ = {};
    rows_ = 0;
    fixedOrder_ = false;
    right_ = {};
    SetUpBoxes();
}

// Assigns fresh entries into the same array elements, so their addresses stay the same and a box
// bound to one is not left dangling.
void EquationItemModel::SetUpBoxes() {
    for (NumericEntry& box : boxes_) {
        box = NumericEntry();
        box.SetKind(NumericEntry::Kind::Decimal);
        box.SetDecimals(kDecimals);
        box.SetMaxLength(kBoxLength);
        box.SetZeroHiding(true);
        box.SetExitRule(true);
    }
}

void EquationItemModel::ReadDefinition(const pugi::xml_document& document) {
    const QByteArray first = ReadText("variable1", document);
    const QByteArray second = ReadText("variable2", document);
    base_ = ReplaceAll(WithoutEmptyParagraphs(ReadText("base", document)), "#A", first);
    // Without a second variable, "#B" stays in the text as written, whereas "#A" is replaced even
    // by an empty value.
    if (!second.isEmpty()) base_ = ReplaceAll(base_, "#B", second);

    rows_ = ReadInt("cant_respuestas", document);
    // Only too many rows are refused here, since they would index past the arrays; fewer than one
    // loads and is reported by AuthoringProblems.
    if (rows_ > kMaxRows)
        throw FormatError("item document: cant_respuestas " + std::to_string(rows_) + " names a row that does not exist");
    keys_[0] = RoundedKey("valor1", document);
    // A second key is needed only for a second box.
    keys_[1] = rows_ != 2 && ReadText("valor2", document).isEmpty() ? 0.0 : RoundedKey("valor2", document);

    equations_[0] = WithoutEmptyParagraphs(ReadText("Ecuacion1/texto", document));
    equations_[1] = WithoutEmptyParagraphs(ReadText("Ecuacion2/texto", document));
    captions_[0] = ReadText("Leyenda1", document);
    captions_[1] = ReadText("Leyenda2", document);
    fixedOrder_ = ReadFlag("fijar", document);
}

void EquationItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (!stored) return;
    // Takes no more values than there are boxes, and a shorter list leaves the remaining boxes as
    // they were set up.
    for (int n = 1; n <= kMaxRows && n <= stored->size(); ++n) {
        NumericEntry& box = Box(n);
        box.RestoreText(TrimBlanks(stored->at(n - 1)), {"0"});
        // A zero the candidate typed ("0.00" as much as "0") comes back visible and still counts.
        if (box.HasNumber() && box.Value() == 0) box.SetZeroHiding(false);
    }
}

double EquationItemModel::Answer(int n) const {
    if (n > rows_) return kEmptyAnswer;  // a row that is not shown has no answer
    // Works on the settled entry and leaves the box the candidate is editing unchanged.
    const NumericEntry settled = Box(n).Settled();
    // The shown text decides, not the value: a box that displays nothing is empty even if its
    // value reads 0.
    return TrimBlanks(settled.ShownText()).isEmpty() ? kEmptyAnswer : settled.Value();
}

bool EquationItemModel::IsAnswered() const {
    if (!HasDocument()) return false;
    for (int n = 1; n <= std::min(rows_, kMaxRows); ++n)
        if (Answer(n) != kEmptyAnswer) return true;
    return false;
}

GradeSummary EquationItemModel::Evaluate() {
    const double first = Answer(1);
    const double second = Answer(2);
    const bool singleEquation = !TrimBlanks(equations_[0]).isEmpty() && TrimBlanks(equations_[1]).isEmpty();
    right_ = {};
    // Taken for a system, for a missing first equation, and for two rows in fixed order. When only
    // one row is shown, Answer(2) is kEmptyAnswer, so the second comparison does not match an
    // ordinary key.
    if (!singleEquation || (rows_ != 1 && fixedOrder_)) {
        right_[0] = first == keys_[0];
        right_[1] = second == keys_[1];
    } else if (rows_ == 1) {
        right_[0] = first == keys_[0];
    } else {
        // Either order: each answer takes one key out of the list.
        QList<QByteArray> keys = {FormatGeneral(keys_[0]), FormatGeneral(keys_[1])};
        // Compares texts, and a matched key is removed so that it cannot count twice. With keys 2
        // and 3, the answers 3 and 2 are both right: the first takes "3" and the second finds "2"
        // still there.
        right_[0] = keys.removeOne(FormatGeneral(first));
        right_[1] = keys.removeOne(FormatGeneral(second));
    }
    GradeSummary summary;
    summary.total = rows_;
    summary.correct = int(right_[0]) + int(right_[1]);
    // The test on `rows_` also prevents a division by zero. One right answer of two gives 0.5.
    summary.score = summary.correct > 0 && rows_ > 0 ? double(summary.correct) / rows_ : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

// Takes the verdicts from the last Evaluate but reads the answers from the boxes, so the boxes
// must not change in between.
void EquationItemModel::WriteGradeDetails(pugi::xml_node record) {
    const bool two = rows_ == 2;
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "FORMULA1", equations_[0]);
    AppendTextElement(answer, "FORMULA2", equations_[1]);
    AppendTextElement(answer, "VALOR1", FormatGeneral(keys_[0]));
    AppendTextElement(answer, "VALOR2", two ? FormatGeneral(keys_[1]) : QByteArray());
    AppendTextElement(answer, "RESPUESTA1", TrimBlanks(Box(1).Settled().ShownText()));
    AppendTextElement(answer, "RESPUESTA2", two ? TrimBlanks(Box(2).Settled().ShownText()) : QByteArray());
    AppendTextElement(answer, "CALIFICA1", right_[0] ? "1" : "0");
    AppendTextElement(answer, "CALIFICA2", right_[1] ? "1" : "0");
}

void EquationItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    // Writes both boxes whatever the number of rows, so that position n in the list is always box
    // n when RestoreAnswer reads it.
    WriteStoredValues(respuestas, {Box(1).Settled().TypedText(), Box(2).Settled().TypedText()});
}

QStringList EquationItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (rows_ < 1) problems << QStringLiteral("cant_respuestas is %1, so the item shows no answer box").arg(rows_);
    for (int n = 1; n <= std::min(rows_, kMaxRows); ++n) {
        // Measured in the general number form, with sign and decimal point counted, since these
        // use up box characters too.
        const QByteArray key = FormatGeneral(keys_[n - 1]);
        if (key.size() > kBoxLength)
            problems << QStringLiteral("valor%1 %2 needs more than the %3 characters an answer box takes")
                            .arg(n)
                            .arg(QString::fromLatin1(key))
                            .arg(kBoxLength);
    }
    return problems;
}

}  // namespace veldan
