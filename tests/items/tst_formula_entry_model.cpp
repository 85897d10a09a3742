// The formula entry models (types 22 and 21), headless: grading in every mode, the stored
// answer, the grade record, damaged documents and authoring problems.
#include <gtest/gtest.h>

#include "FormulaFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// A new model for each call, so no case sees the answer of the one before. Grade has to come
// before Score, which reads 0 until then. Callers name Model themselves, because it cannot be
// deduced from a lambda.
template <typename Model>
double ScoreOf(const QByteArray& document, const std::function<void(Model&)>& answer) {
    Model model;
    model.Load(document);
    answer(model);
    model.Grade();
    return model.Score();
}

// Nodes found in the result belong to it, so callers keep the document in a variable while they
// read from it.
pugi::xml_document Parsed(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// The score is 1 or 0 throughout, since a formula entry is right or wrong as a whole.
struct EntryCase {
    const char* name;
    QByteArray keys;
    const char* typed;
    double score;
};

TEST(FormulaEntryModel, GradesEveryMode) {
    const QByteArray number = ExpressionKeys(1, "2x+y");
    const QByteArray shorter = ExpressionKeys(2, "x+x+x+y");
    // The x values, the results wanted for them and the error allowed, which is 0 here.
    const QByteArray table = TableKeys("1,2,3", "2,4,6", "0");
    // Some table cases turn on small differences. With error 0.5, 2x+0.4 is off by 0.4 and passes,
    // while 2x+0.6 fails. As doubles, 0.8 - 0.7 comes out slightly above 0.1, so a bare comparison
    // would reject the end of the range. 1/x at 3 gives 0.3333..., which matches 0.333 once
    // rounded.
    const EntryCase cases[] = {
        // Mode 1: the value of 2x+y at x = 3, y = 6 is 12 (the given expression gets the
        // implicit-product rewrite too), compared to 2 decimals as a plain number.
        {"number", number, "12", 1}, {"number with decimals", number, "12.00", 1},
        {"rounds to 12.00", number, "12.004", 1}, {"rounds to 12.01", number, "12.006", 0},
        {"an expression is no number", number, "2*3+6", 0}, {"spaces", number, " 1 2 ", 1},
        {"wrong number", number, "11", 0}, {"empty", number, "", 0},
        // Mode 2: equal value and shorter than the given expression.
        {"shorter", shorter, "3x+y", 1}, {"written product", shorter, "3*x+y", 1}, {"reordered", shorter, "y+3x", 1},
        {"not shorter", shorter, "x+x+x+y", 0}, {"other value", shorter, "3x+2y", 0}, {"unreadable", shorter, "3x+", 0},
        {"blank", shorter, "  ", 0},
        // An expression that does not evaluate never matches another that does not either.
        {"both fail", ExpressionKeys(2, "x+x+sin(x)"), "x+(", 0},
        // Mode 3: the function of the table 1->2, 2->4, 3->6.
        {"table", table, "2x", 1}, {"table sum", table, "x+x", 1}, {"table square", table, "x^2", 0},
        {"unbound y", table, "2y", 0}, {"table empty", table, "", 0},
        {"fewer values", TableKeys("1,2,3", "2,4"), "2x", 0},
        {"missing error is 0", TableKeys("1,2", "2.001,4"), "2x", 0},
        {"within the error", TableKeys("1,2", "2,4", "0.5"), "2x+0.4", 1},
        {"outside the error", TableKeys("1,2", "2,4", "0.5"), "2x+0.6", 0},
        {"error end included", TableKeys("1", "0.7", "0.1"), "0.8", 1},
        {"rounded to 3 decimals", TableKeys("3", "0.333"), "1/x", 1},
        {"unknown mode", ExpressionKeys(4, "2x+y"), "12", 0},
    };
    for (const EntryCase& c : cases) {
        // The scores are exactly 0 or 1, so comparing doubles for equality is sound here.
        const double score = ScoreOf<FormulaEntryItemModel>(
            FormulaEntryDocument(c.keys), [&](FormulaEntryItemModel& m) { m.SetFormulaText(c.typed); });
        EXPECT_EQ(score, c.score) << c.name << ": " << c.typed;
    }
}

TEST(FormulaEntryModel, GradeRecordAndStoredAnswer) {
    FormulaEntryItemModel model;
    model.Load(FormulaEntryDocument(ExpressionKeys(2, "x+x+x+y")));
    // \xF3 is a single byte for the accented o, where UTF-8 would need two, so the model hands its
    // texts out in a one-byte encoding.
    EXPECT_EQ(model.Base(), "<p>Simplifica la expresi\xF3n.</p>");
    // The given expression at x = 3, y = 6: 3+3+3+6 = 15.
    EXPECT_EQ(model.ExpectedResult(), "15");
    EXPECT_FALSE(model.IsAnswered());
    model.SetFormulaText(" 3x+y ");
    EXPECT_TRUE(model.IsAnswered());

    const pugi::xml_document record = Parsed(model.Grade());
    EXPECT_EQ(ReadText("TOTAL", record), "1");
    EXPECT_EQ(ReadText("CORRECTAS", record), "1");
    EXPECT_EQ(ReadText("CALIFICACION", record), "1");
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/ID", record), "F22-1");
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/MUESTRA_ECUACION", record), "S");
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/ECUACION", record), "x+x+x+y");
    // The record holds the formula without the spaces around it, while the stored answer below
    // keeps them as typed.
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/RESPUESTA", record), "3x+y");
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/CALIFICA", record), "1");

    const QByteArray saved = model.SaveAnswer();
    const pugi::xml_document document = Parsed(saved);
    EXPECT_EQ(ReadText("respuestas/Valores/valor", document), " 3x+y ");
    FormulaEntryItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.FormulaText(), " 3x+y ");
    // Loading and saving again must not change a byte, or an answer would drift each time the item
    // is reopened.
    EXPECT_EQ(again.SaveAnswer(), saved);
    // Saving grades as well, so the score is there without a call to Grade.
    EXPECT_EQ(again.Score(), 1.0);
}

