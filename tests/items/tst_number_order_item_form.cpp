// The type 14 form, offscreen: numbers dragged into boxes with real mouse events (moves, swaps,
// refused drops), the looks of a number in the start area and in a box, the keyboard path, and
// the stored order shown again on return.
#include <QTemporaryDir>
#include <QtTest>

#include "SlotBoardFixtures.h"
#include "SlotBoardFormTesting.h"
#include "base/Errors.h"
#include "items/HtmlLabel.h"
#include "items/ItemFormFactory.h"
#include "items/dragdrop/NumberOrderItemForm.h"
#include "items/dragdrop/SlotBox.h"
#include "items/dragdrop/SlotDragController.h"

using namespace veldan;
using namespace veldan::test;

namespace {

constexpr int kThree = 0, kHalf = 1, kQuarter = 2;
// Centres of boxes 1 to 3 (index 0 unused).
const QPoint kBoxCentre[] = {{}, {85, 250}, {225, 250}, {365, 250}};

}  // namespace

class TestNumberOrderItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void draggingMovesAndSwapsNumbers();
    void looksFollowThePlace();
    void keyboardAloneAnswersTheItem();
    void comingBackShowsTheStoredOrder();

private:
    std::unique_ptr<NumberOrderItemForm> LoadedForm(const QByteArray& document);

    QTemporaryDir root_;
    QString place_;
};

void TestNumberOrderItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kSlotMediaKey);
    QVERIFY(WriteEnciphered(place_ + "fondo.png", PngBytes(Qt::darkBlue)));
    QVERIFY(WriteEnciphered(place_ + "ficha.png", PngBytes(Qt::yellow)));
    QVERIFY(WriteEnciphered(place_ + "fichasel.png", PngBytes(Qt::green)));
}

std::unique_ptr<NumberOrderItemForm> TestNumberOrderItemForm::LoadedForm(const QByteArray& document) {
    return ShownSlotForm<NumberOrderItemForm>(14, place_, document);
}

void TestNumberOrderItemForm::draggingMovesAndSwapsNumbers() {
    auto form = LoadedForm(NumberOrderDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego0")->geometry(), QRect(20, 90, 580, 60));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego3")->geometry(), QRect(305, 220, 120, 60));
    QCOMPARE(form->findChild<HtmlLabel*>("pnlTexto")->PlainText(), QString::fromUtf8("Ordena los n\xC3\xBAmeros de menor a mayor."));
    auto* half = form->findChild<ElementBox*>("cajaOpcion2");
    QVERIFY(half != nullptr);
    QCOMPARE(half->CaptionText(), QString("1/2"));
    QCOMPARE(half->geometry(), QRect(115, 95, 80, 40));

    // 1/2 into box 2: the start area closes the gap behind it.
    DragBoxTo(form.get(), half, kBoxCentre[2]);
    QCOMPARE(form->Ordering().Slots(2), QList<int>({kHalf}));
    QCOMPARE(form->ElementBoxOf(kHalf)->geometry(), QRect(185, 225, 80, 40));
    QCOMPARE(form->ElementBoxOf(kThree)->geometry(), QRect(115, 95, 80, 40));

    // From the start area onto a full box, and outside every box: both snap back.
    auto* quarter = form->ElementBoxOf(kQuarter);
    DragBoxTo(form.get(), quarter, kBoxCentre[2]);
    QCOMPARE(quarter->geometry(), QRect(25, 95, 80, 40));
    DragBoxTo(form.get(), quarter, {600, 520});
    QCOMPARE(quarter->geometry(), QRect(25, 95, 80, 40));

    // 3 into box 3, then 1/2 onto it: the two boxes swap their numbers.
    DragBoxTo(form.get(), form->ElementBoxOf(kThree), kBoxCentre[3]);
    DragBoxTo(form.get(), form->ElementBoxOf(kHalf), kBoxCentre[3]);
    QCOMPARE(form->Ordering().Slots(2), QList<int>({kThree}));
    QCOMPARE(form->Ordering().Slots(3), QList<int>({kHalf}));
    QCOMPARE(form->ElementBoxOf(kThree)->geometry(), QRect(185, 225, 80, 40));

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredValues(saved.bytes(), "respuestas/Categorias"),
             QList<QByteArray>({"0, ,1,2", "1, ,1", "2, ,1,0", "3, ,1,1"}));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 0.0);
}

