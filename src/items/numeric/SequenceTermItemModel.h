#pragma once

#include <QByteArray>

#include "items/ItemModel.h"

namespace veldan {

// Item type 13, sequence term: a sequence with a missing term; the candidate types the term as
// text into a box that turns letters to upper case and holds at most 7 characters.
//
// Keys: `base`, `problema`, `Sucesion` (HTML texts, empty paragraphs removed; the sequence is
// also written into the grade record), `valor` (the expected text).
// Box: everything put into it, typed or restored, is held as the box holds it (BoxText), so what
// the candidate sees is what is graded.
// Scoring: right (1) when the box is not empty and its text, trimmed, equals the trimmed `valor`,
// case-sensitively; else 0. A `valor` with lower-case letters can therefore never be matched.
// Stored answer: `respuestas/Valores` with one `valor`, the box's text.
// Grade record: TOTAL 1, CORRECTAS and CALIFICACION "1"/"0", RESPUESTAS/RESPUESTA with SUCESION,
// VALOR_CORRECTO, RESPUESTA (the box's text), CALIFICA.
class SequenceTermItemModel : public ItemModel {
public:
    static constexpr int kType = 13;
    static constexpr int kBoxLength = 7;

    int Type() const override { return kType; }

    const QByteArray& BaseText() const { return base_; }
    const QByteArray& ProblemText() const { return problem_; }
    const QByteArray& Sequence() const { return sequence_; }
    const QByteArray& CorrectText() const { return correct_; }

    // The text as the box holds it: without control characters, letters in upper case
    // (Windows-1252 letters included; one whose upper case the code page lacks stays as it is),
    // cut to kBoxLength characters.
    static QByteArray BoxText(const QByteArray& text);
    // The candidate's text (Windows-1252), put in as BoxText makes it.
    void SetAnswerText(const QByteArray& text) { answer_ = BoxText(text); }
    const QByteArray& AnswerText() const { return answer_; }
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
    QByteArray problem_;
    QByteArray sequence_;
    QByteArray correct_;
    QByteArray answer_;
};

}  // namespace veldan
