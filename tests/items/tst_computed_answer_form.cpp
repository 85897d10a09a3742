// The computed-answer form (type 7), offscreen: its rows as the document lays them out, typing
// and choosing a unit by mouse, answering by keyboard alone, the restored answer, damaged
// documents, and screenshots of types 7 and 8 from the demo items for the README.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QtTest>

#include "ComputedAnswerFixture.h"
#include "DemoMediaFixture.h"
#include "base/Errors.h"
#include "data/MediaCipher.h"
#include "items/ItemDocument.h"
#include "items/HtmlLabel.h"
#include "items/ItemFormFactory.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include "items/numeric/ComputedAnswerItemForm.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/NumericBox.h"
#include "items/numeric/UnitList.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// One key serves the whole run: initTestCase() passes it to PrepareMediaKey and screenshots()
// passes it to PlaceDemoMedia, so both must keep using this constant.
const QByteArray kMediaKey("clave de prueba");

// Gives the text of each entry under respuestas/Valores in document order, for example "3|2||0"
// for numerator 3, denominator 2, no decimal text and unit index 0.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved, document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/Valores", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// 12.5 by 8: area 100 m2 and perimeter 41 m, chosen from the unit list.
QByteArray FieldDocument(const QByteArray& respuestas = "<respuestas></respuestas>") {
    return ComputedAnswerDocument("12.5,8", ComputedAnswerKeys({"A*B", "2*(A+B)"}, {"m<SUP>2</SUP>", "m"}, 2), respuestas);
}

}  // namespace

// Qt Test runs initTestCase() first and then the other private slots in the order they are
// declared. Each test builds its own forms, so the tests share nothing but root_ and place_.
class TestComputedAnswerForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsFollowTheDocument();
    void answeredByMouse();
    void keyboardOnly();
    void restoredAnswer();
    void damagedDocuments();
    void screenshots();

private:
    // Returns a loaded form that is already shown. Showing matters because isVisible() on a child
    // is false as long as its window is hidden, whatever the document asked for.
    std::unique_ptr<ComputedAnswerItemForm> Loaded(const QByteArray& document) {
        std::unique_ptr<ItemForm> form = CreateItemForm(7);
        form->SetPlace(place_);
        form->Load(MemoryStream(document));
        form->show();
        // The cast is unchecked and holds only because the factory was asked for type 7. Ownership
        // passes from the base pointer to the new one within this statement.
        return std::unique_ptr<ComputedAnswerItemForm>(static_cast<ComputedAnswerItemForm*>(form.release()));
    }

    // Removes its folder when the test object is destroyed, so it has to outlive the forms that
    // were given place_.
    QTemporaryDir root_;
    QString place_;
};

void TestComputedAnswerForm::initTestCase() {
    // A failure here makes Qt Test skip the remaining test functions, so none of them runs without
    // a usable folder.
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kMediaKey);
}

void TestComputedAnswerForm::rowsFollowTheDocument() {
    auto form = Loaded(FieldDocument());
    // The checks below read geometry and visibility, so they wait until the window system has
    // really put the form on screen.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->findChild<QWidget*>("pnlRespuesta1")->geometry(), QRect(40, 350, 420, 44));
    QVERIFY(form->findChild<QWidget*>("pnlRespuesta2")->isVisible());
    // The third row exists as a widget even though the document shows two, so findChild() still
    // finds it and only its visibility tells the difference.
    QVERIFY(!form->findChild<QWidget*>("pnlRespuesta3")->isVisible());
    QVERIFY(form->DecimalBox(1)->isVisible());
    QVERIFY(!form->NumeratorBox(1)->isVisible());
    QCOMPARE(form->findChild<QWidget*>("pnlNumerico1")->x(), 81);
    QCOMPARE(form->findChild<QWidget*>("pnlUnidades1")->x(), 142);
    QVERIFY(form->findChild<HtmlLabel*>("lblLeyenda2")->PlainText().contains("Resultado 2"));
    QVERIFY(form->findChild<HtmlLabel*>("pnlTexto")->PlainText().contains("12.5 m por 8 m"));
    QVERIFY(!form->findChild<QWidget*>("imgReferencia")->isVisible());

    UnitList* units = form->Units(1);
    QVERIFY(units->isVisible());
    QCOMPARE(units->count(), 4);
    // The document writes this unit as m<SUP>2</SUP>; the list shows it without the markup.
    QCOMPARE(units->itemText(1), QString("m2"));
    // An index of -1 means that no unit is chosen; the first item is not preselected.
    QCOMPARE(units->currentIndex(), -1);
    QCOMPARE(units->Background(), QColor(0xC0, 0xC0, 0xC0));  // unanswered
    QCOMPARE(units->TextColor(), QColor(Qt::black));

    // Fractions with a fixed unit.
    auto fractions = Loaded(ComputedAnswerDocument("3/4,2", ComputedAnswerKeys({"A*B"}, {"tazas"}, 1, "F", "N")));
    QVERIFY(fractions->NumeratorBox(1)->isVisible());
    QVERIFY(fractions->DenominatorBox(1)->y() > fractions->NumeratorBox(1)->y());
    QVERIFY(!fractions->DecimalBox(1)->isVisible());
    QVERIFY(!fractions->Units(1)->isVisible());
    QVERIFY(fractions->findChild<HtmlLabel*>("lblUnidad1")->PlainText().contains("tazas"));
    QVERIFY(!fractions->findChild<QWidget*>("pnlRespuesta2")->isVisible());
}

