// The formula entry forms (types 22 and 21), offscreen: typing and clicking turned into the
// model's answer, the live preview, the operator buttons, the modes' screens, the restored
// answer, answering by keyboard alone, and a screenshot of each type for the README.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QtTest>

#include "DemoMediaFixture.h"
#include "FormulaFixture.h"
#include "base/Errors.h"
#include "data/MediaCipher.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaBox.h"
#include "items/numeric/FormulaEntryItemForm.h"
#include "items/numeric/FormulaView.h"
#include "items/numeric/GraphFormulaItemForm.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Files are enciphered with the same key that PrepareMediaKey receives. If the two differed, the
// pictures could not be read back.
const QByteArray kMediaKey("clave de prueba");

// A picture of one flat colour, so a single pixel is enough to tell which file a view has loaded.
// The buffer writes straight into bytes and must be open before save() is called.
QByteArray Png(QColor color, QSize size = {8, 8}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Reads the answer back from the saved document itself, not from the form, and keeps the order of
// the values, which the tests rely on.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved, document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/Valores", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// Type and Form must belong together, since nothing checks the pair. The tests pass 22 with
// FormulaEntryItemForm and 21 with GraphFormulaItemForm.
template <typename Form>
std::unique_ptr<Form> Loaded(int type, const QString& place, const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(type);
    form->SetPlace(place);
    form->Load(MemoryStream(document));
    // A child widget counts as visible only inside a shown window, so the isVisible() checks of
    // the tests depend on this call. Tests that send mouse input also wait for the window to be
    // exposed.
    form->show();
    // Ownership passes from one pointer to the other. The cast is unchecked, so a type that does
    // not make a Form would give undefined behaviour here. If Load throws earlier, the first
    // pointer still deletes the form.
    return std::unique_ptr<Form>(static_cast<Form*>(form.release()));
}

QPoint Centre(QWidget* widget) { return widget->rect().center(); }

}  // namespace

class TestFormulaEntryForms : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the tests, so the pictures and the key are ready for all
    // of them.
    void initTestCase();
    void typingIsAnsweredAndDrawn();
    void operatorButtonsEditTheBox();
    void expressionAndButtonsFollowTheDocument();
    void restoredFormulaIsDrawnAtOnce();
    void graphChoiceByMouse();
    void functionEntryScreen();
    void keyboardOnly();
    void damagedDocumentsLeaveTheFormEmpty();
    void screenshots();

private:
    // Without a second argument the item opens unanswered; passing StoredValues opens it as if it
    // had been answered and saved before.
    std::unique_ptr<FormulaEntryItemForm> Entry(const QByteArray& keys, const QByteArray& respuestas = "<respuestas/>") {
        return Loaded<FormulaEntryItemForm>(22, place_, FormulaEntryDocument(keys, respuestas));
    }
    std::unique_ptr<GraphFormulaItemForm> Graph(const QByteArray& keys, const QByteArray& respuestas = "<respuestas/>") {
        return Loaded<GraphFormulaItemForm>(21, place_, GraphFormulaDocument(keys, respuestas));
    }

    // Deletes the folder when the test object goes, so the pictures last for the whole run.
    QTemporaryDir root_;
    // Ends with a slash, because file names are simply appended to it.
    QString place_;
};

void TestFormulaEntryForms::initTestCase() {
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kMediaKey);
    // Red for the first graph and green for the second, so that swapped pictures would be noticed.
    for (const auto& [name, color] : {std::pair{"grafica1.png", QColor(Qt::red)}, std::pair{"grafica2.png", QColor(Qt::green)}}) {
        QFile file(place_ + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed and flushed when it leaves the loop body, before a form reads it.
        file.write(EncipherMedia(Png(color), kMediaKey));
    }
}

void TestFormulaEntryForms::typingIsAnsweredAndDrawn() {
    auto form = Entry(ExpressionKeys(2, "x+x+x+y"));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    FormulaEdit* box = form->Box();
    QTest::mouseClick(box, Qt::LeftButton, {}, Centre(box));
    QTest::keyClicks(box, "3x + y");  // spaces are dropped as they are typed
    QCOMPARE(box->text(), QString("3x+y"));
    // The model follows the box with each key, without any step to confirm the entry.
    QCOMPARE(form->Entry().FormulaText(), QByteArray("3x+y"));
    QCOMPARE(form->Preview()->Drawings().size(), std::size_t(1));

    // An unfinished formula blanks the preview until it reads again.
    QTest::keyClick(box, Qt::Key_Plus);
    QVERIFY(form->Preview()->Drawings().empty());
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(form->Preview()->Drawings().size(), std::size_t(1));

    // The typed 3x+y equals x+x+x+y and is shorter, which is what mode 2 asks for, so the same
    // answer is both stored and graded as right.
    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved.bytes()), QList<QByteArray>({"3x+y"}));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 1.0);
}

