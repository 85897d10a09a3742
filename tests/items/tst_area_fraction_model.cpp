// Item type 19 (a fraction by marked areas) through its headless model.
#include <gtest/gtest.h>

#include "AreaFractionFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/XmlUtils.h"
#include "items/numeric/AreaFractionItemModel.h"

namespace veldan {
namespace {

using test::AreaFractionDocument;
using test::FractionAnswer;
using test::FractionArea;
using test::FractionStrip;
using Step = AreaFractionItemModel::Step;

// Reads one value back from saved text, so the tests check the stored form and not only the
// model's state.
QByteArray At(const QByteArray& text, const QByteArray& path) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    return ReadText(path, document);
}

// Marks in document order, one value per child of `seleccion`; an item without areas gives an
// empty list.
QList<QByteArray> StoredMarks(const QByteArray& text) {
    pugi::xml_document document;
    ParseItemDocument(text, document);
    QList<QByteArray> marks;
    for (pugi::xml_node mark : FindElement("respuestas/seleccion", document.document_element()).children())
        marks.append(ElementValue(mark));
    return marks;
}

// One complete visit to the numerator box: focus in, text replaced, focus out. Tests that need the
// box still focused call Enter and SetTypedText themselves.
void Type(AreaFractionItemModel& model, const QByteArray& text) {
    model.Numerator().Enter();
    model.Numerator().SetTypedText(text);
    model.Numerator().Leave();
}

// In mode 1 the marked areas over all areas must equal the given fraction in value, not in form.
// With 2/4 and six areas, three marks make 3/6 and score 1; with 1/2 and two marks, 2/6 scores 0.
// Clicks hold area indexes from 0 and are applied in order.
TEST(AreaFractionItemModel, GradesTheMarkedShare) {
    struct Case {
        const char* name;
        QByteArray a, b;
        int areas;
        int startMarked;
        std::vector<int> clicks;
        double score;
        QByteArray marked;  // RESPUESTA_A
    } cases[] = {
        {"half of six: three marked", "1", "2", 6, 0, {0, 2, 4}, 1, "3"},
        {"half of six: two marked", "1", "2", 6, 0, {0, 2}, 0, "2"},
        {"an equivalent fraction counts", "2", "4", 6, 0, {1, 3, 5}, 1, "3"},
        {"a third of three, rounded alike", "1", "3", 3, 0, {2}, 1, "1"},
        {"clicking twice unmarks", "1", "3", 3, 0, {2, 2}, 0, "0"},
        {"areas marked by the document count", "3", "4", 4, 2, {3}, 1, "3"},
        {"and can be unmarked", "1", "4", 4, 2, {0}, 1, "1"},
        {"no fraction: valor_b 0 is never right", "0", "0", 4, 0, {}, 0, "0"},
        {"no fraction: valor_a not an integer", "1.5", "3", 2, 0, {0}, 0, "1"},
        {"nothing to mark", "0", "4", 0, 0, {}, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFractionItemModel model;
        // The strip marks its first `startMarked` areas. With 3/4 and two of four marked, clicking
        // area 3 makes three marks, which is right; clicking area 0 instead would remove one.
        model.Load(AreaFractionDocument("1", c.a, c.b, FractionStrip(c.areas, c.startMarked)));
        for (int area : c.clicks) model.ToggleArea(area);
        // The answer is stored even when no marking can be right.
        const QByteArray saved = model.SaveAnswer();
        EXPECT_EQ(model.Score(), c.score);
        // The grade is all or nothing, so the stored text is either 1 or 0.
        EXPECT_EQ(At(saved, "CALIFICA/CALIFICACION"), c.score == 1 ? QByteArray("1") : QByteArray("0"));
        EXPECT_EQ(At(saved, "CALIFICA/RESPUESTAS/RESPUESTA/RESPUESTA_A"), c.marked);
        // In this mode the answer's denominator is the number of areas, not the given one: 2/4 on
        // six areas stores 6.
        EXPECT_EQ(At(saved, "CALIFICA/RESPUESTAS/RESPUESTA/RESPUESTA_B"), QByteArray::number(c.areas));
        // The individual marks and the total in the grade record must agree.
        EXPECT_EQ(StoredMarks(saved).count("1"), c.marked.toInt());
    }
}

// In modes 2 and 3 the candidate types a numerator over the fixed denominator, and that fraction
// is graded. Typing 1 for 2/6 gives 1/6 and scores 0. Keys that are not numbers, or a denominator
// of 0, score 0 too, but the answer is still stored.
TEST(AreaFractionItemModel, GradesTheTypedNumerator) {
    struct Case {
        const char* name;
        QByteArray tipo, a, b, typed;
        double score;
        QByteArray shown;  // Valor_A and RESPUESTA_A
    } cases[] = {
        {"two eighths", "2", "2", "8", "2", 1, "2"},
        {"three is wrong", "2", "2", "8", "3", 0, "3"},
        {"nothing typed", "2", "2", "8", "", 0, ""},
        {"a lone sign is nothing", "2", "2", "8", "-", 0, ""},
        {"a typed zero answers 0/4", "2", "0", "4", "0", 1, "0"},
        {"and stays visible as 00", "2", "0", "4", "00", 1, "0"},
        {"other modes grade the typed fraction", "3", "1", "3", "1", 1, "1"},
        {"over the fixed denominator only", "3", "2", "6", "1", 0, "1"},
        {"a negative fraction", "3", "-1", "4", "-1", 1, "-1"},
        {"a denominator of 0 is never right", "2", "0", "0", "0", 0, "0"},
        {"keys that are not numbers", "2", "dos", "8", "2", 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFractionItemModel model;
        // Two of eight areas are marked in every case. The row with 1/3 scores 1 all the same,
        // which shows that the marks play no part in this grade.
        model.Load(AreaFractionDocument(c.tipo, c.a, c.b, FractionStrip(8, 2)));
        Type(model, c.typed);
        const QByteArray saved = model.SaveAnswer();
        EXPECT_EQ(model.Score(), c.score);
        // The stored text is the settled one: "00" becomes "0", and a lone "-" becomes empty, the
        // same as nothing typed.
        EXPECT_EQ(At(saved, "respuestas/Valor_A"), c.shown);
        EXPECT_EQ(At(saved, "respuestas/Valor_B"), c.b);
        EXPECT_EQ(At(saved, "CALIFICA/RESPUESTAS/RESPUESTA/RESPUESTA_A"), c.shown);
        // Here the answer's denominator is the document's own text, unlike mode 1, which stores
        // the area count.
        EXPECT_EQ(At(saved, "CALIFICA/RESPUESTAS/RESPUESTA/RESPUESTA_B"), c.b);
    }
}

TEST(AreaFractionItemModel, WritesTheGradeRecordAndAnswerInOrder) {
    AreaFractionItemModel model;
    model.Load(AreaFractionDocument("2", "2", "8", FractionStrip(4, 2)));
    // The areas are locked: a click changes nothing.
    model.ToggleArea(3);
    // The strip marks areas 0 and 1, so area 3 starts unmarked and must stay so.
    EXPECT_FALSE(model.IsMarked(3));
    // Typed and graded while the box still has the focus: graded as once left.
    model.Numerator().Enter();
    // Leave is not called on purpose: grading must not depend on the focus having moved away
    // first.
    model.Numerator().SetTypedText("2");
    QByteArray record = model.Grade();
    // Takes out line breaks and two-space indents, so the comparison covers elements, order and
    // values but not layout.
    record.replace("\n", "").replace("  ", "");
    EXPECT_EQ(record,
              QByteArray("<CALIFICA><TOTAL>1</TOTAL><CORRECTAS>1</CORRECTAS><CALIFICACION>1</CALIFICACION>"
                         "<RESPUESTAS><RESPUESTA><TIPO>2</TIPO><VALOR_A>2</VALOR_A><VALOR_B>8</VALOR_B>"
                         "<RESPUESTA_A>2</RESPUESTA_A><RESPUESTA_B>8</RESPUESTA_B><CALIFICA>1</CALIFICA>"
                         "</RESPUESTA></RESPUESTAS></CALIFICA>"));
    const QByteArray saved = model.SaveAnswer();
    pugi::xml_document document;
    ParseItemDocument(saved, document);
    QList<QByteArray> stored;
    for (pugi::xml_node child : FindChild("respuestas", document.document_element()).children())
        stored.append(QByteArray(child.name()) + "=" + ElementValue(child));
    // The list keeps the order of the children, so a swapped Valor_A and Valor_B would fail as
    // well as a wrong value.
    EXPECT_EQ(stored, QList<QByteArray>({"Valor_A=2", "Valor_B=8", "seleccion=1"}));
    EXPECT_EQ(StoredMarks(saved), QList<QByteArray>({"1", "1", "0", "0"}));
    EXPECT_LT(saved.indexOf("<CALIFICA>"), saved.indexOf("<pantalla>"));
    // A second save must replace the answer and grade record already there and not add another.
    EXPECT_EQ(model.SaveAnswer(), saved);
}

// Stored marks overwrite the document's by position. With 1, 1, 0, 0 in the document and a single
// stored 0, just the first changes, giving 0, 1, 0, 0. Surplus marks are dropped, and a value
// other than 1 counts as unmarked. If `seleccion` is absent, even a stored numerator is ignored.
TEST(AreaFractionItemModel, RestoresTheStoredAnswer) {
    struct Case {
        const char* name;
        QByteArray respuestas;
        QList<bool> marks;
        QByteArray numerator;  // shown text
    } cases[] = {
        {"stored marks, not the document's", FractionAnswer("", "4", {"0", "0", "1", "1"}), {false, false, true, true}, ""},
        {"a stored zero comes back visible", FractionAnswer("0", "4", {"1", "1", "0", "0"}), {true, true, false, false}, "0"},
        {"a stored -0 comes back as a visible 0", FractionAnswer("-0", "4", {"1", "1", "0", "0"}), {true, true, false, false}, "0"},
        {"fewer marks keep the document's", FractionAnswer("3", "4", {"0"}), {false, true, false, false}, "3"},
        {"marks beyond the areas are dropped", FractionAnswer("", "4", {"1", "1", "1", "1", "1"}), {true, true, true, true}, ""},
        {"any mark but 1 is unmarked", FractionAnswer("", "4", {"s\xED", "", "2", "1"}), {false, false, false, true}, ""},
        {"without seleccion nothing is restored", "<respuestas><Valor_A>3</Valor_A></respuestas>", {true, true, false, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFractionItemModel model;
        // The document marks areas 0 and 1, so a case that expects other marks proves that the
        // stored ones were used.
        model.Load(AreaFractionDocument("3", "3", "4", FractionStrip(4, 2), c.respuestas));
        QList<bool> marks;
        for (int area = 0; area < model.AreaCount(); ++area) marks.append(model.IsMarked(area));
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(model.Numerator().ShownText(), c.numerator);

        // Saved and loaded again: the same state, the same grade, the same text.
        const QByteArray saved = model.SaveAnswer();
        AreaFractionItemModel again;
        again.Load(saved);
        // Odd input, such as a fifth mark or a mark that is no number, is put in order by the
        // first save, so the second save has nothing left to change.
        EXPECT_EQ(again.SaveAnswer(), saved);
        EXPECT_EQ(again.Score(), model.Score());
    }
}

// Reading goes step by step and stops at the first value that does not convert, without throwing.
// What was read before it stays: a bad polygon in the third area leaves two areas, a bad id in the
// fourth leaves three. The mode is still empty when the text block fails, because it is read after
// that block.
TEST(AreaFractionItemModel, AKeyThatDoesNotConvertEndsTheReadingThere) {
    const QByteArray good = AreaFractionDocument("1", "1", "2", FractionStrip(4));
    struct Case {
        const char* name;
        QByteArray from, to;
        Step stoppedAt;
        int areas;
        QByteArray mode;
    } cases[] = {
        {"a text block font size", "<FontColor>$FFFFFF</FontColor></pnlTexto>", "<FontSize>doce</FontSize></pnlTexto>",
         Step::Text, 0, ""},
        {"a picture position", "<pnlImagen><x>40", "<pnlImagen><x>cuarenta", Step::Picture, 0, "1"},
        {"a colour that is no colour", "clGray", "gris", Step::Colours, 0, "1"},
        {"the third area's polygon", "80,0,120,0,120,40,80,40", "80,0,120,0,12O,40,80,40", Step::Areas, 2, "1"},
        {"an area id", "<id>4</id>", "<id>cuatro</id>", Step::Areas, 3, "1"},
        {"the box font size", "<CajaFontSize>12", "<CajaFontSize>x", Step::AnswerPanel, 4, "1"},
        {"empty and named colours read", "clGray", "", Step::Done, 4, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray broken = good;
        // Makes sure that the fixture still holds the text to be replaced. Otherwise the last
        // case, which expects a complete reading, would pass without having changed anything.
        ASSERT_TRUE(broken.contains(c.from));
        broken.replace(c.from, c.to);
        AreaFractionItemModel model;
        ASSERT_NO_THROW(model.Load(broken));
        EXPECT_EQ(model.StoppedAt(), c.stoppedAt);
        EXPECT_EQ(model.AreaCount(), c.areas);
        EXPECT_EQ(model.ModeText(), c.mode);
        // Stopping early must be reported as an authoring problem, while a document read to the
        // end has none here.
        EXPECT_EQ(model.AuthoringProblems().isEmpty(), c.stoppedAt == Step::Done);
        // What was read can be answered and stored.
        model.ToggleArea(0);
        // Where no area was read, index 0 is already past the end; the toggle must bear that, and
        // the save must still work.
        EXPECT_NO_THROW(model.SaveAnswer());
    }
    // The given fraction shows in the boxes only once the whole item was read.
    AreaFractionItemModel whole;
    whole.Load(good);
    EXPECT_EQ(whole.Numerator().ShownText(), QByteArray("1"));
    EXPECT_EQ(whole.Denominator().ShownText(), QByteArray("2"));
}

TEST(AreaFractionItemModel, DamagedDocumentsFailCleanly) {
    AreaFractionItemModel model;
    EXPECT_THROW(model.Load(QByteArray("<datos><tipo>1</tipo><areas>")), FormatError);
    // A failed load leaves the model without a document, so there is nothing to save an answer
    // into.
    EXPECT_FALSE(model.HasDocument());
    EXPECT_THROW(model.SaveAnswer(), Error);
    QByteArray noAnswer = AreaFractionDocument("1", "1", "2", FractionStrip(2));
    noAnswer.replace("<respuestas></respuestas>", "");
    // The same model is loaded again after the failure above, so a failed load must not spoil it
    // for the next one.
    model.Load(noAnswer);  // loads unanswered, but cannot store an answer
    EXPECT_THROW(model.SaveAnswer(), Error);
}

// An item is faulty when no answer could be graded right. Of four areas, two make 1/2, but no
// whole number of them makes 1/3. In the typed mode 1.5 over 4 fails likewise, since the numerator
// must be whole.
TEST(AreaFractionItemModel, ReportsItemsThatCannotBeAnswered) {
    struct Case {
        const char* name;
        QByteArray document;
        bool faulty;
    } cases[] = {
        {"a half of four", AreaFractionDocument("1", "1", "2", FractionStrip(4)), false},
        {"a third of four areas cannot be marked", AreaFractionDocument("1", "1", "3", FractionStrip(4)), true},
        {"valor_b 0", AreaFractionDocument("1", "1", "0", FractionStrip(4)), true},
        {"no areas", AreaFractionDocument("1", "1", "2", ""), true},
        {"an area without points", AreaFractionDocument("1", "1", "2", FractionStrip(1) + FractionArea(2, "")), true},
        {"a typed numerator over 8", AreaFractionDocument("2", "3", "8", FractionStrip(8, 3)), false},
        {"a denominator the box cannot show", AreaFractionDocument("2", "1", "2.5", FractionStrip(4)), true},
        {"no whole numerator makes it", AreaFractionDocument("2", "1.5", "4", FractionStrip(4)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaFractionItemModel model;
        model.Load(c.document);
        // Just the presence of a problem is checked, not its wording; the messages are printed
        // when a case fails.
        EXPECT_EQ(!model.AuthoringProblems().isEmpty(), c.faulty) << model.AuthoringProblems().join(" ").toStdString();
    }
}

// Marks set by the document do not count as an answer. Marking area 1 and unmarking it returns to
// the starting state, so the item is unanswered again, even though the candidate has clicked.
TEST(AreaFractionItemModel, IsAnsweredOnceTheCandidateActs) {
    AreaFractionItemModel marking;
    marking.Load(AreaFractionDocument("1", "1", "2", FractionStrip(4, 1)));
    EXPECT_FALSE(marking.IsAnswered());  // marks of the document are no answer
    marking.ToggleArea(1);
    EXPECT_TRUE(marking.IsAnswered());
    marking.ToggleArea(1);
    EXPECT_FALSE(marking.IsAnswered());

    AreaFractionItemModel typing;
    typing.Load(AreaFractionDocument("2", "1", "4", FractionStrip(4, 1)));
    EXPECT_FALSE(typing.IsAnswered());
    // A typed zero is an answer, and must not be mistaken for an empty box.
    Type(typing, "0");
    EXPECT_TRUE(typing.IsAnswered());
}

}  // namespace
}  // namespace veldan