TEST(FormulaEntryModel, DamagedDocuments) {
    FormulaEntryItemModel model;
    // The mode is the word "dos" where a number is needed. After the throw the model holds no
    // document at all, not a half-read one.
    EXPECT_THROW(model.Load(FormulaEntryDocument("<tipo_respuesta>dos</tipo_respuesta>")), FormatError);
    EXPECT_FALSE(model.HasDocument());
    // The fault is in the table's allowed error this time, so that value is read and checked while
    // loading, before any answer is graded.
    EXPECT_THROW(model.Load(FormulaEntryDocument(TableKeys("1", "2", "poco"))), FormatError);
    model.Load(FormulaEntryDocument(ExpressionKeys(1, "x"), ""));  // no respuestas: loads, cannot save
    EXPECT_THROW(model.SaveAnswer(), Error);
    // An empty list of stored values is no damage: the item opens with an empty formula.
    model.Load(FormulaEntryDocument(ExpressionKeys(1, "x"), StoredValues({})));
    EXPECT_EQ(model.FormulaText(), "");
}

TEST(FormulaEntryModel, AuthoringProblems) {
    // nullptr marks keys that must bring no complaint; otherwise the text is a part of the message
    // expected. With no x values there is nothing to compare, so any answer would pass, and two x
    // values with one result can never match.
    const std::pair<QByteArray, const char*> cases[] = {
        {ExpressionKeys(1, "2x+y"), nullptr},
        {TableKeys("1,2", "2,4"), nullptr},
        {ExpressionKeys(0, "2x+y"), "modes 1, 2 and 3"},
        {ExpressionKeys(2, "sqrt(x)"), "does not evaluate"},
        {ExpressionKeys(1, ""), "does not evaluate"},
        {TableKeys("", "2"), "every answer would be right"},
        {TableKeys("1,2", "2"), "no answer can be right"},
        {TableKeys("1", "dos"), "not a number"},
    };
    for (const auto& [keys, problem] : cases) {
        FormulaEntryItemModel model;
        // These documents load without an exception: their mistakes are reported to the author,
        // while damage that prevents reading throws FormatError.
        model.Load(FormulaEntryDocument(keys));
        const QStringList problems = model.AuthoringProblems();
        if (!problem) EXPECT_TRUE(problems.isEmpty()) << keys.toStdString() << ": " << problems.join("; ").toStdString();
        else EXPECT_TRUE(problems.join("; ").contains(problem)) << keys.toStdString() << ": " << problems.join("; ").toStdString();
    }
}

