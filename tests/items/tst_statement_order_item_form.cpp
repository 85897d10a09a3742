// The type 6 item form, offscreen: the list and the paragraph area, statements dragged with the
// mouse and moved with the keyboard alone, and coming back to the item.
#include <QtTest>

#include "StatementOrderFixture.h"
#include "items/HtmlLabel.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/choice/StatementOrderItemForm.h"

using namespace veldan;
using veldan::test::StatementOrderDocument;

namespace {

// The form comes back shown and loaded. The cast isn't checked at run time: it relies on the
// factory building a StatementOrderItemForm for this type number. Ownership passes from the
// released pointer to the new one.
std::unique_ptr<StatementOrderItemForm> LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(StatementOrderItemModel::kType);
    form->SetPlace(QDir::tempPath() + "/");
    form->Load(MemoryStream(document));
    form->show();
    return std::unique_ptr<StatementOrderItemForm>(static_cast<StatementOrderItemForm*>(form.release()));
}

QPoint OnLink(HtmlLabel* label, int index) { return label->LinkRect(index).center(); }

// Drags with the mouse from link `index` of `from` to `point` of `to`.
void Drag(HtmlLabel* from, int index, QWidget* to, QPoint point) {
    // The press goes to the source, the move and the release to the target, so `point` is in the
    // target's own coordinates.
    QTest::mousePress(from, Qt::LeftButton, {}, OnLink(from, index));
    QTest::mouseMove(to, point);
    QTest::mouseRelease(to, Qt::LeftButton, {}, point);
}

// Reads the order from a real save and not from the form's state. The save also grades, so callers
// can read the score afterwards.
QList<QByteArray> StoredOrder(ItemForm& form) {
    MemoryStream saved;
    form.SaveAnswer(saved);
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/OrdenTextos", document.document_element()).children())
        values << ElementValue(value);
    return values;
}

}  // namespace

class TestStatementOrderItemForm : public QObject {
    Q_OBJECT
private slots:
    void listsEveryShownStatement();
    void draggingPlacesThenReorders();
    void answeringWithTheKeyboardAlone();
    void comingBackShowsTheSameParagraph();
};

void TestStatementOrderItemForm::listsEveryShownStatement() {
    // With four statements the 400 pixels of the list are divided into rows of 100, so row 2
    // starts at y = 100.
    auto form = LoadedForm(StatementOrderDocument("<respuestas/>", "4"));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->findChildren<HtmlLabel*>(QRegularExpression("^vH")).size(), 4);
    HtmlLabel* row = form->findChild<HtmlLabel*>("vH2");
    QCOMPARE(row, form->Row(2));
    QCOMPARE(row->geometry(), QRect(0, 100, 360, 100));  // 400 high, 4 rows
    QCOMPARE(row->LinkTarget(0), QString("vH2"));
    QCOMPARE(row->PlainText().trimmed(), QString("Luego hierve."));
    QCOMPARE(form->findChild<QWidget*>("pnlParrafos")->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(form->ParagraphArea()->geometry(), QRect(400, 90, 380, 400));
    QCOMPARE(form->ParagraphArea()->font().family(), QString("Arial"));
    // The paragraph area has one link for each placed statement, so it starts with none.
    QCOMPARE(form->ParagraphArea()->LinkCount(), 0);
}