void TestComputedAnswerForm::answeredByMouse() {
    auto form = Loaded(FieldDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->DecimalBox(1), Qt::LeftButton);
    QTest::keyClicks(form->DecimalBox(1), "100x");  // letters are refused
    QTest::mouseClick(form->DecimalBox(2), Qt::LeftButton);
    QTest::keyClicks(form->DecimalBox(2), "41");
    // This is checked only after the click on the second box, because leaving the first box is
    // what turns the typed "100" into "100.00".
    QCOMPARE(form->DecimalBox(1)->text(), QString("100.00"));

    // Open the list with a click and click its second item.
    UnitList* units = form->Units(1);
    QTest::mouseClick(units, Qt::LeftButton);
    QAbstractItemView* list = units->view();
    QTRY_VERIFY(list->isVisible());
    // The open list ignores a release that follows its opening within a double-click interval.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QModelIndex squareMetres = list->model()->index(1, 0);
    // An item view receives its mouse events through its viewport, and visualRect() is in viewport
    // coordinates, so the click has to go there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(squareMetres).center());
    QTRY_COMPARE(units->currentIndex(), 1);
    // The model counts units from 0 like the list does, so the second item is choice 1 in both.
    QCOMPARE(form->Computed().UnitChoice(1), 1);
    QCOMPARE(units->Background(), QColor(0x29, 0x29, 0x29));  // the box colour once chosen
    QCOMPARE(units->TextColor(), QColor(Qt::white));

    QByteArray record;
    form->Grade(record);
    // Two results with a value and a unit each make four parts. Both values and the first unit are
    // right, so the score is 3/4.
    QCOMPARE(form->Score(), 0.75);  // the second unit is still missing
}

