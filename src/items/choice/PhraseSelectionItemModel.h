#pragma once

#include <QByteArray>
#include <QList>

#include "items/ItemModel.h"

namespace veldan {

// Item type 16, selecting phrases in a passage. The passage is every text's `parrafo` followed by
// "<BR>"; each selectable phrase is a link <A HREF="id">phrase</A> whose id is a phrase of the
// texts' `frases`. A click selects a phrase, a second click unselects it; at most `cant_frases`
// phrases are selected at a time. Each phrase belongs to the answer groups of its `grupo` (a comma
// list of numbers from 0 to 19) or, with "-1", to none (a distractor).
//
// Grading: a hit is a selected phrase whose `grupo` is not "-1". Each group with members counts;
// it is complete when all its members are selected. Full marks (1.0, CORRECTAS `cant_frases`) need
// `cant_textos` complete groups, no incomplete one and exactly `cant_frases` selections; otherwise,
// while no more than `cant_textos` groups are incomplete, the score is the selected members summed
// over the groups (a phrase in two groups counts twice) divided by `cant_frases`; else 0.
// Stored answer: `respuestas/selecciones` with one `categoria` per selected id, in selection order.
// Grade record: ID_TEXTO (the last text's), TOTAL (`cant_frases`), CORRECTAS, CALIFICACION with
// 3 decimals, then FRASES with one FRASE per phrase (ID, TEXTO as CDATA, GRUPO, SELECCIONADO,
// CALIFICA).
//
// Load fails (FormatError) when `cant_textos` or `cant_frases` is not an integer, or a link of the
// passage names no phrase or is not closed.
class PhraseSelectionItemModel : public ItemModel {
public:
    static constexpr int kType = 16;
    static constexpr int kGroupCount = 20;
    int Type() const override { return kType; }

    const QByteArray& Instructions() const { return instructions_; }
    int TextCount() const { return textCount_; }
    int SelectionLimit() const { return selectionLimit_; }
    // The cleaned passage: "<a"/"href"/"</a>" in upper case, no line breaks, "&nbsp;" as a blank,
    // no <span> tags.
    const QByteArray& Passage() const { return passage_; }
    // The passage with every selected phrase's link content wrapped in
    // <FONT BGCOLOR="background" COLOR="foreground">; the colours as "#RRGGBB".
    QByteArray MarkedPassage(const QByteArray& background, const QByteArray& foreground) const;

    // Phrases of all texts in document order, numbered from 1.
    int PhraseCount() const { return static_cast<int>(phrases_.size()); }
    QByteArray PhraseId(int phrase) const;
    QByteArray PhraseGroupList(int phrase) const;
    // The phrase's link content in the passage; empty when the passage has no link to it.
    QByteArray PhraseText(int phrase) const;
    // The number of the first phrase with `id`, 0 when none.
    int PhraseOfId(const QByteArray& id) const;
    // The group numbers (0 to 19) that a `grupo` list names; other entries are passed over.
    static QList<int> GroupsOf(const QByteArray& groupList);

    // Answer state: the selected ids in the order of selection.
    const QList<QByteArray>& SelectedPhrases() const { return selected_; }
    bool IsSelected(const QByteArray& id) const { return selected_.contains(id); }
    // Unselects a selected phrase, or selects one while fewer than `cant_frases` are selected.
    // False when nothing changes (the limit is reached, or no phrase has that id).
    bool TogglePhrase(const QByteArray& id);
    bool IsHit(int phrase) const;
    bool IsAnswered() const override;
    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeLead(pugi::xml_node record) override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    struct Phrase {
        QByteArray id;
        QByteArray groups;
        QByteArray text;
        bool linked = false;
    };
    void CollectLinks();
    const Phrase* Find(int phrase) const;

    QByteArray instructions_;
    int textCount_ = 0;
    int selectionLimit_ = 0;
    QByteArray lastTextId_;
    QByteArray passage_;
    QList<Phrase> phrases_;
    QList<QByteArray> selected_;
};

}  // namespace veldan
