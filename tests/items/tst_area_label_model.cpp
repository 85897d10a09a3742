// Item type 3 (labels dropped on image areas) through its headless model, and the area geometry
// that the picture types share.
#include <gtest/gtest.h>

#include "AreaLabelFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaHitTest.h"
#include "items/dragdrop/AreaLabelItemModel.h"

namespace veldan {
namespace {

using test::AreaLabelDocument;
using test::LabelAnswer;
using test::LabelArea;

// The nodes belong to the returned document, so a caller that keeps a node must keep the document
// in a variable as well.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Gives the placement entries in option order, from the bytes that SaveAnswer returns.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    const pugi::xml_document document = Parse(saved);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/opciones", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

TEST(AreaHitTest, ReadsPolygonsAndCentres) {
    struct Case {
        const char* poly;
        // The text is read as x,y pairs. Spaces, a trailing comma and a lone last number do no
        // harm, and a leading $ marks a hexadecimal number: $A,$14 is (10, 20).
        QPolygon points;
        // The centre is the average of the listed points with the fraction cut off. A repeated
        // closing point counts again: for 0,0,10,0,10,10,0,0 it is 20 / 4 = 5 and 10 / 4 = 2. For
        // the negative polygon, -10 / 3 gives -3, where rounding down would give -4.
        QPoint centre;
    } cases[] = {
        {"10,10,60,10,60,60,10,60", QPolygon({QPoint(10, 10), QPoint(60, 10), QPoint(60, 60), QPoint(10, 60)}), {35, 35}},
        {"0,0, 1,0, 1,1, 7", QPolygon({QPoint(0, 0), QPoint(1, 0), QPoint(1, 1)}), {0, 0}},  // lone 7 dropped
        {"0,0,10,0,10,10,0,0,", QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 0)}), {5, 2}},
        {"-5,-5,-2,-6,-3,-1", QPolygon({QPoint(-5, -5), QPoint(-2, -6), QPoint(-3, -1)}), {-3, -4}},  // toward zero
        {"$A,$14,30,40", QPolygon({QPoint(10, 20), QPoint(30, 40)}), {20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poly);
        const QPolygon polygon = ParseAreaPolygon(c.poly);
        EXPECT_EQ(polygon, c.points);
        EXPECT_EQ(AreaCentre(polygon), c.centre);
    }
    // At least one full pair of whole numbers is required. Fewer than three points is not an error
    // at this level; AreaContains and AuthoringProblems deal with that.
    for (const char* bad : {"", "7", "10,x,20,30", "1.5,2,3,4", ",,"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseAreaPolygon(bad), FormatError);
    }
}

TEST(AreaHitTest, EvenOddRayWithLeftAndTopBordersInside) {
    // The square takes in x and y from 10 up to 59. Leaving out the right and bottom borders means
    // that two areas sharing an edge don't both claim the points on it.
    const QPolygon square({QPoint(10, 10), QPoint(60, 10), QPoint(60, 60), QPoint(10, 60)});
    // A U shape: the notch between its arms is outside.
    const QPolygon notched({QPoint(0, 0), QPoint(30, 0), QPoint(30, 30), QPoint(20, 30), QPoint(20, 10),
                            QPoint(10, 10), QPoint(10, 30), QPoint(0, 30)});
    // A star drawn as one self-crossing path: its middle crosses twice and is outside.
    const QPolygon star({QPoint(50, 0), QPoint(79, 90), QPoint(2, 35), QPoint(98, 35), QPoint(21, 90)});
    // Inside means an odd number of edge crossings. Counted to the left from (25, 25) in the U,
    // the edges are x = 20, x = 10 and the closing edge x = 0: three, so inside. Without the edge
    // from the last point back to the first it would be two. From (15, 20) there are two, so the
    // notch is outside.
    struct Case {
        const char* name;
        // Refers to the polygons declared above, which therefore have to come before the table and
        // outlive it.
        const QPolygon& polygon;
        QPoint point;
        bool inside;
    } cases[] = {
        {"middle", square, {35, 35}, true},
        {"left border", square, {10, 35}, true},
        {"top border", square, {35, 10}, true},
        {"right border", square, {60, 35}, false},
        {"bottom border", square, {35, 60}, false},
        {"left of the box", square, {9, 35}, false},
        {"far away", square, {1000000, -1000000}, false},
        {"arm of the U", notched, {5, 20}, true},
        {"notch of the U", notched, {15, 20}, false},
        {"closing edge counts", notched, {25, 25}, true},
        {"point of the star", star, {50, 10}, true},
        {"middle of the star", star, {50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AreaContains(c.polygon, c.point), c.inside);
    }
    // A polygon of fewer than three points encloses nothing, so even one of its own points is
    // outside.
    EXPECT_FALSE(AreaContains(QPolygon({QPoint(0, 0), QPoint(10, 10)}), QPoint(0, 0)));  // two points
    // Vertices at the ends of the int range must not overflow anything.
    EXPECT_TRUE(AreaContains(QPolygon({QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, 0), QPoint(0, INT_MAX)}), QPoint(0, 0)));

    // Overlapping areas: the later one wins; outside every area gives -1.
    const QList<QPolygon> areas = {square, QPolygon({QPoint(40, 40), QPoint(90, 40), QPoint(90, 90), QPoint(40, 90)})};
    // (50, 50) lies in both squares, as one covers 10 to 59 and the other 40 to 89. The order of
    // the areas in the document therefore decides who gets a drop.
    EXPECT_EQ(AreaAt(areas, QPoint(50, 50)), 1);
    EXPECT_EQ(AreaAt(areas, QPoint(20, 20)), 0);
    EXPECT_EQ(AreaAt(areas, QPoint(95, 95)), -1);
}