void TestFormulaEntryForms::operatorButtonsEditTheBox() {
    auto form = Entry(ExpressionKeys(2, "(x+y)/(x-y)+x+x"));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    FormulaEdit* box = form->Box();
    OperatorBar* bar = form->Buttons();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->findChild<QWidget*>("btnDivision")->toolTip(), QString::fromUtf8("divisi\xC3\xB3n"));

    // The click puts the cursor in the box first, since the buttons edit at that cursor.
    QTest::mouseClick(box, Qt::LeftButton, {}, Centre(box));
    QTest::mouseClick(bar->ButtonFor(OperatorButton::Divide), Qt::LeftButton);
    QCOMPARE(box->text(), QString("( )/( )"));
    QCOMPARE(box->cursorPosition(), 1);  // in the numerator, ready to type
    QVERIFY(box->hasFocus());
    QVERIFY(form->Preview()->Drawings().empty());  // a button does not redraw the preview
    QTest::keyClicks(box, "x+y");
    // The text goes in between "(" and the blank of the slot, so the blank stays behind it: "( )"
    // becomes "(x+y )".
    QCOMPARE(box->text(), QString("(x+y )/( )"));
    QCOMPARE(form->Preview()->Drawings().size(), std::size_t(1));  // "( )" is a slot to fill

    // A selection is wrapped: select "x+y" and multiply.
    box->setText("x+y");
    box->setSelection(0, 3);
    QTest::mouseClick(bar->ButtonFor(OperatorButton::Multiply), Qt::LeftButton);
    // The parentheses make the operator apply to the whole selection; plain "x+y*" would multiply
    // y alone. The cursor then stands at the end: 3 characters, 2 parentheses and the operator
    // make 6.
    QCOMPARE(box->text(), QString("(x+y)*"));
    QCOMPARE(box->cursorPosition(), 6);
    // A button's edit reaches the model at once, although the preview waits for a key.
    QCOMPARE(form->Entry().FormulaText(), QByteArray("(x+y)*"));
    // The buttons insert without judging the result: "*^" cannot be read as a formula, yet it is
    // what the model receives.
    QTest::mouseClick(bar->ButtonFor(OperatorButton::Power), Qt::LeftButton);
    QCOMPARE(form->Entry().FormulaText(), QByteArray("(x+y)*^"));
}

void TestFormulaEntryForms::expressionAndButtonsFollowTheDocument() {
    // The "S" in the keys shows the given expression, and the "N" used further down hides it.
    auto shown = Entry(ExpressionKeys(1, "2x+y", "S"));
    QVERIFY(shown->Expression()->isVisible());
    QCOMPARE(shown->Expression()->geometry(), QRect(40, 160, 400, 80));
    QCOMPARE(shown->Expression()->Drawings().size(), std::size_t(1));
    QCOMPARE(shown->Expression()->Background(), QColor(Qt::white));
    QCOMPARE(shown->Preview()->size(), QSize(420, 90));
    QCOMPARE(shown->findChild<QLabel*>("lblRespuesta1")->text(), QString::fromUtf8("Ecuaci\xC3\xB3n :"));
    QCOMPARE(shown->findChild<QLabel*>("lblRespuesta2")->text(), QString("Visualizador :"));
    // The bar must end at or above the top of the answer panel, so that the buttons never cover
    // the box.
    QVERIFY(shown->Buttons()->y() + shown->Buttons()->height() <= shown->findChild<QWidget*>("pnlRespuesta1")->y());

    QByteArray noButtons = FormulaEntryDocument(ExpressionKeys(1, "2x+y", "N"));
    // The switch lies outside the keys, so the finished document is patched. replace() does
    // nothing when the text is not found, so a change of spelling in the fixture would leave the
    // buttons on and fail this test.
    noButtons.replace("<Muestra_botones>1<", "<Muestra_botones>0<");
    auto hidden = Loaded<FormulaEntryItemForm>(22, place_, noButtons);
    QVERIFY(!hidden->Expression()->isVisible());
    QVERIFY(!hidden->Buttons()->isVisible());
}

