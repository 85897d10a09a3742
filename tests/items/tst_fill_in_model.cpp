// Item type 12 through its headless model: the row comparison, grading, the stored answer and the
// authoring checks.
#include <gtest/gtest.h>

#include "FillInFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/choice/FillInItemModel.h"

namespace veldan {
namespace {

using test::FillInDocument;
using test::FillInRows;

// A pugi document cannot be copied, so it leaves by move or elision. Callers keep the result in a
// named variable because the nodes they take from it are handles into it and die with it.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

TEST(FillInItemModel, ComparesAnswersAsTheRowKeySays) {
    // The key decides how a row is compared. If it reads as a number, the answer must be one too
    // and lie within the tolerance, bounds included: 3.5 with 0.1 takes 3.4 and 3.6 but not 3.61.
    // Otherwise the texts must be equal once outer blanks and letter case are set aside. For 1.1
    // with 0.2 the lower bound has to be exactly 0.9, though neither number has an exact binary
    // form.
    struct Case {
        const char* expected;
        const char* tolerance;
        const char* answer;
        bool right;
    } cases[] = {
        {"3.5", "0.1", "3.4", true},
        {"3.5", "0.1", "3.6", true},
        {"3.5", "0.1", "3.61", false},
        {"3.5", "0.1", "3,5", false},        // a decimal comma is no number
        {"3.5", "0.1", " 3.4 ", true},       // blanks around the number are trimmed
        {"3.5", "0.1", "", false},
        {"3.5", "0.1", "tres", false},
        {"3.5", "", "3.5", true},            // no tolerance: the number itself
        {"3.5", "", "3.50", true},
        {"3.5", "", "3.51", false},
        {"3.5", "poco", "3.5", false},       // a tolerance that is no number: nothing is right
        {"1.1", "0.2", "0.9", true},         // bounds are exact in decimal
        {"1.1", "0.2", "1.3", true},
        {"-2", "0.5", "-2.5", true},
        {"Ciudad de M\xE9xico", "", "  ciudad de m\xE9xico\t", true},
        {"Ciudad de M\xE9xico", "", "CIUDAD DE M\xC9XICO", true},  // accented letters upper-case too
        {"Ciudad de M\xE9xico", "", "Ciudad de Mexico", false},    // but the accent still counts
        {"Ciudad de M\xE9xico", "", "Ciudad  de M\xE9xico", false},
        {"\xF1" "and\xFA", "", "\xD1" "AND\xDA", true},
        {"<b>Monterrey</b>", "", "<b>Monterrey</b>", true},
    };
    for (const Case& c : cases) {
        // All the cases fail on the same source line, so the trace names the one at fault.
        SCOPED_TRACE(std::string(c.expected) + " | " + c.tolerance + " | " + c.answer);
        EXPECT_EQ(FillInItemModel::AnswerMatches(c.expected, c.tolerance, c.answer), c.right);
    }
}

TEST(FillInItemModel, UpperCasesEveryWindows1252Letter) {
    // The distance to the capital is not the same across the code page: E1 goes to C1, 20 hex
    // lower, but 9A goes to 8A, 10 lower, and FF to 9F, 60 lower. One fixed offset would get some
    // of these letters wrong.
    EXPECT_EQ(FillInItemModel::UpperCaseCp1252("az \xE1\xE9\xED\xF3\xFA\xFC\xF1\xE7 \x9A\x9C\x9E\xFF"),
              QByteArray("AZ \xC1\xC9\xCD\xD3\xDA\xDC\xD1\xC7 \x8A\x8C\x8E\x9F"));
    // Not letters, or no single upper-case form in the code page: kept.
    EXPECT_EQ(FillInItemModel::UpperCaseCp1252("\xF7\xDF\xB5\xAA 1.5 \x80"), QByteArray("\xF7\xDF\xB5\xAA 1.5 \x80"));
    // Control bytes such as 01 and 1F are trimmed from the ends along with blanks, tabs and line
    // ends; the blank between the letters stays.
    EXPECT_EQ(FillInItemModel::TrimBlanks("\x01 \t a b \r\n\x1F"), QByteArray("a b"));
}

TEST(FillInItemModel, GradesEachRowAndStoresBothPairs) {
    // Row 1 is typed and row 2 is a list, so a case needs one capture and one index. A `list2` of
    // -1 means that the list is left alone. 3.6 sits just on the bound of 3.5 with 0.1 and is
    // right, while 4 is outside it.
    struct Case {
        const char* name;
        QByteArray capture1;
        int list2;
        double score;
        QByteArray scoreText;
        QByteArray correct;
        bool answered;
    } cases[] = {
        {"both right", "3.45", 1, 1.0, "1", "2", true},
        {"only the typed row", "3.6", 0, 0.5, "0.5", "1", true},
        {"only the list row", "4", 1, 0.5, "0.5", "1", true},
        {"nothing given", "", -1, 0.0, "0", "0", false},
        {"blanks only", "   ", -1, 0.0, "0", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillInItemModel model;
        model.Load(FillInDocument());
        model.SetCapture(1, c.capture1);
        if (c.list2 >= 0) model.ChooseListEntry(2, c.list2);
        EXPECT_EQ(model.IsAnswered(), c.answered);
        // Grade() is not called here: SaveAnswer() writes the CALIFICA block itself, and the score
        // is read after it.
        const pugi::xml_document saved = Parse(model.SaveAnswer());
        EXPECT_DOUBLE_EQ(model.Score(), c.score);
        EXPECT_EQ(ReadText("CALIFICA/TOTAL", saved), QByteArray("2"));
        EXPECT_EQ(ReadText("CALIFICA/CORRECTAS", saved), c.correct);
        // This type writes the mark in its shortest form, 1, 0.5 or 0, without padded decimals.
        EXPECT_EQ(ReadText("CALIFICA/CALIFICACION", saved), c.scoreText);
        // Names are kept with the values so that the order is checked too: box, then list, row by
        // row, including the control that a row does not show.
        QList<QByteArray> stored;
        for (pugi::xml_node value : FindElement("respuestas/Valores", saved.document_element()).children())
            stored << QByteArray(value.name()) + "=" + ElementValue(value);
        // (A text of blanks only reads back empty, as XML drops white space between tags.)
        EXPECT_EQ(stored, QList<QByteArray>({"Captura1=" + FillInItemModel::TrimBlanks(c.capture1),
                                             "Lista1=-1", "Captura2=", "Lista2=" + QByteArray::number(c.list2)}));
    }
}

TEST(FillInItemModel, GradeRecordDescribesBothRows) {
    FillInItemModel model;
    model.Load(FillInDocument());
    // A decimal comma is no number, so row 1 is graded wrong, yet the record must still show 3,5
    // as it was typed.
    model.SetCapture(1, "3,5");
    model.ChooseListEntry(2, 1);
    const pugi::xml_document record = Parse(model.Grade());
    const pugi::xml_node root = record.document_element();
    QList<QByteArray> order;
    for (pugi::xml_node child : root.children()) order << child.name();
    // The whole list of names is compared, so adding, dropping or moving an element of the record
    // fails the test, even where its value is right.
    EXPECT_EQ(order, QList<QByteArray>({"TOTAL", "CORRECTAS", "CALIFICACION", "PREGUNTAS"}));

    const pugi::xml_node first = FindElement("PREGUNTAS/PREGUNTA", root);
    QList<QByteArray> fields;
    for (pugi::xml_node child : first.children()) fields << child.name();
    EXPECT_EQ(fields, QList<QByteArray>({"TEXTO", "RESPUESTA", "TIPO", "ERROR", "CAPTURA", "CALIFICA"}));
    // The question text is written as CDATA, so any mark-up in it stays text in the record.
    // ReadText alone would not notice the difference.
    EXPECT_EQ(FindChild("TEXTO", first).first_child().type(), pugi::node_cdata);
    EXPECT_EQ(ReadText("TEXTO", first), QByteArray("Litros por minuto"));
    // The key sits in an element inside another of the same name, hence the doubled path.
    EXPECT_EQ(ReadText("RESPUESTA/RESPUESTA", first), QByteArray("3.5"));
    EXPECT_EQ(ReadText("TIPO", first), QByteArray("C"));
    EXPECT_EQ(ReadText("ERROR", first), QByteArray("0.1"));
    EXPECT_EQ(ReadText("CAPTURA", first), QByteArray("3,5"));
    EXPECT_EQ(ReadText("CALIFICA", first), QByteArray("0"));

    // Looking up by path gives the first PREGUNTA, so the second row is reached as its sibling.
    const pugi::xml_node second = first.next_sibling("PREGUNTA");
    EXPECT_EQ(ReadText("CAPTURA", second), QByteArray("<b>Monterrey</b>"));  // the entry as written
    EXPECT_EQ(ReadText("CALIFICA", second), QByteArray("1"));
    EXPECT_EQ(ReadText("CALIFICACION", record), QByteArray("0.5"));
}

TEST(FillInItemModel, RowsFollowTheirType) {
    // A list row is graded on its list, whatever is in its capture box, and the other way round.
    FillInItemModel model;
    model.Load(FillInDocument(FillInRows("S", "Saltillo", "", "C", "Monterrey")));
    EXPECT_TRUE(model.ShowsList(1));
    EXPECT_FALSE(model.ShowsList(2));
    // Each row gets its right answer in the control it does not use, so grading from the wrong
    // control would mark both right.
    model.SetCapture(1, "Saltillo");
    model.ChooseListEntry(2, 1);
    EXPECT_FALSE(model.IsRowRight(1));
    EXPECT_FALSE(model.IsRowRight(2));
    // Entry 0 is Saltillo, the key of row 1, and lower-case monterrey matches the key of row 2, so
    // now both rows are right.
    model.ChooseListEntry(1, 0);
    model.SetCapture(2, "monterrey");
    EXPECT_TRUE(model.IsRowRight(1));
    EXPECT_TRUE(model.IsRowRight(2));
    model.ChooseListEntry(1, 7);  // outside the list: nothing chosen
    EXPECT_EQ(model.ListIndex(1), -1);
    EXPECT_FALSE(model.IsRowRight(1));
}

TEST(FillInItemModel, ComingBackRestoresTypedTextAndListState) {
    FillInItemModel model;
    model.Load(FillInDocument());
    // The leading blank is there to show that the text is stored as typed. Trimming belongs to the
    // comparison, not to what is saved.
    model.SetCapture(1, " 3.45 litros? no: 3.45");
    const QByteArray saved = model.SaveAnswer();

    FillInItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.Capture(1), QByteArray(" 3.45 litros? no: 3.45"));
    // The list was never opened: it stores -1, still shows no choice, now in the answered colours.
    EXPECT_EQ(again.ListIndex(2), -1);
    EXPECT_TRUE(again.ListAnswered(2));
    // Saving does not mark the list as answered in the model that was saved; only a reload from
    // the stored -1 does.
    EXPECT_FALSE(model.ListAnswered(2));
    EXPECT_EQ(again.SaveAnswer(), saved);

    // Starts from the restored model, so a choice made after coming back must survive the next
    // save as well.
    again.ChooseListEntry(2, 2);
    FillInItemModel third;
    third.Load(again.SaveAnswer());
    EXPECT_EQ(third.ListIndex(2), 2);
    EXPECT_EQ(third.GradedAnswer(2), QByteArray("Torre\xF3n"));

    // `list1` and `answered1` are checked apart because they can disagree: a stored index of 9
    // selects nothing, but the row still counts as answered, while an empty element leaves it
    // untouched.
    struct Case {
        const char* name;
        QByteArray respuestas;
        int list1;
        bool answered1;
    } stored[] = {
        {"index past the list selects nothing", "<respuestas><Valores><Lista1>9</Lista1></Valores></respuestas>", -1, true},
        {"empty Lista leaves the list untouched", "<respuestas><Valores><Lista1></Lista1></Valores></respuestas>", -1, false},
        {"no Valores", "<respuestas><Otros/></respuestas>", -1, false},
    };
    for (const Case& c : stored) {
        SCOPED_TRACE(c.name);
        FillInItemModel restored;
        restored.Load(FillInDocument(FillInRows("S", "Saltillo", "", "S", "Saltillo"), c.respuestas));
        EXPECT_EQ(restored.ListIndex(1), c.list1);
        EXPECT_EQ(restored.ListAnswered(1), c.answered1);
    }
    // An index that is not a number is refused outright, unlike one that is merely too large, and
    // the model is left without a document.
    FillInItemModel damaged;
    EXPECT_THROW(damaged.Load(FillInDocument(FillInRows("S", "a", "", "S", "a"),
                                             "<respuestas><Valores><Lista1>uno</Lista1></Valores></respuestas>")),
                 FormatError);
    EXPECT_FALSE(damaged.HasDocument());
}

// A chosen list entry is stored as its index and graded on its text: whatever the text holds,
// every reload must read the same text, grade the same and save the very same document.
TEST(FillInItemModel, ChosenListTextSurvivesEveryReload) {
    // `written` and `key` are XML source, while `text` is what remains after parsing, so &amp; in
    // the first two is a plain & in the third. In the last case, taking the inner reference out of
    // Sal&#&#x1E;x1E;tillo leaves Sal&#x1E;tillo, itself a reference. One pass is not enough to
    // reach Saltillo, and what is left over would change the text on a later reload.
    struct Case {
        const char* name;
        QByteArray written;  // the entry's `texto` content as the document holds it
        QByteArray text;     // what the entry reads
        QByteArray key;      // Respuesta2, as the document holds it
    } cases[] = {
        {"plain", "Saltillo", "Saltillo", "Saltillo"},
        {"accented", "<![CDATA[Torre\xF3n]]>", "Torre\xF3n", "TORRE\xD3N"},
        {"ampersand", "Tom &amp; Jerry", "Tom & Jerry", "tom &amp; jerry"},
        {"a reference written as text", "&amp;#x1E;", "&#x1E;", "&amp;#x1E;"},
        {"mark-up written as text", "&lt;b&gt;Monterrey&lt;/b&gt;", "<b>Monterrey</b>", "&lt;b&gt;Monterrey&lt;/b&gt;"},
        {"end of a CDATA section", "a ]]&gt; b", "a ]]> b", "a ]]&gt; b"},
        {"removals that join a new reference", "<![CDATA[Sal&#&#x1E;x1E;tillo]]>", "Saltillo", "Saltillo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otra comes first so that the entry under test has index 1; an index lost and read back
        // as 0 would then be noticed.
        const QByteArray listado =
            "<elemento><texto>Otra</texto></elemento><elemento><texto>" + c.written + "</texto></elemento>";
        FillInItemModel model;
        model.Load(FillInDocument(FillInRows("C", "3.5", "0.1", "S", c.key), "<respuestas></respuestas>", listado));
        // ASSERT rather than EXPECT, because the next line reads entry 1 and must not run on a
        // shorter list.
        ASSERT_EQ(model.ListChoices().size(), 2);
        EXPECT_EQ(model.ListChoices().at(1), c.text);
        model.ChooseListEntry(2, 1);
        model.Grade();
        EXPECT_EQ(model.Score(), 0.5);  // row 1 left empty, row 2 right
        const QByteArray saved = model.SaveAnswer();
        // Every round starts from the same `saved` bytes, and its own output must equal them, so
        // one equal round stands for a chain of any length.
        for (int reload = 1; reload <= 3; ++reload) {
            SCOPED_TRACE(reload);
            FillInItemModel again;
            again.Load(saved);
            EXPECT_EQ(again.ListIndex(2), 1);
            EXPECT_EQ(again.GradedAnswer(2), c.text);
            again.Grade();
            EXPECT_EQ(again.Score(), 0.5);
            EXPECT_EQ(again.SaveAnswer(), saved);
        }
    }
}

TEST(FillInItemModel, TextBlocksLoseTheirEmptyParagraphs) {
    FillInItemModel model;
    model.Load(FillInDocument());
    // Only paragraphs with text are left, their tags untouched.
    EXPECT_EQ(model.BaseText(), QByteArray("<p>Un grifo gotea.</p><p>Pierde agua.</p>"));
    EXPECT_EQ(model.SecondText(), QByteArray("<p>Responde.</p>"));
    EXPECT_EQ(model.ListChoices().size(), 3);
    // The legend keeps its Windows-1252 byte E1; the model does not convert it to UTF-8, so
    // callers that show it have to.
    EXPECT_EQ(model.Legend(2), QByteArray("Ciudad con m\xE1s lluvia"));
}

TEST(FillInItemModel, AuthoringProblemsNameRowsThatCannotWork) {
    // A tolerance is checked only beside a numeric key: the key dos with -1 in the third faulty
    // item adds no problem, while the key 2 with -1 gives Error2. A text key with no tolerance,
    // such as x, is sound.
    struct Case {
        const char* name;
        QByteArray rows;
        QByteArray listado;
        QStringList expected;  // a word each problem must contain, in order
    } cases[] = {
        {"a sound item", FillInRows("C", "3.5", "0.1", "S", "&lt;b&gt;Monterrey&lt;/b&gt;"), {}, {}},
        {"unknown row type", FillInRows("X", "3.5", "", "S", "Saltillo"), {}, {"tipo1"}},
        {"empty key", FillInRows("C", " ", "", "S", "Saltillo"), {}, {"Respuesta1"}},
        {"tolerance not a number", FillInRows("C", "3.5", "algo", "C", "dos", "-1"), {}, {"Error1"}},
        {"negative tolerance", FillInRows("C", "x", "", "C", "2", "-1"), {}, {"Error2"}},
        {"key on no entry", FillInRows("C", "3.5", "", "S", "Puebla"), {}, {"listado"}},
        {"empty list", FillInRows("S", "Saltillo", "", "C", "2"), "<x/>", {"listado"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillInItemModel model;
        // An empty `listado` selects the fixture's own list, so the case of a list without entries
        // has to pass a stray element, `<x/>`, instead of nothing.
        model.Load(c.listado.isEmpty() ? FillInDocument(c.rows) : FillInDocument(c.rows, "<respuestas/>", c.listado));
        const QStringList problems = model.AuthoringProblems();
        // Stops here when the counts differ, since the loop below uses the index of a problem to
        // read `expected`.
        ASSERT_EQ(problems.size(), c.expected.size()) << problems.join(" | ").toStdString();
        for (int n = 0; n < problems.size(); ++n) EXPECT_TRUE(problems[n].contains(c.expected[n])) << problems[n].toStdString();
    }
}

}  // namespace
}  // namespace veldan
