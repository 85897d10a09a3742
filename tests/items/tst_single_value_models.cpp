// The single-value item types through their headless models: slope (10), range (11), sequence
// term (13) and figure volume (15). Keys, scoring, stored answers, grade records, restore and the
// documents that must not load.
#include <gtest/gtest.h>

#include "SingleValueFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/numeric/ChartValueItemModel.h"
#include "items/numeric/FigureVolumeItemModel.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/RangeItemModel.h"
#include "items/numeric/SequenceTermItemModel.h"
#include "items/numeric/SlopeItemModel.h"

namespace veldan {
namespace {

using namespace test;

// pugixml nodes are handles into the document that owns them, so the callers keep the returned
// document in a local variable for as long as they use nodes from it.
pugi::xml_document Parse(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return document;
}

// The names and values of the children of the element at `path` below `root` (of `root` itself
// for an empty path).
struct Children {
    // Both lists follow document order and grow in pairs, so index i of each is the same child.
    // Comparing them therefore checks the order of the elements as well as their content.
    QList<QByteArray> names;
    QList<QByteArray> values;
};
Children ChildrenOf(pugi::xml_node root, const QByteArray& path) {
    Children children;
    for (pugi::xml_node child : (path.isEmpty() ? root : FindElement(path, root)).children()) {
        children.names.append(child.name());
        children.values.append(ElementValue(child));
    }
    return children;
}

// The candidate enters the box, types `text` and leaves it.
void TypeInto(NumericEntry& box, const QByteArray& text) {
    // The exit belongs to the input: formatting and the length limit appear with it. In the range
    // item, "0.5" with three decimals shows as "0.500" and gets its limit after Leave.
    box.Enter();
    box.SetTypedText(text);
    box.Leave();
}

// Collects the values below every child of respuestas, whatever that child is called. The count
// check doesn't stop the test, so with two children the values of both are returned one after the
// other and the caller's comparison fails as well.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    const pugi::xml_document document = Parse(saved);
    QList<QByteArray> values;
    int valores = 0;
    for (pugi::xml_node node : FindChild("respuestas", document.document_element()).children()) {
        ++valores;
        for (pugi::xml_node value : node.children()) values.append(ElementValue(value));
    }
    EXPECT_EQ(valores, 1);  // never two Valores
    return values;
}

// --- type 10, slope -------------------------------------------------------------------------

TEST(SlopeItemModel, ScoresAValueWithinTheToleranceOfTheRoundedSlope) {
    // The key is the slope rounded to two decimals: (1,2) to (4,4) gives 2/3, so 0.67. With
    // rango_error 0 only that value scores; with 0.01 the ends 0.66 and 0.68 score too. The answer
    // isn't rounded first: 0.665 fails although it would round to 0.67. The flat line from (1,3)
    // to (5,3) has slope 0, yet a typed zero scores 0 there while 0.1 is accepted. The descending
    // line gives (-3-3)/(1+2) = -2.
    struct Case {
        const char* name;
        QByteArray keys;
        const char* typed;
        double score;
    } cases[] = {
        {"0.67 exact", "<rango_error>0</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", "0.67", 1},
        {"0.66 outside", "<rango_error>0</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", "0.66", 0},
        {"0.66 within 0.01", "<rango_error>0.01</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", "0.66", 1},
        {"0.68 within 0.01", "<rango_error>0.01</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", ".68", 1},
        {"0.665 unrounded", "<rango_error>0</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", "0.665", 0},
        {"empty", "<rango_error>0.01</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", "", 0},
        {"0 never", "<rango_error>1</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>", "0", 0},
        {"0 never on a flat line", "<rango_error>0.5</rango_error><X1>1</X1><Y1>3</Y1><X2>5</X2><Y2>3</Y2>", "0.00", 0},
        {"near 0 on a flat line", "<rango_error>0.5</rango_error><X1>1</X1><Y1>3</Y1><X2>5</X2><Y2>3</Y2>", "0.1", 1},
        {"negative slope", "<rango_error>0</rango_error><X1>-2</X1><Y1>3</Y1><X2>1</X2><Y2>-3</Y2>", "-2", 1},
        // 0.7 + 0.1 is 0.7999999999999999 in binary; 0.8 still lies at the end of the range.
        {"end of the range", "<rango_error>0.1</rango_error><X1>0</X1><Y1>0</Y1><X2>10</X2><Y2>7</Y2>", "0.8", 1},
        {"just past the end", "<rango_error>0.1</rango_error><X1>0</X1><Y1>0</Y1><X2>10</X2><Y2>7</Y2>", "0.81", 0},
    };
    // Each case gets a new model, so no text or score carries over, and the trace names the
    // failing row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeItemModel model;
        model.Load(SlopeDocument(c.keys));
        TypeInto(model.AnswerBox(), c.typed);
        model.Grade();
        EXPECT_EQ(model.Score(), c.score);
        // Being answered depends on the typed text and not on the score: "0" counts as answered
        // although it earns nothing.
        EXPECT_EQ(model.IsAnswered(), !QByteArray(c.typed).isEmpty());
    }
}