void TestFormulaEntryForms::restoredFormulaIsDrawnAtOnce() {
    auto entry = Entry(ExpressionKeys(2, "x+x+x+y"), StoredValues({"3x+y"}));
    QCOMPARE(entry->Box()->text(), QString("3x+y"));
    QCOMPARE(entry->Preview()->Drawings().size(), std::size_t(1));
    MemoryStream saved;
    entry->SaveAnswer(saved);
    // Opens the saved document in a second form, which shows that the answer survives in the
    // document alone.
    auto again = Loaded<FormulaEntryItemForm>(22, place_, saved.bytes());
    QCOMPARE(again->Box()->text(), QString("3x+y"));
    // Loading brings back the text but not its score, which stays 0 until the answer is graded.
    QCOMPARE(again->Score(), 0.0);
    QByteArray record;
    again->Grade(record);
    QCOMPARE(again->Score(), 1.0);

    // Type 21 shows a restored formula in the box only, until the next key release.
    auto graph = Graph(FunctionEntryKeys("x^2+1"), StoredValues({"x*x+1", "", "", "-1"}));
    QCOMPARE(graph->Box()->text(), QString("x*x+1"));
    QVERIFY(graph->Preview()->Drawings().empty());
    // The End key leaves the text as it is, but keyClick also sends the release that draws the
    // preview.
    QTest::keyClick(graph->Box(), Qt::Key_End);
    QCOMPARE(graph->Preview()->Drawings().size(), std::size_t(1));
}

void TestFormulaEntryForms::graphChoiceByMouse() {
    auto form = Graph(GraphChoiceKeys());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->GraphView(1)->isVisible() && form->GraphView(2)->isVisible());
    // GraphView counts from 1 while PointBox and ChosenGraph count from 0, so view 2 is the graph
    // with index 1.
    QCOMPARE(form->GraphView(2)->Picture().pixelColor(0, 0), QColor(Qt::green));
    QVERIFY(form->Function()->isVisible());
    QVERIFY(!form->Box()->isVisible());
    auto* caption = form->findChild<QLabel*>("lblGrafica2");
    QVERIFY(caption->isVisible());
    // One pixel of difference is allowed because the centre of a QRect is rounded to whole pixels.
    QVERIFY(std::abs(caption->geometry().center().x() - form->GraphView(2)->geometry().center().x()) <= 1);

    QTest::mouseClick(form->PointBox(0), Qt::LeftButton);
    QTest::keyClicks(form->PointBox(0), "234");  // two characters at most
    QTest::mouseClick(form->PointBox(1), Qt::LeftButton);
    QTest::keyClicks(form->PointBox(1), "3");
    QCOMPARE(form->Graph().AnswerX(), QByteArray("23"));
    // Takes "23" back to "2", the right x for this item, and shows that deleting reaches the model
    // as typing does.
    QTest::keyClick(form->PointBox(0), Qt::Key_Backspace);
    QCOMPARE(form->Graph().AnswerX(), QByteArray("2"));
    QComboBox* list = form->GraphList();
    QCOMPARE(list->currentIndex(), -1);
    // The click opens the list's popup, which takes the focus, so the keys go to the focus widget
    // and not to the list itself. From index -1 the first Down reaches 0 and the second 1, and
    // Return accepts it.
    QTest::mouseClick(list, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(form->Graph().ChosenGraph(), 1);

    MemoryStream saved;
    form->SaveAnswer(saved);
    // The first value is empty because this mode has no formula to enter; it still keeps its place
    // so that the others do not shift.
    QCOMPARE(StoredAnswer(saved.bytes()), QList<QByteArray>({"", "2", "3", "1"}));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 1.0);
}

void TestFormulaEntryForms::functionEntryScreen() {
    auto form = Graph(FunctionEntryKeys("x^2+1"));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->GraphView(1)->geometry(), QRect(40, 110, 340, 260));
    // In this mode there is one graph and nothing to choose, so the second figure, its caption
    // partner and the other answer panels are hidden. The message names the widget that was left
    // showing.
    for (const char* hidden : {"ImgFigura2", "pnlRespuesta1", "pnlRespuesta3", "lblGrafica1", "pnlEcuacion"})
        QVERIFY2(!form->findChild<QWidget*>(hidden)->isVisible(), hidden);
    QVERIFY(form->Box()->isVisible() && form->Preview()->isVisible());
    QVERIFY(form->findChild<QWidget*>("pnlBotones") == nullptr);
    QCOMPARE(form->findChild<QLabel*>("lblRespuesta2")->text(), QString("Punto :"));
    QTest::mouseClick(form->Box(), Qt::LeftButton);
    // Longer than the key x^2+1 and written differently, but equal in value, and that is enough
    // for this type.
    QTest::keyClicks(form->Box(), "pow(x,2)+1");
    QCOMPARE(form->Preview()->Drawings().size(), std::size_t(1));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 1.0);
}

