// Item type 1 through its headless model, and the item contract (Load, Grade, SaveAnswer) that
// every type shares.
#include <gtest/gtest.h>

#include "ChoiceFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemText.h"
#include "items/XmlUtils.h"
#include "items/choice/ChoiceItemModel.h"

namespace veldan {
namespace {

using test::ChoiceDocument;
using test::ChoiceOption;

// Runs the choice model without widgets: a sample document is loaded, rows are chosen by number,
// and the outcome is read from the grade record and the saved document. Rows count from 1, with
// the document's options first and "No sé" last, and 0 stands for no choice. Saving also grades,
// so a saved text holds both the stored rows and the record. The later tests look at what happens
// around the choice: where the record goes, repeated saving, loading again, and what is left after
// a failed load.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Gives one value per row, so the length of the list also shows how many rows were stored.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    const pugi::xml_document document = Parse(saved);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/opciones", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// Turns plain literals into byte arrays, the type in which stored answers are read back and
// compared.
QList<QByteArray> Values(std::initializer_list<const char*> texts) {
    QList<QByteArray> values;
    for (const char* text : texts) values.append(text);
    return values;
}

// The clicks are made in order, so a later valid one replaces an earlier one. The score is given
// twice because the record writes it with three decimals, such as -0.250, while Score returns the
// number.
struct ChoiceCase {
    const char* name;
    std::vector<int> clicks;
    bool answered;
    QByteArray scoreText;
    double score;
    QByteArray correct;
    QList<QByteArray> stored;
};

TEST(ChoiceItemModel, GradesAndStoresEveryKindOfChoice) {
    // "No sé" is stored in row 5 but counts as unanswered and scores 0, as no choice does, while a
    // wrong option costs 0.25. Rows 0, 6 and -1 lie outside 1 to 5 and leave the earlier choice of
    // 4 standing.
    const ChoiceCase cases[] = {
        {"right option b", {2}, true, "1.000", 1.0, "1", Values({"0", "1", "0", "0", "0"})},
        {"wrong option a", {1}, true, "-0.250", -0.25, "0", Values({"1", "0", "0", "0", "0"})},
        {"no se", {5}, false, "0.000", 0.0, "0", Values({"0", "0", "0", "0", "1"})},
        {"nothing chosen", {}, false, "0.000", 0.0, "0", Values({"0", "0", "0", "0", "0"})},
        {"a then c", {1, 3}, true, "-0.250", -0.25, "0", Values({"0", "0", "1", "0", "0"})},
        {"b twice stays chosen", {2, 2}, true, "1.000", 1.0, "1", Values({"0", "1", "0", "0", "0"})},
        {"rows outside are ignored", {4, 0, 6, -1}, true, "-0.250", -0.25, "0", Values({"0", "0", "0", "1", "0"})},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceItemModel model;
        model.Load(ChoiceDocument());
        for (int row : c.clicks) model.SelectOption(row);
        EXPECT_EQ(model.IsAnswered(), c.answered);
        // Grade is not called first: SaveAnswer works out the score and writes the record by
        // itself.
        const QByteArray saved = model.SaveAnswer();
        EXPECT_DOUBLE_EQ(model.Score(), c.score);
        EXPECT_EQ(StoredAnswer(saved), c.stored);
        const pugi::xml_document document = Parse(saved);
        // In a saved document the record is a child of the root, so the path has to name it. In
        // the text that Grade returns, the record is the root.
        EXPECT_EQ(ReadText("CALIFICA/CALIFICACION", document), c.scoreText);
        EXPECT_EQ(ReadText("CALIFICA/CORRECTAS", document), c.correct);
        EXPECT_EQ(ReadText("CALIFICA/TOTAL", document), QByteArray("1"));
    }
}

TEST(ChoiceItemModel, GradeRecordListsEveryOption) {
    ChoiceItemModel model;
    model.Load(ChoiceDocument());
    model.SelectOption(2);
    const pugi::xml_document record = Parse(model.Grade());
    const pugi::xml_node root = record.document_element();
    EXPECT_STREQ(root.name(), "CALIFICA");
    int order = 0;
    for (pugi::xml_node option : FindChild("OPCIONES", root).children("OPCION")) {
        ++order;
        SCOPED_TRACE(order);
        // Option b is the only one both right and chosen. The wrong options that were left alone
        // still get CALIFICA 0, so that value marks the right choice and not every correct
        // decision.
        const bool isB = order == 2;
        EXPECT_EQ(ReadText("ORDEN", option), QByteArray::number(order));
        EXPECT_EQ(ReadText("ID_ORIGEN", option), QByteArray::number(10 + order));
        EXPECT_EQ(ReadText("CORRECTA", option), QByteArray(isB ? "1" : "0"));
        EXPECT_EQ(ReadText("SELECCIONADA", option), QByteArray(isB ? "1" : "0"));
        EXPECT_EQ(ReadText("CALIFICA", option), QByteArray(isB ? "1" : "0"));
        EXPECT_EQ(FindChild("TEXTO", option).first_child().type(), pugi::node_cdata);
    }
    // "No sé" can be chosen but is not an option of the document, so the record lists four entries
    // for five rows.
    EXPECT_EQ(order, 4);
    EXPECT_EQ(ReadText("OPCIONES/OPCION/TEXTO", root), QByteArray("<p>tres</p>"));  // as read
    EXPECT_STREQ(root.first_child().name(), "TOTAL");
}

TEST(ChoiceItemModel, ReadsTheKeyAndOddOptions) {
    // An option is right only if its key is exactly 1: neither si nor a 1 with a blank before it
    // counts. If no option is right the number is 0, and any option chosen is then wrong.
    struct Case {
        const char* name;
        QByteArray options;
        int correctOption;
        int clicked;
        QByteArray scoreText;
    } cases[] = {
        {"no option right: every option is wrong", ChoiceOption("1", "a", "0") + ChoiceOption("2", "b", "") +
             ChoiceOption("3", "c", "si") + ChoiceOption("4", "d", " 1"), 0, 2, "-0.250"},
        {"two right: the later counts", ChoiceOption("1", "a", "1") + ChoiceOption("2", "b", "0") +
             ChoiceOption("3", "c", "1") + ChoiceOption("4", "d", "0"), 3, 1, "-0.250"},
        {"missing keys read empty", "<opcion></opcion><opcion><correcta>1</correcta></opcion><x/><y/>", 2, 2, "1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceItemModel model;
        model.Load(ChoiceDocument(c.options));
        // Child elements count as options whatever their name, so x and y fill rows 3 and 4 in the
        // last case.
        EXPECT_EQ(model.OptionCount(), 4);
        EXPECT_EQ(model.CorrectOption(), c.correctOption);
        model.SelectOption(c.clicked);
        EXPECT_EQ(ReadText("CALIFICACION", Parse(model.Grade())), c.scoreText);
    }
    ChoiceItemModel model;
    // Options with no content at all still load, and their id and text read as empty.
    model.Load(ChoiceDocument("<opcion/><opcion/><opcion/><opcion/>"));
    EXPECT_EQ(model.OptionId(1), QByteArray());
    EXPECT_EQ(model.OptionText(1), QByteArray());
}

TEST(ChoiceItemModel, AnItemWithoutOptionsIsAnAuthoringProblem) {
    ChoiceItemModel model;
    // An empty argument gives the sample's own options, as other tests here use it, so a blank is
    // passed to get none.
    model.Load(ChoiceDocument(" "));
    EXPECT_EQ(model.AuthoringProblems(), QStringList{"has no options to choose from"});
    model.Load(ChoiceDocument(ChoiceOption("1", "a", "1")));
    EXPECT_TRUE(model.AuthoringProblems().isEmpty());
}

TEST(ChoiceItemModel, OtherOptionCountsKeepNoSeAsTheLastRow) {
    ChoiceItemModel model;
    // Three options make four rows, so number 4 is "No sé" here and scores 0, where in the sample
    // it is a wrong option. Its row has to be worked out from the number of options and can't be
    // taken as 5.
    model.Load(ChoiceDocument(ChoiceOption("1", "a", "0") + ChoiceOption("2", "b", "1") + ChoiceOption("3", "c", "0")));
    EXPECT_EQ(model.RowCount(), 4);
    model.SelectOption(4);  // "No sé"
    EXPECT_EQ(ReadText("CALIFICACION", Parse(model.Grade())), QByteArray("0.000"));
    EXPECT_EQ(StoredAnswer(model.SaveAnswer()), Values({"0", "0", "0", "1"}));
}

TEST(ChoiceItemModel, StoredAnswerIsRestored) {
    // The mark and the choice are separate: a stored 2 shows the row as marked, but only a 1 makes
    // it the selected option. The fourth case also shows that element names are found in other
    // capitals, and that rows past the end of a short answer are unmarked.
    struct Case {
        const char* name;
        QByteArray respuestas;
        int selected;
        QList<QByteArray> marked;  // "1" where the mark shows selected, rows 1..5
    } cases[] = {
        {"no respuestas", "", 0, Values({"0", "0", "0", "0", "0"})},
        {"empty respuestas", "<respuestas/>", 0, Values({"0", "0", "0", "0", "0"})},
        {"c chosen", "<respuestas><opciones><opcion>0</opcion><opcion>0</opcion><opcion>1</opcion>"
                     "<opcion>0</opcion><opcion>0</opcion></opciones></respuestas>", 3, Values({"0", "0", "1", "0", "0"})},
        {"short answer", "<RESPUESTAS><Opciones><opcion>0</opcion><opcion>1</opcion></Opciones></RESPUESTAS>", 2,
         Values({"0", "1", "0", "0", "0"})},
        {"odd value shows but does not count", "<respuestas><opciones><opcion>0</opcion><opcion>2</opcion>"
                                               "</opciones></respuestas>", 0, Values({"0", "1", "0", "0", "0"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceItemModel model;
        model.Load(ChoiceDocument({}, c.respuestas));
        EXPECT_EQ(model.SelectedOption(), c.selected);
        QList<QByteArray> marked;
        // Goes over all five rows, even where the stored answer has fewer values.
        for (int row = 1; row <= 5; ++row) marked.append(model.IsRowMarked(row) ? "1" : "0");
        EXPECT_EQ(marked, c.marked);
    }
}

TEST(ChoiceItemModel, LeavingAndComingBackShowsTheSameChoice) {
    ChoiceItemModel first;
    first.Load(ChoiceDocument());
    first.SelectOption(4);
    MemoryStream stream;
    first.SaveAnswer(stream);
    // The stream is rewound after saving, which lets the second model load it without a seek.
    EXPECT_EQ(stream.position(), 0);

    ChoiceItemModel again;
    again.Load(stream);
    EXPECT_EQ(again.SelectedOption(), 4);
    EXPECT_EQ(again.SaveAnswer(), StreamToText(stream));
}

// Only a lower-case p tag at the very start is removed, along with its closing tag and a line
// break just before that. Later paragraphs stay whole, and a first paragraph that is never closed
// loses just its opening tag.
TEST(ChoiceItemModel, StripFirstParagraph) {
    struct Case {
        QByteArray input;
        QByteArray expected;
    } cases[] = {
        {"<p>uno</p><p>dos</p>", "uno<p>dos</p>"},
        {"<p>uno\r\n</p>", "uno"},
        {"<p>sin cierre", "sin cierre"},
        {"<P>may\xFA" "sculas</P>", "<P>may\xFA" "sculas</P>"},
        {"texto <p>medio</p>", "texto <p>medio</p>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(ChoiceItemModel::StripFirstParagraph(c.input), c.expected);
    }
}

// The contract every type shares, shown through type 1.

TEST(ItemContract, GradeInsertsTheRecordBeforePantallaAndReplacesItLater) {
    ChoiceItemModel model;
    model.Load(ChoiceDocument());
    model.SelectOption(1);
    model.Grade();
    model.SelectOption(2);
    model.Grade();
    const pugi::xml_node root = model.Document().document_element();
    const pugi::xml_node record = FindChild("CALIFICA", root);
    ASSERT_TRUE(record);
    // The record has a fixed place, directly before pantalla, and the second grading must leave it
    // there.
    EXPECT_EQ(record.next_sibling(), FindChild("pantalla", root));
    EXPECT_EQ(ReadText("CALIFICA/CALIFICACION", model.Document()), QByteArray("1.000"));
    // One TOTAL shows that the second grading replaced the content of the record, since adding to
    // it would leave two.
    EXPECT_EQ(std::distance(record.children("TOTAL").begin(), record.children("TOTAL").end()), 1);
}

// Saving writes the rows and the record into the model's own document, so a second save starts
// from a changed one. Both parts must be replaced and not added again for the texts to be equal.
TEST(ItemContract, SaveAnswerTwiceGivesTheSameText) {
    ChoiceItemModel model;
    model.Load(ChoiceDocument());
    model.SelectOption(3);
    const QByteArray first = model.SaveAnswer();
    EXPECT_EQ(model.SaveAnswer(), first);
    EXPECT_FALSE(first.contains('\n'));
    // The text keeps its CDATA section and its one-byte encoding: the accented letter is the
    // single byte F3, where UTF-8 would need two.
    EXPECT_TRUE(first.contains("<![CDATA[<p>veintid\xF3s</p>]]>"));
}

TEST(ItemContract, ShortStreamsLeaveTheModelEmpty) {
    // These have 0, 8 and 9 bytes. The second is well-formed XML and is still ignored, so the
    // length decides before any parsing. Loading them raises nothing, and the error comes with the
    // first call that needs a document.
    for (const QByteArray& text : {QByteArray(), QByteArray("<datos/>"), QByteArray("123456789")}) {
        ChoiceItemModel model;
        model.Load(text);
        EXPECT_FALSE(model.HasDocument());
        EXPECT_THROW(model.Grade(), Error);
        EXPECT_THROW(model.SaveAnswer(), Error);
        EXPECT_DOUBLE_EQ(model.Score(), 0.0);
    }
    ChoiceItemModel model;
    EXPECT_THROW(model.Load(QByteArray("<datos>xx</")), FormatError);  // 10 bytes: parsed, broken
    EXPECT_FALSE(model.HasDocument());
}

TEST(ItemContract, ReloadingReplacesTheDefinitionAndState) {
    ChoiceItemModel model;
    model.Load(ChoiceDocument());
    model.SelectOption(2);
    // The new item has a single option, so the earlier choice of row 2 must go together with the
    // old definition.
    model.Load(ChoiceDocument(ChoiceOption("9", "x", "1")));
    EXPECT_EQ(model.OptionCount(), 1);
    EXPECT_EQ(model.SelectedOption(), 0);
    EXPECT_THROW(model.Load(QByteArray("<datos><x></datos>")), FormatError);
    // A failed load doesn't fall back to the item that was there before: its document and its
    // options are gone as well.
    EXPECT_FALSE(model.HasDocument());
    EXPECT_EQ(model.OptionCount(), 0);
}

TEST(ItemContract, MissingRespuestasOrPlaceForTheRecordFailCleanly) {
    ChoiceItemModel noAnswer;
    // Grading needs only a place for the record and works without respuestas. Saving also has to
    // write the rows there, so it throws.
    noAnswer.Load(ChoiceDocument({}, ""));
    noAnswer.SelectOption(2);
    EXPECT_NO_THROW(noAnswer.Grade());
    EXPECT_THROW(noAnswer.SaveAnswer(), Error);

    QByteArray bare = ChoiceDocument();
    // Cuts the sample off just before pantalla and closes the root again, which leaves well-formed
    // XML without the element that the record goes in front of.
    bare = bare.left(bare.indexOf("  <pantalla>")) + "</datos>";
    ChoiceItemModel noPlace;
    noPlace.Load(bare);
    noPlace.SelectOption(2);
    EXPECT_THROW(noPlace.Grade(), Error);
    EXPECT_THROW(noPlace.SaveAnswer(), Error);
    // The failed calls must not leave part of a record in the document.
    EXPECT_FALSE(FindChild("CALIFICA", noPlace.Document().document_element()));

    // A record that exists is rewritten in place even without pantalla.
    ChoiceItemModel withRecord;
    // The replacement changes bare itself, which is why this case comes last. The old record holds
    // only a viejo element, and the score read afterwards shows that it was filled anew.
    withRecord.Load(bare.replace("</datos>", "<CALIFICA><viejo/></CALIFICA></datos>"));
    withRecord.SelectOption(5);
    EXPECT_EQ(ReadText("CALIFICACION", Parse(withRecord.Grade())), QByteArray("0.000"));
}

}  // namespace
}  // namespace veldan
