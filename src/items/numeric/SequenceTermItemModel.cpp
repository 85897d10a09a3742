/*
 * Holds, grades and stores a sequence item's answer as Windows-1252 bytes. Typed and restored
 * answers both enter through SetAnswerText and so through BoxText, which means that grading, the
 * stored value and the grade record work on the same text. The expected term is kept as read from
 * the document and is trimmed only when it is compared.
 */
#include "items/numeric/SequenceTermItemModel.h"

#include "base/TextUtils.h"
#include "items/XmlUtils.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {

QByteArray SequenceTermItemModel::BoxText(const QByteArray& text) {
    // A line edit holds no control characters (Tab moves on, Enter is no character).
    QByteArray held;
    // Where char is signed, bytes from 0x80 up are negative; without the cast, letters such as "Ñ"
    // would be dropped as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= ' ' && c != '\x7F') held += c;
    // Cutting after the filter means dropped characters do not use up the length: a tab followed
    // by "abcdefgh" ends as "ABCDEFG". One byte is one character here, and the loop below keeps it
    // so.
    held.truncate(kBoxLength);
    for (char& byte : held) {
        const QString character = DecodeCp1252(QByteArray(1, byte));
        const QString upper = character.toUpper();
        // A letter whose upper case is longer, such as "ß" with "SS", stays as it is, so the
        // length cannot grow past the limit.
        if (upper == character || upper.size() != 1) continue;
        const QByteArray encoded = EncodeCp1252(upper);
        // Only an upper case that the code page holds replaces the letter.
        if (encoded.size() == 1 && DecodeCp1252(encoded) == upper) byte = encoded[0];
    }
    return held;
}

void SequenceTermItemModel::ResetState() {
    base_.clear();
    problem_.clear();
    sequence_.clear();
    correct_.clear();
    answer_.clear();
}

void SequenceTermItemModel::ReadDefinition(const pugi::xml_document& document) {
    base_ = WithoutEmptyParagraphs(ReadText("base", document));
    problem_ = WithoutEmptyParagraphs(ReadText("problema", document));
    sequence_ = WithoutEmptyParagraphs(ReadText("Sucesion", document));
    correct_ = ReadText("valor", document);
}

void SequenceTermItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    // Only the first stored value counts; with none, the answer is left untouched.
    if (stored && !stored->isEmpty()) SetAnswerText(stored->first());
}

bool SequenceTermItemModel::IsAnswered() const { return HasDocument() && !TrimBlanks(answer_).isEmpty(); }

bool SequenceTermItemModel::IsCorrect() const {
    // Compares texts, not numbers: " 12" matches "12 ", but "12.0" does not match "12". An empty
    // box is wrong even when `valor` is empty.
    return !answer_.isEmpty() && TrimBlanks(answer_) == TrimBlanks(correct_);
}

QStringList SequenceTermItemModel::AuthoringProblems() const {
    const QByteArray expected = TrimBlanks(correct_);
    QStringList problems;
    if (expected.isEmpty()) problems << QStringLiteral("valor is empty, so there is no term to find.");
    else if (BoxText(expected) != expected)
        problems << QStringLiteral("valor has lower-case letters or more than %1 characters, which the answer box "
                                   "never holds, so no answer can be right.").arg(kBoxLength);
    return problems;
}

GradeSummary SequenceTermItemModel::Evaluate() { return OnePartSummary(IsCorrect()); }

void SequenceTermItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "SUCESION", sequence_);
    AppendTextElement(answer, "VALOR_CORRECTO", correct_);
    AppendTextElement(answer, "RESPUESTA", answer_);
    AppendTextElement(answer, "CALIFICA", IsCorrect() ? "1" : "0");
}

void SequenceTermItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    WriteStoredValues(respuestas, {answer_});
}

}  // namespace veldan