void TestNumberOrderItemForm::looksFollowThePlace() {
    QByteArray document = NumberOrderDocument();
    document.replace("<imagen1></imagen1><imagen2></imagen2>", "<imagen1>ficha.png</imagen1><imagen2>fichasel.png</imagen2>");
    auto form = LoadedForm(document);
    QCOMPARE(form->ElementBoxOf(kHalf)->Look().picture.pixelColor(0, 0), QColor(Qt::yellow));
    DragBoxTo(form.get(), form->ElementBoxOf(kHalf), kBoxCentre[1]);
    QCOMPARE(form->ElementBoxOf(kHalf)->Look().picture.pixelColor(0, 0), QColor(Qt::green));
    DragBoxTo(form.get(), form->ElementBoxOf(kHalf), {300, 120});
    QCOMPARE(form->ElementBoxOf(kHalf)->Look().picture.pixelColor(0, 0), QColor(Qt::yellow));
    // Back in the start area it goes after the others.
    QCOMPARE(form->Ordering().Slots(0), QList<int>({kQuarter, kThree, kHalf}));
}

void TestNumberOrderItemForm::keyboardAloneAnswersTheItem() {
    auto form = LoadedForm(NumberOrderDocument());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // A screen reader hears what the item asks and how the keys move the boxes.
    QVERIFY(form->accessibleDescription().startsWith(QStringLiteral("Arrastre ")));
    QVERIFY(form->accessibleDescription().contains(QStringLiteral("barra espaciadora")));

    // Reading order: 0.25, 1/2, 3.
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxOf(kQuarter));
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxOf(kHalf));
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);

    // 0.25: picked up it stands on box 1; Escape puts it back, then Enter drops it there.
    PressKey(Qt::Key_Space);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{1, 0}));
    QCOMPARE(form->findChild<QWidget*>("marcaDestino")->accessibleName(), QString("Caja 1"));
    PressKey(Qt::Key_Escape);
    QVERIFY(form->Ordering().Slots(1).isEmpty());
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Return);
    QCOMPARE(form->Ordering().Slots(1), QList<int>({kQuarter}));

    // 1/2: box 1 is full, so its first target is box 2.
    form->ElementBoxOf(kHalf)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{2, 0}));
    PressKey(Qt::Key_Enter);

    // 3: the arrows walk the boxes it may go to; only box 3 is left.
    form->ElementBoxOf(kThree)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Right);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{3, 0}));
    PressKey(Qt::Key_Space);

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredValues(saved.bytes(), "respuestas/Categorias"),
             QList<QByteArray>({"0, ,1", "1, ,1,2", "2, ,1,1", "3, ,1,0"}));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 1.0);
}

void TestNumberOrderItemForm::comingBackShowsTheStoredOrder() {
    QByteArray document = NumberOrderDocument();
    document.replace("<imagen1></imagen1><imagen2></imagen2>", "<imagen1>ficha.png</imagen1><imagen2>fichasel.png</imagen2>");
    auto first = LoadedForm(document);
    DragBoxTo(first.get(), first->ElementBoxOf(kThree), kBoxCentre[3]);
    DragBoxTo(first.get(), first->ElementBoxOf(kQuarter), kBoxCentre[1]);
    MemoryStream saved;
    first->SaveAnswer(saved);
    QByteArray record;
    first->Grade(record);
    const double score = first->Score();
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->ElementBoxOf(kThree)->geometry(), QRect(325, 225, 80, 40));
    QCOMPARE(again->ElementBoxOf(kQuarter)->geometry(), QRect(45, 225, 80, 40));
    QCOMPARE(again->ElementBoxOf(kHalf)->geometry(), QRect(25, 95, 80, 40));
    QCOMPARE(again->ElementBoxOf(kThree)->Look().picture.pixelColor(0, 0), QColor(Qt::green));
    QVERIFY(again->Ordering().IsAnswered());
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    QCOMPARE(savedAgain.bytes(), saved.bytes());
    again->Grade(record);
    QCOMPARE(again->Score(), score);

    // A damaged document leaves the form empty and the exam goes on.
    QByteArray broken = NumberOrderDocument();
    broken.replace("<Columnas>3</Columnas>", "<Columnas>0</Columnas>");
    QVERIFY_THROWS_EXCEPTION(FormatError, again->Load(MemoryStream(broken)));
    QVERIFY(again->ElementBoxes().isEmpty());
}

QTEST_MAIN(TestNumberOrderItemForm)
#include "tst_number_order_item_form.moc"
