// Item type 16 through its headless model: the passage and its links, selecting up to the limit,
// grading by answer groups, the stored selection and the authoring checks.
#include <gtest/gtest.h>

#include "PhraseSelectionFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/choice/PhraseSelectionItemModel.h"

namespace veldan {
namespace {

using test::Phrase;
using test::PhraseSelectionDocument;

// Exercises the phrase selection model without a widget: the fixture builds a document, phrases
// are toggled by id, and the result is read from the passage, the grade record or the saved
// answer. Parse and Column turn a grade record back into plain values, one per FRASE in record
// order, so a test compares a whole column at once. The table tests swap single pieces of the
// document, and a fresh model for each row keeps selections from carrying over.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

QList<QByteArray> Column(const pugi::xml_document& record, const char* field) {
    QList<QByteArray> values;
    for (pugi::xml_node entry : FindElement("FRASES", record.document_element()).children("FRASE"))
        values << ReadText(field, entry);
    return values;
}

TEST(PhraseSelectionItemModel, CleansThePassageAndFindsItsPhrases) {
    PhraseSelectionItemModel model;
    model.Load(PhraseSelectionDocument());
    EXPECT_EQ(model.Passage(),
              QByteArray("<p>El <A HREF=\"f1\">agua hierve</A> a cien grados; el <A HREF=\"f2\">hielo</A> flota y "
                         "<A HREF=\"f3\">el vapor sube</A>. <A HREF=\"f4\">Los peces nadan</A>.</p><BR>"));
    EXPECT_EQ(model.PhraseCount(), 4);
    // Phrases count from 1 here: 3 is f3 and 4 is f4, whose group list of -1 makes it a
    // distractor.
    EXPECT_EQ(model.PhraseText(3), QByteArray("el vapor sube"));
    EXPECT_EQ(model.PhraseGroupList(4), QByteArray("-1"));

    model.TogglePhrase("f2");
    // The FONT goes inside the link, around its text, so a marked phrase is still a link and can
    // be clicked again to unselect it.
    EXPECT_EQ(model.MarkedPassage("#FFFF00", "#000080"),
              QByteArray("<p>El <A HREF=\"f1\">agua hierve</A> a cien grados; el <A HREF=\"f2\"><FONT BGCOLOR=\"#FFFF00\" "
                         "COLOR=\"#000080\">hielo</FONT></A> flota y <A HREF=\"f3\">el vapor sube</A>. "
                         "<A HREF=\"f4\">Los peces nadan</A>.</p><BR>"));
}

TEST(PhraseSelectionItemModel, SelectsUpToTheLimit) {
    PhraseSelectionItemModel model;
    model.Load(PhraseSelectionDocument());
    EXPECT_FALSE(model.IsAnswered());
    // TogglePhrase returns whether the selection changed, so refusals show in the result and not
    // as an error.
    for (const char* id : {"f1", "f4", "f3"}) EXPECT_TRUE(model.TogglePhrase(id));
    EXPECT_FALSE(model.TogglePhrase("f2"));  // three selected already
    EXPECT_FALSE(model.TogglePhrase("f9"));  // no such phrase
    EXPECT_EQ(model.SelectedPhrases(), QList<QByteArray>({"f1", "f4", "f3"}));
    EXPECT_TRUE(model.TogglePhrase("f4"));  // a second click unselects
    EXPECT_TRUE(model.TogglePhrase("f2"));
    // The selection keeps the order of choosing, not that of the passage: dropping f4 leaves f1,
    // f3, and f2 joins at the end.
    EXPECT_EQ(model.SelectedPhrases(), QList<QByteArray>({"f1", "f3", "f2"}));
    EXPECT_TRUE(model.IsAnswered());
}

TEST(PhraseSelectionItemModel, GradesByAnswerGroups) {
    // f1 belongs to groups 0 and 1, so choosing it alone scores once in each: 2 of 3, or 0.667.
    // Choosing f1, f2 and f3 makes four memberships, yet CORRECTAS is expected to stay at the
    // total of 3.
    const QByteArray twoGroups = Phrase("f1", "0,1") + Phrase("f2", "0") + Phrase("f3", "1") + Phrase("f4", "-1");
    const QByteArray twoTexts = "<cant_textos>2</cant_textos><cant_frases>3</cant_frases>";
    struct Case {
        const char* name;
        QByteArray phrases;
        QByteArray counts;
        // Toggled in this order. No row has more than three ids, so the limit does not interfere
        // with the grading.
        std::vector<const char*> selected;
        QByteArray scoreText;
        QByteArray correct;
        // One flag per phrase in document order: 1 for a selected phrase that belongs to an answer
        // group. The flag does not depend on the marks: where f1 leaves two groups incomplete for
        // a single text, the score is 0.000 but f1 still has its 1.
        QList<QByteArray> hits;
    } cases[] = {
        {"the whole group", {}, {}, {"f1", "f2", "f3"}, "1.000", "3", {"1", "1", "1", "0"}},
        {"two and a distractor", {}, {}, {"f1", "f4", "f3"}, "0.667", "2", {"1", "0", "1", "0"}},
        {"one of three", {}, {}, {"f2"}, "0.333", "1", {"0", "1", "0", "0"}},
        {"distractors only", {}, {}, {"f4"}, "0.000", "0", {"0", "0", "0", "0"}},
        {"nothing", {}, {}, {}, "0.000", "0", {"0", "0", "0", "0"}},
        {"a phrase of two groups counts twice", twoGroups, twoTexts, {"f1"}, "0.667", "2", {"1", "0", "0", "0"}},
        {"both groups complete", twoGroups, twoTexts, {"f1", "f2", "f3"}, "1.000", "3", {"1", "1", "1", "0"}},
        {"more incomplete groups than texts", twoGroups, "<cant_textos>1</cant_textos><cant_frases>3</cant_frases>", {"f1"},
         "0.000", "0", {"1", "0", "0", "0"}},
        {"\"10\" is not group 1", Phrase("f1", "10") + Phrase("f2", "1") + Phrase("f3", "1") + Phrase("f4", "-1"), twoTexts,
         {"f2", "f3"}, "0.667", "2", {"0", "1", "1", "0"}},
        {"a group number out of range is passed over", Phrase("f1", "0,25") + Phrase("f2", "0") + Phrase("f3", "0") +
             Phrase("f4", "-1"), {}, {"f1", "f2", "f3"}, "1.000", "3", {"1", "1", "1", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseSelectionItemModel model;
        // The empty answer element starts each row with nothing selected, so the grade depends on
        // the toggles below alone.
        model.Load(PhraseSelectionDocument("<respuestas/>", c.phrases, c.counts));
        for (const char* id : c.selected) model.TogglePhrase(id);
        const pugi::xml_document record = Parse(model.Grade());
        EXPECT_EQ(ReadText("CALIFICACION", record), c.scoreText);
        // A distractor takes up a place but costs no marks: f1, f4, f3 gives 2 correct, and 2 / 3
        // is written as 0.667.
        EXPECT_EQ(ReadText("CORRECTAS", record), c.correct);
        // The total follows the limit of three phrases, not the number of groups or texts, so it
        // is the same in every row.
        EXPECT_EQ(ReadText("TOTAL", record), QByteArray("3"));
        EXPECT_EQ(Column(record, "CALIFICA"), c.hits);
    }
}

TEST(PhraseSelectionItemModel, GradeRecordStartsWithTheText) {
    PhraseSelectionItemModel model;
    model.Load(PhraseSelectionDocument());
    model.TogglePhrase("f3");
    const pugi::xml_document record = Parse(model.Grade());
    QList<QByteArray> order;
    for (pugi::xml_node child : record.document_element().children()) order << child.name();
    // Comparing the list of names checks their order as well as their presence.
    EXPECT_EQ(order, QList<QByteArray>({"ID_TEXTO", "TOTAL", "CORRECTAS", "CALIFICACION", "FRASES"}));
    EXPECT_EQ(ReadText("ID_TEXTO", record), QByteArray("T7"));
    // A step from a null pugixml node gives another null node, so a record with too few phrases
    // fails the comparison below instead of crashing.
    const pugi::xml_node third = FindElement("FRASES", record.document_element()).child("FRASE").next_sibling().next_sibling();
    QList<QByteArray> fields;
    for (pugi::xml_node child : third.children()) fields << child.name();
    EXPECT_EQ(fields, QList<QByteArray>({"ID", "TEXTO", "GRUPO", "SELECCIONADO", "CALIFICA"}));
    // The node type is checked apart from the value because CDATA and escaped text parse to the
    // same characters.
    EXPECT_EQ(FindChild("TEXTO", third).first_child().type(), pugi::node_cdata);
    EXPECT_EQ(ReadText("TEXTO", third), QByteArray("el vapor sube"));
    EXPECT_EQ(Column(record, "SELECCIONADO"), QList<QByteArray>({"0", "0", "1", "0"}));
}

TEST(PhraseSelectionItemModel, ComingBackRestoresTheSelection) {
    PhraseSelectionItemModel model;
    model.Load(PhraseSelectionDocument());
    model.TogglePhrase("f3");
    model.TogglePhrase("f1");
    const QByteArray saved = model.SaveAnswer();
    PhraseSelectionItemModel again;
    // The saved answer is a whole item document, so it loads again just like the one from the
    // fixture.
    again.Load(saved);
    EXPECT_EQ(again.SelectedPhrases(), QList<QByteArray>({"f3", "f1"}));
    // The colours are put into the markup as given, so two short distinct marks are enough for the
    // comparison.
    EXPECT_EQ(again.MarkedPassage("#1", "#2"), model.MarkedPassage("#1", "#2"));
    EXPECT_EQ(again.SaveAnswer(), saved);

    // Stored ids that are unknown, repeated or past the limit are passed over.
    PhraseSelectionItemModel damaged;
    // Read in order: f2 is taken, zz is unknown, the second f2 is skipped and does not toggle the
    // first one off, f1 and f4 fill the three places, and f3 comes too late.
    damaged.Load(PhraseSelectionDocument("<respuestas><selecciones><categoria>f2</categoria><categoria>zz</categoria>"
                                         "<categoria>f2</categoria><categoria>f1</categoria><categoria>f4</categoria>"
                                         "<categoria>f3</categoria></selecciones></respuestas>"));
    EXPECT_EQ(damaged.SelectedPhrases(), QList<QByteArray>({"f2", "f1", "f4"}));
}

TEST(PhraseSelectionItemModel, RefusesBrokenPassages) {
    struct Case {
        const char* name;
        QByteArray counts;
        QByteArray passage;
    } cases[] = {
        {"a link to no phrase", {}, "<a href=\"f1\">x</a> <a href=\"f9\">y</a>"},
        {"a link never closed", {}, "<a href=\"f1\">x"},
        {"a count that is no integer", "<cant_textos>1</cant_textos><cant_frases>tres</cant_frases>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseSelectionItemModel model;
        EXPECT_THROW(model.Load(PhraseSelectionDocument("<respuestas/>", {}, c.counts, c.passage)), FormatError);
        // A refused load leaves the model without a document, so a caller that catches the error
        // does not go on with a half-read item.
        EXPECT_FALSE(model.HasDocument());
    }
}

// These items load without an error, unlike the broken passages above; their faults come back as
// text for the author. With f1 and f2 in group 0 and a limit of three, for instance, the group is
// one member short, and the problem names cant_frases.
TEST(PhraseSelectionItemModel, AuthoringProblemsNameItemsWithoutFullMarks) {
    struct Case {
        const char* name;
        QByteArray phrases;
        QByteArray counts;
        // One fragment per problem, in the order they are reported. A limit of 0 is reported
        // twice, hence the repeated fragment.
        QStringList expected;
    } cases[] = {
        {"a sound item", {}, {}, {}},
        {"no selection allowed", {}, "<cant_textos>1</cant_textos><cant_frases>0</cant_frases>", {"cant_frases is 0", "cant_frases is 0"}},
        {"a group number out of range", Phrase("f1", "0,25") + Phrase("f2", "0") + Phrase("f3", "0") + Phrase("f4", "-1"), {}, {"\"25\""}},
        {"groups and texts disagree", Phrase("f1", "0") + Phrase("f2", "1") + Phrase("f3", "0") + Phrase("f4", "-1"), {}, {"cant_textos"}},
        {"members and limit disagree", Phrase("f1", "0") + Phrase("f2", "0") + Phrase("f3", "-1") + Phrase("f4", "-1"), {}, {"cant_frases"}},
        {"a phrase without a link", Phrase("f1", "0") + Phrase("f2", "0") + Phrase("f3", "0") + Phrase("f4", "-1") +
             Phrase("f5", "-1"), {}, {"\"f5\" has no link"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseSelectionItemModel model;
        model.Load(PhraseSelectionDocument("<respuestas/>", c.phrases, c.counts));
        const QStringList problems = model.AuthoringProblems();
        // The sizes must agree before the loop, which indexes both lists with the same n. A failed
        // ASSERT leaves the test at once, so the rows after it do not run.
        ASSERT_EQ(problems.size(), c.expected.size()) << problems.join(" | ").toStdString();
        for (int n = 0; n < problems.size(); ++n) EXPECT_TRUE(problems[n].contains(c.expected[n])) << problems[n].toStdString();
    }
}

}  // namespace
}  // namespace veldan
