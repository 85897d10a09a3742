/*
 * Keeps the statements of an ordering item and the candidate's answer, which is nothing but
 * placementOrder_, a list of statement numbers in paragraph order. PlaceStatement extends that
 * list and MoveStatement rearranges it; links, paragraph, positions, grading and the stored answer
 * are worked out from it on demand. ReadDefinition has to run before RestoreAnswer, since placing
 * checks against shownCount_. A statement keeps its 1-based document number throughout, whatever
 * its position in the paragraph.
 */
#include "items/choice/StatementOrderItemModel.h"

#include <QSet>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

const QByteArray kRowPrefix("vH");

// A statement shown as a link: a blank, then its text.
QByteArray Link(const QByteArray& target, const QByteArray& text) { return "<A href=\"" + target + "\"> " + text + "</A>"; }

}  // namespace

// ReadDefinition appends to statements_, so reading another document without this reset would add
// to the old statements and shift the numbering.
void StatementOrderItemModel::ResetState() {
    instructions_.clear();
    shownCount_ = 0;
    statements_.clear();
    placementOrder_.clear();
}

void StatementOrderItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = ReadText("instrucciones", document);
    const int quantity = ReadInt("cantidad", document);
    for (pugi::xml_node child : FindChild("textos", document.document_element()).children()) {
        // Comments and text nodes must not take up a statement number.
        if (child.type() != pugi::node_element) continue;
        QByteArray text = ReadText("parrafo", child);
        // Removes only these exact spellings, so that the text can run on inside a link; a tag
        // with attributes stays in.
        for (const char* tag : {"<p>", "</p>", "<P>", "</P>"}) text.replace(tag, "");
        statements_.append({text, ReadText("id_texto", child), ReadText("version", child)});
    }
    if (quantity > statements_.size())
        throw FormatError("item document: cantidad " + std::to_string(quantity) + " exceeds the " +
                          std::to_string(statements_.size()) + " statements of textos");
    // A negative quantity counts as 0: nothing is shown and PlaceStatement refuses every number.
    shownCount_ = qMax(0, quantity);
}

void StatementOrderItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("OrdenTextos", respuestas);
    // Entries that name no shown statement, or one already placed, are passed over: the paragraph
    // keeps the consistent part of the stored order.
    for (pugi::xml_node entry : stored.children()) {
        if (entry.type() != pugi::node_element) continue;
        // Text that is no integer becomes 0, which PlaceStatement refuses. With three statements
        // shown, stored entries 2, 2, 9, 1 restore the order 2, 1.
        PlaceStatement(ParseIntOr(ElementValue(entry), 0));
    }
}

QByteArray StatementOrderItemModel::StatementText(int statement) const {
    return statement >= 1 && statement <= StatementCount() ? statements_.at(statement - 1).text : QByteArray();
}

QByteArray StatementOrderItemModel::StatementId(int statement) const {
    return statement >= 1 && statement <= StatementCount() ? statements_.at(statement - 1).id : QByteArray();
}

QByteArray StatementOrderItemModel::StatementVersion(int statement) const {
    return statement >= 1 && statement <= StatementCount() ? statements_.at(statement - 1).version : QByteArray();
}

QByteArray StatementOrderItemModel::RowTarget(int statement) { return kRowPrefix + QByteArray::number(statement); }

int StatementOrderItemModel::RowOfTarget(const QByteArray& target) {
    if (!target.startsWith(kRowPrefix)) return 0;
    const QByteArray number = target.mid(kRowPrefix.size());
    // Converting the number back to text accepts only the form RowTarget writes: "vH3" gives 3,
    // while "vH03" and "vHx" give 0.
    return !number.isEmpty() && number == QByteArray::number(number.toInt()) ? number.toInt() : 0;
}

// Compares against placed numbers only, so a list target such as "vH2" or a statement still in the
// list gives 0.
int StatementOrderItemModel::PlacedStatementOfTarget(const QByteArray& target) const {
    for (int statement : placementOrder_)
        if (QByteArray::number(statement) == target) return statement;
    return 0;
}

QByteArray StatementOrderItemModel::StatementLink(int statement) const {
    return IsPlaced(statement) ? Link(QByteArray::number(statement), StatementText(statement)) : RowLink(statement);
}