void TestComputedAnswerForm::keyboardOnly() {
    // The values give 3/4*2 = 1.5 and 2, typed below as 3 over 2 and 2 over 1. With a tolerance of
    // 0 the answers have to match exactly.
    auto form = Loaded(ComputedAnswerDocument("3/4,2", ComputedAnswerKeys({"A*B", "B"}, {"m", "kg"}, 2, "F", "S", "0")));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A widget gets keyboard focus only in the active window, so the window is activated before
    // setFocus() and the focus is then waited for.
    form->activateWindow();
    form->NumeratorBox(1)->setFocus();
    QTRY_VERIFY(form->NumeratorBox(1)->hasFocus());
    QWidget* focus = form->NumeratorBox(1);
    // Row 1: 3 over 2, then the unit list; row 2: 2 over 1 and the fourth unit.
    const auto type = [&](const char* text) {
        // QTest sends keys to the widget it is given, not to the one that has focus. That is why
        // focus is read again after the Tab, and why the comparisons below really check the tab
        // order.
        QTest::keyClicks(focus, text);
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    };
    type("3");
    QCOMPARE(focus, form->DenominatorBox(1));
    type("2");
    QCOMPARE(focus, form->Units(1));
    // With no unit chosen, the first Down selects index 0, which is "m", the right unit for row 1.
    QTest::keyClick(focus, Qt::Key_Down);
    QTest::keyClick(focus, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    QCOMPARE(focus, form->NumeratorBox(2));
    type("2");
    type("1");
    QCOMPARE(focus, form->Units(2));
    // Starting from no choice, the four presses go through 0, 1 and 2 to 3.
    for (int i = 0; i < 4; ++i) QTest::keyClick(focus, Qt::Key_Down);
    QCOMPARE(form->Computed().UnitChoice(2), 3);

    MemoryStream saved;
    form->SaveAnswer(saved);
    // Three entries are stored although two rows are shown; the unused one is blank with unit -1.
    QCOMPARE(StoredAnswer(saved.bytes()), QList<QByteArray>({"3|2||0", "2|1||3", "|||-1"}));
    QCOMPARE(form->Score(), 1.0);
}

void TestComputedAnswerForm::restoredAnswer() {
    auto form = Loaded(FieldDocument("<respuestas><Valores><valor>||100|1</valor><valor>||0|-1</valor>"
                                     "<valor>|||-1</valor></Valores></respuestas>"));
    QCOMPARE(form->DecimalBox(1)->text(), QString("100.00"));
    QCOMPARE(form->DecimalBox(2)->text(), QString("0.00"));  // a stored "0" shows
    QCOMPARE(form->Units(1)->currentIndex(), 1);
    QCOMPARE(form->Units(1)->Background(), QColor(0xC0, 0xC0, 0xC0));  // a restored choice keeps the layout's colours
    QCOMPARE(form->Units(2)->currentIndex(), -1);
    MemoryStream saved;
    form->SaveAnswer(saved);
    // The saved bytes are a complete item document and not just the answer, so they can be loaded
    // again as they are.
    auto again = Loaded(saved.bytes());
    MemoryStream resaved;
    again->SaveAnswer(resaved);
    QCOMPARE(resaved.bytes(), saved.bytes());
    QCOMPARE(again->Score(), form->Score());
}

void TestComputedAnswerForm::damagedDocuments() {
    QStringList shown;
    // The handler writes into shown by reference, so it is declared after it and is destroyed
    // first.
    ScopedFormulaErrorHandler handler([&](const QString& message) { shown << message; });
    // Loaded() is not used here because the form has to survive the exception that Load throws.
    std::unique_ptr<ItemForm> form = CreateItemForm(7);
    form->SetPlace(place_);
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(ComputedAnswerDocument("1,2", ComputedAnswerKeys({"A+"}, {}, 1)))));
    QCOMPARE(shown.size(), 1);
    QVERIFY(!form->findChild<QWidget*>("pnlRespuesta1")->isVisible());

    // An unsafe picture name is not opened; the item still loads.
    QByteArray unsafe = FieldDocument();
    unsafe.replace("<valores>", "<arch_imagen>../terreno.png</arch_imagen><valores>");
    auto loaded = Loaded(unsafe);
    QVERIFY(!loaded->findChild<QWidget*>("imgReferencia")->isVisible());
    QVERIFY(loaded->findChild<QWidget*>("pnlRespuesta1")->isVisible());
}

void TestComputedAnswerForm::screenshots() {
    // The demo's own items, with the demo's pictures when the demo installation has been built.
    const QDir items = DemoItemFolder();
    QTemporaryDir place;
    QVERIFY(PlaceDemoMedia(place.path(), kMediaKey));
    const QString folder = ScreenshotFolder();
    for (const auto& [type, item, answers] : {std::tuple{7, "Reactivo_C07A.xml", QList<const char*>{"edNumerico1", "360"}},
                                              std::tuple{8, "Reactivo_E08A.xml", QList<const char*>{"edNumerico1", "3"}}}) {
        QFile file(items.filePath(item));
        // QSKIP leaves the whole function, so a missing first file also skips type 8, while a
        // missing second file leaves the type 7 picture already saved.
        if (!file.open(QIODevice::ReadOnly)) QSKIP("the demo items of these types are not there");
        std::unique_ptr<ItemForm> form = CreateItemForm(type);
        form->SetPlace(place.path() + "/");
        form->Load(MemoryStream(file.readAll()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* box = form->findChild<NumericBox*>(answers[0]);
        // findChild() returns null when no NumericBox has that name, so this stops the test before
        // the pointer is used.
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, answers[1]);
        QVERIFY(form->grab().save(folder + QStringLiteral("/item-type%1.png").arg(type)));
    }
}

QTEST_MAIN(TestComputedAnswerForm)
#include "tst_computed_answer_form.moc"