void TestFormulaEntryForms::keyboardOnly() {
    // Type 22: Tab into the box, type, select by keyboard, Tab to the first button and press it.
    auto entry = Entry(ExpressionKeys(2, "x+x+x+y+y"));
    QVERIFY(QTest::qWaitForWindowExposed(entry.get()));
    entry->activateWindow();
    // Focus starts on the form itself, so the first Tab has to lead to the box.
    entry->setFocus();
    QTest::keyClick(entry.get(), Qt::Key_Tab);
    // Focus may arrive a little later than the key, so this check retries instead of looking once.
    QTRY_VERIFY(entry->Box()->hasFocus());
    QTest::keyClicks(entry->Box(), "x+y");
    QTest::keyClick(entry->Box(), Qt::Key_Home);
    // Shift+End after Home selects all of "x+y". The selection has to survive the move to the
    // button, or there would be nothing to wrap.
    QTest::keyClick(entry->Box(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(entry->Box(), Qt::Key_Tab);
    QVERIFY(entry->Buttons()->ButtonFor(OperatorButton::Multiply)->hasFocus());
    // Space presses the focused button. Focus then returns to the box behind "(x+y)*", so the next
    // keys continue the formula without another Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(entry->Box()->hasFocus());
    QTest::keyClicks(entry->Box(), "2");
    QTest::keyClicks(entry->Box(), "-y");
    MemoryStream saved;
    entry->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved.bytes()), QList<QByteArray>({"(x+y)*2-y"}));

    // Type 21: the point boxes, then the graph list.
    auto graph = Graph(GraphChoiceKeys());
    QVERIFY(QTest::qWaitForWindowExposed(graph.get()));
    graph->activateWindow();
    graph->PointBox(0)->setFocus();
    // Keys go to whichever widget has the focus, so the order in which Tab moves is tested along
    // with the typing.
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), graph->GraphList());
    // The list is closed here, so each Down changes the choice directly: from -1 to 0, then to 1.
    QTest::keyClick(graph->GraphList(), Qt::Key_Down);
    QTest::keyClick(graph->GraphList(), Qt::Key_Down);
    MemoryStream graphSaved;
    graph->SaveAnswer(graphSaved);
    QCOMPARE(StoredAnswer(graphSaved.bytes()), QList<QByteArray>({"", "2", "3", "1"}));
    // Nothing calls Grade here: saving the answer also grades it.
    QCOMPARE(graph->Score(), 1.0);
}

void TestFormulaEntryForms::damagedDocumentsLeaveTheFormEmpty() {
    std::unique_ptr<ItemForm> form = CreateItemForm(22);
    form->SetPlace(place_);
    QByteArray badSize = FormulaEntryDocument(ExpressionKeys(1, "x"));
    // A width that is no number makes Load throw instead of falling back on some default size.
    badSize.replace("<ancho>420</ancho>", "<ancho>ancho</ancho>");
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(badSize)));
    QVERIFY(!form->findChild<QWidget*>("pnlRespuesta1")->isVisible());
    // Here the XML itself is broken, as <base> is never closed. It is loaded into the same form,
    // which must report the second failure as well.
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(QByteArray("<datos><base></datos>"))));

    std::unique_ptr<ItemForm> graph = CreateItemForm(21);
    graph->SetPlace(place_);
    QByteArray unsafe = GraphFormulaDocument(GraphChoiceKeys());
    // The name now leads out of the item's folder. The item still opens; just the picture stays
    // null.
    unsafe.replace("grafica1.png", "../grafica1.png");
    graph->Load(MemoryStream(unsafe));
    QVERIFY(static_cast<GraphFormulaItemForm*>(graph.get())->GraphView(1)->Picture().isNull());
}

void TestFormulaEntryForms::screenshots() {
    // The demo's own items, with the demo's pictures when the demo installation has been built.
    const QDir items = DemoItemFolder();
    QTemporaryDir place;
    QVERIFY(PlaceDemoMedia(place.path(), kMediaKey));
    const QString folder = ScreenshotFolder();
    // The third part is the text to type. It is empty for type 21, so that item is pictured
    // unanswered.
    for (const auto& [type, item, answer] :
         {std::tuple{22, "Reactivo_F22A.xml", "3x+y"}, std::tuple{21, "Reactivo_F21A.xml", ""}}) {
        QFile file(items.filePath(item));
        // QSKIP leaves the whole test, so a missing first item means the second is not pictured
        // either.
        if (!file.open(QIODevice::ReadOnly)) QSKIP("the demo items of these types are not there");
        std::unique_ptr<ItemForm> form = CreateItemForm(type);
        form->SetPlace(place.path() + "/");
        form->Load(MemoryStream(file.readAll()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The box can exist and still be hidden, and keys must not be sent to it then. *answer is
        // false for an empty text.
        if (auto* box = form->findChild<FormulaEdit*>("edFormula"); box && box->isVisible() && *answer) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, answer);
        }
        QVERIFY(form->grab().save(folder + QStringLiteral("/item-type%1.png").arg(type)));
    }
}

QTEST_MAIN(TestFormulaEntryForms)
#include "tst_formula_entry_forms.moc"
