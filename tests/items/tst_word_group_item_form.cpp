// The type 17 form, offscreen: words dragged into group slots with real mouse events (with and
// without repeat mode, refused drops), the looks of boxes and words, the keyboard path, and the
// stored groups shown again on return.
#include <QTemporaryDir>
#include <QtTest>

#include "SlotBoardFixtures.h"
#include "SlotBoardFormTesting.h"
#include "base/Errors.h"
#include "items/HtmlLabel.h"
#include "items/ItemFormFactory.h"
#include "items/dragdrop/SlotBox.h"
#include "items/dragdrop/SlotDragController.h"
#include "items/dragdrop/WordGroupItemForm.h"

using namespace veldan;
using namespace veldan::test;

namespace {

constexpr int kNegro = 0, kEl = 1, kGato = 2, kDuerme = 3;
constexpr int kSubject = 1, kPredicate = 2;

// The centre of slot `slot` of the subject (Sujeto) or predicate (Predicado) box.
QPoint SubjectSlot(int slot) { return {75 + 110 * (slot - 1), 235}; }
QPoint PredicateSlot(int slot) { return {75 + 110 * (slot - 1), 335}; }

}  // namespace

class TestWordGroupItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void draggingPlacesWordsInSlots();
    void repeatModeLeavesACopy();
    void looksOfBoxesAndWords();
    void keyboardAloneAnswersTheItem();
    void comingBackShowsTheStoredGroups();

private:
    std::unique_ptr<WordGroupItemForm> LoadedForm(const QByteArray& document);

    QTemporaryDir root_;
    QString place_;
};

void TestWordGroupItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kSlotMediaKey);
    QVERIFY(WriteEnciphered(place_ + "fondo.png", PngBytes(Qt::darkBlue)));
    QVERIFY(WriteEnciphered(place_ + "caja.png", PngBytes(Qt::cyan)));
    QVERIFY(WriteEnciphered(place_ + "ficha.png", PngBytes(Qt::yellow)));
    QVERIFY(WriteEnciphered(place_ + "figura.png", PngBytes(Qt::red, {12, 12})));
}

std::unique_ptr<WordGroupItemForm> TestWordGroupItemForm::LoadedForm(const QByteArray& document) {
    return ShownSlotForm<WordGroupItemForm>(17, place_, document);
}

void TestWordGroupItemForm::draggingPlacesWordsInSlots() {
    auto form = LoadedForm(WordGroupDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego0")->CaptionText(), QString("Palabras"));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego1")->CaptionText(), QString("Sujeto"));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego2")->geometry(), QRect(20, 300, 580, 60));
    QCOMPARE(form->findChild<HtmlLabel*>("pnlTexto")->PlainText(), QString::fromUtf8("Forma la oraci\xC3\xB3n."));
    auto* el = form->findChild<ElementBox*>("Cat0CajaElemento0");
    QVERIFY(el != nullptr);
    QCOMPARE(el->CaptionText(), QString("El"));
    QCOMPARE(el->geometry(), QRect(25, 100, 100, 30));

    DragBoxTo(form.get(), el, SubjectSlot(1));
    QCOMPARE(form->Groups().Slots(kSubject), QList<int>({kEl}));
    QCOMPARE(form->findChild<ElementBox*>("Cat1CajaElemento0")->geometry(), QRect(25, 220, 100, 30));
    QVERIFY(form->findChild<ElementBox*>("Cat0CajaElemento0") == nullptr);  // its start slot is free

    // Onto the occupied slot and onto the predicate's reserved first slot: both snap back.
    auto* gato = form->findChild<ElementBox*>("Cat0CajaElemento3");
    DragBoxTo(form.get(), gato, SubjectSlot(1));
    QCOMPARE(gato->geometry(), QRect(355, 100, 100, 30));
    DragBoxTo(form.get(), gato, PredicateSlot(1));
    QCOMPARE(gato->geometry(), QRect(355, 100, 100, 30));

    DragBoxTo(form.get(), gato, SubjectSlot(3));
    DragBoxTo(form.get(), form->ElementBoxAt(kSubject, 3), SubjectSlot(2));  // within its group
    QCOMPARE(form->Groups().Slots(kSubject), QList<int>({kEl, kGato, -1}));

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredValues(saved.bytes(), "respuestas/Categorias").at(1), QByteArray("1|Sujeto||5|10|5|20|0|1,2,-1||"));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 0.4);
}

void TestWordGroupItemForm::repeatModeLeavesACopy() {
    auto form = LoadedForm(WordGroupDocument("1"));
    DragBoxTo(form.get(), form->ElementBoxAt(0, 1), SubjectSlot(1));
    DragBoxTo(form.get(), form->ElementBoxAt(0, 1), PredicateSlot(2));
    QVERIFY(form->ElementBoxAt(0, 1) != nullptr);
    QCOMPARE(form->ElementBoxAt(kSubject, 1)->CaptionText(), QString("El"));
    QCOMPARE(form->ElementBoxAt(kPredicate, 2)->CaptionText(), QString("El"));
    // Dragged back onto the start area, the copy leaves its group.
    DragBoxTo(form.get(), form->ElementBoxAt(kPredicate, 2), {295, 115});  // start slot 3, taken
    QVERIFY(form->ElementBoxAt(kPredicate, 2) == nullptr);
    QCOMPARE(form->Groups().Slots(0), QList<int>({kEl, kDuerme, kNegro, kGato}));
}

