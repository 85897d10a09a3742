// Item type 8, equation answers: the model's grading in every case, the stored answer and the
// grade record, damaged documents; the form's layout, typing by mouse and by keyboard, and the
// restored answer.
#include <QtTest>

#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/numeric/EquationItemForm.h"
#include "items/numeric/FormulaView.h"
#include "items/numeric/NumericBox.h"

using namespace veldan;

namespace {

// Builds a whole item as Windows-1252 bytes. The equations go inside CDATA, so `<sup>` reaches the
// model as text, but `valor1`, `valor2` and `respuestas` are pasted in as they are and must
// already be valid XML. `respuestas` replaces the whole element, tags included; its default stands
// for an item not yet answered.
QByteArray EquationDocument(const QByteArray& first, const QByteArray& second, const QByteArray& valor1,
                            const QByteArray& valor2, int rows, int fijar,
                            const QByteArray& respuestas = "<respuestas></respuestas>") {
    // A hex escape takes in every hex digit that follows it. `\xC1lgebra` works unsplit because
    // `l` is not one, so a new accented word needs the same check before it is written this way.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n<datos>\r\n"
           "  <identificacion><id_reactivo>E1</id_reactivo><tipo_reactivo>8</tipo_reactivo>"
           "<encabezado><![CDATA[<b>\xC1lgebra</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <base><![CDATA[<p>Encuentra #A y #B.</p><p>&nbsp;</p>]]></base>\r\n"
           "  <variable1>x</variable1><variable2>y</variable2>\r\n"
           "  <valor1>" + valor1 + "</valor1><valor2>" + valor2 + "</valor2>\r\n"
           "  <Ecuacion1><texto><![CDATA[" + first + "]]></texto></Ecuacion1>\r\n"
           "  <Ecuacion2><texto><![CDATA[" + second + "]]></texto></Ecuacion2>\r\n"
           "  <Leyenda1>x</Leyenda1><Leyenda2>y</Leyenda2>\r\n"
           "  <cant_respuestas>" + QByteArray::number(rows) + "</cant_respuestas><fijar>" + QByteArray::number(fijar) +
           "</fijar>\r\n  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <pnlTexto><x>30</x><y>50</y><w>560</w><h>50</h><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlPregunta><x>30</x><y>110</y><w>400</w><h>100</h><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>16</FontSize><FondoColor>$FFFFFF</FondoColor></pnlPregunta>\r\n"
           "    <pnlRespuesta1><x>30</x><y>230</y><w>300</w><h>34</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>12</FontSize><FontBold>1</FontBold><wLeyenda>60</wLeyenda></pnlRespuesta1>\r\n"
           "    <pnlRespuesta2><x>30</x><y>270</y><w>300</w><h>34</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>12</FontSize></pnlRespuesta2>\r\n"
           "  </pantalla>\r\n</datos>\r\n";
}

// It factors as (x-2)(x-3), so the keys 2 and 3 used with it below are its true roots and can be
// given in either order.
const QByteArray kQuadratic = "x<sup>2</sup>-5x+6=0";

// Answers both boxes, grades, and hands back the score, with the grade record as an extra when
// `record` is set. Box 2 is filled even if the document asks for one row, which the hidden box
// case depends on. Leave() follows the typing as it would for a student moving on.
double Graded(const QByteArray& document, const QByteArray& first, const QByteArray& second, QByteArray* record = nullptr) {
    EquationItemModel model;
    model.Load(document);
    model.Box(1).SetTypedText(first);
    model.Box(1).Leave();
    model.Box(2).SetTypedText(second);
    model.Box(2).Leave();
    const QByteArray text = model.Grade();
    if (record) *record = text;
    return model.Score();
}

// Reads the stored values by position and ignores their element names, so tests compare plain
// lists. The pugi nodes are only handles into `document`, which therefore has to outlive the loop.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved, document);
    QList<QByteArray> values;
    // children() returns its range by value, so the temporary node from FindElement may go before
    // the loop body runs. A null pugi node has an empty range and would give an empty list.
    for (pugi::xml_node value : FindElement("respuestas/Valores", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each slot builds its own models
// or forms, so none depends on what another left behind.
class TestEquationItem : public QObject {
    Q_OBJECT
private slots:
    // The `_data` suffix ties this slot to grading(): it is not run as a test itself but fills the
    // table that grading() is run over, once per row.
    void grading_data();
    void grading();
    void gradeRecord();
    void drawingText();
    void storedAnswerRoundTrip();
    void damagedDocuments();
    void formByMouseAndKeyboard();
};

// Column names and types must match the QFETCH lines in grading(), and each row must stream its
// values in the order the columns are added.
void TestEquationItem::grading_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<double>("score");
    const QByteArray either = EquationDocument(kQuadratic, "", "2", "3", 2, 0);
    // Differs from `either` only in `fijar`, 1 instead of 0, so any change in score between the
    // two comes from that flag.
    const QByteArray fixed = EquationDocument(kQuadratic, "", "2", "3", 2, 1);
    // x=3, y=2 solves both equations: 3+2=5 and 3-2=1. `fijar` is 0 here, yet the swapped row
    // below expects 0.0, so with two equations the order counts whatever the flag says.
    const QByteArray system = EquationDocument("x+y=5", "x-y=1", "3", "2", 2, 0);
    QTest::newRow("either order, swapped") << either << QByteArray("3") << QByteArray("2") << 1.0;
    QTest::newRow("either order, in order") << either << QByteArray("2") << QByteArray("3") << 1.0;
    // The first 2 uses up the key 2. Only 3 is left for the second box, so one of two is right and
    // the score is 0.5.
    QTest::newRow("one key taken once") << either << QByteArray("2") << QByteArray("2") << 0.5;
    QTest::newRow("fixed order, swapped") << fixed << QByteArray("3") << QByteArray("2") << 0.0;
    // Typing 2.00 against the key 2 shows that values are compared as numbers, not as text.
    QTest::newRow("fixed order, in order") << fixed << QByteArray("2.00") << QByteArray("3") << 1.0;
    QTest::newRow("system in order") << system << QByteArray("3") << QByteArray("2") << 1.0;
    QTest::newRow("system swapped") << system << QByteArray("2") << QByteArray("3") << 0.0;
    // The key is 0 on purpose: an empty box read as zero would score 1.0 here. The next row types
    // a real 0 and must score.
    QTest::newRow("empty never matches 0") << EquationDocument(kQuadratic, "", "0", "", 1, 0) << QByteArray() << QByteArray() << 0.0;
    QTest::newRow("typed 0 matches 0") << EquationDocument(kQuadratic, "", "0", "", 1, 0) << QByteArray("0") << QByteArray() << 1.0;
    QTest::newRow("key 2.50 matches 2.5") << EquationDocument("2x=5", "", "2.50", "", 1, 0) << QByteArray("2.5") << QByteArray() << 1.0;
    // 0.33333 cut to three decimals is 0.333, which equals the typed value; compared at full
    // length the two would differ.
    QTest::newRow("key read to 3 decimals") << EquationDocument("3x=1", "", "0.33333", "", 1, 0) << QByteArray("0.333") << QByteArray() << 1.0;
    QTest::newRow("hidden second box never counts")
        << EquationDocument("x+y=5", "x-y=1", "3", "2", 1, 0) << QByteArray("3") << QByteArray("2") << 1.0;
    // With the key 0, a sign on its own would be marked right if it were read as zero, so it has
    // to count as nothing typed.
    QTest::newRow("lone sign is empty") << EquationDocument("x=0", "", "0", "", 1, 0) << QByteArray("-") << QByteArray() << 0.0;
}

void TestEquationItem::grading() {
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(double, score);
    // QCOMPARE compares doubles with a relative tolerance, so an expected 0.0 is met only by an
    // exact zero.
    QCOMPARE(Graded(document, first, second), score);
}

void TestEquationItem::gradeRecord() {
    QByteArray text;
    // Two boxes and one right answer: 1/2 is written as 0.500, with three decimals, in the record
    // checked below.
    QCOMPARE(Graded(EquationDocument(kQuadratic, "", "2", "3", 2, 0), "2", "2", &text), 0.5);
    pugi::xml_document record;
    ParseItemDocument(text, record);
    QCOMPARE(ReadText("TOTAL", record), QByteArray("2"));
    QCOMPARE(ReadText("CORRECTAS", record), QByteArray("1"));
    QCOMPARE(ReadText("CALIFICACION", record), QByteArray("0.500"));
    // The equation has to come back with its `<sup>` tags as text, not as child elements of the
    // record.
    QCOMPARE(ReadText("RESPUESTAS/RESPUESTA/FORMULA1", record), kQuadratic);
    QCOMPARE(ReadText("RESPUESTAS/RESPUESTA/VALOR2", record), QByteArray("3"));
    // The record holds the answer with two decimals, 2.00 for a typed 2, while VALOR2 above gives
    // the key as the document wrote it.
    QCOMPARE(ReadText("RESPUESTAS/RESPUESTA/RESPUESTA1", record), QByteArray("2.00"));
    QCOMPARE(ReadText("RESPUESTAS/RESPUESTA/CALIFICA1", record), QByteArray("1"));
    QCOMPARE(ReadText("RESPUESTAS/RESPUESTA/CALIFICA2", record), QByteArray("0"));

    // One row: VALOR2 and RESPUESTA2 stay empty; an empty valor2 reads as 0 and the item loads.
    Graded(EquationDocument("2x=5", "", "2.5", "", 1, 0), "2.5", "", &text);
    // `record` is parsed into a second time, so these checks also need the parse to replace the
    // earlier content: TOTAL must now read 1, not 2.
    ParseItemDocument(text, record);
    QCOMPARE(ReadText("TOTAL", record), QByteArray("1"));
    QCOMPARE(ReadText("CALIFICACION", record), QByteArray("1.000"));
    QVERIFY(ReadText("RESPUESTAS/RESPUESTA/VALOR2", record).isEmpty());
    QVERIFY(ReadText("RESPUESTAS/RESPUESTA/RESPUESTA2", record).isEmpty());
}

void TestEquationItem::drawingText() {
    // A `<sup>` pair becomes `^( )`, and a star goes between a single digit and the small letter
    // after it.
    QCOMPARE(EquationItemModel::DrawingText("3x<sup>2</sup>+2y"), QByteArray("3*x^(2)+2*y"));
    // Blanks are dropped and upper-case tags accepted, but no star is expected in 10x or 5Y,
    // unlike 3*x above.
    QCOMPARE(EquationItemModel::DrawingText("10x + 5 Y<SUP>3</SUP> = 1"), QByteArray("10x+5Y^(3)=1"));
    QCOMPARE(EquationItemModel::DrawingText("x-2y=1"), QByteArray("x-2*y=1"));
}

void TestEquationItem::storedAnswerRoundTrip() {
    EquationItemModel model;
    model.Load(EquationDocument(kQuadratic, "", "2", "3", 2, 0));
    // Both boxes are entered and not left, so the answer is saved in the middle of typing.
    for (int n = 1; n <= 2; ++n) model.Box(n).Enter();
    model.Box(1).SetTypedText("3");
    model.Box(2).SetTypedText("0.00");
    const QByteArray saved = model.SaveAnswer();
    // The stored text is what was typed, not the two-decimal display: 3 does not become 3.00, and
    // 0.00 is not shortened to 0.
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"3", "0.00"}));

    EquationItemModel again;
    again.Load(saved);
    QCOMPARE(again.Box(1).TypedText(), QByteArray("3"));
    // A typed zero comes back visible and still counts as answered.
    QCOMPARE(again.Box(2).ShownText(), QByteArray("0.00"));
    QVERIFY(again.IsAnswered());
    QCOMPARE(again.SaveAnswer(), saved);

    EquationItemModel empty;
    // One value holds a blank and the other is an empty element. Neither may count as an answer,
    // nor show up as 0.00.
    empty.Load(EquationDocument(kQuadratic, "", "2", "3", 2, 0, "<respuestas><Valores><valor> </valor><valor/></Valores></respuestas>"));
    QVERIFY(!empty.IsAnswered());
    QCOMPARE(empty.Box(1).ShownText(), QByteArray());
}

