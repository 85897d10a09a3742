// Computed answers (type 7), headless: values and RANGO, grading of decimal and fraction answers
// with and without unit lists, the grade record, the stored answer and damaged documents.
#include <gtest/gtest.h>

#include <QStringList>

#include "ComputedAnswerFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemGrading.h"
#include "items/XmlUtils.h"
#include "items/numeric/ComputedAnswerItemModel.h"
#include "items/numeric/ComputedValues.h"
#include "items/numeric/FormulaEvaluator.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Row n as the candidate leaves it: typed texts of the three boxes and the chosen unit.
struct RowAnswer {
    // Fields left out of a braced list stay empty and the unit stays unchosen, so {} stands for a
    // row that was not touched.
    QByteArray numerator, denominator, decimal;
    int unit = ComputedAnswerItemModel::kNoUnit;
};

// Fills row n, counted from 1, through the same calls a form would cause. All three boxes are
// visited whatever the answer type, which lets a case put text in a box that grading must ignore.
void Answer(ComputedAnswerItemModel& model, int n, const RowAnswer& answer) {
    // The boxes are held by pointer so that the typing below changes the model's own entries and
    // not copies.
    const std::pair<NumericEntry*, QByteArray> boxes[] = {
        {&model.Numerator(n), answer.numerator}, {&model.Denominator(n), answer.denominator}, {&model.Decimal(n), answer.decimal}};
    for (const auto& [box, typed] : boxes) {
        // Each text is set between Enter and Leave, as when the focus comes and goes. After that
        // the box shows its formatted text, for example "100.00" for a typed "100".
        box->Enter();
        box->SetTypedText(typed);
        box->Leave();
    }
    // The model can refuse this choice: for a row that is not shown the unit stays unchosen, which
    // a case in Grades relies on.
    model.ChooseUnit(n, answer.unit);
}