// graph is the index chosen, counted from 0, with -1 for none. correct counts the right halves,
// and score is the text the record shows for them.
struct PointCase {
    const char* x;
    const char* y;
    int graph;
    int correct;
    const char* score;
};

TEST(GraphFormulaModel, GraphChoiceAndPointAreTwoHalves) {
    // The point earns its half as a whole: "2" with "4" gives nothing for the x alone. Spaces
    // around a coordinate do not count against it, as " 2" and "3 " show.
    const PointCase cases[] = {
        {"2", "3", 1, 2, "1"},    {"", "", 1, 1, "0.5"},   {"2", "3", -1, 1, "0.5"}, {" 2", "3 ", 0, 1, "0.5"},
        {"2", "4", 1, 1, "0.5"},  {"", "3", 0, 0, "0"},    {"", "", -1, 0, "0"},
    };
    for (const PointCase& c : cases) {
        GraphFormulaItemModel model;
        model.Load(GraphFormulaDocument(GraphChoiceKeys()));
        model.SetAnswerX(c.x);
        model.SetAnswerY(c.y);
        model.ChooseGraph(c.graph);
        const pugi::xml_document record = Parsed(model.Grade());
        EXPECT_EQ(ReadText("TOTAL", record), "2");
        EXPECT_EQ(ReadText("CORRECTAS", record), QByteArray::number(c.correct)) << c.x << "," << c.y << " " << c.graph;
        // One right half out of two gives 0.5.
        EXPECT_EQ(ReadText("CALIFICACION", record), c.score) << c.x << "," << c.y << " " << c.graph;
        EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/CALIFICA", record), c.score);
        // The record counts graphs from 1, as Imagen_Correcta does in the keys: index 1 is written
        // as 2, and no choice, -1, as 0.
        EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/RESPUESTA_GRAFICA", record), QByteArray::number(c.graph + 1));
    }
}

TEST(GraphFormulaModel, FunctionEntryComparesValues) {
    // Values are compared, not texts, so repeating the function itself is right, unlike in mode 2
    // of the other type. n reads as x does, and y counts as 6, so x+6 matches x+y. When neither
    // side evaluates, as with sin(x) and q, the answer is still wrong.
    const std::tuple<const char*, const char*, double> cases[] = {
        {"x^2+1", "x*x+1", 1},        {"x^2+1", "pow(x,2)+1", 1}, {"x^2+1", "x^2+1", 1},
        {"x^2+1", "n^2+1", 1},        {"x^2+1", "x^2+2", 0},      {"x^2+1", "", 0},
        {"x^2+1", "x^2+", 0},         {"2x+1", "x+x+1", 1},       {"2n-1", "2x-1", 1},
        {"x+y", "x+6", 1},            {"sin(x)", "q", 0},
        // Without a function its value reads -99999.
        {"", "-99999", 1},
    };
    for (const auto& [function, typed, score] : cases) {
        const double got = ScoreOf<GraphFormulaItemModel>(
            GraphFormulaDocument(FunctionEntryKeys(function)), [&](GraphFormulaItemModel& m) { m.SetFormulaText(typed); });
        EXPECT_EQ(got, score) << function << " <- " << typed;
    }
    GraphFormulaItemModel model;
    model.Load(GraphFormulaDocument(FunctionEntryKeys("x^2+1")));
    // No graph is to be chosen in this mode, so the right one is -1, and TOTAL is 1 because the
    // function is all there is to grade.
    EXPECT_EQ(model.CorrectGraph(), -1);
    const pugi::xml_document record = Parsed(model.Grade());
    EXPECT_EQ(ReadText("TOTAL", record), "1");
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/GRAFICA_CORRECTA", record), "-1");
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/TIPO_RESPUESTA", record), "2");
}

