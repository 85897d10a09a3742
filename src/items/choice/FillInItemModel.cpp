/*
 * Keeps the texts and answers of a two-row item, where a row is typed or picked from a list shared
 * by both, and grades each row as a number or as text. ReadDefinition must run before
 * RestoreAnswer, which checks stored list positions against the size of the list. Grading has one
 * path: GradedAnswer picks the typed text or the list entry, AnswerMatches compares it, and
 * IsRowRight joins them for both the score and the grade record, so the two agree. Row numbers
 * start at 1, and FindRow turns a number out of range into null for the getters.
 */
#include "items/choice/FillInItemModel.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

const QByteArray kEmptyParagraph("<p>&nbsp;</p>");

QByteArray RowKey(const char* key, int row) { return key + QByteArray::number(row); }

// A bound of the accepted range, rounded to 15 significant digits so that binary noise in
// expected +/- tolerance (1.1 - 0.2 = 0.9000000000000001) does not turn a boundary answer away.
double DecimalBound(double value) { return ParseFloatOr(FormatGeneral(value, 15), value); }

}  // namespace

QByteArray FillInItemModel::TrimBlanks(const QByteArray& text) {
    // Bytes are compared as unsigned because "é" (0xE9) is negative as a signed char and would be
    // trimmed like a blank. "\t 12 \n" gives begin 2 and end 4, so "12"; in a text of blanks alone
    // the two meet and the result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.mid(begin, end - begin);
}

QByteArray FillInItemModel::UpperCaseCp1252(const QByteArray& text) {
    QByteArray upper = text;
    for (char& c : upper) {
        // In both main ranges a capital lies 0x20 below its small letter: "é" 0xE9 becomes "É"
        // 0xC9. The other letters need their own steps: "š" 0x9A goes to 0x8A, and "ÿ" 0xFF goes
        // to 0x9F because 0xDF is "ß".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 'a' && byte <= 'z') c = char(byte - 0x20);
        else if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) c = char(byte - 0x20);  // à..þ, not ÷
        else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) c = char(byte - 0x10);    // š œ ž
        else if (byte == 0xFF) c = char(0x9F);                                           // ÿ
    }
    return upper;
}

bool FillInItemModel::AnswerMatches(const QByteArray& expected, const QByteArray& tolerance,
                                    const QByteArray& answer) {
    // The expected answer alone decides the kind of comparison. If it is a number, the answer must
    // be one too, so "1.50" matches "1.5"; if not, " SOL " matches "sol" through trimming and
    // upper-casing, and the tolerance plays no part.
    const std::optional<double> key = ParseFloat(TrimBlanks(expected));
    if (!key) return UpperCaseCp1252(TrimBlanks(answer)) == UpperCaseCp1252(TrimBlanks(expected));
    const QByteArray toleranceText = TrimBlanks(tolerance);
    const std::optional<double> margin = toleranceText.isEmpty() ? 0.0 : ParseFloat(toleranceText);
    const std::optional<double> value = ParseFloat(TrimBlanks(answer));
    if (!margin || !value) return false;
    // With 1.1 expected and a tolerance of 0.2 the bounds become 0.9 and 1.3, so "0.9" is right. A
    // negative tolerance crosses the bounds (5 with -1 gives 6 to 4), so no answer fits.
    return DecimalBound(*key - *margin) <= *value && *value <= DecimalBound(*key + *margin);
}

void FillInItemModel::ResetState() {
    baseText_.clear();
    secondText_.clear();
    choices_.clear();
    // Assigning fresh rows also brings back the defaults of Row, index -1 and not answered, which
    // clearing the texts alone would not do.
    rows_ = {};
}

