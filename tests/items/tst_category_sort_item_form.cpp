// The type 5 form, offscreen: element boxes dragged with real mouse events, the looks of boxes
// and elements, the keyboard path, and the stored sorting shown again on return.
#include <QTemporaryDir>
#include <QtTest>

#include "SlotBoardFixtures.h"
#include "SlotBoardFormTesting.h"
#include "base/Errors.h"
#include "items/HtmlLabel.h"
#include "items/ItemFormFactory.h"
#include "items/dragdrop/CategorySortItemForm.h"
#include "items/dragdrop/SlotBox.h"
#include "items/dragdrop/SlotDragController.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Element numbers start at 0. They are the numbers that the stored answer lists for each box.
constexpr int kPerro = 0, kGato = 1, kLoro = 2, kPiedra = 3;
// Box numbers. Box 0 holds the elements not yet sorted, so a place of 0 means unsorted.
constexpr int kMammals = 1, kBirds = 2;

}  // namespace

// QtTest runs the private slots in the order of declaration, with initTestCase() once before the
// others. Each test loads its own forms, so the tests share only the folder of pictures.
class TestCategorySortItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void draggingSortsAnElementAndRefusedDropsSnapBack();
    void looksFollowThePlace();
    void keyboardAloneAnswersTheItem();
    void comingBackShowsTheStoredSorting();
    void badDocumentsLeaveTheFormEmpty();

private:
    std::unique_ptr<CategorySortItemForm> LoadedForm(const QByteArray& document);

    // The folder and the pictures in it are removed when the test object is destroyed.
    QTemporaryDir root_;
    // Path of the folder with a closing slash, so that a file name can be appended directly.
    QString place_;
};

// If a check fails here QtTest runs none of the tests, as they need these pictures.
void TestCategorySortItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kSlotMediaKey);
    // Each picture gets a colour of its own, so a single pixel shows which file a box has drawn:
    // yellow for inicio.png, magenta for propia.png, cyan for caja.png.
    QVERIFY(WriteEnciphered(place_ + "fondo.png", PngBytes(Qt::darkBlue)));
    QVERIFY(WriteEnciphered(place_ + "inicio.png", PngBytes(Qt::yellow)));
    QVERIFY(WriteEnciphered(place_ + "propia.png", PngBytes(Qt::magenta)));
    QVERIFY(WriteEnciphered(place_ + "caja.png", PngBytes(Qt::cyan)));
    QVERIFY(WriteEnciphered(place_ + "referencia.png", PngBytes(Qt::green)));
}

// The caller owns the form. It is already shown, which the checks of isVisible() depend on, since
// a widget is visible only while its window is.
std::unique_ptr<CategorySortItemForm> TestCategorySortItemForm::LoadedForm(const QByteArray& document) {
    return ShownSlotForm<CategorySortItemForm>(5, place_, document);
}