// No Grade call comes before SaveAnswer, so the grade in the record shows that saving grades the
// item by itself.
TEST(SlopeItemModel, GradeRecordAndStoredAnswer) {
    SlopeItemModel model;
    model.Load(SlopeDocument("<rango_error>0.01</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>"));
    // Without an argument AnswerBox is the third box, the one that is graded. The other two stay
    // untouched and are stored as empty values, which keeps the positions fixed for the restore.
    TypeInto(model.AnswerBox(), "0.660");
    const QByteArray saved = model.SaveAnswer();
    EXPECT_EQ(StoredAnswer(saved), QList<QByteArray>({"", "", "0.660"}));  // the box shows what was typed
    const pugi::xml_document document = Parse(saved);
    const pugi::xml_node record = FindChild("CALIFICA", document.document_element());
    EXPECT_EQ(ChildrenOf(record, "").names, QList<QByteArray>({"TOTAL", "CORRECTAS", "CALIFICACION", "RESPUESTAS"}));
    EXPECT_EQ(ReadText("CALIFICACION", record), QByteArray("1"));
    EXPECT_EQ(ReadText("CORRECTAS", record), QByteArray("1"));
    const Children answer = ChildrenOf(record, "RESPUESTAS/RESPUESTA");
    EXPECT_EQ(answer.names, QList<QByteArray>({"X1", "Y1", "X2", "Y2", "VALOR_CORRECTO", "ERROR", "RESPUESTA", "CALIFICA"}));
    // The record holds the answer as a number, so the typed "0.660" appears as 0.66. It differs
    // from the rounded slope 0.67 by the permitted 0.01 and is graded 1.
    EXPECT_EQ(answer.values, QList<QByteArray>({"1", "2", "4", "4", "0.67", "0.01", "0.66", "1"}));
}

