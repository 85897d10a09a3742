// The type 12 item form, offscreen: rows laid out by their type, typing and choosing with the
// mouse and with the keyboard alone, the list's colours and coming back to the item.
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "FillInFixture.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/choice/FillInItemForm.h"
#include "items/choice/HtmlComboBox.h"

using namespace veldan;
using veldan::test::FillInDocument;
using veldan::test::FillInRows;

namespace {

// Builds the form through the factory, gives it its folder before Load, and shows it. A unique_ptr
// does not convert to a derived type by itself, hence release() and the rewrap; the unchecked cast
// relies on kType giving a FillInItemForm. If Load throws, `form` still owns the object and frees
// it.
std::unique_ptr<FillInItemForm> LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(FillInItemModel::kType);
    form->SetPlace(QDir::tempPath() + "/");
    form->Load(MemoryStream(document));
    form->show();
    return std::unique_ptr<FillInItemForm>(static_cast<FillInItemForm*>(form.release()));
}

// Saves through the form and reads the values by position: box 1, list 1, box 2, list 2. Both
// controls of a row are stored whichever one it shows, so {"3.55", "-1", "", "1"} is a typed row 1
// and entry 1 chosen in row 2.
QList<QByteArray> StoredValues(ItemForm& form) {
    MemoryStream saved;
    form.SaveAnswer(saved);
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/Valores", document.document_element()).children())
        values << ElementValue(value);
    return values;
}

// Types `text` into `widget` one key at a time (QTest::keyClicks takes ASCII only).
void Type(QWidget* widget, const QString& text) {
    // The key code is 0 and the character travels in the event's text, which is what a line edit
    // inserts. sendEvent delivers at once, so events on the stack are fine, and it goes straight
    // to `widget` whatever has the focus.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

class TestFillInItemForm : public QObject {
    Q_OBJECT
private slots:
    void rowsShowTheirBoxOrList();
    void typingAndChoosingWithTheMouse();
    void answeringWithTheKeyboardAlone();
    void comingBackShowsTheSameAnswers();
};

void TestFillInItemForm::rowsShowTheirBoxOrList() {
    auto form = LoadedForm(FillInDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // In the fixture's default document row 1 is typed and row 2 is a list, so exactly one of each
    // row's two panels may be visible.
    QVERIFY(form->findChild<QWidget*>("pnlCaptura1")->isVisible());
    QVERIFY(!form->findChild<QWidget*>("pnlLista1")->isVisible());
    QVERIFY(!form->findChild<QWidget*>("pnlCaptura2")->isVisible());
    QVERIFY(form->findChild<QWidget*>("pnlLista2")->isVisible());

    QCOMPARE(form->findChild<QWidget*>("pnlPregunta2")->geometry(), QRect(30, 320, 600, 40));
    auto* legend = form->findChild<QLabel*>("pnlLeyenda2");
    QCOMPARE(legend->text(), QString::fromUtf8("Ciudad con m\xC3\xA1s lluvia"));
    QCOMPARE(legend->width(), 250);
    QVERIFY(form->findChild<QWidget*>("pnlLista2")->geometry().left() > 250);

    HtmlComboBox* list = form->List(2);
    QCOMPARE(list->count(), 3);
    // The list keeps two forms of an entry: plain text for Qt's own item, and the mark-up as bytes
    // for drawing.
    QCOMPARE(list->itemText(1), QString("Monterrey"));
    QCOMPARE(list->EntryMarkup(1), QByteArray("<b>Monterrey</b>"));
    // Nothing may look chosen at first: no current entry, and neutral colours until the student
    // picks one.
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->FillColor(), FillInItemForm::NeutralFill());
    QCOMPARE(list->TextColor(), FillInItemForm::NeutralText());
    // The document's colour puts blue first: $E0FFFF is blue E0, green FF, red FF, hence
    // QColor(0xFF, 0xFF, 0xE0).
    QCOMPARE(form->CaptureEdit(1)->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));  // CajaColor $E0FFFF
    QCOMPARE(form->findChild<QWidget*>("bordoCaptura1")->palette().color(QPalette::Window), QColor(0, 0, 0x80));

    // A row of any type but "S" shows the capture box.
    auto other = LoadedForm(FillInDocument(FillInRows("C", "1", "", "Z", "2")));
    QVERIFY(other->findChild<QWidget*>("pnlCaptura2")->isVisible());
    // A row that shows its box gets no list entries at all, not merely a hidden list.
    QCOMPARE(other->List(2)->count(), 0);
}