// Slots are tested by the middle of the dragged box, and a refused drop has to restore both the
// geometry and the place in the sorting.
void TestCategorySortItemForm::draggingSortsAnElementAndRefusedDropsSnapBack() {
    auto form = LoadedForm(CategorySortDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego0")->geometry(), QRect(20, 90, 580, 80));
    QCOMPARE(form->findChild<SlotBox*>("cajaCatego2")->CaptionText(), QString("Aves"));
    QVERIFY(form->findChild<SlotBox*>("cajaCatego3") == nullptr);  // hidden category
    QCOMPARE(form->findChild<HtmlLabel*>("pnlTexto")->PlainText(), QString("Clasifica cada elemento."));

    // The names of element boxes count from 1 and element numbers from 0, so cajaOpcion1 is
    // element 0; the category boxes count from 0 in both.
    auto* perro = form->findChild<ElementBox*>("cajaOpcion1");
    QVERIFY(perro != nullptr);
    QCOMPARE(perro->geometry(), QRect(415, 110, 120, 30));
    QCOMPARE(perro->CaptionText(), QString("Perro"));

    // Into slot 1 of Mamíferos (its centre at 90,260).
    DragBoxTo(form.get(), perro, {90, 260});
    QCOMPARE(form->Sorting().PlaceOf(kPerro), kMammals);
    auto* moved = form->findChild<ElementBox*>("cajaOpcion1");
    // Snapped to the slot: the centre is 30 + 60 = 90 across and 245 + 15 = 260 down.
    QCOMPARE(moved->geometry(), QRect(30, 245, 120, 30));
    // The shadow box stays where Perro started.
    QCOMPARE(form->findChild<SlotBox*>("cajaSombra1")->geometry(), QRect(415, 110, 120, 30));

    // Outside every box, and onto the slot Perro holds: both snap back.
    auto* gato = form->findChild<ElementBox*>("cajaOpcion2");
    DragBoxTo(form.get(), gato, {10, 520});
    QCOMPARE(gato->geometry(), QRect(285, 110, 120, 30));
    // An occupied slot refuses the drop; the two elements do not change places.
    DragBoxTo(form.get(), gato, {90, 260});
    QCOMPARE(gato->geometry(), QRect(285, 110, 120, 30));
    QCOMPARE(form->Sorting().PlaceOf(kGato), 0);

    // A drag far out of the form keeps the box inside it while the pointer goes on.
    const QPoint grip(gato->width() / 2, gato->height() / 2);
    // Press, move and release are sent one by one here, so that the geometry can be checked while
    // the button is still down.
    QTest::mousePress(gato, Qt::LeftButton, {}, grip);
    QTest::mouseMove(gato, gato->mapFromGlobal(form->mapToGlobal(QPoint(2000, 2000))));
    QVERIFY(form->rect().contains(gato->geometry()));
    // The target is mapped again because the box has moved since the press, and mouse positions
    // are relative to the box.
    QTest::mouseRelease(gato, Qt::LeftButton, {}, gato->mapFromGlobal(form->mapToGlobal(QPoint(2000, 2000))));
    QCOMPARE(gato->geometry(), QRect(285, 110, 120, 30));

    MemoryStream saved;
    form->SaveAnswer(saved);
    // Entry 1 is box 1; the 0 at its end is the element number of Perro.
    QCOMPARE(StoredValues(saved.bytes(), "respuestas/Categorias").at(1), QByteArray("10|Mam\xED" "feros|1|0"));
    QByteArray record;
    form->Grade(record);
    // Two of four: Gato and Loro are still unsorted, while Piedra counts as right for staying in
    // box 0.
    QCOMPARE(form->Score(), 0.5);  // Perro and the distractor
}

// The pictures and the reference panel are put into the standard document by text replacement.
// QByteArray::replace() changes nothing and reports nothing when the text is not found, so these
// strings must match the fixture exactly; after a change there, the checks further down fail and
// not the replacement.
void TestCategorySortItemForm::looksFollowThePlace() {
    QByteArray document = CategorySortDocument();
    document.replace("<Ancho>120</Ancho><Largo>30</Largo><imagen1></imagen1>",
                     "<Ancho>120</Ancho><Largo>30</Largo><imagen1>inicio.png</imagen1>");
    document.replace("<nombre>Perro</nombre><imagen1></imagen1><imagen2></imagen2>",
                     "<nombre>Perro</nombre><imagen1></imagen1><imagen2>propia.png</imagen2>");
    document.replace("<Largo>80</Largo><Columnas>4</Columnas><EspaciadoAncho>10</EspaciadoAncho>"
                     "<EspaciadoLargo>5</EspaciadoLargo><LargoEncabezado>20</LargoEncabezado><imagen></imagen>",
                     "<Largo>80</Largo><Columnas>4</Columnas><EspaciadoAncho>10</EspaciadoAncho>"
                     "<EspaciadoLargo>5</EspaciadoLargo><LargoEncabezado>20</LargoEncabezado><imagen>caja.png</imagen>");
    document.replace("<CorrimientoDerecha>0</CorrimientoDerecha><imagen></imagen><Transparente>0</Transparente>",
                     "<CorrimientoDerecha>0</CorrimientoDerecha><imagen>caja.png</imagen><Transparente>1</Transparente>");
    document.replace("<texto></texto>", "<texto><![CDATA[<p>Lee la tabla.</p>]]></texto>");
    document.replace("<arch_imagen></arch_imagen>", "<arch_imagen>referencia.png</arch_imagen>");
    auto form = LoadedForm(document);

    QCOMPARE(form->Box(0)->Look().picture.pixelColor(0, 0), QColor(Qt::cyan));
    // The box names caja.png, but being transparent it must not show it.
    QVERIFY(form->Box(kMammals)->Look().picture.isNull());  // transparent
    QCOMPARE(form->Box(kMammals)->Look().placement, CaptionPlacement::TopLeft);
    QVERIFY(form->Box(kMammals)->Look().font.bold());
    // Perro is among these: its own picture is not used as long as it is unsorted.
    for (ElementBox* box : form->ElementBoxes())
        QCOMPARE(box->Look().picture.pixelColor(0, 0), QColor(Qt::yellow));

    DragBoxTo(form.get(), form->ElementBoxOf(kPerro), {90, 260});
    DragBoxTo(form.get(), form->ElementBoxOf(kLoro), {385, 260});
    QCOMPARE(form->ElementBoxOf(kPerro)->Look().picture.pixelColor(0, 0), QColor(Qt::magenta));
    // Loro has no picture of its own, so once sorted it loses the starting picture and gets the
    // plain fill.
    QVERIFY(form->ElementBoxOf(kLoro)->Look().picture.isNull());
    QCOMPARE(form->ElementBoxOf(kLoro)->Look().fill, QColor(0x80, 0xFF, 0x80));
    QCOMPARE(form->ElementBoxOf(kLoro)->Look().placement, CaptionPlacement::Centre);

    auto* reference = form->findChild<QWidget*>("pnlReferencia");
    QVERIFY(reference->isVisible());
    QVERIFY(reference->findChild<QWidget*>("ImgReferencia") != nullptr);
    QCOMPARE(reference->findChild<HtmlLabel*>("TextoReferencia")->PlainText(), QString("Lee la tabla."));
    QCOMPARE(form->findChild<HtmlLabel*>("pnlTexto")->PlainText(), QString("Clasifica cada elemento."));
    // With neither a text nor a picture the panel exists but stays hidden. The temporary form
    // lives until the end of this statement, so the pointer found in it is still good.
    QVERIFY(!LoadedForm(CategorySortDocument())->findChild<QWidget*>("pnlReferencia")->isVisible());
}

void TestCategorySortItemForm::keyboardAloneAnswersTheItem() {
    auto form = LoadedForm(CategorySortDocument());
    // QApplication::focusWidget() answers only for the active window, so the form has to be active
    // before focus or keys are tested.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // A screen reader hears what the item asks and how the keys move the boxes.
    QVERIFY(form->accessibleDescription().startsWith(QStringLiteral("Arrastre ")));
    QVERIFY(form->accessibleDescription().contains(QStringLiteral("barra espaciadora")));

    // The focus starts on the first element box in reading order; Tab walks the others: Piedra,
    // Loro, Gato, Perro, and round again.
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxOf(kPiedra));
    // Seven steps: the fourth wraps round to Piedra, and the last ends on Perro, which the next
    // step picks up.
    for (int element : {kLoro, kGato, kPerro, kPiedra, kLoro, kGato, kPerro}) {
        PressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->ElementBoxOf(element));
    }

    // Perro: picked up, it stands on the first free slot of Mamíferos; Enter drops it there.
    PressKey(Qt::Key_Space);
    QVERIFY(form->Keyboard().IsCarrying());
    // A target is a box number and a slot number, with slots counted from 1.
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{kMammals, 1}));
    QCOMPARE(form->findChild<QWidget*>("marcaDestino")->accessibleName(),
             QString::fromUtf8("Casilla 1 de la categor\xC3\xAD" "a Mam\xC3\xAD" "feros"));
    PressKey(Qt::Key_Return);
    QCOMPARE(form->Sorting().PlaceOf(kPerro), kMammals);
    // The focus stays with the dropped box, so Shift+Tab goes on from there to Gato.
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxOf(kPerro));

    // Gato: the arrows walk the slots; Enter drops into slot 2.
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->ElementBoxOf(kGato));
    // Perro holds slot 1, so Gato starts on slot 2; Right, Tab and Left lead through 3 and 4 back
    // to 3, and Shift+Tab to 2. While a box is carried, Tab moves the target and not the focus.
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Left);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{kMammals, 3}));
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    // Qt::Key_Enter is the key of the numeric pad and Qt::Key_Return the main one; both drop the
    // box.
    PressKey(Qt::Key_Enter);
    QCOMPARE(form->Sorting().Slots(kMammals), QList<int>({kPerro, kGato}));

    // Loro: Down jumps to the next box; Escape first puts it back unchanged.
    form->ElementBoxOf(kLoro)->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Down);
    QCOMPARE(*form->Keyboard().CurrentTarget(), (BoardTarget{kBirds, 1}));
    PressKey(Qt::Key_Escape);
    QVERIFY(!form->Keyboard().IsCarrying());
    QCOMPARE(form->ElementBoxOf(kLoro)->geometry(), QRect(155, 110, 120, 30));
    // Loro still has the focus after Escape, so Space picks it up again at once. The second Space
    // drops it, as Enter does.
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Space);
    QCOMPARE(form->Sorting().PlaceOf(kLoro), kBirds);

    MemoryStream saved;
    form->SaveAnswer(saved);
    // Box 0 keeps its four positions, with -1 for those now empty. The hidden category is stored
    // too, though it has no box on the form.
    QCOMPARE(StoredValues(saved.bytes(), "respuestas/Categorias"),
             QList<QByteArray>({"0|Elementos|1|3|-1|-1|-1", "10|Mam\xED" "feros|1|0|1", "20|Aves|1|2", "30|Otros|0"}));
    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 1.0);
}

