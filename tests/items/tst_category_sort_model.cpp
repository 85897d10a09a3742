// Item type 5, sorting elements into categories, through its headless model: the drop rules on
// the board's geometry, grading with distractors, the stored records and their restore.
#include <gtest/gtest.h>

#include "SlotBoardFixtures.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/CategorySortItemModel.h"

namespace veldan {
namespace {

using test::CategorySortDocument;

// Checks the headless sorting model by moving elements over the board: an element is looked up
// where it stands now, dropped at a point, and the result is read back as slot lists, a score or
// stored text. Elements are counted from 0 and slots from 1, and -1 in a slot list means a free
// slot. The tests start from one sample document, often with a piece of its text replaced, so the
// expected numbers follow from the sizes in that sample. Load has to come before the rest, since
// boxes, places and scores are taken from the document.
constexpr int kPerro = 0, kGato = 1, kLoro = 2, kPiedra = 3;
// Box numbers, with the start area as 0 and the categories after it. The sample's hidden category
// has number 3: it is counted, but it has no place on the board.
constexpr int kStart = 0, kMammals = 1, kBirds = 2;

// The document is handed back by value. The nodes that callers take from it are only handles into
// it, so it has to stay in scope for as long as they are used.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Collects the values of the children under the path in document order, so that a whole list of
// stored records can be compared at once.
QList<QByteArray> Values(const pugi::xml_document& document, const char* path) {
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement(path, document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// Finds the box and slot where the element stands at this moment. A function that returns a value
// can't use ASSERT, so an element that isn't found is noted as a failure, an empty piece is
// returned and the calling test goes on.
BoardPiece PieceOf(const CategorySortItemModel& model, int element) {
    for (const BoardPiece& piece : model.Pieces())
        if (piece.element == element) return piece;
    ADD_FAILURE() << "element " << element << " is not on the board";
    return {};
}

// The centre of slot `slot` of `box`: where a drop puts an element into that slot.
QPoint SlotCentre(const CategorySortItemModel& model, int box, int slot) {
    const QRect rect = model.SlotRect(box, slot);
    // For the 120 by 30 slot at (25, 110) this gives (85, 125). The tests also ask for slots that
    // a drop must refuse, so a rectangle here doesn't mean that the slot can be used.
    return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

// Looks the piece up anew at each call, so its place is up to date and a false result comes from
// the target, not from the source.
bool Move(CategorySortItemModel& model, int element, int box, int slot) {
    return model.DropAt(PieceOf(model, element), SlotCentre(model, box, slot));
}

TEST(CategorySortItemModel, LaysTheBoardOutFromTheDocument) {
    CategorySortItemModel model;
    model.Load(CategorySortDocument());
    EXPECT_EQ(model.Instructions(), QByteArray("<p>Clasifica cada elemento.</p>"));
    // Three boxes stand on the board but the count is four, because the hidden category keeps its
    // number. A loop over the boxes has to ask HasBox as well.
    EXPECT_EQ(model.BoxCount(), 4);
    EXPECT_EQ(model.BoxRect(kStart), QRect(20, 90, 580, 80));
    EXPECT_EQ(model.BoxRect(kMammals), QRect(25, 220, 280, 150));
    EXPECT_EQ(model.BoxRect(kBirds), QRect(325, 220, 280, 150));
    EXPECT_FALSE(model.HasBox(3));  // the hidden category has no box
    // The last element of the document stands in slot 1 of the start area.
    EXPECT_EQ(model.Slots(kStart), QList<int>({kPiedra, kLoro, kGato, kPerro}));
    EXPECT_EQ(model.SlotRect(kStart, 1), QRect(25, 110, 120, 30));
    // With two columns, slot 4 is the second slot of row two. From the corner (25, 220), 135
    // across gives x 160, and 25 for the header plus 35 for one row gives y 280.
    EXPECT_EQ(model.SlotRect(kMammals, 4), QRect(160, 280, 120, 30));
    // Perro is the first element of the document, so it starts in the last slot, 4, and its shadow
    // has that slot's rectangle.
    EXPECT_EQ(model.ShadowRect(kPerro), model.SlotRect(kStart, 4));
    EXPECT_FALSE(model.IsAnswered());

    // One column centres the slots (half the free width, truncated); the default header is 25.
    QByteArray centred = CategorySortDocument();
    // A width of 281 leaves 161 beside a slot of 120. The odd number is chosen so that half of it,
    // 80, shows the truncation.
    centred.replace("<Ancho>280</Ancho><Largo>150</Largo><Columnas>2</Columnas>",
                    "<Ancho>281</Ancho><Largo>150</Largo><Columnas>1</Columnas>");
    centred.replace("<CorrimientoDerecha>0</CorrimientoDerecha>", "<CorrimientoDerecha>3</CorrimientoDerecha>");
    model.Load(centred);
    EXPECT_EQ(model.SlotRect(kMammals, 2), QRect(25 + 3 + 80, 220 + 25 + 35, 120, 30));
}

// A drop point also reaches a box that lies a little to its right or below it, because shifted
// points are tried along with the point itself.
TEST(CategorySortItemModel, BoxesAreFoundByFivePoints) {
    CategorySortItemModel model;
    model.Load(CategorySortDocument());
    struct Case {
        QPoint point;
        int box;
    };
    // The far edges count as inside: the birds box has x 325 and width 280, and 605 still hits,
    // though QRect's own right() would be 604. For (12, 194) the shifts give (37, 219) and (24,
    // 206), each one short of the mammals corner (25, 220) in one direction.
    const Case cases[] = {
        {{325, 220}, kBirds},       // the top-left corner, edges included
        {{605, 370}, kBirds},       // the bottom-right corner
        {{0, 195}, kMammals},       // 25 up and left of the corner: the shifted point hits
        {{-1, 195}, -1},            // one more to the left: nothing
        {{13, 208}, kMammals},      // the middle point (x + 12, y + 12) on the corner
        {{12, 194}, -1},            // every shifted point just misses
        {{0, 240}, kMammals},       // left of the box, within reach
        {{100, 100}, kStart},
        {{10, 10}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(model.BoxAt(c.point), c.box);
    }
}

// The steps build on each other: each drop starts from the board that the earlier ones left, and a
// refused drop must change nothing. Moving or removing a step changes what the later ones should
// give.
TEST(CategorySortItemModel, DropsFollowTheSlotRules) {
    CategorySortItemModel model;
    model.Load(CategorySortDocument());

    EXPECT_TRUE(Move(model, kPerro, kMammals, 3));
    EXPECT_EQ(model.PlaceOf(kPerro), kMammals);
    // A category's list reaches only to its last used slot, so an element in slot 3 gives three
    // entries.
    EXPECT_EQ(model.Slots(kMammals), QList<int>({-1, -1, kPerro}));
    EXPECT_EQ(model.Slots(kStart), QList<int>({kPiedra, kLoro, kGato, -1}));  // a free slot is left behind
    EXPECT_TRUE(model.IsAnswered());

    EXPECT_FALSE(Move(model, kGato, kMammals, 3)) << "an occupied slot snaps back";
    EXPECT_FALSE(Move(model, kPerro, kMammals, 1)) << "no move inside the element's own box";
    // Slot 7 opens row four at y 245 + 3 * 35 = 350 and would end at 380, past the edge at 370.
    // Slot 6, in row three, ends at 345 and is accepted below.
    EXPECT_FALSE(Move(model, kGato, kMammals, 7)) << "slot 7 crosses the box's bottom edge";
    EXPECT_FALSE(model.DropAt(PieceOf(model, kGato), {10, 500})) << "outside every box";
    // The point lies just above slot 2, which is free and starts at y 245. Shifted by 25 it would
    // fall inside that slot, so the reach that helps to find a box is not given to slots.
    EXPECT_FALSE(model.DropAt(PieceOf(model, kGato), {200, 232})) << "in the box but in no slot";
    EXPECT_TRUE(Move(model, kGato, kMammals, 6));

    // Back to the start area: any free slot up to N, including one another element left.
    EXPECT_FALSE(Move(model, kPerro, kStart, 1));
    EXPECT_TRUE(Move(model, kPerro, kStart, 4));
    EXPECT_TRUE(Move(model, kLoro, kBirds, 1));
    EXPECT_TRUE(Move(model, kLoro, kStart, 3)) << "the slot that Gato left";
    EXPECT_EQ(model.Slots(kStart), QList<int>({kPiedra, -1, kLoro, kPerro}));

    // A piece that is no longer where it was taken from is refused.
    BoardPiece stale{kPerro, kMammals, 3, {}};
    // Perro is back in the start area by now, while this piece names slot 3 of the mammals box.
    // The target slot is free, so it is the old place that causes the refusal.
    EXPECT_FALSE(model.Drop(stale, {kBirds, 2}));
}

// Separates the limit by count from the limit by height. At 110 high the start area ends at y 200,
// and slot 5, in row two, would end at 110 + 35 + 30 = 175 and fit. It is refused because there
// are only four elements. With the sample's height of 80 the edge at 170 would refuse it anyway.
TEST(CategorySortItemModel, TheStartAreaTakesNoSlotBeyondTheNumberOfElements) {
    QByteArray tall = CategorySortDocument();
    tall.replace("<Ancho>580</Ancho><Largo>80</Largo>", "<Ancho>580</Ancho><Largo>110</Largo>");
    CategorySortItemModel model;
    model.Load(tall);
    ASSERT_TRUE(Move(model, kPerro, kMammals, 1));
    EXPECT_FALSE(Move(model, kPerro, kStart, 5));
    EXPECT_TRUE(Move(model, kPerro, kStart, 4));
}

TEST(CategorySortItemModel, AStartAreaTooShortGrowsAtLoad) {
    QByteArray shortStart = CategorySortDocument();
    shortStart.replace("<Largo>80</Largo><Columnas>4</Columnas>", "<Largo>40</Largo><Columnas>2</Columnas>");
    CategorySortItemModel model;
    model.Load(shortStart);
    // Slot 3 ends at 110 + 35 + 30 = 175: two steps of Largo + 5 from a bottom of 130.
    EXPECT_EQ(model.BoxRect(kStart), QRect(20, 90, 580, 40 + 2 * 35));
    ASSERT_TRUE(Move(model, kPerro, kMammals, 1));
    EXPECT_EQ(model.BoxRect(kStart).height(), 110) << "boxes never shrink";
    EXPECT_TRUE(Move(model, kPerro, kStart, 4));
}

// One graded board: the moves to make after loading and what the record should then say. Elements
// that no move names stay in the start area.
struct GradeCase {
    const char* name;
    std::vector<std::pair<int, int>> moves;  // element -> category box, into its first free slot
    QByteArray scoreText;
    QByteArray correct;
    QList<QByteArray> califica;  // per element, document order
};

TEST(CategorySortItemModel, GradesTheShareOfElementsInTheirCategory) {
    // The score is the number of right elements over four. The distractor is right only while it
    // stays in the start area: with Piedra and Loro both in the birds box Loro alone counts, which
    // gives 1 / 4 = 0.250.
    const GradeCase cases[] = {
        {"nothing moved: only the distractor is right", {}, "0.250", "1", {"0", "0", "0", "1"}},
        {"all in place", {{kPerro, kMammals}, {kGato, kMammals}, {kLoro, kBirds}}, "1.000", "4", {"1", "1", "1", "1"}},
        {"distractor moved into a category", {{kPiedra, kBirds}, {kLoro, kBirds}}, "0.250", "1", {"0", "0", "1", "0"}},
        {"wrong category", {{kPerro, kBirds}, {kLoro, kMammals}, {kGato, kMammals}}, "0.500", "2", {"0", "1", "0", "1"}},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CategorySortItemModel model;
        model.Load(CategorySortDocument());
        for (const auto& [element, box] : c.moves) {
            // Slots are numbered from 1 but the list is indexed from 0, and it can be shorter than
            // the box. If no entry is free the search ends one past the list: with a single
            // element in slot 1 it gives slot 2.
            int slot = 1;
            while (slot <= model.Slots(box).size() && model.Slots(box).at(slot - 1) >= 0) ++slot;
            ASSERT_TRUE(Move(model, element, box, slot));
        }
        const pugi::xml_document record = Parse(model.Grade());
        EXPECT_EQ(ReadText("CALIFICACION", record), c.scoreText);
        EXPECT_EQ(ReadText("CORRECTAS", record), c.correct);
        EXPECT_EQ(ReadText("TOTAL", record), QByteArray("4"));
        QList<QByteArray> califica;
        // Entries follow the document and not the order of the moves, so they line up with the
        // element numbers.
        for (pugi::xml_node entry : FindElement("ELEMENTOS", record.document_element()).children())
            califica.append(ReadText("CALIFICA", entry));
        EXPECT_EQ(califica, c.califica);
    }
}

// An element in the wrong box shows that the record keeps two categories apart: the one it belongs
// to, 10, and the one it was put in, 20.
TEST(CategorySortItemModel, GradeRecordNamesWhereEachElementLies) {
    CategorySortItemModel model;
    model.Load(CategorySortDocument());
    ASSERT_TRUE(Move(model, kPerro, kBirds, 1));
    const pugi::xml_document record = Parse(model.Grade());
    QList<pugi::xml_node> entries;
    for (pugi::xml_node entry : FindElement("ELEMENTOS", record.document_element()).children()) entries.append(entry);
    ASSERT_EQ(entries.size(), 4);

    const pugi::xml_node perro = entries.at(kPerro);
    // The record carries the document's own ids, so element number 0 appears with id 1.
    EXPECT_EQ(ReadText("ID", perro), QByteArray("1"));
    EXPECT_EQ(ReadText("TEXTO", perro), QByteArray("Perro"));
    EXPECT_EQ(ReadText("ID_CATEGO", perro), QByteArray("10"));
    // The literal is split because a hex escape takes in every hex digit after it, and the letters
    // f and e would be read as part of the number.
    EXPECT_EQ(ReadText("TEXTO_CATEGO", perro), QByteArray("Mam\xED" "feros"));
    EXPECT_EQ(ReadText("ID_CATEGO_SEL", perro), QByteArray("20"));
    EXPECT_EQ(ReadText("TEXTO_CATEGO_SEL", perro), QByteArray("Aves"));
    EXPECT_EQ(ReadText("DISTRACTOR", perro), QByteArray("0"));
    EXPECT_EQ(ReadText("CALIFICA", perro), QByteArray("0"));

    // The distractor left in the start area is right and is named where it lies.
    const pugi::xml_node piedra = entries.at(kPiedra);
    EXPECT_EQ(ReadText("ID_CATEGO", piedra), QByteArray("30"));
    EXPECT_EQ(ReadText("TEXTO_CATEGO", piedra), QByteArray("Otros"));
    // The start area is named in the same way as a category, with id 0 and its heading as the
    // text.
    EXPECT_EQ(ReadText("ID_CATEGO_SEL", piedra), QByteArray("0"));
    EXPECT_EQ(ReadText("TEXTO_CATEGO_SEL", piedra), QByteArray("Elementos"));
    EXPECT_EQ(ReadText("DISTRACTOR", piedra), QByteArray("1"));
    EXPECT_EQ(ReadText("CALIFICA", piedra), QByteArray("1"));
    EXPECT_TRUE(ReadText("TEXTO", piedra).size() > 0);
}

TEST(CategorySortItemModel, StoresRecordsAndRestoresThem) {
    CategorySortItemModel model;
    model.Load(CategorySortDocument());
    ASSERT_TRUE(Move(model, kPerro, kMammals, 3));
    ASSERT_TRUE(Move(model, kLoro, kBirds, 1));
    const QByteArray saved = model.SaveAnswer();
    const pugi::xml_document document = Parse(saved);
    // A box record holds the id, the name, 1 for shown or 0 for hidden, and then an element number
    // for each slot. Perro in slot 3 of the mammals gives -1, -1, 0, and the start area has -1 in
    // slots 2 and 4, which Loro and Perro left.
    EXPECT_EQ(Values(document, "respuestas/Categorias"),
              QList<QByteArray>({"0|Elementos|1|3|-1|1|-1", "10|Mam\xED" "feros|1|-1|-1|0", "20|Aves|1|2", "30|Otros|0"}));
    // An element record gives the category id, the element's own id and text, and then the number
    // of the box it lies in: 1 for Perro, 2 for Loro and 0 for the two still in the start area.
    EXPECT_EQ(Values(document, "respuestas/Elementos"),
              QList<QByteArray>({"10|1|Perro|1||", "10|2|Gato|0||", "20|3|Loro|2||", "30|4|Piedra|0||"}));

    CategorySortItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.Pieces(), model.Pieces());
    // Saving right after a restore must give the same bytes, so that opening an answer and leaving
    // it again doesn't alter what is stored.
    EXPECT_EQ(again.SaveAnswer(), saved);
    EXPECT_DOUBLE_EQ(again.Score(), model.Score());
    // Perro, Loro and the distractor are right and Gato is not, so the score is 3 / 4.
    EXPECT_DOUBLE_EQ(again.Score(), 0.75);
}

// The name stands before the slots in a box record, so a delimiter inside it would push the slot
// numbers along if the parts were simply counted from the front. Loro is put in slot 2 so that
// such a shift would show in the restored list.
TEST(CategorySortItemModel, NamesHoldingTheDelimiterDoNotShiftTheSlots) {
    QByteArray document = CategorySortDocument();
    document.replace("<nombre>Aves</nombre>", "<nombre>Aves | p\xE1jaros</nombre>");
    document.replace("<enca_elementos>Elementos</enca_elementos>", "<enca_elementos>#Elementos</enca_elementos>");
    CategorySortItemModel model;
    model.Load(document);
    ASSERT_TRUE(Move(model, kLoro, kBirds, 2));
    CategorySortItemModel again;
    again.Load(model.SaveAnswer());
    EXPECT_EQ(again.Slots(kBirds), QList<int>({-1, kLoro}));
    EXPECT_EQ(again.Slots(kStart), model.Slots(kStart));
}

TEST(CategorySortItemModel, RestoredRecordsGrowTheBoxesThatHoldThem) {
    // Places are taken from the category records: the element records are empty here and the name
    // x differs from the document's, yet the load succeeds. Eight free slots put Perro in slot 9
    // and Gato in slot 10, below the box's own bottom edge.
    const QByteArray stored =
        "<respuestas><Categorias><categoria>0|Elementos|1|3|2|-1|-1</categoria>"
        "<categoria>10|x|1|-1|-1|-1|-1|-1|-1|-1|-1|0|1</categoria><categoria>20|Aves|1</categoria>"
        "<categoria>30|Otros|0</categoria></Categorias><Elementos></Elementos></respuestas>";
    CategorySortItemModel model;
    model.Load(CategorySortDocument(stored));
    // Slots 9 and 10 lie at y 245 + 4 * 35 = 385 and end at 415: two steps of 35 from 370.
    EXPECT_EQ(model.BoxRect(kMammals).height(), 150 + 35 * 2);
    EXPECT_EQ(model.PlaceOf(kGato), kMammals);
    EXPECT_EQ(model.SlotRect(kMammals, 10), QRect(160, 385, 120, 30));
}

TEST(CategorySortItemModel, DamagedDocumentsAndAnswersFailTheLoad) {
    // Each case pairs a text from the sample with its damaged replacement. Load must throw and
    // also keep no document, so that nothing half read can be graded or saved.
    const std::pair<const char*, std::pair<QByteArray, QByteArray>> cases[] = {
        {"no respuestas", {"<respuestas></respuestas>", ""}},
        {"malformed number", {"<Columnas>4</Columnas>", "<Columnas>cuatro</Columnas>"}},
        {"no category grid columns", {"<Columnas>2</Columnas><EspaciadoAncho>20", "<Columnas>0</Columnas><EspaciadoAncho>20"}},
        {"no category slot columns", {"<Largo>150</Largo><Columnas>2</Columnas>", "<Largo>150</Largo><Columnas>0</Columnas>"}},
        {"elements without size", {"<Ancho>120</Ancho><Largo>30</Largo>", "<Ancho>120</Ancho><Largo>0</Largo>"}},
        {"number out of range", {"<x>20</x><y>200</y>", "<x>20</x><y>2000000000</y>"}},
        {"look key not a number", {"<EspacioArriba>0</EspacioArriba></pnlInicio>", "<EspacioArriba>a</EspacioArriba></pnlInicio>"}},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        QByteArray document = CategorySortDocument();
        // Replacing a text that isn't there does nothing and would leave a good document, so the
        // sample is checked for it first.
        ASSERT_TRUE(document.contains(change.first));
        document.replace(change.first, change.second);
        CategorySortItemModel model;
        EXPECT_THROW(model.Load(document), FormatError);
        EXPECT_FALSE(model.HasDocument());
    }

    // In a stored answer the slot numbers must name elements 0 to 3, each element must lie in
    // exactly one place, and a hidden box can hold none. In the fourth answer Perro, number 0,
    // stands in slot 4 of the start area and again in slot 1 of the mammals.
    const char* const answers[] = {
        "<Categorias><categoria>0|Elementos|1|3|2|1|0</categoria></Categorias>",                // too few records
        "<Categorias><categoria>0|Elementos|1|3|2|1|x</categoria><categoria>10|a|1</categoria>"
        "<categoria>20|b|1</categoria><categoria>30|c|0</categoria></Categorias>",              // not a number
        "<Categorias><categoria>0|Elementos|1|3|2|1|4</categoria><categoria>10|a|1|0</categoria>"
        "<categoria>20|b|1</categoria><categoria>30|c|0</categoria></Categorias>",              // no element 4
        "<Categorias><categoria>0|Elementos|1|3|2|1|0</categoria><categoria>10|a|1|0</categoria>"
        "<categoria>20|b|1</categoria><categoria>30|c|0</categoria></Categorias>",              // Perro twice
        "<Categorias><categoria>0|Elementos|1|3|2|1</categoria><categoria>10|a|1</categoria>"
        "<categoria>20|b|1</categoria><categoria>30|c|0|0</categoria></Categorias>",            // in the hidden box
        "<Categorias><categoria>0|Elementos|1|3|2|1</categoria><categoria>10|a|1</categoria>"
        "<categoria>20|b|1</categoria><categoria>30|c|0</categoria></Categorias>",              // Perro nowhere
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        CategorySortItemModel model;
        EXPECT_THROW(model.Load(CategorySortDocument(QByteArray("<respuestas>") + answer + "</respuestas>")), FormatError);
    }
}

// Unlike the damaged documents above, these load without an exception, and what is wrong with them
// is only listed.
TEST(CategorySortItemModel, ReportsAuthoringProblems) {
    CategorySortItemModel model;
    model.Load(CategorySortDocument());
    EXPECT_TRUE(model.AuthoringProblems().isEmpty()) << model.AuthoringProblems().join("\n").toStdString();

    // In the last case a height of 60 puts the mammals' edge at y 280. Slot 1 ends at 275 and
    // fits, but slot 2 would end at 310, and two elements belong there.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<id>20</id>", "<id>0</id>"},                                  // clashes with the start area
        {"<id>20</id>", "<id>10</id>"},                                 // two categories, one id
        {"<visible>0</visible>", "<visible>2</visible>"},               // neither shown nor hidden
        {"<Ancho>280</Ancho><Largo>150</Largo><Columnas>2</Columnas>",
         "<Ancho>280</Ancho><Largo>60</Largo><Columnas>1</Columnas>"},  // room for one of two
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(to.toStdString());
        QByteArray document = CategorySortDocument();
        document.replace(from, to);
        // One model is loaded again for each case, so a count of exactly one also shows that the
        // list keeps nothing from the case before.
        model.Load(document);
        EXPECT_EQ(model.AuthoringProblems().size(), 1) << model.AuthoringProblems().join("\n").toStdString();
    }
}

}  // namespace
}  // namespace veldan
