// Item type 17, building ordered word groups, through its headless model: the start area's
// distinct words, drops with and without repeat mode, per-slot grading against the ids' order,
// the stored records and their restore, damaged documents.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "SlotBoardFixtures.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/WordGroupItemModel.h"

namespace veldan {
namespace {

using test::WordGroupDocument;

// Word numbers of the fixture.
constexpr int kNegro = 0, kEl = 1, kGato = 2, kDuerme = 3;
// Box numbers: the start area is box 0 and the groups follow from 1 in document order. Slots
// within a box count from 1, whereas the lists returned by Slots are indexed from 0.
constexpr int kStart = 0, kSubject = 1, kPredicate = 2;

pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// SlotRect also answers for slots the box's list does not hold yet, so a test can aim at a free
// place further on. A 100 by 30 slot at 25, 100 has its centre at 75, 115.
QPoint SlotCentre(const WordGroupItemModel& model, int box, int slot) {
    const QRect rect = model.SlotRect(box, slot);
    return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

// Drags the word standing in `slot` of `box` onto the centre of slot `toSlot` of `toBox`.
bool Move(WordGroupItemModel& model, int box, int slot, int toBox, int toSlot) {
    // An empty source slot is recorded as a failure of its own. Returning false alone would let an
    // expected refusal pass although no drop was tried.
    const std::optional<BoardPiece> piece = model.PieceAt(box, slot);
    if (!piece) {
        ADD_FAILURE() << "no word in slot " << slot << " of box " << box;
        return false;
    }
    return model.DropAt(*piece, SlotCentre(model, toBox, toSlot));
}

// Returns the raw text of each record under respuestas, in stored order: Categorias has one per
// box and Elementos one per word of a group.
QList<QByteArray> StoredRecords(const QByteArray& saved, const char* list) {
    const pugi::xml_document document = Parse(saved);
    QList<QByteArray> records;
    for (pugi::xml_node value : FindElement(QByteArray("respuestas/") + list, document.document_element()).children())
        records.append(ElementValue(value));
    return records;
}

TEST(WordGroupItemModel, OffersEveryDistinctWordOnceInTheChosenOrder) {
    WordGroupItemModel model;
    model.Load(WordGroupDocument());
    // The model hands out the text in a single-byte encoding: F3 is the accented o in Latin-1, not
    // its two-byte UTF-8 form.
    EXPECT_EQ(model.Instructions(), QByteArray("<p>Forma la oraci\xF3n.</p>"));
    EXPECT_EQ(model.BoxCount(), 3);
    EXPECT_EQ(model.BoxGroup(kStart).id, QByteArray("1_INICIAL"));
    // Five counts the word entries of both groups, with El in each of them. The start area offers
    // it once, so it has four words, numbered by first appearance in the document and then
    // arranged by orden_opciones.
    EXPECT_EQ(model.WordCount(), 5);
    EXPECT_EQ(model.Slots(kStart), QList<int>({kEl, kDuerme, kNegro, kGato}));
    // -1 marks a free slot, and a group nobody has filled still holds one such slot instead of an
    // empty list.
    EXPECT_EQ(model.Slots(kSubject), QList<int>({-1}));
    EXPECT_EQ(model.SlotReach(), 4);
    // Slot 1 starts half a horizontal gap inside the box, at 20 + 5, and columns are 100 + 10
    // apart, so slot 2 is at 135. The top is the box's Y plus the heading height, 90 + 10.
    EXPECT_EQ(model.SlotRect(kStart, 2), QRect(135, 100, 100, 30));
    EXPECT_EQ(model.SlotRect(kPredicate, 3), QRect(245, 320, 100, 30));
    // Slot 0 falls one place before slot 1: the last of five columns, 25 + 4 * 110 = 465, in the
    // row above, where rows are 30 + 5 apart.
    EXPECT_EQ(model.SlotRect(kSubject, 0), QRect(465, 200 - 35 + 20, 100, 30)) << "one row above, last column";
    EXPECT_FALSE(model.IsAnswered());
    EXPECT_TRUE(model.AuthoringProblems().isEmpty()) << model.AuthoringProblems().join(' ').toStdString();

    // Without orden_opciones the start area is empty: nothing can be answered.
    QByteArray bare = WordGroupDocument();
    // Cuts the element out whole; 17 is the length of its closing tag.
    bare.replace(bare.indexOf("<orden_opciones>"), bare.indexOf("</orden_opciones>") + 17 - bare.indexOf("<orden_opciones>"), "");
    model.Load(bare);
    EXPECT_EQ(model.Slots(kStart), QList<int>({-1}));
    EXPECT_TRUE(model.Pieces().isEmpty());
    EXPECT_FALSE(model.AuthoringProblems().isEmpty());
}

// The moves build on each other, and the refused ones in between must leave the slots as they were
// for the later expectations to hold.
TEST(WordGroupItemModel, DropsMoveWordsIntoFreeSlots) {
    WordGroupItemModel model;
    model.Load(WordGroupDocument());

    EXPECT_TRUE(Move(model, kStart, 1, kSubject, 1));
    EXPECT_EQ(model.Slots(kStart), QList<int>({-1, kDuerme, kNegro, kGato})) << "a free slot is left behind";
    EXPECT_EQ(model.Slots(kSubject), QList<int>({kEl}));
    EXPECT_TRUE(model.IsAnswered());

    EXPECT_FALSE(Move(model, kStart, 4, kSubject, 1)) << "onto an occupied slot";
    EXPECT_FALSE(Move(model, kStart, 2, kPredicate, 1)) << "onto a slot up to Corrimiento";
    EXPECT_FALSE(Move(model, kSubject, 1, kSubject, 1)) << "onto its own slot";
    EXPECT_FALSE(model.DropAt(*model.PieceAt(kStart, 2), {700, 580})) << "outside every box";
    // Slot 5 is refused although the subject has room for five columns, because a drop reaches
    // only as far as the longest list, which is the start area's four slots.
    EXPECT_FALSE(model.DropAt(*model.PieceAt(kStart, 2), SlotCentre(model, kSubject, 5))) << "past the longest list";

    EXPECT_TRUE(Move(model, kStart, 3, kSubject, 3)) << "the list grows with free slots up to the slot";
    EXPECT_EQ(model.Slots(kSubject), QList<int>({kEl, -1, kNegro}));
    // Moving back from slot 3 to slot 2 leaves a trailing -1: lists grow on demand but do not
    // shrink when their last slot is freed.
    EXPECT_TRUE(Move(model, kSubject, 3, kSubject, 2)) << "within its own group";
    EXPECT_EQ(model.Slots(kSubject), QList<int>({kEl, kNegro, -1}));
    EXPECT_TRUE(Move(model, kSubject, 2, kStart, 1)) << "any word goes into a slot another one left";
    EXPECT_EQ(model.Slots(kStart), QList<int>({kNegro, kDuerme, -1, kGato}));

    // The keyboard offers exactly the free slots a drop reaches: the start area's slot 3, Sujeto 2
    // to 4, Predicado 2 to 4 (its slot 1 is reserved).
    const QList<BoardTarget> targets = model.KeyboardTargets(*model.PieceAt(kStart, 2));
    // Targets come box by box and by rising slot. Sujeto 4 is offered although its list is three
    // long, because a drop there would extend it within the reach of four.
    EXPECT_EQ(targets, QList<BoardTarget>({{0, 3}, {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}}));
}

// With repeat mode on, the start area is a fixed stock: dragging from it copies the word, and
// dragging a copy back discards it. The start list is therefore the same after each step.
TEST(WordGroupItemModel, RepeatModeCopiesFromTheStartArea) {
    WordGroupItemModel model;
    model.Load(WordGroupDocument("1"));
    ASSERT_TRUE(model.RepeatMode());

    EXPECT_TRUE(Move(model, kStart, 1, kSubject, 1));
    EXPECT_TRUE(Move(model, kStart, 1, kPredicate, 2)) << "the same word again";
    EXPECT_EQ(model.Slots(kStart), QList<int>({kEl, kDuerme, kNegro, kGato}));
    EXPECT_EQ(model.Slots(kSubject), QList<int>({kEl}));
    EXPECT_EQ(model.Slots(kPredicate), QList<int>({-1, kEl}));

    EXPECT_FALSE(Move(model, kStart, 1, kStart, 4)) << "inside the start area nothing would change";
    // The target slot holds negro, but nothing is stored there, so being occupied does not matter.
    // The copy vanishes from the predicate and its slot becomes free.
    EXPECT_TRUE(Move(model, kPredicate, 2, kStart, 3)) << "onto the start area, even an occupied slot";
    EXPECT_EQ(model.Slots(kPredicate), QList<int>({-1, -1}));
    EXPECT_EQ(model.Slots(kStart), QList<int>({kEl, kDuerme, kNegro, kGato}));
}

TEST(WordGroupItemModel, AWordLeavesTheGroupItStandsIn) {
    // Two columns in a start area 40 high: slots 3 and 4 stand below its edge, where a press
    // hits no box; the word still leaves the slot it stands in, and only that one.
    QByteArray document = WordGroupDocument();
    document.replace("<Caja1><Texto>Palabras</Texto><X>20</X><Y>90</Y><Ancho>580</Ancho><Largo>80</Largo><Columnas>5</Columnas>",
                     "<Caja1><Texto>Palabras</Texto><X>20</X><Y>90</Y><Ancho>580</Ancho><Largo>40</Largo><Columnas>2</Columnas>");
    WordGroupItemModel model;
    model.Load(document);
    // With two columns, slot 3 opens the second row at 90 + 10 + 35 = 135, so its centre is at
    // 150, while the box ends at 130. Finding the source by position would miss it; the move has
    // to go by the box and slot kept in the piece.
    ASSERT_EQ(model.BoxAt(SlotCentre(model, kStart, 3)), -1);
    EXPECT_TRUE(Move(model, kStart, 3, kSubject, 3));
    EXPECT_EQ(model.Slots(kStart), QList<int>({kEl, kDuerme, -1, kGato}));
    EXPECT_EQ(model.Slots(kSubject), QList<int>({-1, -1, kNegro}));
}

TEST(WordGroupItemModel, AnItemWithoutGroupsHasNoBoxes) {
    QByteArray document = WordGroupDocument();
    // The 9 added is the length of the closing tag, so the element goes as a whole.
    document.replace(document.indexOf("<grupos>"), document.indexOf("</grupos>") + 9 - document.indexOf("<grupos>"), "");
    WordGroupItemModel model;
    model.Load(document);
    EXPECT_EQ(model.BoxCount(), 0);
    EXPECT_TRUE(model.Pieces().isEmpty());
    EXPECT_FALSE(model.AuthoringProblems().isEmpty());
    // With no slots to grade the total is 0, and the score must come out as 0.000 without a
    // division by that total. Saving and loading such an item has to work as well.
    const pugi::xml_document record = Parse(model.Grade());
    EXPECT_EQ(ReadText("TOTAL", record), QByteArray("0"));
    EXPECT_EQ(ReadText("CALIFICACION", record), QByteArray("0.000"));
    WordGroupItemModel again;
    again.Load(model.SaveAnswer());
    EXPECT_EQ(again.BoxCount(), 0);
}

// The expected values are texts because the record is compared as written: three decimals for
// scores, words joined by bars, and -1 for a free slot.
struct GradeCase {
    const char* name;
    QByteArray repeat;
    std::vector<std::array<int, 4>> moves;  // box, slot -> box, slot
    QByteArray correct;
    QByteArray score;
    QByteArray subjectSelection;
    QByteArray subjectScore;
    QByteArray predicateSelection;
};

// Each group's right sequence is its words by rising id: El, gato, negro for the subject. The
// predicate's reserved slot shows as -1 in the sequence but is not counted, so the total is 3 + 2
// = 5.
TEST(WordGroupItemModel, GradesEverySlotAgainstTheIdOrder) {
    // In the second case the subject gives 3 and duerme in the predicate's slot 3 gives 1, so 4 /
    // 5 = 0.800. Shifting gato and negro one slot forward earns nothing, since a word counts only
    // in its own slot. Full marks need repeat mode: El belongs in both groups, but without copies
    // the start area has just one.
    const GradeCase cases[] = {
        {"nothing moved", "0", {}, "0", "0.000", "-1", "0.000", "-1"},
        {"subject right, predicate half", "0",
         {{0, 1, 1, 1}, {0, 4, 1, 2}, {0, 3, 1, 3}, {0, 2, 2, 3}}, "4", "0.800", "El|gato|negro", "1.000", "-1|-1|duerme"},
        {"one word shifted", "0", {{0, 4, 1, 1}, {0, 3, 1, 2}}, "0", "0.000", "gato|negro", "0.000", "-1"},
        {"repeat mode, all right", "1",
         {{0, 1, 1, 1}, {0, 4, 1, 2}, {0, 3, 1, 3}, {0, 1, 2, 2}, {0, 2, 2, 3}}, "5", "1.000", "El|gato|negro", "1.000",
         "-1|El|duerme"},
    };
    for (const GradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        WordGroupItemModel model;
        model.Load(WordGroupDocument(c.repeat));
        // The expected selections assume that all moves were accepted, so a refused one stops the
        // test instead of producing misleading mismatches.
        for (const auto& [box, slot, toBox, toSlot] : c.moves) ASSERT_TRUE(Move(model, box, slot, toBox, toSlot));
        const pugi::xml_document record = Parse(model.Grade());
        EXPECT_EQ(ReadText("TOTAL", record), QByteArray("5"));
        EXPECT_EQ(ReadText("CORRECTAS", record), c.correct);
        EXPECT_EQ(ReadText("CALIFICACION", record), c.score);
        // The first GRUPO is already the subject; the start area has no entry ahead of the groups.
        const pugi::xml_node subject = FindElement("GRUPOS/GRUPO", record.document_element());
        EXPECT_EQ(ReadText("ID", subject), QByteArray("1"));
        EXPECT_EQ(ReadText("TEXTO", subject), QByteArray("Sujeto"));
        EXPECT_EQ(ReadText("ELEMENTOS", subject), QByteArray("El|gato|negro"));
        EXPECT_EQ(ReadText("SELECCION", subject), c.subjectSelection);
        EXPECT_EQ(ReadText("CALIFICA", subject), c.subjectScore);
        const pugi::xml_node predicate = subject.next_sibling("GRUPO");
        EXPECT_EQ(ReadText("ELEMENTOS", predicate), QByteArray("-1|El|duerme")) << "the reserved slot first";
        EXPECT_EQ(ReadText("SELECCION", predicate), c.predicateSelection);
    }
}

TEST(WordGroupItemModel, IdsOrderAsIntegersAndPhrasesAreQuoted) {
    // Ids 10, 1, 2: by value 1, 2, 10 (as texts "10" would come before "2").
    QByteArray document = WordGroupDocument();
    document.replace("<id>3</id><palabras>negro</palabras>", "<id>10</id><palabras>muy negro</palabras>");
    WordGroupItemModel model;
    model.Load(document);
    const pugi::xml_document record = Parse(model.Grade());
    // The phrase with a space is put in quotes, while single words stay bare.
    EXPECT_EQ(ReadText("GRUPOS/GRUPO/ELEMENTOS", record), QByteArray("El|gato|\"muy negro\""));

    // Ids that are no integers follow the integers, in text order; the reserved place of the
    // predicate stays in front even of a negative id.
    document = WordGroupDocument();
    document.replace("<id>3</id><palabras>negro</palabras>", "<id>b</id><palabras>negro</palabras>");
    // The pattern includes the CDATA opening so that only the subject's El changes its id; the
    // predicate writes its El as plain text and keeps id 1.
    document.replace("<id>1</id><palabras><![CDATA[El]]>", "<id>a</id><palabras><![CDATA[El]]>");
    document.replace("<id>2</id><palabras>duerme</palabras>", "<id>-5</id><palabras>duerme</palabras>");
    model.Load(document);
    const pugi::xml_document mixed = Parse(model.Grade());
    const pugi::xml_node subject = FindElement("GRUPOS/GRUPO", mixed.document_element());
    // Only gato keeps an integer id, so it comes first, followed by a for El and b for negro. In
    // the predicate, -5 puts duerme ahead of El with id 1, both behind the reserved place.
    EXPECT_EQ(ReadText("ELEMENTOS", subject), QByteArray("gato|El|negro"));
    EXPECT_EQ(ReadText("ELEMENTOS", subject.next_sibling("GRUPO")), QByteArray("-1|duerme|El"));

    // A group without words cannot be graded; the authoring check says so first.
    document = WordGroupDocument();
    document.replace("<opcion><id>2</id><palabras>duerme</palabras><arch_imagen></arch_imagen></opcion>"
                     "<opcion><id>1</id><palabras>El</palabras><arch_imagen></arch_imagen></opcion>", "");
    // The load itself still succeeds, so the item can be opened and checked; the exceptions come
    // only from grading and saving.
    model.Load(document);
    EXPECT_FALSE(model.AuthoringProblems().isEmpty());
    EXPECT_THROW(model.Grade(), FormatError);
    EXPECT_THROW(model.SaveAnswer(), Error);
}

TEST(WordGroupItemModel, StoresRecordsAndRestoresThem) {
    WordGroupItemModel model;
    model.Load(WordGroupDocument());
    ASSERT_TRUE(Move(model, kStart, 1, kSubject, 1));
    ASSERT_TRUE(Move(model, kStart, 2, kPredicate, 3));
    const QByteArray saved = model.SaveAnswer();
    // Each record has the box id and caption, then columns, horizontal and vertical gap, heading
    // height and Corrimiento, then the slots as word numbers. After El and duerme leave, the start
    // area reads -1,-1,0,2: two free slots, negro and gato.
    EXPECT_EQ(StoredRecords(saved, "Categorias"),
              QList<QByteArray>({"1_INICIAL|||5|10|5|10|0|-1,-1,0,2||", "1|Sujeto||5|10|5|20|0|1||",
                                 "2|Predicado||5|10|5|20|1|-1,-1,3||"}));
    // These are group id, word id and word, in document order and not sorted by id. El is listed
    // under both groups although it has a single word number.
    EXPECT_EQ(StoredRecords(saved, "Elementos"),
              QList<QByteArray>({"1|3|negro||", "1|1|El||", "1|2|gato||", "2|2|duerme||", "2|1|El||"}));

    WordGroupItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.Pieces(), model.Pieces());
    // Saving the restored model must give the same bytes, so returning to an item without touching
    // it leaves its stored answer unchanged.
    EXPECT_EQ(again.SaveAnswer(), saved);
    EXPECT_EQ(again.Score(), model.Score());

    // Builds an answer for the three boxes in which only the start area's and the subject's slots
    // vary, so each case is damaged in one place.
    const auto answer = [](const QByteArray& start, const QByteArray& subject) {
        return "<respuestas><Categorias><categoria>1_INICIAL|||5|10|5|10|0|" + start +
               "||</categoria><categoria>1|Sujeto||5|10|5|20|0|" + subject +
               "||</categoria><categoria>2|Predicado||5|10|5|20|1|-1||</categoria></Categorias></respuestas>";
    };
    // Valid word numbers here are 0 to 3, which makes 5 unknown. The third case uses sound numbers
    // but gives the subject five slots where a drop reaches four. The last has one record for
    // three boxes. None of them is partly restored: the load throws.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"no word 5", answer("5", "-1")},
        {"not a number", answer("x", "-1")},
        {"more slots than a drop reaches", answer("1,3,0,2", "-1,-1,-1,-1,-1")},
        {"a record missing",
         "<respuestas><Categorias><categoria>1_INICIAL|||5|10|5|10|0|1||</categoria></Categorias></respuestas>"},
    };
    for (const auto& [name, stored] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_THROW(again.Load(WordGroupDocument("0", stored)), FormatError);
    }
}

TEST(WordGroupItemModel, DamagedDocumentsFailTheLoad) {
    // Each pair is a piece of the fixture and its damaged replacement. Zero columns leave no grid
    // to lay slots out in, coordinates and order must be whole numbers, and the respuestas element
    // has to be present even when it is empty.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"<Columnas>5</Columnas><EspaciadoAncho>10</EspaciadoAncho><EspaciadoLargo>5</EspaciadoLargo>"
         "<LargoEncabezado>20</LargoEncabezado><Corrimiento>1",
         "<Columnas>0</Columnas><EspaciadoAncho>10</EspaciadoAncho><EspaciadoLargo>5</EspaciadoLargo>"
         "<LargoEncabezado>20</LargoEncabezado><Corrimiento>1"},
        {"<X>20</X><Y>90</Y>", "<X>veinte</X><Y>90</Y>"},
        {"<orden>4</orden>", "<orden>cuatro</orden>"},
        {"<Figura_X>0</Figura_X>", "<Figura_X>0.5</Figura_X>"},
        {"<respuestas></respuestas>", ""},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(to.toStdString());
        QByteArray document = WordGroupDocument();
        // Without this check a changed fixture would make indexOf return -1, and the case would no
        // longer test the damage it describes. Only the first occurrence is replaced.
        ASSERT_TRUE(document.contains(from));
        document.replace(document.indexOf(from), from.size(), to);
        WordGroupItemModel model;
        EXPECT_THROW(model.Load(document), FormatError);
    }
    // A group whose Caja block is missing has no columns.
    QByteArray document = WordGroupDocument();
    // Caja blocks are numbered from 1 with the start area first, so Caja3 is the predicate's. The
    // 8 covers its closing tag.
    document.replace(document.indexOf("    <Caja3>"), document.indexOf("</Caja3>") + 8 - document.indexOf("    <Caja3>"), "");
    WordGroupItemModel model;
    EXPECT_THROW(model.Load(document), FormatError);
}

}  // namespace
}  // namespace veldan