// Gato goes to slot 4 with the three before it empty, so the stored answer has to keep gaps and
// not just the order. Piedra, a distractor, checks that a wrong sorting comes back as well.
void TestCategorySortItemForm::comingBackShowsTheStoredSorting() {
    auto first = LoadedForm(CategorySortDocument());
    DragBoxTo(first.get(), first->ElementBoxOf(kGato), {220, 295});   // Mamíferos, slot 4
    DragBoxTo(first.get(), first->ElementBoxOf(kPiedra), {385, 260}); // Aves, slot 1
    MemoryStream saved;
    first->SaveAnswer(saved);
    QByteArray record;
    first->Grade(record);
    const double score = first->Score();
    const QList<QRect> geometries = {first->ElementBoxOf(kGato)->geometry(), first->ElementBoxOf(kPiedra)->geometry()};
    // The first form is gone before the second loads, so only the saved bytes can carry the
    // sorting over.
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->ElementBoxOf(kGato)->geometry(), geometries.at(0));
    QCOMPARE(again->ElementBoxOf(kPiedra)->geometry(), geometries.at(1));
    QCOMPARE(again->ElementBoxOf(kGato)->Look().fill, QColor(0x80, 0xFF, 0x80));
    QVERIFY(again->Sorting().IsAnswered());
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    QCOMPARE(savedAgain.bytes(), saved.bytes());
    again->Grade(record);
    QCOMPARE(again->Score(), score);
}