TEST(SlopeItemModel, RestoresTheThreeBoxes) {
    // Stored values are matched to the boxes by position. A single stored "5" therefore lands in
    // the first box and leaves the graded third one empty, which scores 0. The restored "0.00"
    // stays visible but scores 0, as a typed zero does.
    struct Case {
        const char* name;
        QByteArray respuestas;
        QList<QByteArray> typed;
        double score;
    } cases[] = {
        {"answered", StoredValues({"1", "2", "0.67"}), {"1", "2", "0.67"}, 1},
        {"a stored zero", StoredValues({"", "", "0.00"}), {"", "", "0.00"}, 0},
        {"short Valores", StoredValues({"5"}), {"5", "", ""}, 0},
        {"no Valores", "<respuestas><otro/></respuestas>", {"", "", ""}, 0},
        {"no respuestas", "", {"", "", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeItemModel model;
        model.Load(SlopeDocument(QByteArray("<rango_error>0</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>"),
                                 c.respuestas));
        QList<QByteArray> typed;
        // The boxes are read in enum order, the same order in which the values are stored.
        for (int box = 0; box < SlopeItemModel::kBoxCount; ++box)
            typed.append(model.AnswerBox(SlopeItemModel::Box(box)).TypedText());
        EXPECT_EQ(typed, c.typed);
        model.Grade();
        EXPECT_EQ(model.Score(), c.score);
    }
    // The length limit holds from the restore on: 3 integer digits, 2 decimals, sign and point.
    SlopeItemModel model;
    // Three empty stored values are enough to count as a restore: the limit is set although no box
    // receives any text.
    model.Load(SlopeDocument(QByteArray("<rango_error>0</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>"),
                             StoredValues({"", "", ""})));
    EXPECT_EQ(model.AnswerBox().MaxLength(), 7);
}

// The first key has X1 = X2 = 2, so the slope would divide by zero. The others fail on conversion:
// an empty, a missing and a non-numeric value, and "0,01", because the decimal sign has to be a
// point.
TEST(SlopeItemModel, DocumentsThatDoNotLoad) {
    const char* keys[] = {
        "<rango_error>0</rango_error><X1>2</X1><Y1>2</Y1><X2>2</X2><Y2>4</Y2>",   // a vertical line
        "<rango_error></rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>",    // empty number
        "<X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>",                               // missing number
        "<rango_error>0,01</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>",
        "<rango_error>0</rango_error><X1>uno</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>",
    };
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        SlopeItemModel model;
        EXPECT_THROW(model.Load(SlopeDocument(key)), FormatError);
        // A load that throws must leave the model without a document, not with half of one.
        EXPECT_FALSE(model.HasDocument());
    }
}

// --- type 11, range -------------------------------------------------------------------------

TEST(RangeItemModel, ScoresAValueInsideTheClosedRange) {
    // Both ends belong to the range, and one hundredth beyond either end fails. An empty box or a
    // lone minus sign is graded as 0, so it scores where the range contains 0, as -1 to 1 does,
    // and fails for 2.5 to 3.5. The slope item differs here: its empty box scores 0 even when the
    // tolerance is wide.
    struct Case {
        QByteArray keys;
        const char* typed;
        double score;
    } cases[] = {
        {"<RMin>2.5</RMin><RMax>3.5</RMax>", "2.5", 1},
        {"<RMin>2.5</RMin><RMax>3.5</RMax>", "3.5", 1},
        {"<RMin>2.5</RMin><RMax>3.5</RMax>", "3.51", 0},
        {"<RMin>2.5</RMin><RMax>3.5</RMax>", "2.49", 0},
        {"<RMin>2.5</RMin><RMax>3.5</RMax>", "", 0},
        {"<RMin>-1</RMin><RMax>1</RMax>", "", 1},   // an empty box counts as 0
        {"<RMin>-1</RMin><RMax>1</RMax>", "-", 1},
        {"<RMin>-1.5</RMin><RMax>-1</RMax>", "-1.25", 1},
    };
    for (const Case& c : cases) {
        // These cases have no name, so the keys and the typed text identify the failing one.
        SCOPED_TRACE(c.keys.toStdString() + " " + c.typed);
        RangeItemModel model;
        // Two decimals are added to every case here, so the rows hold just the bounds.
        model.Load(RangeDocument(c.keys + "<Decimales>2</Decimales>"));
        TypeInto(model.AnswerBox(), c.typed);
        model.Grade();
        EXPECT_EQ(model.Score(), c.score);
    }
}

TEST(RangeItemModel, TextsAreSubstitutedAndTheRecordListsTheVariables) {
    RangeItemModel model;
    model.Load(RangeDocument());
    // The statement is compared with the values 12 and 4 already in place of its variables; the
    // record below lists the same 12 as VARIABLE_A.
    EXPECT_EQ(model.BaseText(), QByteArray("<p>Una escalera de 12 m forma 4 tramos.</p>"));
    EXPECT_EQ(model.AnswerCaption(), QByteArray("<p>&nbsp;</p>Altura (m):"));  // captions keep it
    EXPECT_EQ(model.UnitsCaption(), QByteArray("m"));
    EXPECT_EQ(model.ReferencePicture(), QByteArray("escalera.png"));

    // 3 lies between the bounds 2.5 and 3.5 that the record lists, hence the grade of 1.
    TypeInto(model.AnswerBox(), "3");
    const pugi::xml_document document = Parse(model.SaveAnswer());
    const pugi::xml_node record = FindChild("CALIFICA", document.document_element());
    EXPECT_EQ(ChildrenOf(record, "").names,
              QList<QByteArray>({"TOTAL", "CORRECTAS", "CALIFICACION", "VARIABLE_A", "VARIABLE_B", "VARIABLE_C",
                                 "VARIABLE_D", "RANGO_MIN", "RANGO_MAX", "RESPUESTA"}));
    EXPECT_EQ(ReadText("CORRECTAS", record), QByteArray("1"));
    EXPECT_EQ(ReadText("CALIFICACION", record), QByteArray("1"));
    // The node type is checked separately because the text that is read back doesn't tell a CDATA
    // section from plain text.
    EXPECT_EQ(FindChild("VARIABLE_A", record).first_child().type(), pugi::node_cdata);
    EXPECT_EQ(ReadText("VARIABLE_A", record), QByteArray("12"));
    EXPECT_EQ(ReadText("RANGO_MIN", record), QByteArray("2.5"));
    EXPECT_EQ(ReadText("RANGO_MAX", record), QByteArray("3.5"));
    EXPECT_EQ(ReadText("RESPUESTA", record), QByteArray("3.00"));
    // This type stores the shown text, so a typed "3" is saved as "3.00". The slope item above
    // stores what was typed.
    EXPECT_EQ(ReadText("respuestas/Valores/valor", document), QByteArray("3.00"));
}

TEST(RangeItemModel, StoredShownTextComesBackAsItsNumber) {
    // A restore removes the thousands separator from the typed text and formats the shown text
    // again. "1,234.50" gives "1234.50" typed and "1,234.50" shown, while "0.000" keeps its three
    // decimals as typed text but shows the two that Decimales asks for.
    struct Case {
        const char* stored;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1,234.50", "1234.50", "1,234.50"},
        {"0.00", "0.00", "0.00"},  // an answered zero stays visible
        {"0", "0", "0.00"},
        {"0.000", "0.000", "0.00"},  // a zero stored with other decimals stays visible too
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RangeItemModel model;
        model.Load(RangeDocument("<RMin>0</RMin><RMax>2000</RMax><Decimales>2</Decimales>", StoredValues({c.stored})));
        EXPECT_EQ(model.AnswerBox().TypedText(), QByteArray(c.typed));
        EXPECT_EQ(model.AnswerBox().ShownText(), QByteArray(c.shown));
        // The limit depends on Decimales: two decimals give 10 characters here, three give 11
        // below.
        EXPECT_EQ(model.AnswerBox().MaxLength(), 10);
        // Saving writes the shown text and not the text that was loaded, so a stored "0" goes back
        // as "0.00".
        EXPECT_EQ(StoredAnswer(model.SaveAnswer()), QList<QByteArray>({c.shown}));
    }
    // Before the first exit or restore the box has no limit; Decimales sets the decimals.
    RangeItemModel fresh;
    // Nothing has been stored or typed for this model yet, so it shows the box before its first
    // limit, which here reads as 0.
    fresh.Load(RangeDocument("<RMin>0</RMin><RMax>1</RMax><Decimales>3</Decimales>"));
    EXPECT_EQ(fresh.AnswerBox().MaxLength(), 0);
    TypeInto(fresh.AnswerBox(), "0.5");
    EXPECT_EQ(fresh.AnswerBox().ShownText(), QByteArray("0.500"));
    EXPECT_EQ(fresh.AnswerBox().MaxLength(), 11);
}

TEST(RangeItemModel, NumberKeysMustConvert) {
    // An empty, a wordy and a missing bound are all refused, and so is a Decimales that is no
    // number. None of them falls back to a default.
    for (const char* keys : {"<RMin></RMin><RMax>3</RMax>", "<RMin>1</RMin><RMax>tres</RMax>", "<RMax>3</RMax>",
                             "<RMin>1</RMin><RMax>3</RMax><Decimales>dos</Decimales>"}) {
        SCOPED_TRACE(keys);
        RangeItemModel model;
        EXPECT_THROW(model.Load(RangeDocument(keys)), FormatError);
    }
    RangeItemModel reversed;
    // Bounds in the wrong order are still numbers, so the document loads. No value is both at
    // least 4 and at most 3, and this is reported to the author as one problem instead of an
    // exception.
    reversed.Load(RangeDocument("<RMin>4</RMin><RMax>3</RMax>"));
    EXPECT_EQ(reversed.AuthoringProblems().size(), 1);
}

// --- type 13, sequence term -----------------------------------------------------------------

TEST(SequenceTermItemModel, TheBoxHoldsUpperCaseAndSevenCharacters) {
    // The text is put in capitals and cut to seven characters, so ten letters keep the first
    // seven. The literals are split after an escape such as \xF1 because a following "a" would be
    // read as another hexadecimal digit.
    struct Case {
        QByteArray typed;
        QByteArray held;
    } cases[] = {
        {"x", "X"},
        {"abcdefghij", "ABCDEFG"},
        {"\xF1" "and\xFA", "\xD1" "AND\xDA"},  // Windows-1252 letters: n with tilde, u with acute
        {"\xFF", "\x9F"},                      // y with diaeresis has its capital in the code page
        {"\xB5\xDF", "\xB5\xDF"},              // micro sign and sharp s have none there: kept
        {"3n+1", "3N+1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // BoxText needs no model, so the rule can be checked apart from loading and grading.
        EXPECT_EQ(SequenceTermItemModel::BoxText(c.typed), c.held);
    }
}

TEST(SequenceTermItemModel, ScoresTheTrimmedTextCaseSensitively) {
    // Blanks are trimmed from both the key and the answer. The capitals come from the box and not
    // from the comparison: "x" is held as "X" and matches the key " X ", while the key "x" stays
    // as written and can't be matched. Eight typed digits are cut to "1234567", which differs from
    // the eight-digit key.
    struct Case {
        const char* name;
        QByteArray valor;
        QByteArray typed;
        double score;
    } cases[] = {
        {"right", "8", "8", 1},
        {"wrong", "8", "9", 0},
        {"lower case typed", " X ", "x", 1},
        {"blanks around the answer", "8", " 8 ", 1},
        {"lower-case key is never matched", "x", "x", 0},
        {"empty box", "8", "", 0},
        {"longer than the box", "12345678", "12345678", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequenceTermItemModel model;
        model.Load(SequenceDocument(c.valor));
        // This item holds plain text and has no NumericEntry, so the answer is set directly,
        // without entering and leaving a box.
        model.SetAnswerText(c.typed);
        model.Grade();
        EXPECT_EQ(model.Score(), c.score);
    }
}

TEST(SequenceTermItemModel, RestoredTextIsHeldAsTheBoxHoldsIt) {
    SequenceTermItemModel model;
    // The stored text has nine lower-case letters. Capitals and the cut to seven turn it into the
    // key "ABCDEFG", so the restore has to apply the same rule as typing.
    model.Load(SequenceDocument("ABCDEFG", StoredValues({"abcdefghi"})));
    EXPECT_EQ(model.AnswerText(), QByteArray("ABCDEFG"));
    // Saving comes before the score is read because it is what grades the item here.
    const pugi::xml_document document = Parse(model.SaveAnswer());
    EXPECT_EQ(model.Score(), 1.0);  // graded as shown
    EXPECT_EQ(ReadText("respuestas/Valores/valor", document), QByteArray("ABCDEFG"));
    const Children answer = ChildrenOf(document.document_element(), "CALIFICA/RESPUESTAS/RESPUESTA");
    EXPECT_EQ(answer.names, QList<QByteArray>({"SUCESION", "VALOR_CORRECTO", "RESPUESTA", "CALIFICA"}));
    EXPECT_EQ(answer.values, QList<QByteArray>({"<p>2, 4, 6, __, 10</p>", "ABCDEFG", "ABCDEFG", "1"}));
    EXPECT_TRUE(model.IsAnswered());
}

TEST(SequenceTermItemModel, KeysNoBoxCanHoldAreAuthoringProblems) {
    // Two of these keys are empty once trimmed, one is in lower case and one is a character too
    // long. Each document still loads and reports exactly one problem.
    for (const char* valor : {"", "  ", "x", "12345678"}) {
        SequenceTermItemModel model;
        model.Load(SequenceDocument(valor));
        EXPECT_EQ(model.AuthoringProblems().size(), 1) << valor;
    }
    SequenceTermItemModel model;
    // The blanks don't count against the key: trimmed, it has two characters, and its letter is
    // already a capital.
    model.Load(SequenceDocument(" 2N "));
    EXPECT_TRUE(model.AuthoringProblems().isEmpty());
}

// --- type 15, figure volume -----------------------------------------------------------------

const QByteArray kFigureKeys = "<Error></Error><Volumen>60</Volumen><Decimales>2</Decimales>";

TEST(FigureVolumeItemModel, ScoresAShownValueWithinTheError) {
    // An empty or missing Error means a tolerance of 0, so 60.01 fails against 60. With 0.5 both
    // ends, 59.5 and 60.5, still score. 113.09 lies exactly at the lower end of 113.1 with 0.01.
    // For a volume of 0 an empty box scores nothing, but a typed 0, shown as 0.00, scores 1; the
    // range item would count the empty box as 0.
    struct Case {
        const char* name;
        QByteArray keys;
        const char* typed;
        double score;
    } cases[] = {
        {"exact without Error", "<Error></Error><Volumen>60</Volumen>", "60", 1},
        {"close is not exact", "<Error></Error><Volumen>60</Volumen>", "60.01", 0},
        {"empty box", "<Error></Error><Volumen>0</Volumen>", "", 0},
        {"a typed 0 shows 0.00", "<Error></Error><Volumen>0</Volumen>", "0", 1},
        {"missing Error", "<Volumen>60</Volumen>", "60", 1},
        {"lower end", "<Error>0.5</Error><Volumen>60</Volumen>", "59.5", 1},
        {"upper end", "<Error>0.5</Error><Volumen>60</Volumen>", "60.5", 1},
        {"past the end", "<Error>0.5</Error><Volumen>60</Volumen>", "60.51", 0},
        {"decimals of the key", "<Error>0.01</Error><Volumen>113.1</Volumen>", "113.09", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureVolumeItemModel model;
        // Every case is graded with two decimals, so the rows leave that key out.
        model.Load(FigureDocument(c.keys + "<Decimales>2</Decimales>"));
        TypeInto(model.AnswerBox(), c.typed);
        model.Grade();
        EXPECT_EQ(model.Score(), c.score);
    }
}

TEST(FigureVolumeItemModel, LabelsAndLinesComeFromTheCoordinates) {
    FigureVolumeItemModel model;
    // H2, A2 and A3 are left empty here, so three of the six dimensions remain, in the order H1,
    // H3, A1.
    model.Load(FigureDocument(kFigureKeys, "<respuestas/>",
                              "<Variable_H1>3 cm</Variable_H1><Variable_H2></Variable_H2><Variable_H3>5 cm</Variable_H3>"
                              "<Variable_A1>x</Variable_A1><Variable_A2></Variable_A2><Variable_A3></Variable_A3>"));
    const QList<FigureVolumeItemModel::Dimension>& dimensions = model.Dimensions();
    // An assertion that stops the test is needed because the lines below index the list up to 2.
    ASSERT_EQ(dimensions.size(), 3);  // no H2: neither its label nor LH2
    EXPECT_EQ(dimensions[0].name, QByteArray("H1"));
    EXPECT_EQ(dimensions[0].labelTopLeft, QPoint(10, 20));
    EXPECT_EQ(dimensions[0].lineName, QByteArray("LH1"));
    EXPECT_EQ(dimensions[0].lineFrom, QPoint(1, 2));
    EXPECT_EQ(dimensions[0].lineTo, QPoint(3, 4));
    EXPECT_TRUE(dimensions[0].arrowAtStart);
    EXPECT_EQ(dimensions[1].name, QByteArray("H3"));  // groups 3 and 9, whatever H2 holds
    EXPECT_EQ(dimensions[1].labelTopLeft, QPoint(50, 60));
    // Each line takes four coordinates and keeps its place even when a dimension is left out. H1
    // uses 1 to 4, the absent H2 would use 5 to 8, and H3 therefore starts at 9.
    EXPECT_EQ(dimensions[1].lineFrom, QPoint(9, 10));
    EXPECT_EQ(dimensions[2].name, QByteArray("A1"));
    EXPECT_EQ(dimensions[2].text, QByteArray("x"));
    // A1 is fourth in the full order, so its line uses the coordinates 13 to 16 and ends at (15,
    // 16).
    EXPECT_EQ(dimensions[2].lineTo, QPoint(15, 16));
    EXPECT_FALSE(dimensions[2].arrowAtStart);

    // The empty H2 is replaced by nothing, so the two blanks around it both stay in the sentence.
    EXPECT_EQ(model.BaseText(), QByteArray("Una caja mide 3 cm por  por 5 cm."));
    EXPECT_EQ(model.AnswerCaption(), QByteArray("Volumen (cm\xB3):"));
}

TEST(FigureVolumeItemModel, StoresTheTypedTextAndRestoresByTheZeroRule) {
    FigureVolumeItemModel model;
    model.Load(FigureDocument());
    TypeInto(model.AnswerBox(), "60");
    const QByteArray saved = model.SaveAnswer();
    // The answer is stored as typed, "60", while the record below holds the shown form "60.00". A
    // restore then starts from the candidate's own text.
    EXPECT_EQ(StoredAnswer(saved), QList<QByteArray>({"60"}));
    const pugi::xml_document document = Parse(saved);
    const Children answer = ChildrenOf(document.document_element(), "CALIFICA/RESPUESTAS/RESPUESTA");
    EXPECT_EQ(answer.names, QList<QByteArray>({"H1", "H2", "H3", "A1", "A2", "A3", "VALOR_CORRECTO", "VALOR_ERROR", "RESPUESTA",
                                        "CALIFICA"}));
    // Unused dimensions are written as empty elements instead of being left out, so the record
    // keeps the same ten names in the same order.
    EXPECT_EQ(answer.values, QList<QByteArray>({"3 cm", "4 cm", "5 cm", "", "", "", "60", "0", "60.00", "1"}));

    // Blanks around the stored number are ignored. Any of these spellings of zero, even "-00",
    // comes back as a visible 0.00, and an empty text stays empty, so an answered zero can be told
    // from no answer.
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {{" 60 ", "60.00"}, {"0", "0.00"}, {"0.00", "0.00"}, {"0.0", "0.00"}, {"-00", "0.00"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FigureVolumeItemModel again;
        again.Load(FigureDocument(kFigureKeys, StoredValues({c.stored})));
        EXPECT_EQ(again.AnswerBox().ShownText(), QByteArray(c.shown));
        // A restore sets no length limit for this type, unlike the slope and range items.
        EXPECT_EQ(again.AnswerBox().MaxLength(), 0);
    }
}

TEST(FigureVolumeItemModel, DocumentsThatDoNotLoad) {
    // The coordinate cases use keys that load, so the coordinates alone can cause the exception.
    // The first has 47 entries; the second has 48, of which just the last is no integer.
    const QByteArray fine = kFigureKeys;
    struct Case {
        const char* name;
        QByteArray keys;
        QByteArray coordinates;
    } cases[] = {
        {"Volumen not a number", "<Volumen>sesenta</Volumen>", {}},
        {"Volumen missing", "<Error>1</Error>", {}},
        {"Error not a number", "<Error>uno</Error><Volumen>60</Volumen>", {}},
        {"47 coordinates", fine, QByteArray("1,").repeated(46) + "1"},
        {"a coordinate that is no integer", fine, QByteArray("1,").repeated(47) + "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureVolumeItemModel model;
        const QByteArray document =
            c.coordinates.isEmpty()
                ? FigureDocument(c.keys)
                : FigureDocument(c.keys, "<respuestas/>",
                                 "<Variable_H1>3</Variable_H1>", c.coordinates);
        EXPECT_THROW(model.Load(document), FormatError);
    }
}

// --- type 20, chart value -------------------------------------------------------------------

QByteArray ChartValues(const char* a, const char* b, const char* c, const char* d) {
    // The first literal is wrapped in QByteArray because two character pointers can't be added. An
    // empty argument gives an element without text, not a missing element.
    return QByteArray("<ID_Valor_A>") + a + "</ID_Valor_A><ID_Valor_B>" + b + "</ID_Valor_B><ID_Valor_C>" + c +
           "</ID_Valor_C><ID_Valor_D>" + d + "</ID_Valor_D>";
}

TEST(ChartValueItemModel, ScoresTheAnswerWithTwoDecimalsAgainstTheFormula) {
    // The answer and the result are both formatted with two decimals and then compared. Against
    // 12.344, shown as 12.34, the answer 12.336 becomes 12.34 and scores, while 12.345 becomes
    // 12.35 and fails. Values that don't convert are skipped before names are given out: "x", "2",
    // "" and "5" leave A = 2 and B = 5, so #A+#B is 7. In the same way 3 and 4 give 3/4*100 = 75.
    struct Case {
        const char* name;
        QByteArray formula;
        QByteArray values;
        const char* typed;
        const char* correctText;
        double score;
    } cases[] = {
        {"difference", "#A-#B", ChartValues("45", "25", "", ""), "20", "20.00", 1},
        {"12.34 formats as the key", "#A", ChartValues("12.344", "", "", ""), "12.34", "12.34", 1},
        {"12.336 formats as the key", "#A", ChartValues("12.344", "", "", ""), "12.336", "12.34", 1},
        {"12.345 formats as 12.35", "#A", ChartValues("12.344", "", "", ""), "12.345", "12.34", 0},
        {"a half rounds up", "#A", ChartValues("12.375", "", "", ""), "12.38", "12.38", 1},
        // Without #A and #B, C and D become A and B: the values that convert, in order.
        {"C and D renamed", "#C/#D*100", ChartValues("", "", "3", "4"), "75", "75.00", 1},
        {"values that are no numbers are skipped", "#A+#B", ChartValues("x", "2", "", "5"), "7", "7.00", 1},
        {"an empty box is an empty answer", "#A-#A", ChartValues("5", "", "", ""), "", "0.00", 0},
        {"a typed zero answers zero", "#A-#A", ChartValues("5", "", "", ""), "0", "0.00", 1},
        {"functions", "sqrt(#A)*2", ChartValues("16", "", "", ""), "8.001", "8.00", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartValueItemModel model;
        model.Load(ChartDocument(c.formula, c.values));
        // The key text is read before anything is typed or graded, so it can't depend on the
        // answer.
        EXPECT_EQ(model.CorrectText(), QByteArray(c.correctText));
        TypeInto(model.AnswerBox(), c.typed);
        model.Grade();
        EXPECT_EQ(model.Score(), c.score);
        EXPECT_TRUE(model.AuthoringProblems().isEmpty());
    }
}

TEST(ChartValueItemModel, ReadsTheChartAndWritesTheRecord) {
    ChartValueItemModel model;
    // The stored answer is far from the key of 75, so this record shows a wrong answer, graded 0.
    model.Load(ChartDocument("#C/#D*100", ChartValues("", "", "3", "4"), StoredValues({"1,234.50"})));
    EXPECT_EQ(model.InstructionsText(), QByteArray("<p>Se vendieron  cajas de naranjas.</p>"));
    // The literal is split after \xBF because the "C" that follows is also a hexadecimal digit.
    EXPECT_EQ(model.ProblemText(), QByteArray("<p>\xBF" "Cu\xE1ntas m\xE1s que ?</p>"));
    EXPECT_FALSE(model.IsPie());
    EXPECT_EQ(model.ValueAxisMaximum(), 50);
    EXPECT_EQ(model.ValueAxisStep(), 10);
    // The test stops here if the count is wrong, because the next lines read element 1.
    ASSERT_EQ(model.Elements().size(), 3);
    EXPECT_EQ(model.Elements()[1].label, QByteArray("Naranjas"));
    EXPECT_EQ(model.Elements()[1].color, 1471481);
    EXPECT_EQ(model.Elements()[1].value, 45);
    EXPECT_EQ(model.Elements()[1].id, QByteArray("N"));
    EXPECT_EQ(model.AnswerBox().TypedText(), QByteArray("1234.50"));  // restored unchanged but for ","

    const pugi::xml_document document = Parse(model.SaveAnswer());
    EXPECT_EQ(ReadText("respuestas/Valores/valor", document), QByteArray("1,234.50"));
    const Children answer = ChildrenOf(document.document_element(), "CALIFICA/RESPUESTAS/RESPUESTA");
    EXPECT_EQ(answer.names, QList<QByteArray>({"FORMULA", "VARIABLE_A", "VARIABLE_B", "VARIABLE_C", "VARIABLE_D",
                                        "VALOR_CORRECTO", "RESPUESTA", "CALIFICA"}));
    // The record keeps the values in the fields where the document has them: 3 and 4 stay under C
    // and D, although the formula is evaluated with them as A and B.
    EXPECT_EQ(answer.values, QList<QByteArray>({"#C/#D*100", "", "", "3", "4", "75.00", "1,234.50", "0"}));
    EXPECT_EQ(ReadText("CALIFICA/CALIFICACION", document), QByteArray("0"));

    ChartValueItemModel pie;
    // The last argument, "2", is what makes this chart a pie.
    pie.Load(ChartDocument("#A", ChartValues("1", "", "", ""), "<respuestas/>", "2"));
    EXPECT_TRUE(pie.IsPie());
}

TEST(ChartValueItemModel, AFormulaThatFailsStopsTheGradeAndSaysWhy) {
    QStringList shown;
    // The handler captures the list by reference, so the list is declared first and outlives it.
    ScopedFormulaErrorHandler handler([&](const QString& message) { shown << message; });
    ChartValueItemModel model;
    model.Load(ChartDocument("#A/", ChartValues("1", "", "", "")));  // loads: only grading evaluates
    EXPECT_EQ(model.AuthoringProblems().size(), 1);
    TypeInto(model.AnswerBox(), "1");
    EXPECT_THROW(model.Grade(), Error);
    // One message has arrived in all, after the authoring check, the typing and the failed grade.
    // The count is taken before SaveAnswer, which grades again and fails too.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_THROW(model.SaveAnswer(), Error);

    ChartValueItemModel unknown;  // B has no value: no ID_Valor_B converts
    unknown.Load(ChartDocument("#A+#B", ChartValues("1", "", "", "")));
    // Nothing is typed here. An empty box scores 0 when the formula works, but a formula that
    // can't be evaluated throws even without an answer.
    EXPECT_THROW(unknown.Grade(), Error);
}

TEST(ChartValueItemModel, ElementsMustHoldIntegers) {
    // Each element has a single faulty field: a colour given as a word, then a value with decimals
    // beside a valid colour.
    for (const char* element : {"<e><Elemento>a</Elemento><Color>rojo</Color><valor>1</valor></e>",
                                "<e><Elemento>a</Elemento><Color>255</Color><valor>1.5</valor></e>"}) {
        ChartValueItemModel model;
        EXPECT_THROW(model.Load(ChartDocument("#A", ChartValues("1", "", "", ""), "<respuestas/>", "1", element)),
                     FormatError)
            << element;
    }
    ChartValueItemModel model;
    // The chart type has to be a number as well, so a word in its place is refused at load.
    EXPECT_THROW(model.Load(ChartDocument("#A", ChartValues("1", "", "", ""), "<respuestas/>", "pastel")), FormatError);
}

// --- shared ---------------------------------------------------------------------------------

TEST(SingleValueItems, ASecondSaveReplacesTheAnswerAndTheRecord) {
    // The first save is the input of the second model, so the loaded document already holds an
    // answer and a grade record, which the next save has to replace.
    RangeItemModel model;
    model.Load(RangeDocument());
    TypeInto(model.AnswerBox(), "3");
    const QByteArray first = model.SaveAnswer();
    RangeItemModel again;
    again.Load(first);
    EXPECT_EQ(again.AnswerBox().Value(), 3.0);
    // 7 lies outside the range that accepted 3, so the new score has to be 0 and a leftover first
    // grade would show.
    TypeInto(again.AnswerBox(), "7");
    const QByteArray second = again.SaveAnswer();
    EXPECT_EQ(StoredAnswer(second), QList<QByteArray>({"7.00"}));
    EXPECT_EQ(again.Score(), 0.0);
    EXPECT_EQ(second.count("<CALIFICA>"), 1);
    // Saving again with nothing changed in between gives the same bytes.
    EXPECT_EQ(again.SaveAnswer(), second);
}

}  // namespace
}  // namespace veldan