void FillInItemModel::ReadDefinition(const pugi::xml_document& document) {
    baseText_ = ReadText("base", document).replace(kEmptyParagraph, "");
    secondText_ = ReadText("texto", document).replace(kEmptyParagraph, "");
    // Without a `listado` the node is null and has no children, so the list stays empty.
    for (pugi::xml_node choice : FindChild("listado", document.document_element()).children())
        if (choice.type() == pugi::node_element) choices_.append(ReadText("texto", choice));
    for (int row = 1; row <= kRowCount; ++row) {
        Row& r = rows_[row - 1];
        r.legend = ReadText(RowKey("Pregunta", row), document);
        r.expected = ReadText(RowKey("Respuesta", row), document);
        r.kind = ReadText(RowKey("tipo", row), document);
        r.tolerance = ReadText(RowKey("Error", row), document);
    }
}

void FillInItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node values = FindChild("Valores", respuestas);
    if (!values) return;
    for (int row = 1; row <= kRowCount; ++row) {
        Row& r = rows_[row - 1];
        r.capture = ReadText(RowKey("Captura", row), values);
        const QByteArray list = ReadText(RowKey("Lista", row), values);
        // An absent or empty value leaves the row's list as it was, so after a reset it stays
        // unanswered. Text that is not an integer rejects the document instead.
        if (list.isEmpty()) continue;
        const std::optional<int> index = ParseInt(list);
        if (!index) throw FormatError("item document: Lista" + std::to_string(row) + " is not an integer");
        // A position outside the list is not an error but counts as no choice: with four entries,
        // 7 becomes -1. The answered flag is set all the same.
        r.listIndex = *index >= 0 && *index < choices_.size() ? *index : -1;
        r.listAnswered = true;
    }
}

const FillInItemModel::Row* FillInItemModel::FindRow(int row) const {
    return row >= 1 && row <= kRowCount ? &rows_[row - 1] : nullptr;
}

// Returning by value lets these getters give an empty text for a row that does not exist.
QByteArray FillInItemModel::Legend(int row) const { return FindRow(row) ? FindRow(row)->legend : QByteArray(); }
QByteArray FillInItemModel::ExpectedAnswer(int row) const { return FindRow(row) ? FindRow(row)->expected : QByteArray(); }
QByteArray FillInItemModel::RowKind(int row) const { return FindRow(row) ? FindRow(row)->kind : QByteArray(); }
QByteArray FillInItemModel::Tolerance(int row) const { return FindRow(row) ? FindRow(row)->tolerance : QByteArray(); }
QByteArray FillInItemModel::Capture(int row) const { return FindRow(row) ? FindRow(row)->capture : QByteArray(); }
int FillInItemModel::ListIndex(int row) const { return FindRow(row) ? FindRow(row)->listIndex : -1; }
bool FillInItemModel::ListAnswered(int row) const { return FindRow(row) && FindRow(row)->listAnswered; }

void FillInItemModel::SetCapture(int row, const QByteArray& text) {
    if (FindRow(row)) rows_[row - 1].capture = text;
}

void FillInItemModel::ChooseListEntry(int row, int index) {
    if (!FindRow(row)) return;
    // This is the same range rule as in RestoreAnswer. It keeps listIndex either -1 or a valid
    // position in choices_, which GradedAnswer relies on when it indexes the list.
    rows_[row - 1].listIndex = index >= 0 && index < choices_.size() ? index : -1;
    rows_[row - 1].listAnswered = true;
}

QByteArray FillInItemModel::GradedAnswer(int row) const {
    const Row* r = FindRow(row);
    if (r == nullptr) return {};
    // The row's kind decides, not which field is filled: a "C" row ignores any stored list index.
    if (GradesCapture(row)) return r->capture;
    return r->listIndex >= 0 ? choices_.at(r->listIndex) : QByteArray();
}

bool FillInItemModel::IsRowRight(int row) const {
    const Row* r = FindRow(row);
    return r != nullptr && AnswerMatches(r->expected, r->tolerance, GradedAnswer(row));
}

bool FillInItemModel::IsAnswered() const {
    if (!HasDocument()) return false;
    for (int row = 1; row <= kRowCount; ++row) {
        // This goes by the control the candidate sees, through ShowsList, while grading goes by
        // GradesCapture; the two agree for kinds "S" and "C". Typed blanks do not count as an
        // answer, and one answered row is enough.
        const bool given = ShowsList(row) ? ListIndex(row) >= 0 : !TrimBlanks(Capture(row)).isEmpty();
        if (given) return true;
    }
    return false;
}