TEST(GraphFormulaModel, StoredAnswerRoundTrip) {
    GraphFormulaItemModel model;
    model.Load(GraphFormulaDocument(GraphChoiceKeys()));
    // The formula is stored even though this item asks for a graph and a point, so all four values
    // can be seen in their order.
    model.SetFormulaText("x^2");
    model.SetAnswerX("2");
    model.SetAnswerY("3");
    model.ChooseGraph(1);
    const QByteArray saved = model.SaveAnswer();
    const pugi::xml_document document = Parsed(saved);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/Valores", document.document_element()).children())
        values << ElementValue(value);
    EXPECT_EQ(values, QList<QByteArray>({"x^2", "2", "3", "1"}));

    GraphFormulaItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.ChosenGraph(), 1);
    EXPECT_EQ(again.AnswerX(), "2");
    EXPECT_EQ(again.Score(), 0.0);
    // Score reads 0 just after loading and 1 after this call, so it is the saving that grades the
    // restored answer.
    EXPECT_EQ(again.SaveAnswer(), saved);
    EXPECT_EQ(again.Score(), 1.0);

    // A damaged or out-of-range stored index chooses no graph; the item still opens.
    for (const char* index : {"", "-1", "7", "uno"}) {
        GraphFormulaItemModel damaged;
        damaged.Load(GraphFormulaDocument(GraphChoiceKeys(), StoredValues({"", "2", "3", index})));
        EXPECT_EQ(damaged.ChosenGraph(), -1) << index;
        // A bad index costs nothing but the choice of graph: the point stored beside it is still
        // restored.
        EXPECT_EQ(damaged.AnswerY(), "3");
    }
}

TEST(GraphFormulaModel, DamagedDocumentsAndAuthoringProblems) {
    GraphFormulaItemModel model;
    EXPECT_THROW(model.Load(GraphFormulaDocument("<Tipo_respuesta>x</Tipo_respuesta>")), FormatError);
    QByteArray badGraph = GraphChoiceKeys();
    // The number of the right graph becomes a word. Unlike a damaged index in the student's
    // answer, a damaged key stops the item from opening.
    badGraph.replace("<Imagen_Correcta>2<", "<Imagen_Correcta>dos<");
    EXPECT_THROW(model.Load(GraphFormulaDocument(badGraph)), FormatError);

    // The keys all load but could not be answered properly. Graph 3 is out of range, and "-10" has
    // three characters where the form's point boxes take two, so no one could type it.
    const std::pair<QByteArray, const char*> cases[] = {
        {GraphChoiceKeys(), nullptr},
        {FunctionEntryKeys("3x-1"), nullptr},
        {GraphChoiceKeys("2", "3", 3), "Imagen_Correcta is 3"},
        {GraphChoiceKeys("", "3"), "COORD_X is empty"},
        {GraphChoiceKeys("2", "-10"), "COORD_Y '-10' is longer"},
        {FunctionEntryKeys(""), "Funcion is empty"},
        {FunctionEntryKeys("exp(x)"), "does not evaluate"},
    };
    for (const auto& [keys, problem] : cases) {
        GraphFormulaItemModel item;
        item.Load(GraphFormulaDocument(keys));
        const QString problems = item.AuthoringProblems().join("; ");
        if (!problem) EXPECT_TRUE(problems.isEmpty()) << keys.toStdString() << ": " << problems.toStdString();
        else EXPECT_TRUE(problems.contains(problem)) << keys.toStdString() << ": " << problems.toStdString();
    }
}

}  // namespace
