#pragma once

#include <QByteArray>
#include <QList>

#include "items/ItemModel.h"

namespace veldan {

// Item type 1, multiple choice: a question, the options of `opciones` in document order and a
// last, fixed row "No sé" (I don't know). Rows are numbered from 1: rows 1..OptionCount() are the
// options, row OptionCount() + 1 is "No sé" (row 5 in the usual four-option item).
//
// Scoring: the right option 1.0, "No sé" or nothing chosen 0.0, any other option -0.25.
// Stored answer: `respuestas/opciones` with one `opcion` "0"/"1" per row, options first.
// Grade record: TOTAL "1", CORRECTAS, CALIFICACION with 3 decimals, then OPCIONES with one OPCION
// per option (ORDEN, ID_ORIGEN, TEXTO as CDATA, CORRECTA, SELECCIONADA, CALIFICA).
class ChoiceItemModel : public ItemModel {
public:
    static constexpr int kType = 1;
    int Type() const override { return kType; }

    // Definition, as read by the last Load.
    const QByteArray& Question() const { return question_; }
    int OptionCount() const { return static_cast<int>(optionTexts_.size()); }
    int RowCount() const { return OptionCount() + 1; }
    int DontKnowRow() const { return OptionCount() + 1; }
    // Option k, 1-based. The text is as read (before StripFirstParagraph).
    const QByteArray& OptionText(int option) const { return optionTexts_.at(option - 1); }
    const QByteArray& OptionId(int option) const { return optionIds_.at(option - 1); }
    const QByteArray& OptionPicture(int option) const { return optionPictures_.at(option - 1); }
    // The last option whose `correcta` is exactly "1"; 0 when none is.
    int CorrectOption() const { return correctOption_; }
    // Top-level `arch_imagen` and `arch_texto`: the reference picture and text file names.
    const QByteArray& ReferencePicture() const { return referencePicture_; }
    const QByteArray& ReferenceText() const { return referenceText_; }

    // Answer state. A row's state is "0" or "1" (a restored answer may hold other texts; rows
    // beyond the stored ones read "0").
    QByteArray RowState(int row) const;
    // True when the row's mark shows selected: any state other than "0".
    bool IsRowMarked(int row) const { return RowState(row) != "0"; }
    // The candidate clicked row `row` (mark or text): it becomes the one chosen row. Clicking the
    // chosen row again keeps it; a choice can be changed but not withdrawn. Rows outside
    // 1..RowCount() are ignored.
    void SelectOption(int row);
    // The last row whose state is "1", 0 when none: what Grade counts as the answer.
    int SelectedOption() const;
    // An option chosen; "No sé" counts as not answered.
    bool IsAnswered() const override;
    // An item without options, which offers the candidate nothing but its "No sé" row.
    QStringList AuthoringProblems() const override;

    // Removes all CR and LF; then a leading "<p>" and the first "</p>" after it go, keeping the
    // text between and after. Without a "</p>" only the leading "<p>" goes.
    static QByteArray StripFirstParagraph(const QByteArray& text);

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    QByteArray question_;
    QList<QByteArray> optionIds_;
    QList<QByteArray> optionTexts_;
    QList<QByteArray> optionPictures_;
    int correctOption_ = 0;
    QByteArray referencePicture_;
    QByteArray referenceText_;
    QList<QByteArray> selectionStates_;
};

}  // namespace veldan