QByteArray StatementOrderItemModel::RowLink(int statement) const { return Link(RowTarget(statement), StatementText(statement)); }

bool StatementOrderItemModel::PlaceStatement(int statement) {
    // The limit is shownCount_ and not the statement count, so statements beyond `cantidad` can
    // never enter the paragraph.
    if (statement < 1 || statement > shownCount_ || IsPlaced(statement)) return false;
    placementOrder_.append(statement);
    return true;
}

bool StatementOrderItemModel::MoveStatement(int statement, int onto) {
    if (statement == onto || !AllPlaced() || !IsPlaced(statement) || !IsPlaced(onto)) return false;
    // The position is taken before the removal, so the statement ends up exactly where `onto`
    // stood, in either direction. In 1,2,3,4, moving 1 onto 3 gives 2,3,1,4, and moving 4 onto 2
    // gives 1,4,2,3.
    const qsizetype position = placementOrder_.indexOf(onto);
    placementOrder_.removeOne(statement);
    placementOrder_.insert(position, statement);
    return true;
}

QByteArray StatementOrderItemModel::Paragraph() const {
    QByteArray paragraph;
    for (int statement : placementOrder_) paragraph += StatementLink(statement);
    return paragraph;
}

int StatementOrderItemModel::ChosenPosition(int statement) const {
    // indexOf returns -1 for a statement not placed, which becomes position 0.
    return static_cast<int>(placementOrder_.indexOf(statement)) + 1;
}

bool StatementOrderItemModel::IsStatementRight(int statement) const {
    // Compared as text, so an id of "02" does not match position 2.
    return QByteArray::number(ChosenPosition(statement)) == StatementId(statement);
}

bool StatementOrderItemModel::IsAnswered() const { return HasDocument() && !placementOrder_.isEmpty(); }

QStringList StatementOrderItemModel::AuthoringProblems() const {
    QStringList problems;
    const int count = StatementCount();
    if (count == 0) return {QStringLiteral("textos holds no statement to order")};
    if (shownCount_ < count)
        problems << QStringLiteral("cantidad is %1 but textos holds %2 statements: the last %3 are never shown, so the "
                                   "item can never be fully right").arg(shownCount_).arg(count).arg(count - shownCount_);
    // With as many statements as positions, a repeated id always leaves a position without one.
    // Ids 1, 2, 2 leave 3 missing, so the search below finds duplicates too; it stops at the first
    // gap.
    QSet<QByteArray> positions;
    for (int statement = 1; statement <= count; ++statement) positions.insert(StatementId(statement));
    for (int position = 1; position <= count; ++position) {
        if (positions.contains(QByteArray::number(position))) continue;
        problems << QStringLiteral("no statement has id_texto %1 (the id_texto values must be the positions 1 to %2, "
                                   "each once), so the item can never be fully right").arg(position).arg(count);
        break;
    }
    return problems;
}

GradeSummary StatementOrderItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = StatementCount();
    for (int statement = 1; statement <= StatementCount(); ++statement)
        if (IsStatementRight(statement)) ++summary.correct;
    // There is no partial credit: 4 right out of 5 scores 0.0. The test for correct > 0 keeps an
    // item without statements, where 0 equals 0, from scoring 1.0.
    summary.score = summary.correct > 0 && summary.correct == summary.total ? 1.0 : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

void StatementOrderItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node texts = record.append_child("TEXTOS");
    for (int statement = 1; statement <= StatementCount(); ++statement) {
        pugi::xml_node entry = texts.append_child("TEXTO");
        AppendTextElement(entry, "ID_TEXTO", StatementId(statement));
        AppendTextElement(entry, "ID_VERSION", StatementVersion(statement));
        // Statements never placed are recorded as well, with their "vH" list link and ORDEN_SEL 0.
        AppendCdataElement(entry, "TEXTO", StatementLink(statement));
        AppendTextElement(entry, "ORDEN_SEL", QByteArray::number(ChosenPosition(statement)));
        AppendTextElement(entry, "CALIFICA", IsStatementRight(statement) ? "1" : "0");
    }
}

void StatementOrderItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node order = respuestas.append_child("OrdenTextos");
    // Writes statement numbers, not id_texto values, in the order RestoreAnswer replays them.
    for (int statement : placementOrder_) AppendTextElement(order, "orden", QByteArray::number(statement));
}

}  // namespace veldan