QStringList FillInItemModel::AuthoringProblems() const {
    QStringList problems;
    for (int row = 1; row <= kRowCount; ++row) {
        const Row& r = rows_[row - 1];
        const QString name = QStringLiteral("row %1").arg(row);
        // A row reports at most one problem: each check ends with continue, because the later ones
        // make sense only if the earlier ones passed.
        if (r.kind != "S" && r.kind != "C") {
            problems << name + QStringLiteral(": tipo%1 is \"%2\", neither S (list) nor C (capture): the row shows a capture "
                                              "box but is graded on the list").arg(row).arg(QString::fromLatin1(r.kind));
            continue;
        }
        if (TrimBlanks(r.expected).isEmpty()) {
            problems << name + QStringLiteral(": Respuesta%1 is empty, so a row left blank is graded right").arg(row);
            continue;
        }
        const bool numeric = ParseFloat(TrimBlanks(r.expected)).has_value();
        const QByteArray tolerance = TrimBlanks(r.tolerance);
        // The fallback of -1.0 makes a tolerance that cannot be read fail the same test as a
        // negative one. An expected text is exempt, since its comparison ignores the tolerance.
        if (numeric && !tolerance.isEmpty() && ParseFloatOr(tolerance, -1.0) < 0) {
            problems << name + QStringLiteral(": Error%1 \"%2\" is not a tolerance (a number of 0 or more), so no answer is right")
                                   .arg(row).arg(QString::fromLatin1(r.tolerance));
            continue;
        }
        if (r.kind == "S") {
            bool reachable = false;
            // The entries are tried with the comparison that grading itself uses, so this check
            // cannot disagree with the mark. A typed row has no fixed set of answers to try.
            for (const QByteArray& choice : choices_) reachable = reachable || AnswerMatches(r.expected, r.tolerance, choice);
            if (!reachable)
                problems << name + QStringLiteral(": no entry of listado matches Respuesta%1, so the row can never be right").arg(row);
        }
    }
    return problems;
}

GradeSummary FillInItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = kRowCount;
    for (int row = 1; row <= kRowCount; ++row)
        if (IsRowRight(row)) ++summary.correct;
    // The conversion to double prevents integer division: one right row of two gives 0.5, not 0.
    summary.score = double(summary.correct) / kRowCount;
    summary.scoreText = GeneralScoreText(summary.score);
    return summary;
}

void FillInItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node questions = record.append_child("PREGUNTAS");
    for (int row = 1; row <= kRowCount; ++row) {
        const Row& r = rows_[row - 1];
        pugi::xml_node question = questions.append_child("PREGUNTA");
        AppendCdataElement(question, "TEXTO", r.legend);
        AppendTextElement(question.append_child("RESPUESTA"), "RESPUESTA", r.expected);
        AppendTextElement(question, "TIPO", r.kind);
        AppendTextElement(question, "ERROR", r.tolerance);
        // CAPTURA holds the answer as graded, so for a list row it is the text of the chosen
        // entry, not what the capture box holds.
        AppendTextElement(question, "CAPTURA", GradedAnswer(row));
        AppendTextElement(question, "CALIFICA", IsRowRight(row) ? "1" : "0");
    }
}

void FillInItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node values = respuestas.append_child("Valores");
    for (int row = 1; row <= kRowCount; ++row) {
        // Both answers of a row are saved whatever its kind, so RestoreAnswer can bring back the
        // one not shown as well. The temporary made by RowKey lives until the call ends, which
        // keeps its constData() valid.
        AppendTextElement(values, RowKey("Captura", row).constData(), rows_[row - 1].capture);
        AppendTextElement(values, RowKey("Lista", row).constData(), QByteArray::number(rows_[row - 1].listIndex));
    }
}

}  // namespace veldan
