// Item type 18 (paragraph words dropped on image areas) through its headless model.
#include <gtest/gtest.h>

#include "AreaWordFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaWordItemModel.h"

namespace veldan {
namespace {

using test::AreaWordDocument;
using test::WordAnswer;
using test::WordArea;
using test::WordToken;

// A pugixml node is only a handle into its document, so callers keep the returned document in a
// named variable for as long as they read nodes from it.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Follows the slash-separated path down from the root element and lists the value of each child
// there in document order. The parsed document stays a local until the loop is done, because the
// nodes die with it.
QList<QByteArray> Children(const QByteArray& text, const QByteArray& path) {
    const pugi::xml_document document = Parse(text);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement(path, document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// Token numbers of the default item, and points inside its areas.
enum { kLucia, kRamirez, kCanela, kFecha, kPuebla };
// The expected answers put these points in areas 1, 2, 3, 4 and 5 in this order; area 5, under
// kFirma, is the distractor's.
const QPoint kNombre(60, 25), kApellido(175, 25), kFechaArea(60, 75), kCiudad(175, 75), kFirma(120, 130);

// Token numbers run on through both texts and do not follow the ids: T5 is token 2 (kCanela), T3
// is token 3 and T4 is token 4. The literal "Luc\xED" "a" is split because a hex escape takes in
// every hex digit after it, and "a" is one.
TEST(AreaWordItemModel, ReadsTextsTokensAndAreas) {
    AreaWordItemModel model;
    model.Load(AreaWordDocument());
    EXPECT_EQ(model.AreaCount(), 5);
    EXPECT_EQ(model.RealAreaCount(), 4);
    ASSERT_EQ(model.TokenCount(), 5);
    EXPECT_EQ(model.TokenAt(kFecha).word, QByteArray("12 de mayo"));
    EXPECT_EQ(model.TokenAt(kFecha).textId, QByteArray("2"));
    EXPECT_TRUE(model.TokenAt(kLucia).IsReal());
    EXPECT_FALSE(model.TokenAt(kCanela).IsReal());
    EXPECT_EQ(model.PictureNames(), QList<QByteArray>({"ficha.png", ""}));
    EXPECT_TRUE(model.Paragraph().startsWith("<p>Me llamo <A HREF=\"T1\">Luc\xED" "a</A>"));  // normalised anchors
    EXPECT_TRUE(model.Paragraph().endsWith("<A HREF=\"T4\">Puebla</A>.</p><BR>"));
    EXPECT_EQ(model.TokenOfId("T3"), kFecha);
    EXPECT_EQ(model.TokenOfId("T9"), -1);
    EXPECT_EQ(model.TokensInReadingOrder(), QList<int>({kLucia, kRamirez, kCanela, kFecha, kPuebla}));
    // Blue is in the high byte and red in the low one: 0x8B4513 comes out as #13458B in the
    // coloured paragraph.
    EXPECT_EQ(model.NormalColor(), 0x8B4513);
}

// One move of a case. The loop looks only at the sign of x to tell a drop from a take-back.
struct Placement {
    int token;
    QPoint point;  // (-1, -1): back to the paragraph
};

// INCORRECTAS is the number of placed tokens less TOTAL, so it is negative while fewer than four
// are placed, and a wrong token does not raise it more than a right one. Only a positive value
// costs score: five placed with four right gives 5 - 4 = 1 and 4/4 - 1/4 = 0.75, while one right
// gives 1 - 4 = -3 and still 0.25.
TEST(AreaWordItemModel, GradesPlacementsWithSurplusSubtracting) {
    struct Case {
        const char* name;
        std::vector<Placement> moves;
        // One entry per token in token order: the id of the area it lies on, or "-1" while it is
        // in the paragraph. Two tokens may name the same area.
        QList<QByteArray> stored;
        QByteArray scoreText;
        QByteArray correct;
        QByteArray incorrect;
    } cases[] = {
        {"nothing placed", {}, {"-1", "-1", "-1", "-1", "-1"}, "0", "0", "-4"},
        {"every real token on its area",
         {{kLucia, kNombre}, {kRamirez, kApellido}, {kFecha, kFechaArea}, {kPuebla, kCiudad}},
         {"1", "2", "-1", "3", "4"}, "1", "4", "0"},
        {"one right", {{kLucia, kNombre}}, {"1", "-1", "-1", "-1", "-1"}, "0.25", "1", "-3"},
        {"one wrong", {{kLucia, kApellido}}, {"2", "-1", "-1", "-1", "-1"}, "0", "0", "-3"},
        {"a distractor token placed as well costs an area",
         {{kLucia, kNombre}, {kRamirez, kApellido}, {kFecha, kFechaArea}, {kPuebla, kCiudad}, {kCanela, kFirma}},
         {"1", "2", "5", "3", "4"}, "0.75", "4", "1"},
        {"moved and taken back", {{kLucia, kApellido}, {kLucia, kNombre}, {kRamirez, kFirma}, {kRamirez, {-1, -1}}},
         {"1", "-1", "-1", "-1", "-1"}, "0.25", "1", "-3"},
        {"outside every area nothing changes", {{kPuebla, {235, 155}}}, {"-1", "-1", "-1", "-1", "-1"}, "0", "0", "-4"},
        {"two on one area", {{kFecha, kFechaArea}, {kPuebla, kFechaArea}}, {"-1", "-1", "-1", "3", "3"}, "0.25", "1", "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, so no placement carries over from the one before.
        AreaWordItemModel model;
        model.Load(AreaWordDocument());
        for (const Placement& move : c.moves) {
            if (move.point.x() < 0) model.TakeBack(move.token);
            else model.DropAt(move.token, move.point);
        }
        // Grade() is not called here, so the CALIFICA figures read below have to be brought up to
        // date by SaveAnswer() itself.
        const QByteArray saved = model.SaveAnswer();
        EXPECT_EQ(Children(saved, "respuestas/posiciones"), c.stored);
        const pugi::xml_document document = Parse(saved);
        EXPECT_EQ(ReadText("CALIFICA/TOTAL", document), QByteArray("4"));
        EXPECT_EQ(ReadText("CALIFICA/CORRECTAS", document), c.correct);
        EXPECT_EQ(ReadText("CALIFICA/INCORRECTAS", document), c.incorrect);
        EXPECT_EQ(ReadText("CALIFICA/CALIFICACION", document), c.scoreText);
        // A single placed token, right or wrong, makes the item answered; with all five back in
        // the paragraph it is not.
        EXPECT_EQ(model.IsAnswered(), c.stored != QList<QByteArray>(5, "-1"));
    }
}

// 17 areas, the last a distractor; 10 tokens of the ordinary areas and 5 of the distractor.
TEST(AreaWordItemModel, SurplusOverSixteenAreas) {
    QByteArray areas, tokens, paragraph;
    for (int area = 1; area <= 17; ++area) {
        // Squares ten wide and twenty apart, so none touch: area 3 runs from 40,0 to 50,10.
        const int x = (area - 1) * 20;
        areas += WordArea(QByteArray::number(area), QByteArray::number(x) + ",0," + QByteArray::number(x + 10) + ",0," +
                                                        QByteArray::number(x + 10) + ",10," + QByteArray::number(x) + ",10",
                          area == 17 ? "1" : "0");
    }
    for (int token = 1; token <= 15; ++token) {
        const QByteArray id = "W" + QByteArray::number(token);
        // Tokens 1 to 10 belong to the area of the same number and 11 to 15 to area 17, which
        // leaves the ordinary areas 11 to 16 without a token of their own.
        tokens += WordToken(id, "w" + QByteArray::number(token), token <= 10 ? QByteArray::number(token) : "17");
        paragraph += "<a href=\"" + id + "\">w" + QByteArray::number(token) + "</a> ";
    }
    const QByteArray texts = "<texto><parrafo><![CDATA[" + paragraph + "]]></parrafo><tokens>" + tokens + "</tokens></texto>";
    AreaWordItemModel model;
    model.Load(AreaWordDocument(areas, texts));
    ASSERT_EQ(model.RealAreaCount(), 16);
    // PlaceOnArea() counts both tokens and areas from 0, so this puts W1 on area 1 and so on up to
    // W10 on area 10.
    for (int token = 0; token < 10; ++token) model.PlaceOnArea(token, token);
    // Score() is read only after a Grade() or a SaveAnswer() throughout these tests; the returned
    // record is not needed here.
    model.Grade();
    EXPECT_DOUBLE_EQ(model.Score(), 1.0);
    // Index 12 is W13 and index 16 is area 17, its own area. It is still a surplus: eleven placed
    // less a TOTAL of 10 gives 1, and the score drops by 1/16 to 0.9375. Dividing the surplus by
    // the ten tokens would give 0.9 instead.
    model.PlaceOnArea(12, 16);
    const pugi::xml_document record = Parse(model.Grade());
    EXPECT_DOUBLE_EQ(model.Score(), 15.0 / 16.0);
    EXPECT_EQ(ReadText("CALIFICACION", record), QByteArray("0.9375"));
    EXPECT_EQ(ReadText("INCORRECTAS", record), QByteArray("1"));
    EXPECT_EQ(ReadText("TOTAL", record), QByteArray("10"));
}

// CALIFICA is 1 for a token on its own area and for a distractor left in the paragraph (T5), and 0
// for a real token that is misplaced (T2) or not placed (T3, T4). Rows follow token order, so T5
// comes before T3.
TEST(AreaWordItemModel, GradeRecordListsEveryToken) {
    AreaWordItemModel model;
    model.Load(AreaWordDocument());
    model.DropAt(kLucia, kNombre);
    model.DropAt(kRamirez, kFechaArea);
    const pugi::xml_document record = Parse(model.Grade());
    const pugi::xml_node root = record.document_element();
    QList<QByteArray> order;
    for (pugi::xml_node child : root.children()) order.append(child.name());
    EXPECT_EQ(order, QList<QByteArray>({"TOTAL", "CORRECTAS", "INCORRECTAS", "CALIFICACION", "TEXTOS"}));

    // Same order as the columns of the rows below; the loop uses one index for both.
    const char* names[] = {"ID_PALABRA", "ID_TEXTO", "TEXTO", "ID_AREA", "AREA_SEL", "DISTRACTOR", "CALIFICA"};
    const QList<QList<QByteArray>> expected = {
        {"T1", "1", "Luc\xED" "a", "1", "1", "0", "1"},  {"T2", "1", "Ram\xEDrez", "2", "3", "0", "0"},
        {"T5", "1", "Canela", "5", "-1", "1", "1"},   {"T3", "2", "12 de mayo", "3", "-1", "0", "0"},
        {"T4", "2", "Puebla", "4", "-1", "0", "0"},
    };
    int index = 0;
    // Each TEXTO entry has a child that is also named TEXTO and holds the word. Iterating over the
    // direct children of TEXTOS keeps those inner ones out.
    for (pugi::xml_node text : FindChild("TEXTOS", root).children("TEXTO")) {
        SCOPED_TRACE(index);
        // An ASSERT, because it has to leave the test before a surplus entry indexes past the end
        // of the table; the one on child guards names in the same way.
        ASSERT_LT(index, expected.size());
        int child = 0;
        for (pugi::xml_node element : text.children()) {
            ASSERT_LT(child, 7);
            EXPECT_STREQ(element.name(), names[child]);
            EXPECT_EQ(ElementValue(element), expected[index][child]);
            ++child;
        }
        EXPECT_EQ(child, 7);
        // The comparison of values does not tell plain text from CDATA, so the node type is
        // checked separately.
        EXPECT_EQ(FindChild("TEXTO", text).first_child().type(), pugi::node_cdata);
        ++index;
    }
    // Without this count a record with missing entries, or with none, would pass the loop.
    EXPECT_EQ(index, 5);
}

// The colour goes inside the anchor, around its text, and tells only placed from not placed: Lucía
// moved from her own area to a wrong one keeps the answered colour.
TEST(AreaWordItemModel, ParagraphShowsWhichTokensArePlaced) {
    AreaWordItemModel model;
    model.Load(AreaWordDocument());
    const QByteArray normal = "<A HREF=\"T1\"><FONT COLOR=\"#13458B\">Luc\xED" "a</FONT></A>";
    const QByteArray answered = "<A HREF=\"T1\"><FONT COLOR=\"#008000\">Luc\xED" "a</FONT></A>";
    EXPECT_TRUE(model.ColouredParagraph().contains(normal));
    EXPECT_FALSE(model.ColouredParagraph().contains("<A HREF=\"T4\">Puebla</A>"));  // every token coloured
    model.DropAt(kLucia, kNombre);
    EXPECT_TRUE(model.ColouredParagraph().contains(answered));
    EXPECT_FALSE(model.ColouredParagraph().contains(normal));
    model.DropAt(kLucia, kApellido);  // moved: still placed
    EXPECT_TRUE(model.ColouredParagraph().contains(answered));
    model.TakeBack(kLucia);
    EXPECT_TRUE(model.ColouredParagraph().contains(normal));
    EXPECT_EQ(model.Paragraph().count("<FONT"), 0);  // the paragraph as written is kept

    // Two tokens with the same anchor share its colour: the later one's state shows.
    const QByteArray texts = "<texto><parrafo><![CDATA[<a href=\"D\">de</a>]]></parrafo><tokens>" +
                             WordToken("D", "de", "1") + WordToken("D", "de", "2") + "</tokens></texto>";
    model.Load(AreaWordDocument({}, texts));
    // Only the first of the two tokens is placed, and the anchor still has the normal colour; it
    // changes once the second is placed too.
    model.PlaceOnArea(0, 0);
    EXPECT_TRUE(model.ColouredParagraph().contains("#13458B"));
    model.PlaceOnArea(1, 1);
    EXPECT_TRUE(model.ColouredParagraph().contains("#008000"));
}

// Stored values are matched to tokens by position. Missing ones leave their tokens in the
// paragraph, a surplus one is ignored (the last case has six values for five tokens), and a
// leading space does no harm. A value that names no area reads as -1 and does not make the load
// fail.
TEST(AreaWordItemModel, RestoresStoredPlacements) {
    struct Case {
        const char* name;
        QByteArray respuestas;
        QList<int> placements;
    } cases[] = {
        {"empty answer", "<respuestas/>", {-1, -1, -1, -1, -1}},
        {"stored ids", WordAnswer({"1", "-1", "5", " 3", "3"}), {1, -1, 5, 3, 3}},
        {"short answer", WordAnswer({"2"}), {2, -1, -1, -1, -1}},
        {"ids of no area read as in the paragraph", WordAnswer({"9", "x", "", "0", "4", "1"}), {-1, -1, -1, -1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaWordItemModel model;
        model.Load(AreaWordDocument({}, {}, c.respuestas));
        QList<int> placements;
        for (int token = 0; token < model.TokenCount(); ++token) placements.append(model.Placement(token));
        EXPECT_EQ(placements, c.placements);
    }
}

// Canela, a distractor on a wrong area, has to survive as well as Puebla on its right one. Saving
// the reloaded answer gives the same bytes, so the earlier answer and grade are replaced and not
// added a second time.
TEST(AreaWordItemModel, LeavingAndComingBackKeepsThePlacements) {
    AreaWordItemModel first;
    first.Load(AreaWordDocument());
    first.DropAt(kPuebla, kCiudad);
    first.DropAt(kCanela, kNombre);
    const QByteArray saved = first.SaveAnswer();
    AreaWordItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.Placement(kPuebla), 4);
    EXPECT_EQ(again.Placement(kCanela), 1);
    EXPECT_EQ(again.SaveAnswer(), saved);
    EXPECT_DOUBLE_EQ(again.Score(), first.Score());
}

// The only area is a distractor's, so there are no real areas to divide by. A score of 0/0 would
// be NaN, which equals nothing and would fail the comparison with 0.0.
TEST(AreaWordItemModel, WithoutOrdinaryAreasTheGradeIsZero) {
    const QByteArray areas = WordArea("1", "0,0,10,0,10,10", "1");
    const QByteArray texts = "<texto><parrafo><![CDATA[<a href=\"A\">a</a>]]></parrafo><tokens>" + WordToken("A", "a", "1") +
                             "</tokens></texto>";
    AreaWordItemModel model;
    model.Load(AreaWordDocument(areas, texts));
    model.PlaceOnArea(0, 0);
    EXPECT_NO_THROW(model.SaveAnswer());
    EXPECT_DOUBLE_EQ(model.Score(), 0.0);
    // The anchor is in the paragraph and the area id is unique, so the one problem is neither of
    // those two.
    EXPECT_EQ(model.AuthoringProblems().size(), 1);
}

// A token must name an area that exists (the default ones end at 5, hence the 6), whereas a stored
// answer may name an unknown one. The respuestas element may be empty but must be there. A failed
// load leaves the model without a document.
TEST(AreaWordItemModel, DamagedDocumentsFailToLoad) {
    struct Case {
        const char* name;
        QByteArray document;
    } cases[] = {
        {"no normal colour", AreaWordDocument({}, {}, "<respuestas/>", "<FontColorContestada>$008000</FontColorContestada>")},
        {"unreadable answered colour", AreaWordDocument({}, {}, "<respuestas/>",
                                                        "<FontColorNormal>0</FontColorNormal><FontColorContestada>verde"
                                                        "</FontColorContestada>")},
        {"area id not an integer", AreaWordDocument(WordArea("uno", "0,0,10,0,10,10"))},
        {"polygon not integers", AreaWordDocument(WordArea("1", "0,0,10,0,10,x"))},
        {"token of an area that does not exist", AreaWordDocument(
             {}, "<texto><parrafo>p</parrafo><tokens>" + WordToken("A", "a", "6") + "</tokens></texto>")},
        {"token area not an integer", AreaWordDocument(
             {}, "<texto><parrafo>p</parrafo><tokens>" + WordToken("A", "a", "uno") + "</tokens></texto>")},
        {"token without an area", AreaWordDocument({}, "<texto><parrafo>p</parrafo><tokens><token/></tokens></texto>")},
        {"no respuestas", AreaWordDocument({}, {}, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaWordItemModel model;
        EXPECT_THROW(model.Load(c.document), FormatError);
        EXPECT_FALSE(model.HasDocument());
    }
}

TEST(AreaWordItemModel, AuthoringProblems) {
    AreaWordItemModel model;
    model.Load(AreaWordDocument());
    EXPECT_TRUE(model.AuthoringProblems().isEmpty());
    // A token whose anchor is missing from the paragraph cannot be picked up; two areas share an id.
    const QByteArray texts = "<texto><parrafo>sin enlaces</parrafo><tokens>" + WordToken("A", "a", "1") + "</tokens></texto>";
    // Both faults are reported and not thrown: the load succeeds, and the missing anchor and the
    // repeated id count as one problem each.
    model.Load(AreaWordDocument(WordArea("1", "0,0,10,0,10,10") + WordArea("1", "20,0,30,0,30,10"), texts));
    EXPECT_EQ(model.AuthoringProblems().size(), 2);
}

}  // namespace
}  // namespace veldan