void TestEquationItem::damagedDocuments() {
    EquationItemModel model;
    QVERIFY_THROWS_EXCEPTION(FormatError, model.Load(EquationDocument("x=1", "", "uno", "", 1, 0)));
    // An empty `valor2` is refused here because two rows are asked for; gradeRecord() loads one
    // with a single row.
    QVERIFY_THROWS_EXCEPTION(FormatError, model.Load(EquationDocument(kQuadratic, "", "2", "", 2, 0)));
    QVERIFY_THROWS_EXCEPTION(FormatError, model.Load(EquationDocument(kQuadratic, "", "2", "3", 3, 0)));
    // After a failed Load the model holds no document. The next line loads into the same object,
    // so a failure must not spoil it for later use.
    QVERIFY(!model.HasDocument());
    // Zero rows is a fault of authoring, not of format: Load accepts it and AuthoringProblems()
    // reports it. The same goes for the eight-character key -1234.56 below.
    model.Load(EquationDocument(kQuadratic, "", "2", "3", 0, 0));
    QVERIFY(model.AuthoringProblems().join(" ").contains("no answer box"));
    model.Load(EquationDocument("x=1", "", "-1234.56", "", 1, 0));
    QVERIFY(model.AuthoringProblems().join(" ").contains("characters"));
    // The model has just reported a problem for another document, so an empty list here also shows
    // that problems do not carry over between loads.
    model.Load(EquationDocument(kQuadratic, "", "2", "3", 2, 0));
    QVERIFY(model.AuthoringProblems().isEmpty());
}