void TestFillInItemForm::typingAndChoosingWithTheMouse() {
    auto form = LoadedForm(FillInDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QLineEdit* edit = form->CaptureEdit(1);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "3.55");
    // Read while the edit still has the focus, so the model must follow the typing without waiting
    // for the box to be left.
    QCOMPARE(form->FillIn().Capture(1), QByteArray("3.55"));

    HtmlComboBox* list = form->List(2);
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* popup = list->view();
    // The popup opens through the event loop, so its state is polled. Its entry rectangles are
    // only asked for once it is visible.
    QTRY_VERIFY(popup->isVisible());
    // visualRect() answers in viewport coordinates, so the mouse events below go to the viewport
    // and not to the view.
    const QRect entry = popup->visualRect(list->model()->index(1, 0));
    // The list ignores a release that follows its opening press within a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseMove(popup->viewport(), entry.center());
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, entry.center());
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(form->FillIn().ListIndex(2), 1);
    QCOMPARE(list->FillColor(), QColor(0xFF, 0xFF, 0xE0));
    QCOMPARE(list->TextColor(), QColor(0x80, 0, 0));

    QCOMPARE(StoredValues(*form), QList<QByteArray>({"3.55", "-1", "", "1"}));
    // 3.55 lies within 0.1 of the key 3.5 and entry 1 is Monterrey, the key of row 2, so both rows
    // are right.
    QCOMPARE(form->Score(), 1.0);
}

void TestFillInItemForm::answeringWithTheKeyboardAlone() {
    auto form = LoadedForm(FillInDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    // The focus starts on the form itself, so that the first Tab reaches the first answer control.
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Tab);
    QVERIFY(form->CaptureEdit(1)->hasFocus());
    // Keys go to whatever has the focus, not to a named control, so a broken tab order makes the
    // test fail.
    QTest::keyClicks(QApplication::focusWidget(), "3.4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(form->List(2)->hasFocus());
    // From no choice, -1, the first Down selects entry 0 and the second entry 1. The popup is not
    // opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(form->FillIn().ListIndex(2), 1);
    QCOMPARE(form->List(2)->FillColor(), QColor(0xFF, 0xFF, 0xE0));
    QCOMPARE(StoredValues(*form), QList<QByteArray>({"3.4", "-1", "", "1"}));

    // Every answer control says what it is.
    QCOMPARE(form->CaptureEdit(1)->accessibleName(), QString("Respuesta de la fila 1"));
    QCOMPARE(form->List(2)->accessibleName(), QString("Lista de respuestas de la fila 2"));
}

void TestFillInItemForm::comingBackShowsTheSameAnswers() {
    // The literal is split after `\xED` because `a` is a hex digit and would otherwise become part
    // of the escape.
    auto first = LoadedForm(FillInDocument(FillInRows("C", "Mar\xED" "a", "", "S", "Saltillo")));
    first->CaptureEdit(1)->setFocus();
    Type(first->CaptureEdit(1), QString::fromUtf8("mar\xC3\xAD" "a"));
    MemoryStream saved;
    first->SaveAnswer(saved);
    // The first form is destroyed before the second is built, so only the saved bytes can carry
    // the answers over.
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->CaptureEdit(1)->text(), QString::fromUtf8("mar\xC3\xAD" "a"));
    QCOMPARE(again->FillIn().Capture(1), QByteArray("mar\xED" "a"));
    // The list never opened: still no choice, now in the answered colours.
    QCOMPARE(again->List(2)->currentIndex(), -1);
    QCOMPARE(again->List(2)->FillColor(), QColor(0xFF, 0xFF, 0xE0));
    // Loading a saved answer does not grade it: the score stays 0.0 until Grade() runs.
    QCOMPARE(again->Score(), 0.0);
    QByteArray record;
    again->Grade(record);
    // The typed word differs from the key only in its capital, so row 1 is right; row 2 has no
    // choice. That makes 1 of 2.
    QCOMPARE(again->Score(), 0.5);
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    // Loading, grading and saving again must give the same bytes, so returning to an item does not
    // alter its stored answer.
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

QTEST_MAIN(TestFillInItemForm)
#include "tst_fill_in_item_form.moc"