// Nodes taken from the result are handles into this document, so a caller that keeps nodes must
// keep the document as well.
pugi::xml_document Parsed(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

TEST(ComputedValues, PlaceholdersAndPreparedValues) {
    const QByteArrayList values = {"3/4", "2", "1.5"};
    // Each letter picks a value by position, so #A is the first. A fraction goes into the text as
    // it was written, and #D stays as it is because there is no fourth value.
    EXPECT_EQ(ReplacePlaceholders("#A de #B, #A y #C; #D", values), QByteArray("3/4 de 2, 3/4 y 1.5; #D"));
    // For formulas a fraction becomes a decimal with three places, while plain numbers keep their
    // own text, so "2" does not become "2.000".
    EXPECT_EQ(PrepareFormulaValues(values), QByteArray("0.750,2,1.5"));
    // A value of 1/3 therefore enters the formulas as 0.333, and blanks around a plain number are
    // kept.
    EXPECT_EQ(PrepareFormulaValues({"1/3", " 7 "}), QByteArray("0.333, 7 "));

    QStringList shown;
    ScopedFormulaErrorHandler handler([&](const QString& message) { shown << message; });
    // The division by zero is reported once through the handler and also thrown, so the caller
    // learns of it even if the message is ignored.
    EXPECT_THROW(PrepareFormulaValues({"2", "1/0"}), FormatError);
    EXPECT_EQ(shown.size(), 1);
}

TEST(ComputedValues, ResolveRange) {
    struct Case {
        const char* formula;
        const char* values;
        const char* resolved;
    };
    // RANGO is replaced as text and the rest of the formula is left alone: with 5, 1 and 3 the
    // middle value is 3, so "RANGO(A,B,C)*2" becomes "3*2" and not 6. The chosen value keeps its
    // spelling, as in "0.750", and a formula without RANGO comes back unchanged.
    const Case cases[] = {
        {"RANGO(A,B,C)*2", "5,1,3", "3*2"},                // the middle of three
        {"RANGO(A,B,C,D,E)", "9,7,5,3,1", "3"},            // five values: the second smallest
        {"RANGO(A,B,C,D,E,F,G)", "7,6,5,4,3,2,1", "4"},    // seven values: the fourth
        {"RANGO(A,B,C,D)", "4,3,2,1", "2"},                // four values: the second
        {"A+rango(B)", "2,8", "A+8"},                      // found in any case; n counts values, not arguments
        {"RANGO(A)", "6", "6"},                            // a single value takes that value
        {"1+RANGO(A,B,C)", "0.750,-2,1", "1+0.750"},
        {"RANGO(A,B)-RANGO(A,B)", "1,2", "1-RANGO(A,B)"},  // only the first call
        {"RANGO(3,A+1,9)", "4,0,0", "5"},                  // an expression argument is evaluated
        {"RANGO(A,B,C", "1E1,2,3", "3"},                   // no ")"; "1E1" is not replaced again
        {"2*(A+B)", "1,2", "2*(A+B)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveRange(c.formula, c.values), QByteArray(c.resolved)) << c.formula;

    QStringList shown;
    ScopedFormulaErrorHandler handler([&](const QString& message) { shown << message; });
    EXPECT_THROW(ResolveRange("RANGO()", "1,2"), FormatError);
    EXPECT_THROW(ResolveRange("RANGO(A,B,zz)", "1,2"), FormatError);
    // Both calls throw but only one message arrives, so a FormatError from ResolveRange does not
    // always come with a message from the evaluator.
    EXPECT_EQ(shown.size(), 1);
}

// One grading case: the values, the answer keys, what is typed from row 1 on, and the expected
// share of right parts between 0 and 1.
struct GradeCase {
    const char* name;
    QByteArray valores;
    QByteArray keys;
    QList<RowAnswer> rows;
    double score;
};

TEST(ComputedAnswerModel, Grades) {
    // 12.5 by 8: area 100 m2 (unit 1), perimeter 41 m (unit 0).
    const QByteArray field = "12.5,8,3";
    // With unit lists a result counts as two parts, value and unit, graded independently. Two
    // results make four parts, so one wrong unit gives 3/4 and a right unit beside a wrong value
    // still earns 1/4.
    const QByteArray withUnits = ComputedAnswerKeys({"A*B", "2*(A+B)"}, {"m<SUP>2</SUP>", "m"}, 2);
    // The same results with fixed units: each result is one part, so one right value out of two
    // gives 0.5.
    const QByteArray fixedUnits = ComputedAnswerKeys({"A*B", "2*(A+B)"}, {"m<SUP>2</SUP>", "m"}, 2, "D", "N");
    // The expected value is 3/4*1 = 0.75 with a tolerance of 0. Reduced and unreduced fractions
    // both match because their quotients are compared, but a zero, empty or negative denominator
    // counts as wrong, even 3 over -4 for -3/4.
    const QByteArray threeQuarters = ComputedAnswerKeys({"A*B"}, {"kg"}, 1, "F", "N", "0");
    const QByteArray third = ComputedAnswerKeys({"1/3"}, {"kg"}, 1, "F", "N", "0");
    // The same key as the one above it but with room for rounding: 1 over 3 is refused at a
    // tolerance of 0 and accepted at 0.001.
    const QByteArray thirdLoose = ComputedAnswerKeys({"1/3"}, {"kg"}, 1, "F", "N", "0.001");
    // The default tolerance is 0.01 and its limit is included: 100.01 passes for 100, while 100.02
    // does not.
    const GradeCase cases[] = {
        {"value and unit right", field, withUnits, {{"", "", "100", 1}, {"", "", "41", 0}}, 1.0},
        {"second unit wrong", field, withUnits, {{"", "", "100", 1}, {"", "", "41", 1}}, 0.75},
        {"wrong value, right unit", field, withUnits, {{"", "", "99", 1}, {}}, 0.25},
        {"within tolerance", field, withUnits, {{"", "", "100.01", 1}, {"", "", "40.99", 0}}, 1.0},
        {"outside tolerance", field, withUnits, {{"", "", "100.02", -1}, {}}, 0.0},
        {"unit item with blanks", field, ComputedAnswerKeys({"A*B"}, {"kg"}, 1), {{"", "", "100", 3}}, 1.0},
        {"fixed unit: a right value is whole", field, fixedUnits, {{"", "", "100", -1}, {"", "", "1", -1}}, 0.5},
        {"empty box is 0", "0,5", ComputedAnswerKeys({"A*B"}, {}, 1, "D", "N"), {{}}, 1.0},
        {"fraction 3/4", "3/4,1", threeQuarters, {{"3", "4", "", -1}}, 1.0},
        {"fraction 6/8", "3/4,1", threeQuarters, {{"6", "8", "", -1}}, 1.0},
        {"zero denominator", "3/4,1", threeQuarters, {{"3", "0", "", -1}}, 0.0},
        {"empty denominator", "3/4,1", threeQuarters, {{"3", "", "", -1}}, 0.0},
        {"negative denominator", "-3/4,1", threeQuarters, {{"3", "-4", "", -1}}, 0.0},
        {"decimal box ignored for fractions", "3/4,1", threeQuarters, {{"", "", "0.75", -1}}, 0.0},
        {"1/3 exact", "1", third, {{"1", "3", "", -1}}, 0.0},
        {"1/3 within 0.001", "1", thirdLoose, {{"1", "3", "", -1}}, 1.0},
        {"RANGO median", "5,1,3", ComputedAnswerKeys({"RANGO(A,B,C)*2"}, {}, 1, "D", "N", "0"), {{"", "", "6", -1}}, 1.0},
        // Result 2 is graded although only one row is shown: its empty box counts as 0.
        {"hidden result", field, ComputedAnswerKeys({"A*B", "A-A"}, {}, 1, "D", "N"), {{"", "", "100", -1}}, 1.0},
        {"hidden result missed", field, ComputedAnswerKeys({"A*B", "B"}, {}, 1, "D", "N"), {{"", "", "100", -1}}, 0.5},
        // A unit cannot be chosen in a row that is not shown.
        {"hidden row takes no unit", field, ComputedAnswerKeys({"A*B", "B"}, {"m", "m"}, 1), {{}, {"", "", "", 0}}, 0.0},
    };
    for (const GradeCase& c : cases) {
        // A new model for each case keeps answers from one case out of the next.
        ComputedAnswerItemModel model;
        model.Load(ComputedAnswerDocument(c.valores, c.keys));
        // Rows are numbered from 1 and the list from 0. Rows beyond the list are left blank but
        // are still graded if they have a formula.
        for (int n = 1; n <= c.rows.size(); ++n) Answer(model, n, c.rows[n - 1]);
        // Grading comes before the score is read, since the answers have changed since the
        // document was loaded.
        model.Grade();
        EXPECT_DOUBLE_EQ(model.Score(), c.score) << c.name;
    }
}

TEST(ComputedAnswerModel, GradeRecord) {
    ComputedAnswerItemModel model;
    // RANGO(B) resolves to 8, so the first result is 12.5*8 = 100 and the second is 2*(12.5+8) =
    // 41.
    model.Load(ComputedAnswerDocument("12.5,8", ComputedAnswerKeys({"A*RANGO(B)", "2*(A+B)"}, {"m<SUP>2</SUP>", "m"}, 2)));
    EXPECT_EQ(model.ValueList(), QByteArray("12.5,8"));
    EXPECT_EQ(model.ProblemText(), QByteArray("<p>Un terreno mide 12.5 m por 8 m.</p>"));
    // There are only two values, so #C finds none and stays in the text.
    EXPECT_EQ(model.QuestionText(), QByteArray("<p>Calcula con 12.5 y #C.</p>"));
    Answer(model, 1, {"", "", "100", 1});
    // The value is wrong on purpose and the unit is right, which makes half a result. The number
    // is large enough to show the thousands separator in the record.
    Answer(model, 2, {"", "", "1234.5", 0});
    const pugi::xml_document record = Parsed(model.Grade());
    // root, first and second point into record, which therefore has to stay alive to the end of
    // these checks.
    const pugi::xml_node root = record.document_element();
    QByteArrayList order;
    for (pugi::xml_node child : root.children()) order << child.name();
    // The order of the elements is checked as well as their content, so adding or moving one in
    // the record fails here.
    EXPECT_EQ(order, QByteArrayList({"TOTAL", "CORRECTAS", "CALIFICACION", "TIPO_RESPUESTA", "USA_UNIDADES", "RESPUESTAS"}));
    EXPECT_EQ(ReadText("TOTAL", root), QByteArray("4"));
    // Result 1 earns both its parts and result 2 only the unit, so 3 of 4 are right and the grade
    // is 0.750.
    EXPECT_EQ(ReadText("CORRECTAS", root), QByteArray("3"));
    EXPECT_EQ(ReadText("CALIFICACION", root), QByteArray("0.750"));
    EXPECT_EQ(ReadText("TIPO_RESPUESTA", root), QByteArray("D"));
    EXPECT_EQ(ReadText("USA_UNIDADES", root), QByteArray("S"));
    const pugi::xml_node first = FindElement("RESPUESTAS/RESPUESTA", root);
    order.clear();
    for (pugi::xml_node child : first.children()) order << child.name();
    EXPECT_EQ(order, QByteArrayList({"ID_RESPUESTA", "FORMULA", "VALORES", "UNIDADES", "ERROR", "RESP_FRAC_A", "RESP_FRAC_B",
                                     "RESP_NUMERICO", "RESP_UNIDADES", "CALIFICA"}));
    // The record keeps the formula after RANGO is resolved but before the letters are replaced.
    EXPECT_EQ(ReadText("FORMULA", first), QByteArray("A*8"));  // n = 2 asks for the second argument of one
    EXPECT_EQ(ReadText("VALORES", first), QByteArray("12.5,8"));
    EXPECT_EQ(ReadText("UNIDADES", first), QByteArray("m<SUP>2</SUP>"));
    EXPECT_EQ(ReadText("ERROR", first), QByteArray("0.01"));
    // The record holds the formatted text of the box, not the typed "100".
    EXPECT_EQ(ReadText("RESP_NUMERICO", first), QByteArray("100.00"));
    EXPECT_EQ(ReadText("RESP_UNIDADES", first), QByteArray("m<SUP>2</SUP>"));
    EXPECT_EQ(ReadText("CALIFICA", first), QByteArray("1.000"));
    const pugi::xml_node second = first.next_sibling();
    EXPECT_EQ(ReadText("ID_RESPUESTA", second), QByteArray("2"));
    EXPECT_EQ(ReadText("RESP_NUMERICO", second), QByteArray("1,234.50"));
    // A box left empty is recorded as empty, although grading counts an empty decimal box as 0.
    EXPECT_EQ(ReadText("RESP_FRAC_A", second), QByteArray());
    EXPECT_EQ(ReadText("CALIFICA", second), QByteArray("0.500"));
    // There is one entry for each formula, so the third, which the keys leave out, gets none.
    EXPECT_FALSE(second.next_sibling());

    // Without unit lists: one part per result and a blank unit text; an unchosen list says so.
    model.Load(ComputedAnswerDocument("3/4,2", ComputedAnswerKeys({"A*B"}, {"kg"}, 1, "F", "N", "0")));
    // The two texts differ on purpose: calculations use 0.750, while the candidate reads 3/4 in
    // the problem text.
    EXPECT_EQ(model.ValueList(), QByteArray("0.750,2"));
    EXPECT_EQ(model.ProblemText(), QByteArray("<p>Un terreno mide 3/4 m por 2 m.</p>"));
    Answer(model, 1, {"3", "2", "", -1});
    const QByteArray text = model.Grade();
    EXPECT_EQ(ReadText("TOTAL", Parsed(text)), QByteArray("1"));
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/CALIFICA", Parsed(text)), QByteArray("1.000"));
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/RESP_FRAC_B", Parsed(text)), QByteArray("2.00"));
    // This looks at the raw text because pugixml by default drops text that consists only of
    // blanks, so a parsed record might not show the single space.
    EXPECT_TRUE(text.contains("<RESP_UNIDADES> </RESP_UNIDADES>"));
    model.Load(ComputedAnswerDocument("2", ComputedAnswerKeys({"A"}, {"kg"}, 1)));
    EXPECT_EQ(ReadText("RESPUESTAS/RESPUESTA/RESP_UNIDADES", Parsed(model.Grade())), QByteArray("Selecciona"));
}

TEST(ComputedAnswerModel, StoredAnswerRoundTrip) {
    const QByteArray document = ComputedAnswerDocument("12.5,8", ComputedAnswerKeys({"A*B", "2*(A+B)"}, {"m<SUP>2</SUP>", "m"}, 2));
    ComputedAnswerItemModel model;
    model.Load(document);
    // A document with no stored answer counts as unanswered until something is entered.
    EXPECT_FALSE(model.IsAnswered());
    Answer(model, 1, {"", "", "100", 1});
    // A typed "0" is an answer and has to be told apart from an empty box, both in the stored text
    // and after loading.
    Answer(model, 2, {"", "", "0", -1});
    EXPECT_TRUE(model.IsAnswered());
    const QByteArray saved = model.SaveAnswer();
    const pugi::xml_document stored = Parsed(saved);
    QByteArrayList values;
    for (pugi::xml_node value : FindElement("respuestas/Valores", stored.document_element()).children())
        values << ElementValue(value);
    EXPECT_EQ(values, QByteArrayList({"||100|1", "||0|-1", "|||-1"}));  // three, also for the row not shown

    ComputedAnswerItemModel again;
    again.Load(saved);
    EXPECT_EQ(again.Decimal(1).ShownText(), QByteArray("100.00"));
    // Here the model gives the unit with its markup, as the document has it, unlike the plain text
    // in the form's list.
    EXPECT_EQ(again.UnitListText(1), QByteArray("m<SUP>2</SUP>"));
    EXPECT_EQ(again.Decimal(2).ShownText(), QByteArray("0.00"));  // a typed "0" comes back visible
    EXPECT_EQ(again.UnitChoice(2), ComputedAnswerItemModel::kNoUnit);
    // The stored answer is graded afresh: row 1 has both parts right and row 2 neither, so both
    // models come to 2/4.
    again.Grade();
    EXPECT_DOUBLE_EQ(again.Score(), model.Score());
    // Saving a loaded answer must give the same bytes, so repeated saves do not alter the
    // document.
    EXPECT_EQ(again.SaveAnswer(), saved);

    // Damaged stored fields: a unit index that is no number or out of the list is no choice.
    ComputedAnswerItemModel damaged;
    // Damage in one field does not reject the document: blanks around a typed 7 are dropped, and
    // the unit "uno" and the index 9, past the end of the four units, both count as no choice.
    damaged.Load(ComputedAnswerDocument("12.5,8", ComputedAnswerKeys({"A*B"}, {"m"}, 1),
                                        "<respuestas><Valores><valor>|| 7 |uno</valor><valor>||2|9</valor></Valores></respuestas>"));
    EXPECT_EQ(damaged.Decimal(1).TypedText(), QByteArray("7"));
    EXPECT_EQ(damaged.UnitChoice(1), ComputedAnswerItemModel::kNoUnit);
    EXPECT_EQ(damaged.UnitChoice(2), ComputedAnswerItemModel::kNoUnit);
}

TEST(ComputedAnswerModel, DamagedDocuments) {
    QStringList shown;
    ScopedFormulaErrorHandler handler([&](const QString& message) { shown << message; });
    // Valid keys for the cases whose fault lies elsewhere. The integer case changes a copy,
    // because replace() works in place and would spoil the keys for the later case.
    const QByteArray good = ComputedAnswerKeys({"A*B"}, {"m"}, 1);
    ComputedAnswerItemModel model;
    // The formula A/(B-2) can be read, but with B = 2 it divides by zero, so loading also
    // evaluates each formula. A tolerance written with a comma is not accepted as a number.
    const std::pair<QByteArray, QByteArray> damaged[] = {
        {"1,2", ComputedAnswerKeys({"A*B"}, {"m"}, 4)},                   // a fourth row does not exist
        {"1,2", QByteArray(good).replace("<enteros>4", "<enteros>cuatro")},  // integer key
        {"1,2", ComputedAnswerKeys({"A*"}, {"m"}, 1)},                    // formula
        {"1,2", ComputedAnswerKeys({"A/(B-2)"}, {"m"}, 1)},               // no finite value
        {"1/0,2", good},                                                  // value fraction
        {"1,2", ComputedAnswerKeys({"A*B"}, {"m"}, 1, "D", "S", "0,5")},  // tolerance
    };
    for (const auto& [valores, keys] : damaged) {
        EXPECT_THROW(model.Load(ComputedAnswerDocument(valores, keys)), FormatError) << keys.toStdString();
        // A load that throws leaves no half-read document behind, so a caller can ask
        // HasDocument() after catching the error.
        EXPECT_FALSE(model.HasDocument());
    }
    // The messages come from "A*", from A/(B-2) and from the value 1/0. The row count, the integer
    // and the tolerance are refused without involving the evaluator.
    EXPECT_EQ(shown.size(), 3);  // the evaluator's message for each formula and value that fails

    // An empty tolerance asks for an exact answer; the answer is still stored.
    model.Load(ComputedAnswerDocument("1,2", ComputedAnswerKeys({"A*B"}, {"m"}, 1, "D", "S", "")));
    Answer(model, 1, {"", "", "2", 0});
    EXPECT_NO_THROW(model.SaveAnswer());
    // The score is read after SaveAnswer() with no call to Grade() in between, so it has to be up
    // to date once the answer is saved.
    EXPECT_DOUBLE_EQ(model.Score(), 1.0);
    EXPECT_TRUE(model.AuthoringProblems().join(" ").contains("rango_error"));
}

TEST(ComputedAnswerModel, AuthoringProblems) {
    ComputedAnswerItemModel model;
    // Each problem is matched by a fragment of its message, so the wording around it may change.
    // In the last case the answer is 12.5*1000000 = 12500000, which brings up the problem about
    // characters.
    const std::pair<QByteArray, const char*> cases[] = {
        {ComputedAnswerKeys({"A*B"}, {"m"}, 0), "no answer row"},
        {ComputedAnswerKeys({"A*B"}, {"m"}, 2), "formula2 is empty"},
        {ComputedAnswerKeys({"A", "B"}, {"m", "m"}, 1), "does not show its row"},
        {ComputedAnswerKeys({"A"}, {"km"}, 1), "not an item of unidades"},
        {ComputedAnswerKeys({"A"}, {"m"}, 1, "D", "S", "-1"), "negative"},
        {ComputedAnswerKeys({"A*1000000"}, {"m"}, 1), "characters"},
    };
    for (const auto& [keys, problem] : cases) {
        // None of these documents may throw: authoring problems are reported beside a document
        // that still loads, whereas the ones in DamagedDocuments are refused.
        model.Load(ComputedAnswerDocument("12.5,8", keys));
        EXPECT_TRUE(model.AuthoringProblems().join(" ").contains(problem)) << problem;
    }
    // A consistent item reports nothing. The blank before "kg" does not stop it from matching an
    // item of unidades.
    model.Load(ComputedAnswerDocument("12.5,8", ComputedAnswerKeys({"A*B", "B"}, {"m", " kg"}, 2)));
    EXPECT_TRUE(model.AuthoringProblems().isEmpty()) << model.AuthoringProblems().join(" ").toStdString();
}

TEST(ComputedAnswerModel, GradedHeadlessByType) {
    const QByteArray document = ComputedAnswerDocument(
        "12.5,8", ComputedAnswerKeys({"A*B"}, {"m"}, 1), "<respuestas><Valores><valor>||100|0</valor></Valores></respuestas>");
    // Goes by the type number alone, with no form, and takes the answer from the document itself.
    // The stored 100 and unit 0 match 12.5*8 and "m", so both parts are right.
    const ItemGradeResult result = GradeItemDocument(7, document, {});
    EXPECT_DOUBLE_EQ(result.score, 1.0);
    EXPECT_TRUE(result.record.contains("<CALIFICACION>1.000</CALIFICACION>"));
}

}  // namespace
