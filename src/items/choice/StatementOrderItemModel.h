#pragma once

#include <QByteArray>
#include <QList>

#include "items/ItemModel.h"

namespace veldan {

// Item type 6, ordering statements into a paragraph. The statements of `textos` are numbered from
// 1 in document order; the list shows the first `cantidad` of them. The candidate appends
// statements to the paragraph one by one; once all `cantidad` are placed, a placed statement can
// be moved to the position of another. Placing cannot be undone.
//
// Every statement is shown as a link: before placement its target is "vH" and its number (the
// list row), after placement its number. Statement k is right when its position in the paragraph
// (from 1; 0 when not placed), written as text, equals its `id_texto`. Score 1.0 when every
// statement is right (and there is at least one), else 0.0, written with 3 decimals.
// Stored answer: `respuestas/OrdenTextos` with one `orden` per placed statement, in paragraph
// order. Grade record: TOTAL (statements), CORRECTAS, CALIFICACION, then TEXTOS with one TEXTO per
// statement (ID_TEXTO, ID_VERSION, TEXTO as CDATA with the statement's link, ORDEN_SEL, CALIFICA).
//
// Load fails (FormatError) when `cantidad` is not an integer or exceeds the number of statements.
class StatementOrderItemModel : public ItemModel {
public:
    static constexpr int kType = 6;
    int Type() const override { return kType; }

    const QByteArray& Instructions() const { return instructions_; }
    // `cantidad`: the statements shown in the list (never more than StatementCount()).
    int ShownCount() const { return shownCount_; }
    // Every statement of `textos`; all of them are graded.
    int StatementCount() const { return static_cast<int>(statements_.size()); }
    // Statement k (1-based): its text without paragraph tags, its `id_texto` and `version`.
    QByteArray StatementText(int statement) const;
    QByteArray StatementId(int statement) const;
    QByteArray StatementVersion(int statement) const;
    // The statement's link: <A href="vHk"> text</A> in the list, <A href="k"> text</A> once placed.
    QByteArray StatementLink(int statement) const;
    // What list row k shows: the statement's link as it was before placement.
    QByteArray RowLink(int statement) const;
    // The link target of list row k ("vH" and k) and the row a target names (0 when none).
    static QByteArray RowTarget(int statement);
    static int RowOfTarget(const QByteArray& target);
    // The placed statement a target names ("k"), 0 when none.
    int PlacedStatementOfTarget(const QByteArray& target) const;

    // Answer state.
    const QList<int>& PlacementOrder() const { return placementOrder_; }
    bool IsPlaced(int statement) const { return placementOrder_.contains(statement); }
    // Every shown statement is in the paragraph.
    bool AllPlaced() const { return placementOrder_.size() == shownCount_; }
    // Appends shown statement k to the paragraph; false (nothing changes) when k is not a shown
    // statement or is placed already.
    bool PlaceStatement(int statement);
    // Moves placed statement k to the position of placed statement `onto`, shifting the ones in
    // between; only once every shown statement is placed. False when nothing changes.
    bool MoveStatement(int statement, int onto);
    // The paragraph: the placed statements' links in paragraph order.
    QByteArray Paragraph() const;
    // The position of statement k in the paragraph, from 1; 0 when it is not placed.
    int ChosenPosition(int statement) const;
    bool IsStatementRight(int statement) const;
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
    struct Statement {
        QByteArray text;
        QByteArray id;
        QByteArray version;
    };

    QByteArray instructions_;
    int shownCount_ = 0;
    QList<Statement> statements_;
    QList<int> placementOrder_;
};

}  // namespace veldan