TEST(AreaLabelItemModel, DisplayModesSetTheirSwitches) {
    struct Case {
        QByteArray mode;
        // An icon needs more than its switch: modes 1, 2, 4 and -1 have icons on but show none,
        // because their markers are pictures already. In these rows ShowsIcons() is true only
        // where arrow markers and icons are both on, in mode 3.
        bool hideCaptions, arrowMarkers, icons, showsIcons;
    } cases[] = {
        {"", false, true, false, false},  {"0", false, true, false, false}, {"1", false, false, true, false},
        {"2", true, false, true, false},  {"3", true, true, true, true},    {"4", false, false, true, false},
        {"-1", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        AreaLabelItemModel model;
        // An empty mode loads and acts as 0, and the unlisted -1 acts as 1. Text that isn't a
        // number is refused, as DamagedDocumentsFailToLoad checks.
        model.Load(AreaLabelDocument({}, "<respuestas/>", c.mode));
        const auto switches = model.Switches();
        EXPECT_EQ(switches.hideCaptions, c.hideCaptions);
        EXPECT_EQ(switches.arrowMarkers, c.arrowMarkers);
        EXPECT_EQ(switches.icons, c.icons);
        EXPECT_EQ(model.ShowsIcons(), c.showsIcons);
    }
}

TEST(AreaLabelItemModel, ReadsAreasAndOptions) {
    AreaLabelItemModel model;
    model.Load(AreaLabelDocument());
    EXPECT_EQ(model.PictureName(), QByteArray("cuerpo.png"));
    ASSERT_EQ(model.AreaCount(), 4);
    ASSERT_EQ(model.OptionCount(), 3);
    // The model keeps the title as Latin-1 bytes, where the accented o is the single byte F3.
    // Turning it into a QString is left to the form.
    EXPECT_EQ(model.OptionArea(2).title, QByteArray("Pulm\xF3n"));
    EXPECT_EQ(model.OptionArea(2).markerPicture, QByteArray("pulmon_marca.png"));
    EXPECT_EQ(model.OptionArea(1).markerPicture, QByteArray("corazon.png"));  // no imagen2: imagen
    // Areas are counted from 0 and options from 1, so this is the area of option 2.
    EXPECT_EQ(model.AreaAtIndex(1).centre, QPoint(120, 50));
    // The id comes from the document and has nothing to do with the index. Placements are stored
    // by index, while the grade record uses ids.
    EXPECT_EQ(model.AreaAtIndex(3).id, 24);
    // The fourth area takes drops but has no label of its own, so there are four areas and only
    // three options.
    EXPECT_FALSE(model.AreaAtIndex(3).isOption);
    EXPECT_EQ(model.AreaUnder(QPoint(110, 120)), 3);  // the overlap: the later area
    EXPECT_EQ(model.AreaUnder(QPoint(50, 120)), 2);

    // A blank imagen2 falls back to imagen as well.
    model.Load(AreaLabelDocument(LabelArea("1", "A", "1", "0,0,9,0,9,9", "a.png", "  ")));
    // Loading again into the same model replaces the former areas and options completely.
    EXPECT_EQ(model.OptionArea(1).markerPicture, QByteArray("a.png"));
}

// One step of a scripted answer: Drop calls DropAt with the option and the point, Back calls
// TakeBack and doesn't use the point.
struct Move {
    enum Kind { Drop, Back } kind;
    int option;
    QPoint point;
};

TEST(AreaLabelItemModel, GradesAndStoresPlacements) {
    // Points in picture coordinates. The first three lie in the own areas of options 1 to 3,
    // stomach in the area without an option, and nowhere in none.
    const QPoint heart(35, 35), lung(120, 50), liver(50, 120), stomach(150, 120), nowhere(230, 5);
    // answered only asks whether at least one option is placed, right or wrong. An answer that was
    // taken back completely counts as not answered again.
    struct Case {
        const char* name;
        std::vector<Move> moves;
        QList<QByteArray> stored;
        QByteArray scoreText;
        double score;
        QByteArray correct;
        bool answered;
    } cases[] = {
        {"nothing placed", {}, {"0|-1", "0|-1", "0|-1"}, "0.000", 0.0, "0", false},
        {"all on their own areas", {{Move::Drop, 1, heart}, {Move::Drop, 2, lung}, {Move::Drop, 3, liver}},
         {"1|0", "1|1", "1|2"}, "1.000", 1.0, "3", true},
        {"two of three right", {{Move::Drop, 1, heart}, {Move::Drop, 2, lung}, {Move::Drop, 3, stomach}},
         {"1|0", "1|1", "1|3"}, "0.667", 2.0 / 3.0, "2", true},
        {"dropped outside every area: nothing changes", {{Move::Drop, 1, nowhere}}, {"0|-1", "0|-1", "0|-1"}, "0.000", 0.0,
         "0", false},
        {"a placed option moves", {{Move::Drop, 1, lung}, {Move::Drop, 1, nowhere}, {Move::Drop, 1, heart}},
         {"1|0", "0|-1", "0|-1"}, "0.333", 1.0 / 3.0, "1", true},
        {"taken back", {{Move::Drop, 1, heart}, {Move::Back, 1, {}}}, {"0|-1", "0|-1", "0|-1"}, "0.000", 0.0, "0", false},
        {"several on one area", {{Move::Drop, 1, lung}, {Move::Drop, 2, lung}, {Move::Drop, 3, lung}},
         {"1|1", "1|1", "1|1"}, "0.333", 1.0 / 3.0, "1", true},
        {"options out of range are ignored", {{Move::Drop, 0, heart}, {Move::Drop, 4, heart}, {Move::Back, 9, {}}},
         {"0|-1", "0|-1", "0|-1"}, "0.000", 0.0, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaLabelItemModel model;
        model.Load(AreaLabelDocument());
        // The moves run in order on one model. In "a placed option moves" the miss in the middle
        // must leave option 1 on the lung, and the last drop then brings it to its own area: one
        // right of three.
        for (const Move& move : c.moves) {
            if (move.kind == Move::Drop) model.DropAt(move.option, move.point);
            else model.TakeBack(move.option);
        }
        EXPECT_EQ(model.IsAnswered(), c.answered);
        const QByteArray saved = model.SaveAnswer();
        EXPECT_EQ(StoredAnswer(saved), c.stored);
        // Score() keeps the full fraction, while the document holds it as text with three
        // decimals: 2.0 / 3.0 here, "0.667" there.
        EXPECT_DOUBLE_EQ(model.Score(), c.score);
        const pugi::xml_document document = Parse(saved);
        // The total is the number of options, not of placed ones, so an option left in the panel
        // lowers the score like a wrong one.
        EXPECT_EQ(ReadText("CALIFICA/TOTAL", document), QByteArray("3"));
        EXPECT_EQ(ReadText("CALIFICA/CORRECTAS", document), c.correct);
        EXPECT_EQ(ReadText("CALIFICA/CALIFICACION", document), c.scoreText);
    }
}

TEST(AreaLabelItemModel, GradeRecordNamesOwnAndTargetAreasById) {
    // Option 2's area shares its id with option 1's, so dropping option 1 on option 2's area is
    // right by id in the record but not counted, since the count goes by position.
    const QByteArray areas = LabelArea("7", "Norte", "1", "0,0,50,0,50,50,0,50") +
                             LabelArea("7", "Sur", "1", "0,60,50,60,50,110,0,110") +
                             LabelArea("9", "Mar &lt;&amp;&gt;", "0", "60,0,110,0,110,50,60,50");
    AreaLabelItemModel model;
    model.Load(AreaLabelDocument(areas));
    // (10, 70) lies in the second area, which spans y from 60 to 110. Option 1 is now on area
    // index 1, though its own is index 0.
    model.DropAt(1, QPoint(10, 70));
    const pugi::xml_document record = Parse(model.Grade());
    const pugi::xml_node root = record.document_element();
    EXPECT_EQ(ReadText("CORRECTAS", root), QByteArray("0"));
    EXPECT_EQ(ReadText("CALIFICACION", root), QByteArray("0.000"));

    // The order of the child elements is part of the record's format, so names are compared by
    // position and not looked up.
    const char* names[] = {"ID", "TEXTO", "ID_DESTINO", "TEXTO_DESTINO", "CALIFICA"};
    // Option 1 is marked 1 because both ids are 7, while CORRECTAS above stays 0. Option 2 was
    // never placed, so its target fields are empty and its mark is 0.
    const QList<QList<QByteArray>> expected = {{"7", "Norte", "7", "Sur", "1"}, {"7", "Sur", "", "", "0"}};
    int index = 0;
    for (pugi::xml_node option : FindChild("OPCIONES", root).children("OPCION")) {
        SCOPED_TRACE(index);
        // An ASSERT ends the test at once. That is needed here, because the index is used on the
        // expected list just below.
        ASSERT_LT(index, expected.size());
        int child = 0;
        for (pugi::xml_node element : option.children()) {
            ASSERT_LT(child, 5);
            EXPECT_STREQ(element.name(), names[child]);
            EXPECT_EQ(ElementValue(element), expected[index][child]);
            ++child;
        }
        EXPECT_EQ(child, 5);
        // The text must be a CDATA node and not merely read the same, since ElementValue alone
        // couldn't tell it from escaped text.
        EXPECT_EQ(FindChild("TEXTO", option).first_child().type(), pugi::node_cdata);
        ++index;
    }
    // Catches missing records, which the loop alone would pass over. The area "Mar" is no option
    // and gets no record.
    EXPECT_EQ(index, 2);
    // An option in the panel still writes an empty CDATA section as its target text.
    EXPECT_TRUE(model.SaveAnswer().contains("<TEXTO_DESTINO><![CDATA[]]></TEXTO_DESTINO>"));
}

TEST(AreaLabelItemModel, RestoresStoredPlacements) {
    struct Case {
        const char* name;
        QByteArray respuestas;
        // One area index per option, -1 for an option in the panel. The list always has three
        // items: a short answer is filled up with -1 and extra entries are cut off.
        std::vector<int> placements;
    } cases[] = {
        {"empty answer", "<respuestas/>", {-1, -1, -1}},
        {"one on the third area", LabelAnswer({"1|2", "0|-1", "0|-1"}), {2, -1, -1}},
        {"short answer", LabelAnswer({"0|-1", "1|1"}), {-1, 1, -1}},
        {"extra entries are dropped", LabelAnswer({"1|0", "1|1", "1|2", "1|3"}), {0, 1, 2}},
        {"damaged entries read as in the panel", LabelAnswer({"1|9", "1|", "0|2"}), {-1, -1, -1}},
        {"odd flag and spaces", LabelAnswer({"2| 3", "1", "x|1"}), {3, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaLabelItemModel model;
        model.Load(AreaLabelDocument({}, c.respuestas));
        std::vector<int> placements;
        // Options are numbered from 1, hence the start and the inclusive end. A flag of 0 means in
        // the panel whatever the index says, so "0|2" gives -1. Flags such as 2 or x count as
        // placed, so "2| 3" gives 3 and "x|1" gives 1, but the index must exist: "1|9" and a bare
        // "1" give -1.
        for (int option = 1; option <= model.OptionCount(); ++option) placements.push_back(model.Placement(option));
        EXPECT_EQ(placements, c.placements);
    }
}

TEST(AreaLabelItemModel, LeavingAndComingBackKeepsThePlacements) {
    AreaLabelItemModel first;
    first.Load(AreaLabelDocument());
    first.DropAt(2, QPoint(120, 50));
    first.DropAt(3, QPoint(150, 120));
    const QByteArray saved = first.SaveAnswer();

    // A second model that knows only the saved bytes, so nothing can carry over in memory.
    AreaLabelItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.Placement(1), -1);
    EXPECT_EQ(again.Placement(2), 1);
    EXPECT_EQ(again.Placement(3), 3);
    // Saving again right after loading must not change a byte, though the loaded document already
    // holds a result block.
    EXPECT_EQ(again.SaveAnswer(), saved);
    EXPECT_DOUBLE_EQ(again.Score(), first.Score());
}

TEST(AreaLabelItemModel, AnOptionAfterAnotherAreaKeepsItsOwnArea) {
    const QByteArray areas = LabelArea("1", "Lago", "0", "0,0,50,0,50,50,0,50") +
                             LabelArea("2", "Monte", "1", "60,0,110,0,110,50,60,50");
    AreaLabelItemModel model;
    model.Load(AreaLabelDocument(areas));
    ASSERT_EQ(model.OptionCount(), 1);
    // The first area is no option, so option 1 belongs to area index 1. Taking the option number
    // minus one would give 0 and mark the right drop as wrong.
    EXPECT_EQ(model.OwnArea(1), 1);
    model.DropAt(1, QPoint(80, 20));
    EXPECT_EQ(ReadText("CALIFICACION", Parse(model.Grade())), QByteArray("1.000"));
}

TEST(AreaLabelItemModel, DamagedDocumentsFailToLoad) {
    struct Case {
        const char* name;
        QByteArray document;
    } cases[] = {
        {"id not an integer", AreaLabelDocument(LabelArea("x1", "A", "1", "0,0,9,0,9,9"))},
        {"polygon not integers", AreaLabelDocument(LabelArea("1", "A", "1", "0,0,9,zero,9,9"))},
        {"polygon without a pair", AreaLabelDocument(LabelArea("1", "A", "1", "5"))},
        {"missing polygon", AreaLabelDocument("<area><id>1</id><visible>1</visible></area>")},
        {"display mode not an integer", AreaLabelDocument({}, "<respuestas/>", "dos")},
        {"no respuestas", AreaLabelDocument({}, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaLabelItemModel model;
        // Several of these are damaged in one area only, yet the whole load fails; a model with
        // part of its areas would grade against the wrong total.
        EXPECT_THROW(model.Load(c.document), FormatError);
        // After a failed load the model is empty, so it offers no options to place.
        EXPECT_FALSE(model.HasDocument());
        EXPECT_EQ(model.OptionCount(), 0);
    }
}

TEST(AreaLabelItemModel, AuthoringProblems) {
    AreaLabelItemModel model;
    model.Load(AreaLabelDocument());
    EXPECT_TRUE(model.AuthoringProblems().isEmpty());

    model.Load(AreaLabelDocument(LabelArea("1", "A", "0", "0,0,9,0,9,9")));
    EXPECT_EQ(model.AuthoringProblems().size(), 1);  // no option

    model.Load(AreaLabelDocument(LabelArea("1", "A", "1", "0,0,9,9")));
    EXPECT_EQ(model.AuthoringProblems().size(), 1);  // two points: never takes a drop

    QByteArray noColumns = AreaLabelDocument();
    // A column count of 0 is only reported here and still loads, because the model doesn't lay
    // anything out. The form refuses the same value with a FormatError.
    noColumns.replace("<columnas>1</columnas>", "<columnas>0</columnas>");
    model.Load(noColumns);
    EXPECT_EQ(model.AuthoringProblems().size(), 1);
}

}  // namespace
}  // namespace veldan