// The form starts with a good document, so the checks show that a failed load also clears the
// boxes that were there before.
void TestCategorySortItemForm::badDocumentsLeaveTheFormEmpty() {
    auto form = LoadedForm(CategorySortDocument());
    QByteArray broken = CategorySortDocument();
    // Zero columns instead of two for a box: a grid of slots cannot be laid out with that.
    broken.replace("<Columnas>2</Columnas><EspaciadoAncho>20", "<Columnas>0</Columnas><EspaciadoAncho>20");
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(broken)));
    QVERIFY(form->ElementBoxes().isEmpty());
    QVERIFY(form->Box(0) == nullptr);
    MemoryStream out;
    // With no document loaded there is no answer to write, and saving throws instead of leaving an
    // empty stream.
    QVERIFY_THROWS_EXCEPTION(Error, form->SaveAnswer(out));

    QByteArray noAnswer = CategorySortDocument();
    // The element is taken out altogether; an empty one, as in the standard document, is a valid
    // unanswered item.
    noAnswer.replace("<respuestas></respuestas>", "");
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(noAnswer)));
    QVERIFY(form->ElementBoxes().isEmpty());
}

// Supplies main() with the application object. The moc output is included below because a class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCategorySortItemForm)
#include "tst_category_sort_item_form.moc"
