// Item type 4 through its headless model: start values, choosing, grading on the shown values,
// the stored answer and the authoring checks.
#include <gtest/gtest.h>

#include "SignChoiceFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/choice/SignChoiceItemModel.h"

namespace veldan {
namespace {

using test::SignChoiceDocument;
using test::SignChoiceTokens;
using test::Token;
using test::Value;

// The nodes handed out later are only handles into the returned document, so callers keep it in a
// named variable for as long as they read from it.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// Lists one value per child of the element at the path, in document order, and the path starts
// below the root element. Without a field the child's own value is taken; with one, the text of
// that field inside the child. Child names are not looked at.
QList<QByteArray> Column(const pugi::xml_document& document, const char* path, const char* field = nullptr) {
    QList<QByteArray> values;
    for (pugi::xml_node entry : FindElement(path, document.document_element()).children())
        values << (field ? ReadText(field, entry) : ElementValue(entry));
    return values;
}

TEST(SignChoiceItemModel, GradesTheShownValues) {
    // Scores are the right tokens over the three graded ones, to three decimals: one of three
    // gives 0.333, two give 0.667. An untouched placeholder counts as wrong and still counts in
    // the total.
    struct Case {
        const char* name;
        // Applied in the order listed, so a later pair for the same token replaces the earlier
        // one: in "changed mind", token 1 goes from option 2 to option 3 and loses its point.
        // Tokens and options both count from 1.
        std::vector<std::pair<int, int>> choices;  // token, option
        QByteArray scoreText;
        QByteArray correct;
        QList<QByteArray> hits;
    } cases[] = {
        {"untouched placeholders", {}, "0.000", "0", {"0", "0", "0"}},
        {"the colon", {{1, 2}}, "0.333", "1", {"1", "0", "0"}},
        {"a comma instead", {{1, 1}}, "0.000", "0", {"0", "0", "0"}},
        {"all three", {{1, 2}, {2, 1}, {3, 1}}, "1.000", "3", {"1", "1", "1"}},
        {"changed mind", {{1, 2}, {2, 1}, {3, 1}, {1, 3}}, "0.667", "2", {"0", "1", "1"}},
        {"no sign at all", {{3, 3}}, "0.000", "0", {"0", "0", "0"}},
        {"the plain full stop and options outside the menu change nothing", {{4, 1}, {1, 4}, {1, 0}}, "0.000", "0", {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, so that no choice carries over from the case before.
        SignChoiceItemModel model;
        model.Load(SignChoiceDocument());
        // A pair that cannot apply must be ignored without throwing. Token 4 takes no choice, and
        // options 0 and 4 lie outside token 1's three.
        for (auto [token, option] : c.choices) model.ChooseOption(token, option);
        const pugi::xml_document record = Parse(model.Grade());
        EXPECT_EQ(ReadText("TOTAL", record), QByteArray("3"));  // the plain full stop is not graded
        EXPECT_EQ(ReadText("CORRECTAS", record), c.correct);
        EXPECT_EQ(ReadText("CALIFICACION", record), c.scoreText);
        // One flag for each graded token, in token order; token 4 has no entry, so the list has
        // three values.
        EXPECT_EQ(Column(record, "ELEMENTOS", "CALIFICA"), c.hits);
    }
}

// Right and wrong is decided by comparing whole values. The sign "." occurs inside the right value
// "...", so a substring search would pass it.
TEST(SignChoiceItemModel, AWrongSignInsideARightOneIsStillWrong) {
    SignChoiceItemModel model;
    // The token's own text is ":" but the value flagged right is "...", and the flag is what the
    // checks below follow. The third option, "#", is also the character that joins several values
    // in the grade record, so it must not match by way of a joined list.
    model.Load(SignChoiceDocument({}, Token("t1", ":", "__", "1", Value("...", true) + Value(".", false) + Value("#", false))));
    model.ChooseOption(1, 2);
    EXPECT_FALSE(model.IsTokenRight(1));
    model.ChooseOption(1, 3);
    EXPECT_FALSE(model.IsTokenRight(1));
    model.ChooseOption(1, 1);
    EXPECT_TRUE(model.IsTokenRight(1));
}

// The tokens here have an empty start text, which leaves the start value to the mode: 1 draws from
// the right values, 2 from the wrong ones and 3 from both. With another number, or text that is no
// number, the token stays empty.
TEST(SignChoiceItemModel, DrawsStartValuesAsTheModeSays) {
    const QByteArray unset = Token("t1", ":", "", "1", Value(",", false) + Value(":", true) + Value(";", false)) +
                             Token("t2", "\xBF", "", "1", Value("\xBF", true) + Value("\xA1", false));
    // The pool holds every text a token may start with under that mode. An empty scoreText skips
    // the score check: in mode 3 the draw may land on right or wrong values, so the score is not
    // fixed.
    struct Case {
        QByteArray mode;
        QList<QList<QByteArray>> pools;  // per token
        QByteArray scoreText;
    } cases[] = {
        {"1", {{":"}, {"\xBF"}}, "1.000"},  // untouched, right from the start
        {"2", {{",", ";"}, {"\xA1"}}, "0.000"},
        {"3", {{",", ":", ";"}, {"\xBF", "\xA1"}}, ""},
        {"7", {{""}, {""}}, "0.000"},
        {"uno", {{""}, {""}}, "0.000"},  // does not convert: nothing drawn, the item still loads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        for (quint32 seed : {1u, 2u, 3u, 4u}) {
            SignChoiceItemModel model;
            // The seed has to be set before Load, because the start values are drawn while
            // loading.
            model.SetRandomSeed(seed);
            model.Load(SignChoiceDocument({}, unset, c.mode));
            // Pools are indexed from 0 and tokens from 1, hence the shift. The check is that each
            // draw stays inside its pool, not that every member of the pool turns up.
            for (int token = 1; token <= 2; ++token) EXPECT_TRUE(c.pools[token - 1].contains(model.ShownText(token)));
            if (!c.scoreText.isEmpty()) {
                EXPECT_EQ(ReadText("CALIFICACION", Parse(model.Grade())), c.scoreText);
            }
        }
    }
}

TEST(SignChoiceItemModel, RendersTokensInTheirColours) {
    SignChoiceItemModel model;
    model.Load(SignChoiceDocument());
    // Option 2 of the third token is "!", a wrong sign, and it still gets the second colour below.
    // The colours tell chosen tokens from untouched ones and give away nothing about the grade.
    model.ChooseOption(3, 2);
    EXPECT_EQ(model.RenderedPassage("#0000FF", "#008000"),
              QByteArray("<p>Juan dijo<A HREF=\"t1\"><FONT COLOR=\"#0000FF\">__</FONT></A> <A HREF=\"t2\"><FONT "
                         "COLOR=\"#0000FF\">__</FONT></A>Vienes<A HREF=\"t3\"><FONT COLOR=\"#008000\">!</FONT></A> "
                         "Y se fue.</p><BR>"));
    // The em dash byte and a token written twice.
    const QByteArray dashed = Token("d", "\x14", "\x14", "1", Value("\x97", true) + Value(",", false));
    SignChoiceItemModel dash;
    dash.Load(SignChoiceDocument({}, dashed, "1", "<a href=\"d\">\x97</a>x<a href=\"d\">\x97</a>"));
    // The token is written with byte 0x14 but reads as 0x97 once loaded, which is the byte its
    // right value and the passage use. Without that match it could not count as right with no
    // choice made.
    EXPECT_EQ(dash.TokenValue(1), QByteArray("\x97"));
    EXPECT_TRUE(dash.IsTokenRight(1));
    // Both links with the same name show the one token's text and colour, so a change to link
    // replacement must cover every occurrence and not stop at the first.
    EXPECT_EQ(dash.RenderedPassage("#1", "#2"), QByteArray("<A HREF=\"d\"><FONT COLOR=\"#1\">\x97</FONT></A>x<A HREF=\"d\">"
                                                           "<FONT COLOR=\"#1\">\x97</FONT></A><BR>"));
}

TEST(SignChoiceItemModel, StoresShownTextsAndChoices) {
    SignChoiceItemModel model;
    model.Load(SignChoiceDocument());
    model.ChooseOption(1, 2);
    model.ChooseOption(3, 3);
    EXPECT_TRUE(model.IsAnswered());
    const QByteArray saved = model.SaveAnswer();
    const pugi::xml_document document = Parse(saved);
    // All four tokens are stored, including the ungraded one, whose text is empty. The untouched
    // second token keeps its placeholder, so positions in this list match token numbers.
    EXPECT_EQ(Column(document, "respuestas/Selecciones"), QList<QByteArray>({":", "__", "&nbsp;", ""}));
    EXPECT_EQ(FindElement("respuestas/Selecciones/seleccionado", document.document_element()).first_child().type(),
              pugi::node_cdata);
    // Holds the chosen option of each token, 0 meaning that none was chosen. It runs parallel to
    // the list of texts above.
    EXPECT_EQ(Column(document, "respuestas/Visitados"), QList<QByteArray>({"2", "0", "3", "0"}));
    // The blank option is stored and graded as the document writes it.
    EXPECT_EQ(Column(document, "CALIFICA/ELEMENTOS", "SELECCIONADA"), QList<QByteArray>({":", " ", "&nbsp;"}));

    SignChoiceItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.ShownText(1), QByteArray(":"));
    EXPECT_EQ(again.ChosenOption(3), 3);
    EXPECT_EQ(again.ShownText(2), QByteArray("__"));
    // Loading and saving with no new choice must give the same bytes, so a return visit cannot
    // alter a stored answer.
    EXPECT_EQ(again.SaveAnswer(), saved);
}

TEST(SignChoiceItemModel, AValueHoldingTheEndOfACdataSectionIsStoredWhole) {
    // Written as plain text in the document; stored as CDATA, which must take it whole.
    const QByteArray tokens =
        Token("t1", ":", "__", "1", "<elemento><valor>&lt;]]&gt;</valor><correcta>1</correcta></elemento>" + Value(",", false));
    SignChoiceItemModel model;
    model.Load(SignChoiceDocument("<respuestas></respuestas>", tokens));
    // Option 1 is the value "<]]>". Since "]]>" closes a CDATA section, the value cannot sit in a
    // single one: it has to be divided between sections, and reading must join the pieces again.
    model.ChooseOption(1, 1);
    model.Grade();
    const QByteArray saved = model.SaveAnswer();
    SignChoiceItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.ShownText(1), QByteArray("<]]>"));
    again.Grade();
    // The score is compared as well as the text, because a value cut short on the way back would
    // no longer equal the right value.
    EXPECT_EQ(again.Score(), model.Score());
    EXPECT_EQ(again.SaveAnswer(), saved);
}

TEST(SignChoiceItemModel, NeverAnsweredTokensDrawAgainOnReturn) {
    const QByteArray unset = Token("t1", ":", "", "1", Value(",", false) + Value(":", true) + Value(";", false));
    SignChoiceItemModel model;
    model.SetRandomSeed(5);
    // The stored text "X" goes with a stored choice of 0, so it must be dropped and a new value
    // drawn. Mode 2 draws from the wrong values, which leaves "," and ";".
    model.Load(SignChoiceDocument("<respuestas><Selecciones><seleccionado><![CDATA[X]]></seleccionado></Selecciones>"
                                  "<Visitados><visitado>0</visitado></Visitados></respuestas>", unset, "2"));
    EXPECT_EQ(model.ChosenOption(1), 0);
    EXPECT_TRUE(model.ShownText(1) == "," || model.ShownText(1) == ";");  // drawn again, not the stored text
    SignChoiceItemModel stored;
    // Here the stored choice is 2, so the stored ":" is kept and the mode has no say. A draw in
    // mode 2 could never give ":", so the full score proves that the answer was restored.
    stored.Load(SignChoiceDocument("<respuestas><Selecciones><seleccionado><![CDATA[:]]></seleccionado></Selecciones>"
                                   "<Visitados><visitado>2</visitado></Visitados></respuestas>", unset, "2"));
    EXPECT_EQ(stored.ShownText(1), QByteArray(":"));
    stored.Grade();
    EXPECT_EQ(stored.Score(), 1.0);
}

TEST(SignChoiceItemModel, GradeRecordDescribesEveryGradedToken) {
    SignChoiceItemModel model;
    model.Load(SignChoiceDocument());
    model.ChooseOption(2, 2);
    const pugi::xml_document record = Parse(model.Grade());
    // Token 2 is the entry after the first ELEMENTO. Its chosen option 2 is the wrong value, so
    // the fields below can tell the right, wrong and selected texts apart.
    const pugi::xml_node second = FindElement("ELEMENTOS", record.document_element()).child("ELEMENTO").next_sibling();
    QList<QByteArray> fields;
    for (pugi::xml_node child : second.children()) fields << child.name();
    // The comparison covers the order of the fields as well as their names, so adding or moving a
    // field in the record breaks it.
    EXPECT_EQ(fields, QList<QByteArray>({"ID_TEXTO", "ID", "TEXTO", "CORRECTAS", "INCORRECTAS", "MOSTRADA", "SELECCIONADA",
                                         "CALIFICA"}));
    EXPECT_EQ(ReadText("ID_TEXTO", second), QByteArray("TX4"));
    EXPECT_EQ(ReadText("ID", second), QByteArray("t2"));
    EXPECT_EQ(ReadText("TEXTO", second), QByteArray("\xBF"));
    EXPECT_EQ(ReadText("CORRECTAS", second), QByteArray("\xBF"));
    EXPECT_EQ(ReadText("INCORRECTAS", second), QByteArray("\xA1"));
    EXPECT_EQ(ReadText("SELECCIONADA", second), QByteArray("\xA1"));
    EXPECT_EQ(FindChild("INCORRECTAS", second).first_child().type(), pugi::node_cdata);
    // Several wrong values are joined with "#" in option order: the third token's "!" and "&nbsp;"
    // become "!#&nbsp;".
    EXPECT_EQ(Column(record, "ELEMENTOS", "INCORRECTAS")[2], QByteArray("!#&nbsp;"));
}

TEST(SignChoiceItemModel, AuthoringProblemsNameTokensThatCannotWork) {
    // Each expected text is a fragment that the problem at the same position must contain, so the
    // wording around it may change but the order and number of problems may not.
    struct Case {
        const char* name;
        QByteArray tokens;
        QByteArray mode;
        QStringList expected;
    } cases[] = {
        {"a sound item", SignChoiceTokens(), "1", {}},
        {"clickable, never graded", Token("t1", ":", "__", "2", Value(":", true)), "1", {"never graded"}},
        {"not linked", Token("t9", ":", "__", "1", Value(":", true)), "1", {"no link"}},
        {"no right value", Token("t1", ":", "__", "1", Value(",", false)), "1", {"no right value"}},
        {"no start value", Token("t1", ":", "", "1", Value(":", true)), "4", {"tipo_sel_palabra is 4"}},
        {"mode no integer", SignChoiceTokens(), "x", {"not an integer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignChoiceItemModel model;
        // The one-token cases leave the passage's other links without a token, and that by itself
        // is not reported. Loading succeeds in each case; the problems come only from the call
        // below.
        model.Load(SignChoiceDocument("<respuestas/>", c.tokens, c.mode));
        const QStringList problems = model.AuthoringProblems();
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // the same position and would run past the shorter one.
        ASSERT_EQ(problems.size(), c.expected.size()) << problems.join(" | ").toStdString();
        for (int n = 0; n < problems.size(); ++n) EXPECT_TRUE(problems[n].contains(c.expected[n])) << problems[n].toStdString();
    }
}

}  // namespace
}  // namespace veldan