void TestEquationItem::formByMouseAndKeyboard() {
    std::unique_ptr<ItemForm> created = CreateItemForm(8);
    // The cast is unchecked and holds only while the factory builds an EquationItemForm for type
    // 8. `created` keeps ownership; `form` is just a view of it.
    auto* form = static_cast<EquationItemForm*>(created.get());
    form->Load(MemoryStream(EquationDocument(kQuadratic, "", "2", "3", 2, 0)));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The panel is called pnlEcuacion, but its rectangle comes from the `pnlPregunta` block: x 30,
    // y 110, w 400, h 100.
    QCOMPARE(form->findChild<QWidget*>("pnlEcuacion")->geometry(), QRect(30, 110, 400, 100));
    // The second equation is empty, so just one drawing is made. The cast is there because
    // QCOMPARE wants both sides to have the same type.
    QCOMPARE(form->Drawing()->Drawings().size(), std::size_t(1));
    QCOMPARE(form->findChild<QWidget*>("pnlLeyenda1")->width(), 60);
    QVERIFY(form->findChild<QWidget*>("pnlRespuesta2")->isVisible());

    QTest::mouseClick(form->Box(1), Qt::LeftButton);
    QTest::keyClicks(form->Box(1), "3a");  // letters are refused
    // Tab does two things the checks rely on: it leaves box 1, which turns the display into 3.00,
    // and it moves the focus to box 2.
    QTest::keyClick(form->Box(1), Qt::Key_Tab);
    QVERIFY(form->Box(2)->hasFocus());
    QTest::keyClicks(form->Box(2), "2");
    QTest::keyClick(form->Box(2), Qt::Key_Tab);
    QCOMPARE(form->Equations().Box(1).ShownText(), QByteArray("3.00"));
    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved.bytes()), QList<QByteArray>({"3", "2"}));
    // 3 and 2 are the keys in swapped order, right because `fijar` is 0. No Grade() call is made;
    // the score is read after SaveAnswer().
    QCOMPARE(form->Score(), 1.0);

    std::unique_ptr<ItemForm> again = CreateItemForm(8);
    again->Load(saved);
    again->show();
    QCOMPARE(static_cast<EquationItemForm*>(again.get())->Box(2)->text(), QString("2.00"));

    // An equation the drawing cannot read is shown as its text.
    std::unique_ptr<ItemForm> plain = CreateItemForm(8);
    // Loaded without being shown, since only the drawing's fallback text is checked.
    plain->Load(MemoryStream(EquationDocument("x =< 3", "", "2", "", 1, 0)));
    QCOMPARE(static_cast<EquationItemForm*>(plain.get())->Drawing()->PlainText(), QString("x =< 3"));
}

// QTEST_MAIN creates the QApplication that the form test's widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEquationItem)
#include "tst_equation_item.moc"
