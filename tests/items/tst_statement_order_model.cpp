// Item type 6 through its headless model: placing, reordering, all-or-nothing grading, the stored
// order and the authoring checks.
#include <gtest/gtest.h>

#include "StatementOrderFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/choice/StatementOrderItemModel.h"

namespace veldan {
namespace {

using test::Statement;
using test::StatementOrderDocument;

// Returns the document by value so that callers can keep it in a local. An xml_node is only a
// handle into its document, so nodes taken from the result are valid just as long as that local
// lives; that is why the tests below name the document before they pull nodes out of it.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Collects one field from each child of the element at the path, in document order, so entry n - 1
// belongs to statement n. The path is relative to the root element, which is why it starts at
// TEXTOS and not at the root's own name.
QList<QByteArray> Column(const pugi::xml_document& document, const char* path, const char* field) {
    QList<QByteArray> values;
    for (pugi::xml_node entry : FindElement(path, document.document_element()).children())
        values << ReadText(field, entry);
    return values;
}

// The fixture's right order is 5, 4, 1, 2, 3. CORRECTAS counts the statements standing in their
// right position, but the score is 1 only when all five do. With the last two swapped, 5, 4 and 1
// still match, so the record says 3 while the score stays 0.
TEST(StatementOrderItemModel, GradesAllOrNothing) {
    // The chosen column is indexed by statement and holds positions, the inverse of the placed
    // list. Placing 5, 4, 1, 2, 3 puts statement 1 third, 2 fourth, 3 fifth, 4 second and 5 first,
    // hence 3, 4, 5, 2, 1. A statement that was not placed gets 0.
    struct Case {
        const char* name;
        std::vector<int> placed;
        double score;
        QByteArray scoreText;
        QByteArray correct;
        QList<QByteArray> chosen;  // ORDEN_SEL per statement, in document order
    } cases[] = {
        {"all right", {5, 4, 1, 2, 3}, 1.0, "1.000", "5", {"3", "4", "5", "2", "1"}},
        {"last two swapped", {5, 4, 1, 3, 2}, 0.0, "0.000", "3", {"3", "5", "4", "2", "1"}},
        {"nothing placed", {}, 0.0, "0.000", "0", {"0", "0", "0", "0", "0"}},
        {"a prefix only", {5, 4}, 0.0, "0.000", "2", {"0", "0", "0", "2", "1"}},
        {"placing twice and unknown numbers count once", {5, 5, 0, 6, -1, 4}, 0.0, "0.000", "2", {"0", "0", "0", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatementOrderItemModel model;
        model.Load(StatementOrderDocument());
        for (int statement : c.placed) model.PlaceStatement(statement);
        EXPECT_EQ(model.IsAnswered(), !c.placed.empty());
        const pugi::xml_document record = Parse(model.Grade());
        EXPECT_DOUBLE_EQ(model.Score(), c.score);
        EXPECT_EQ(ReadText("TOTAL", record), QByteArray("5"));
        EXPECT_EQ(ReadText("CORRECTAS", record), c.correct);
        EXPECT_EQ(ReadText("CALIFICACION", record), c.scoreText);
        EXPECT_EQ(Column(record, "TEXTOS", "ORDEN_SEL"), c.chosen);
    }
}

// Here statement n belongs in position n, unlike in the default fixture, so placing 1 to 4 gives
// four matches.
TEST(StatementOrderItemModel, FourRightOfFiveScoresNothing) {
    QByteArray texts;
    for (int n = 1; n <= 5; ++n) texts += Statement(QByteArray::number(n), "e" + QByteArray::number(n));
    StatementOrderItemModel model;
    model.Load(StatementOrderDocument("<respuestas/>", "5", texts));
    for (int statement : {1, 2, 3, 4}) model.PlaceStatement(statement);
    const pugi::xml_document record = Parse(model.Grade());
    EXPECT_EQ(ReadText("CORRECTAS", record), QByteArray("4"));
    EXPECT_EQ(model.Score(), 0.0);
    // Grading does not close the item: a statement placed afterwards counts at the next Grade, and
    // the score follows from that newer call.
    model.PlaceStatement(5);
    model.Grade();
    EXPECT_EQ(model.Score(), 1.0);
}

TEST(StatementOrderItemModel, ReordersOnlyAFullParagraph) {
    StatementOrderItemModel model;
    model.Load(StatementOrderDocument());
    for (int statement : {1, 2, 3, 4}) model.PlaceStatement(statement);
    EXPECT_FALSE(model.MoveStatement(3, 1));  // one statement is still in the list
    EXPECT_EQ(model.PlacementOrder(), QList<int>({1, 2, 3, 4}));
    model.PlaceStatement(5);

    struct Case {
        const char* name;
        int statement;
        int onto;
        QList<int> order;
    } cases[] = {
        {"third onto first: first, the others shift down", 3, 1, {3, 1, 2, 4, 5}},
        {"first onto last: takes the last position", 3, 5, {1, 2, 4, 5, 3}},
        {"onto itself: nothing", 2, 2, {1, 2, 4, 5, 3}},
        {"unknown statement: nothing", 9, 1, {1, 2, 4, 5, 3}},
    };
    // The cases share one model and must run in this order, because each starts from the order the
    // previous one left. From 3, 1, 2, 4, 5, moving 3 onto 5 yields 1, 2, 4, 5, 3: the moved
    // statement ends at the position its target held, whether it travels up or down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.MoveStatement(c.statement, c.onto);
        EXPECT_EQ(model.PlacementOrder(), c.order);
    }
}

TEST(StatementOrderItemModel, LinksFollowPlacement) {
    StatementOrderItemModel model;
    model.Load(StatementOrderDocument());
    EXPECT_EQ(model.StatementText(2), QByteArray("Luego hierve."));  // paragraph tags removed
    // A statement waiting in the list links to vH plus its number; once placed, its link is the
    // bare number. RowLink keeps the vH form even after placement, so the target alone tells a
    // click on a list row from a click in the paragraph.
    EXPECT_EQ(model.StatementLink(2), QByteArray("<A href=\"vH2\"> Luego hierve.</A>"));
    model.PlaceStatement(2);
    model.PlaceStatement(4);
    EXPECT_EQ(model.StatementLink(2), QByteArray("<A href=\"2\"> Luego hierve.</A>"));
    EXPECT_EQ(model.RowLink(2), QByteArray("<A href=\"vH2\"> Luego hierve.</A>"));
    EXPECT_EQ(model.Paragraph(), QByteArray("<A href=\"2\"> Luego hierve.</A><A href=\"4\"> Se pone al fuego.</A>"));
    EXPECT_EQ(StatementOrderItemModel::RowOfTarget("vH12"), 12);
    // Zero stands for no match in both lookups, which works because statements are numbered from
    // 1. PlacedStatementOfTarget also demands that the statement is placed: 4 is found, 3 is not.
    EXPECT_EQ(StatementOrderItemModel::RowOfTarget("vH"), 0);
    EXPECT_EQ(StatementOrderItemModel::RowOfTarget("4"), 0);
    EXPECT_EQ(model.PlacedStatementOfTarget("4"), 4);
    EXPECT_EQ(model.PlacedStatementOfTarget("3"), 0);

    const pugi::xml_document record = Parse(model.Grade());
    const pugi::xml_node first = FindElement("TEXTOS/TEXTO", record.document_element());
    QList<QByteArray> fields;
    for (pugi::xml_node child : first.children()) fields << child.name();
    EXPECT_EQ(fields, QList<QByteArray>({"ID_TEXTO", "ID_VERSION", "TEXTO", "ORDEN_SEL", "CALIFICA"}));
    EXPECT_EQ(FindChild("TEXTO", first).first_child().type(), pugi::node_cdata);
    // The record holds the link as it stands when graded, so statement 2 appears in its placed
    // form. Such text contains markup, and the CDATA node keeps it as text instead of child
    // elements.
    EXPECT_EQ(Column(record, "TEXTOS", "TEXTO")[1], QByteArray("<A href=\"2\"> Luego hierve.</A>"));
    EXPECT_EQ(Column(record, "TEXTOS", "ID_VERSION")[0], QByteArray("A"));
}

TEST(StatementOrderItemModel, ComingBackRestoresTheParagraph) {
    StatementOrderItemModel model;
    model.Load(StatementOrderDocument());
    for (int statement : {5, 4, 1}) model.PlaceStatement(statement);
    const QByteArray saved = model.SaveAnswer();
    QList<QByteArray> stored;
    const pugi::xml_document savedDocument = Parse(saved);
    for (pugi::xml_node entry : FindElement("respuestas/OrdenTextos", savedDocument.document_element()).children("orden"))
        stored << ElementValue(entry);
    // The stored order lists statement numbers in paragraph order and leaves out unplaced ones, so
    // a partial answer survives the round trip.
    EXPECT_EQ(stored, QList<QByteArray>({"5", "4", "1"}));
    StatementOrderItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.PlacementOrder(), QList<int>({5, 4, 1}));
    EXPECT_EQ(again.Paragraph(), model.Paragraph());
    EXPECT_EQ(again.SaveAnswer(), saved);

    // A damaged stored order keeps its consistent part.
    StatementOrderItemModel damaged;
    // Of 2, x, 2, 7, 1 the restore drops x as no number, the second 2 as a repeat and 7 as beyond
    // the five statements. The rest keeps its sequence, giving 2, 1, and the load does not fail.
    damaged.Load(StatementOrderDocument(
        "<respuestas><OrdenTextos><orden>2</orden><orden>x</orden><orden>2</orden><orden>7</orden>"
        "<orden>1</orden></OrdenTextos></respuestas>"));
    EXPECT_EQ(damaged.PlacementOrder(), QList<int>({2, 1}));
}

TEST(StatementOrderItemModel, QuantityBoundsTheList) {
    StatementOrderItemModel fewer;
    fewer.Load(StatementOrderDocument("<respuestas/>", "3"));
    EXPECT_EQ(fewer.ShownCount(), 3);
    EXPECT_EQ(fewer.StatementCount(), 5);
    for (int statement : {1, 2, 3, 4}) fewer.PlaceStatement(statement);
    EXPECT_EQ(fewer.PlacementOrder(), QList<int>({1, 2, 3}));  // statement 4 is not shown
    EXPECT_TRUE(fewer.AllPlaced());
    const pugi::xml_document record = Parse(fewer.Grade());
    // AllPlaced looks at the three shown statements, while the total stays at five, so a full
    // paragraph here can reach at most three matches and never the score.
    EXPECT_EQ(ReadText("TOTAL", record), QByteArray("5"));  // graded over every statement
    EXPECT_EQ(fewer.Score(), 0.0);

    StatementOrderItemModel more;
    // A cantidad above the number of statements, or one that is no number, fails the load, and the
    // model then reports no document. One below it is accepted and left to the authoring check.
    EXPECT_THROW(more.Load(StatementOrderDocument("<respuestas/>", "6")), FormatError);
    EXPECT_THROW(more.Load(StatementOrderDocument("<respuestas/>", "cinco")), FormatError);
    EXPECT_FALSE(more.HasDocument());
}

// These items load without an exception yet cannot be answered rightly. The position 02 is
// reported although its value is 2, so a position must be written in its plain form to count.
TEST(StatementOrderItemModel, AuthoringProblemsNameItemsThatCanNeverBeRight) {
    struct Case {
        const char* name;
        QByteArray cantidad;
        QByteArray textos;
        QStringList expected;
    } cases[] = {
        {"a sound item", "5", {}, {}},
        {"cantidad below the statements", "4", {}, {"cantidad is 4"}},
        {"a position twice", "2", Statement("1", "a") + Statement("1", "b"), {"id_texto 2"}},
        {"a position written otherwise", "2", Statement("1", "a") + Statement("02", "b"), {"id_texto 2"}},
        {"no statement", "0", " ", {"no statement"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatementOrderItemModel model;
        model.Load(StatementOrderDocument("<respuestas/>", c.cantidad, c.textos));
        const QStringList problems = model.AuthoringProblems();
        // The sizes must agree before the loop, which indexes the expected list by problem number;
        // a mismatch ends the whole test here.
        ASSERT_EQ(problems.size(), c.expected.size()) << problems.join(" | ").toStdString();
        for (int n = 0; n < problems.size(); ++n) EXPECT_TRUE(problems[n].contains(c.expected[n])) << problems[n].toStdString();
    }
}

}  // namespace
}  // namespace veldan