void TestStatementOrderItemForm::draggingPlacesThenReorders() {
    auto form = LoadedForm(StatementOrderDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    HtmlLabel* paragraph = form->ParagraphArea();
    // A point near the bottom right corner of the 380 by 400 area, away from the placed text. A
    // statement dropped there goes to the end.
    const QPoint emptySpot(370, 390);

    Drag(form->Row(5), 0, paragraph, emptySpot);
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({5}));
    QVERIFY(!form->Row(5)->isEnabled());
    // In the paragraph a link's target is the bare statement number, while in the list it is the
    // name of the row.
    QCOMPARE(paragraph->LinkTarget(0), QString("5"));

    // Released over a row, over a placed statement, or a mere click: nothing happens.
    Drag(form->Row(4), 0, form->Row(3), QPoint(5, 5));
    Drag(form->Row(4), 0, paragraph, OnLink(paragraph, 0));
    QTest::mouseClick(form->Row(4), Qt::LeftButton, {}, OnLink(form->Row(4), 0));
    Drag(form->Row(5), 0, paragraph, emptySpot);  // a placed row is disabled
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({5}));
    QVERIFY(!form->IsDragging());

    // Statement 2 is left out for now, so the paragraph stays incomplete while the next drag tries
    // to reorder it.
    for (int statement : {4, 1, 3}) Drag(form->Row(statement), 0, paragraph, emptySpot);
    // Reordering waits until every statement is placed.
    Drag(paragraph, 3, paragraph, OnLink(paragraph, 0));
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({5, 4, 1, 3}));
    Drag(form->Row(2), 0, paragraph, emptySpot);
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({5, 4, 1, 3, 2}));

    // The last statement dragged onto the fourth takes its place.
    Drag(paragraph, 4, paragraph, OnLink(paragraph, 3));
    // The moved statement takes the target's position and the one that was there shifts down: 5 4
    // 1 3 2 becomes 5 4 1 2 3.
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({5, 4, 1, 2, 3}));
    QCOMPARE(StoredOrder(*form), QList<QByteArray>({"5", "4", "1", "2", "3"}));
    QCOMPARE(form->Score(), 1.0);
    // After all the drags, including those that came to nothing, no drag cursor may be left on the
    // application.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestStatementOrderItemForm::answeringWithTheKeyboardAlone() {
    auto form = LoadedForm(StatementOrderDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The keys go to the application's focus widget, which needs an active window.
    form->activateWindow();
    form->setFocus();
    // The focus widget is looked up again for each press because a key can move the focus.
    auto key = [](Qt::Key k, int times = 1) {
        for (int n = 0; n < times; ++n) QTest::keyClick(QApplication::focusWidget(), k);
    };

    // Rows in list order: pick up and drop each; focus moves on to the next row.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Row(1));
    // Space picks the focused statement up and Return drops it at the end. The loop itself moves
    // no focus, so it works only if each drop passes the focus to the next row.
    for (int statement = 1; statement <= 5; ++statement) {
        key(Qt::Key_Space);
        QCOMPARE(form->KeyboardDragStatement(), statement);
        QVERIFY(form->findChild<QWidget*>("marcaDestino")->isVisible());
        key(Qt::Key_Return);
    }
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({1, 2, 3, 4, 5}));
    HtmlLabel* paragraph = form->ParagraphArea();
    // With the last row placed, the focus goes to the paragraph, where reordering starts.
    QCOMPARE(QApplication::focusWidget(), paragraph);

    // An escaped move changes nothing.
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    key(Qt::Key_Escape);
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({1, 2, 3, 4, 5}));

    // 5 onto 1, then 4 onto 1: 5 4 1 2 3.
    paragraph->SetFocusedLink(4);
    key(Qt::Key_Return);
    key(Qt::Key_Right);  // past the end the targets wrap round to the first
    key(Qt::Key_Return);
    QCOMPARE(form->Statements().PlacementOrder(), QList<int>({5, 1, 2, 3, 4}));
    // The focus follows the moved statement to its new position, so the next key presses count
    // from there.
    QCOMPARE(paragraph->FocusedLink(), 0);
    // Four steps right from position 0 reach statement 4 at the end of 5 1 2 3 4. Picked up there
    // and moved three targets left, it lands on position 1, giving 5 4 1 2 3.
    key(Qt::Key_Right, 4);
    key(Qt::Key_Space);
    key(Qt::Key_Left, 3);
    key(Qt::Key_Enter);
    QCOMPARE(StoredOrder(*form), QList<QByteArray>({"5", "4", "1", "2", "3"}));
    QCOMPARE(form->Score(), 1.0);

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(paragraph);
    // Accessible children count from 0 and the spoken positions from 1, so child 1 is position 2,
    // which holds statement 4.
    QCOMPARE(access->child(1)->text(QAccessible::Name), QString::fromUtf8("Posici\xC3\xB3n 2 del p\xC3\xA1rrafo: Se pone al fuego."));
}

void TestStatementOrderItemForm::comingBackShowsTheSameParagraph() {
    auto first = LoadedForm(StatementOrderDocument());
    // Two of five statements are placed, so the restore is checked on an unfinished paragraph. For
    // each, the first Space picks the statement up and the second drops it.
    for (int statement : {2, 5}) {
        first->Row(statement)->setFocus();
        QTest::keyClick(first->Row(statement), Qt::Key_Space);
        QTest::keyClick(first->Row(statement), Qt::Key_Space);
    }
    MemoryStream saved;
    first->SaveAnswer(saved);
    const QString paragraph = first->ParagraphArea()->PlainText();
    // The first form is gone before the second is created, so the saved bytes are all that passes
    // between them.
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->ParagraphArea()->PlainText(), paragraph);
    QCOMPARE(again->ParagraphArea()->LinkTarget(1), QString("5"));
    for (int statement = 1; statement <= 5; ++statement)
        QCOMPARE(again->Row(statement)->isEnabled(), statement != 2 && statement != 5);
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    // Loading and saving without a change has to reproduce the document byte for byte.
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

QTEST_MAIN(TestStatementOrderItemForm)
#include "tst_statement_order_item_form.moc"
