// Item type 14, ordering numbers into boxes, through its headless model: moves, swaps and refused
// drops, all-or-nothing grading by value, the stored records and their restore.
#include <gtest/gtest.h>

#include "SlotBoardFixtures.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/NumberOrderItemModel.h"

namespace veldan {
namespace {

using test::NumberOrderDocument;

// Elements are known by their zero-based position in the list "3,1/2,0.25", not by their value or
// their place on the board.
constexpr int kThree = 0, kHalf = 1, kQuarter = 2;

// The nodes and texts read from the result belong to this document, so callers keep it in a local
// variable for as long as they use them.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Box 3 at 305,220 with size 120 by 60 gives 365,250. QRect::center() would give 364,249, because
// its right and bottom edges lie one pixel inside.
QPoint BoxCentre(const NumberOrderItemModel& model, int box) {
    const QRect rect = model.BoxRect(box);
    return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

// Returns a copy of the piece as it lies now. A move can shift other pieces too, so fetch it again
// after each one instead of keeping it. A missing element records a failure and yields a default
// piece, and the test runs on.
BoardPiece PieceOf(const NumberOrderItemModel& model, int element) {
    for (const BoardPiece& piece : model.Pieces())
        if (piece.element == element) return piece;
    ADD_FAILURE() << "element " << element << " is not on the board";
    return {};
}

// Plays a drag as a drop on the middle of the box and returns whether the model accepted it. The
// piece is looked up afresh, so moves can be chained.
bool Move(NumberOrderItemModel& model, int element, int box) {
    return model.DropAt(PieceOf(model, element), BoxCentre(model, box));
}

TEST(NumberOrderItemModel, LaysTheNumbersOutInTheStartArea) {
    NumberOrderItemModel model;
    model.Load(NumberOrderDocument());
    EXPECT_EQ(model.Instructions(), QByteArray("<p>Ordena los n\xFAmeros de menor a mayor.</p>"));
    // Box 0 is the start area; boxes 1 to 3 take the answer.
    EXPECT_EQ(model.BoxCount(), 4);
    EXPECT_EQ(model.Slots(0), QList<int>({kQuarter, kHalf, kThree}));
    // Slots count from 1, left to right. Slot 1 starts at x 25 and each column adds the width of
    // 80 and a gap of 10, so slot 2 starts at 115.
    EXPECT_EQ(model.SlotRect(0, 2), QRect(115, 95, 80, 40));
    EXPECT_EQ(model.BoxRect(3), QRect(305, 220, 120, 60));
    // The slot is centred across the box alone: 305 + (120 - 80) / 2 = 325. Its top keeps the
    // fixed margin of 5, where centring would give 230.
    EXPECT_EQ(model.SlotRect(3, 1), QRect(325, 225, 80, 40));  // one column: centred
    EXPECT_FALSE(model.IsAnswered());

    // Past the columns, numbers go on in a further row instead of covering the first ones.
    model.Load(NumberOrderDocument("3,1/2,0.25").replace("<Columnas>5</Columnas>", "<Columnas>2</Columnas>"));
    // With two columns, slot 3 opens the second row: back to x 25, and 45 further down for the
    // height of 40 and a gap of 5.
    EXPECT_EQ(model.SlotRect(0, 3), QRect(25, 95 + 45, 80, 40));
}

TEST(NumberOrderItemModel, MovesSwapsAndRefusedDrops) {
    NumberOrderItemModel model;
    model.Load(NumberOrderDocument());

    EXPECT_TRUE(Move(model, kHalf, 2));
    EXPECT_EQ(model.Slots(0), QList<int>({kQuarter, kThree})) << "the gap closes";
    EXPECT_EQ(PieceOf(model, kThree).rect, model.SlotRect(0, 2));
    // One number in a box is enough to count as answered.
    EXPECT_TRUE(model.IsAnswered());

    // A number from the start area cannot push another out of its box; a swap needs both numbers
    // to be in answer boxes.
    EXPECT_FALSE(Move(model, kThree, 2)) << "from the start area onto a full box";
    EXPECT_FALSE(Move(model, kHalf, 2)) << "onto its own box";
    EXPECT_FALSE(model.DropAt(PieceOf(model, kHalf), {600, 500})) << "outside every box";

    EXPECT_TRUE(Move(model, kThree, 3));
    EXPECT_TRUE(Move(model, kHalf, 3)) << "box to box: a swap";
    EXPECT_EQ(model.Slots(2), QList<int>({kThree}));
    EXPECT_EQ(model.Slots(3), QList<int>({kHalf}));

    EXPECT_TRUE(Move(model, kThree, 0)) << "back to the start area, at its end";
    EXPECT_EQ(model.Slots(0), QList<int>({kQuarter, kThree}));
    EXPECT_TRUE(Move(model, kHalf, 1));
    // The swap left 1/2 in box 3, so moving it to box 1 empties box 3. The keyboard checks below
    // start from this board.
    EXPECT_EQ(model.Slots(3), QList<int>());

    // The keyboard offers exactly the boxes a drop is accepted on.
    const QList<BoardTarget> fromStart = model.KeyboardTargets(PieceOf(model, kQuarter));
    // Box 1 is full and box 0 is where 0.25 already lies, so both are left out. From box 1 the
    // start area is offered as well.
    EXPECT_EQ(fromStart, QList<BoardTarget>({{2, 0}, {3, 0}}));
    const QList<BoardTarget> fromBox = model.KeyboardTargets(PieceOf(model, kHalf));
    EXPECT_EQ(fromBox, QList<BoardTarget>({{0, 0}, {2, 0}, {3, 0}}));
}

struct OrderCase {
    const char* name;
    QByteArray list;
    std::vector<std::pair<int, int>> moves;  // element -> box
    // Kept as text because the record is compared as written; the same value is turned into a
    // number for Score().
    QByteArray score;
    // With equal values this follows the order the answer used, so 0.5 and 1/2 may stand either
    // way round.
    QByteArray expected;
    QByteArray answer;
};

// Values decide, not texts or list positions. With 1/2 in box 1 and 0.25 in box 2 the score is 0
// although 3 is right, and one empty box, written as a quoted blank, also loses the point.
TEST(NumberOrderItemModel, GradesAllOrNothingByValue) {
    const OrderCase cases[] = {
        {"right", "3,1/2,0.25", {{2, 1}, {1, 2}, {0, 3}}, "1", "0.25,1/2,3", "0.25,1/2,3"},
        {"two swapped", "3,1/2,0.25", {{1, 1}, {2, 2}, {0, 3}}, "0", "0.25,1/2,3", "1/2,0.25,3"},
        {"a box left empty", "3,1/2,0.25", {{2, 1}, {1, 2}}, "0", "0.25,1/2,3", "0.25,1/2,\" \""},
        {"nothing moved", "3,1/2,0.25", {}, "0", "0.25,1/2,3", "\" \",\" \",\" \""},
        {"negative and whole", "-2,7/4,-1/3,1", {{0, 1}, {2, 2}, {3, 3}, {1, 4}}, "1", "-2,-1/3,1,7/4", "-2,-1/3,1,7/4"},
        {"equal values either way", "1,0.5,1/2", {{2, 1}, {1, 2}, {0, 3}}, "1", "1/2,0.5,1", "1/2,0.5,1"},
        {"equal values the other way", "1,0.5,1/2", {{1, 1}, {2, 2}, {0, 3}}, "1", "0.5,1/2,1", "0.5,1/2,1"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        NumberOrderItemModel model;
        model.Load(NumberOrderDocument(c.list));
        // A refused move ends the whole test here, since the record checks would otherwise judge a
        // board the case did not describe.
        for (const auto& [element, box] : c.moves) ASSERT_TRUE(Move(model, element, box));
        const pugi::xml_document record = Parse(model.Grade());
        EXPECT_EQ(ReadText("TOTAL", record), QByteArray("1"));
        EXPECT_EQ(ReadText("CORRECTAS", record), c.score);
        EXPECT_EQ(ReadText("CALIFICACION", record), c.score);
        // The list is recorded in its authored order, neither sorted nor as answered.
        EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/LISTA", record), c.list);
        EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/VALOR_CORRECTO", record), c.expected);
        EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/RESPUESTA", record), c.answer);
        EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/CALIFICA", record), c.score);
        EXPECT_DOUBLE_EQ(model.Score(), c.score.toDouble());
    }
}

TEST(NumberOrderItemModel, StoresRecordsAndRestoresThem) {
    NumberOrderItemModel model;
    model.Load(NumberOrderDocument());
    ASSERT_TRUE(Move(model, kHalf, 2));
    ASSERT_TRUE(Move(model, kThree, 3));
    const QByteArray saved = model.SaveAnswer();
    const pugi::xml_document document = Parse(saved);
    QList<QByteArray> boxes, elements;
    for (pugi::xml_node value : FindElement("respuestas/Categorias", document.document_element()).children())
        boxes.append(ElementValue(value));
    for (pugi::xml_node value : FindElement("respuestas/Elementos", document.document_element()).children())
        elements.append(ElementValue(value));
    // After the box number, a blank and a 1 come the zero-based elements in slot order: 1/2 in box
    // 2 gives "2, ,1,1", and the empty box 1 ends after the 1. The element records below count
    // from 1, so 0.25 is number 3 there but 2 here.
    EXPECT_EQ(boxes, QList<QByteArray>({"0, ,1,2", "1, ,1", "2, ,1,1", "3, ,1,0"}));
    EXPECT_EQ(elements, QList<QByteArray>({"1,1,3,0", "2,2,1/2,0", "3,3,0.25,0"}));

    NumberOrderItemModel again;
    again.Load(saved);
    // Comparing pieces covers the rectangles too, so the restored board must look the same as well
    // as hold the same order.
    EXPECT_EQ(again.Pieces(), model.Pieces());
    EXPECT_EQ(again.SaveAnswer(), saved);

    // A stored answer is accepted when it has a record for each of the four boxes and places every
    // number of the list once; a gap inside a box is refused as well.
    const char* const damaged[] = {
        "<Categorias><categoria>0, ,1,2,1,0</categoria></Categorias>",                                   // too few
        "<Categorias><categoria>0, ,1,2,-1</categoria><categoria>1, ,1,1</categoria>"
        "<categoria>2, ,1</categoria><categoria>3, ,1,0</categoria></Categorias>",                       // a free slot
        "<Categorias><categoria>0, ,1,2</categoria><categoria>1, ,1,1</categoria>"
        "<categoria>2, ,1,1</categoria><categoria>3, ,1,0</categoria></Categorias>",                     // 1/2 twice
        "<Categorias><categoria>0, ,1,2</categoria><categoria>1, ,1,7</categoria>"
        "<categoria>2, ,1</categoria><categoria>3, ,1,0</categoria></Categorias>",                       // no number 7
    };
    for (const char* answer : damaged) {
        SCOPED_TRACE(answer);
        EXPECT_THROW(again.Load(NumberOrderDocument("3,1/2,0.25", QByteArray("<respuestas>") + answer + "</respuestas>")),
                     FormatError);
    }
}

TEST(NumberOrderItemModel, AListItemThatIsNoNumberFailsTheGrading) {
    NumberOrderItemModel model;
    model.Load(NumberOrderDocument("3,tres,1/0"));  // loads: only grading reads the values
    EXPECT_THROW(model.Grade(), FormatError);
    // Saving fails too, so an answer to such an item is not stored without a usable grade.
    EXPECT_THROW(model.SaveAnswer(), Error);
    EXPECT_EQ(model.AuthoringProblems().size(), 2);

    model.Load(NumberOrderDocument("3,1/2,0.25"));
    EXPECT_TRUE(model.AuthoringProblems().isEmpty());
    model.Load(NumberOrderDocument("3, 1/2,#4"));
    EXPECT_EQ(model.AuthoringProblems().size(), 2);  // a blank, and an item the list drops
    // The item with the leading blank still counts as a number on the board; #4 does not.
    EXPECT_EQ(model.NumberCount(), 2);

    // Both sides of a single slash are required, hexadecimal is refused, and 1e400 fails because
    // it exceeds the range of a double.
    for (const char* text : {"", "1/", "/2", "1/2/3", "0x10", "1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NumberOrderItemModel::NumberValue(text).has_value());
    }
    EXPECT_DOUBLE_EQ(*NumberOrderItemModel::NumberValue("-3/4"), -0.75);
    EXPECT_DOUBLE_EQ(*NumberOrderItemModel::NumberValue("2.50"), 2.5);
}

TEST(NumberOrderItemModel, DamagedLayoutsFailTheLoad) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<Columnas>3</Columnas>", "<Columnas>0</Columnas>"},          // pnlFinal
        {"<Columnas>1</Columnas>", "<Columnas>x</Columnas>"},          // pnlCajas
        {"<Columnas>5</Columnas>", "<Columnas>-2</Columnas>"},         // pnlInicio
        {"<Transparente>0</Transparente></pnlInicio>", "<Transparente>no</Transparente></pnlInicio>"},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(to.toStdString());
        QByteArray document = NumberOrderDocument();
        // Replacing a text that is not there changes nothing, so a changed fixture is caught here
        // instead of showing up as a load that wrongly succeeded.
        ASSERT_TRUE(document.contains(from));
        document.replace(from, to);
        NumberOrderItemModel model;
        EXPECT_THROW(model.Load(document), FormatError);
    }
    // An empty respuestas element loads as an unanswered item, but a document without the element
    // is refused.
    QByteArray noAnswer = NumberOrderDocument();
    noAnswer.replace("<respuestas></respuestas>", "");
    NumberOrderItemModel model;
    EXPECT_THROW(model.Load(noAnswer), FormatError);
}

}  // namespace
}  // namespace veldan