void TestWordGroupItemForm::looksOfBoxesAndWords() {
    QByteArray document = WordGroupDocument();
    // The start area names a background; the groups name none and show the last one named.
    document.replace(document.indexOf("<imagen></imagen>"), 17, "<imagen>caja.png</imagen>");
    document.replace("<imagen1></imagen1>", "<imagen1>ficha.png</imagen1>");
    document.replace("<nombre>Sujeto</nombre><arch_imagen></arch_imagen>", "<nombre>Sujeto</nombre><arch_imagen>figura.png</arch_imagen>");
    document.replace("<palabras>gato</palabras><arch_imagen></arch_imagen>", "<palabras>gato</palabras><arch_imagen>figura.png</arch_imagen>");
    auto form = LoadedForm(document);
    QCOMPARE(form->Box(0)->Look().picture.pixelColor(0, 0), QColor(Qt::cyan));
    QCOMPARE(form->Box(kPredicate)->Look().picture.pixelColor(0, 0), QColor(Qt::cyan));
    QCOMPARE(form->Box(kSubject)->Look().figure.size(), QSize(12, 12));
    QVERIFY(form->Box(kPredicate)->Look().figure.isNull());
    ElementBox* gato = form->ElementBoxAt(0, 4);
    QCOMPARE(gato->Look().picture.pixelColor(0, 0), QColor(Qt::yellow));
    QCOMPARE(gato->Look().figure.size(), QSize(12, 12));
    QCOMPARE(form->ElementBoxAt(0, 1)->Look().fill, QColor(0xC0, 0xC0, 0xC0));
}

void TestWordGroupItemForm::keyboardAloneAnswersTheItem() {
    auto form = LoadedForm(WordGroupDocument());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // A screen reader hears what the item asks and how the keys move the boxes.
    QVERIFY(form->accessibleDescription().startsWith(QStringLiteral("Arrastre ")));
    QVERIFY(form->accessibleDescription().contains(QStringLiteral("barra espaciadora")));

    // Reading order: El, duerme, negro, gato.
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxAt(0, 1));
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxAt(0, 2));
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);

    // El: picked up it stands on the subject's slot 1; Enter drops it there.
    PressKey(Qt::Key_Space);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{kSubject, 1}));
    QCOMPARE(form->findChild<QWidget*>("marcaDestino")->accessibleName(), QString("Casilla 1 del grupo Sujeto"));
    PressKey(Qt::Key_Return);

    // gato: first the free start slot 1, Down jumps to the subject's slots: 2.
    form->ElementBoxAt(0, 4)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{0, 1}));
    PressKey(Qt::Key_Down);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{kSubject, 2}));
    PressKey(Qt::Key_Enter);

    // negro into the subject's slot 3; Escape first puts it back.
    form->ElementBoxAt(0, 3)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Escape);
    QVERIFY(!form->Keyboard().IsCarrying());
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Space);

    // duerme into the predicate's slot 3: Down twice, then Right.
    form->ElementBoxAt(0, 2)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{kPredicate, 2}));
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Return);

    QCOMPARE(form->Groups().Slots(kSubject), QList<int>({kEl, kGato, kNegro}));
    QCOMPARE(form->Groups().Slots(kPredicate), QList<int>({-1, -1, kDuerme}));
    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredValues(saved.bytes(), "respuestas/Categorias").at(0), QByteArray("1_INICIAL|||5|10|5|10|0|-1,-1,-1,-1||"));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 0.8);
}

void TestWordGroupItemForm::comingBackShowsTheStoredGroups() {
    auto first = LoadedForm(WordGroupDocument());
    DragBoxTo(first.get(), first->ElementBoxAt(0, 3), SubjectSlot(3));
    DragBoxTo(first.get(), first->ElementBoxAt(0, 2), PredicateSlot(3));
    MemoryStream saved;
    first->SaveAnswer(saved);
    QByteArray record;
    first->Grade(record);
    const double score = first->Score();
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->ElementBoxAt(kSubject, 3)->CaptionText(), QString("negro"));
    QCOMPARE(again->ElementBoxAt(kSubject, 3)->geometry(), QRect(245, 220, 100, 30));
    QCOMPARE(again->ElementBoxAt(kPredicate, 3)->CaptionText(), QString("duerme"));
    QVERIFY(again->ElementBoxAt(0, 2) == nullptr);
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    QCOMPARE(savedAgain.bytes(), saved.bytes());
    again->Grade(record);
    QCOMPARE(again->Score(), score);

    // A damaged document leaves the form empty and the exam goes on.
    QByteArray broken = WordGroupDocument();
    broken.replace("<Corrimiento>1</Corrimiento>", "<Corrimiento>uno</Corrimiento>");
    QVERIFY_THROWS_EXCEPTION(FormatError, again->Load(MemoryStream(broken)));
    QVERIFY(again->ElementBoxes().isEmpty());
}

QTEST_MAIN(TestWordGroupItemForm)
#include "tst_word_group_item_form.moc"
