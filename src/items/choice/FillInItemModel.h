#pragma once

#include <QByteArray>
#include <QList>
#include <array>

#include "items/ItemModel.h"

namespace veldan {

// Item type 12, fill in or choose from a list: two text blocks (`base`, `texto`) and two rows,
// each with a legend (`Pregunta1`, `Pregunta2`) and an answer. A row whose `tipo` is "S" offers
// the list of `listado` (shared by both rows); any other row has a capture box. Rows are numbered
// 1 and 2.
//
// Grading, per row: the answer is the capture box's text when `tipo` is "C", otherwise the text of
// the chosen list entry (mark-up included; empty when none). A numeric expected answer (`Respuesta`)
// accepts a number within `Error` of it, bounds included; any other is compared with the answer
// after trimming blanks and control characters and upper-casing every Windows-1252 letter (so "é"
// matches "É" but not "e"). Score: right rows / 2, written in the shortest general form.
// Stored answer: `respuestas/Valores` with Captura1, Lista1, Captura2, Lista2 (list index, -1 for
// none). Grade record: TOTAL "2", CORRECTAS, CALIFICACION, then PREGUNTAS with one PREGUNTA per row
// (TEXTO as CDATA, RESPUESTA/RESPUESTA, TIPO, ERROR, CAPTURA, CALIFICA).
class FillInItemModel : public ItemModel {
public:
    static constexpr int kType = 12;
    static constexpr int kRowCount = 2;
    int Type() const override { return kType; }

    // The text blocks with every empty paragraph "<p>&nbsp;</p>" removed.
    const QByteArray& BaseText() const { return baseText_; }
    const QByteArray& SecondText() const { return secondText_; }
    // The `texto` of every child of `listado`, in order.
    const QList<QByteArray>& ListChoices() const { return choices_; }

    // Row definition; rows outside 1..2 read empty.
    QByteArray Legend(int row) const;
    QByteArray ExpectedAnswer(int row) const;
    QByteArray RowKind(int row) const;
    QByteArray Tolerance(int row) const;
    // The row shows the list (`tipo` "S"), else the capture box.
    bool ShowsList(int row) const { return RowKind(row) == "S"; }
    // The row is graded on its capture box (`tipo` "C"), else on its list.
    bool GradesCapture(int row) const { return RowKind(row) == "C"; }

    // Answer state.
    QByteArray Capture(int row) const;
    void SetCapture(int row, const QByteArray& text);
    // The chosen list entry, 0-based; -1 when none (or out of range after a restore).
    int ListIndex(int row) const;
    // The candidate chose entry `index` of the row's list (the list's change): it takes the
    // answered colours from then on. An index outside the list selects nothing.
    void ChooseListEntry(int row, int index);
    // The list shows its answered colours (chosen once, or restored from a stored answer).
    bool ListAnswered(int row) const;
    // The answer that grading reads for the row.
    QByteArray GradedAnswer(int row) const;
    bool IsRowRight(int row) const;
    bool IsAnswered() const override;
    QStringList AuthoringProblems() const override;

    // The comparison of one row: `expected` numeric (read with ".") takes any number within
    // `tolerance` (empty: 0; not a number: nothing is right); otherwise the texts must be equal
    // after TrimBlanks and UpperCaseCp1252.
    static bool AnswerMatches(const QByteArray& expected, const QByteArray& tolerance, const QByteArray& answer);
    // Leading and trailing blanks and control characters (bytes up to 32) removed.
    static QByteArray TrimBlanks(const QByteArray& text);
    // Every letter of Windows-1252 in upper case (a-z, à-þ but ÷, š, œ, ž, ÿ); other bytes kept.
    static QByteArray UpperCaseCp1252(const QByteArray& text);

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    struct Row {
        QByteArray legend;
        QByteArray expected;
        QByteArray kind;
        QByteArray tolerance;
        QByteArray capture;
        int listIndex = -1;
        bool listAnswered = false;
    };
    const Row* FindRow(int row) const;

    QByteArray baseText_;
    QByteArray secondText_;
    QList<QByteArray> choices_;
    std::array<Row, kRowCount> rows_;
};

}  // namespace veldan
