// The type 4 item form, offscreen: the menu opened on a token and closed by a choice, a click
// elsewhere or its timer; where it opens; the keyboard alone; coming back to the item.
#include <QTimer>
#include <QtTest>

#include "SignChoiceFixture.h"
#include "items/HtmlLabel.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/choice/SignChoiceItemForm.h"

using namespace veldan;
using veldan::test::SignChoiceDocument;

namespace {

// Drives the form in which a click or key on a token of the passage opens a small menu of signs.
// Choosing an option writes the sign into the passage and closes the menu; a click on the text
// outside a link, Escape or enough timer ticks close it without a choice. The tests send real
// events where focus and hit areas matter, and call OpenMenu, ChooseOption or MenuTick directly
// where the place or the count must be exact. Stored saves the answer and reads one of its lists
// back from the XML.
std::unique_ptr<SignChoiceItemForm> LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(SignChoiceItemModel::kType);
    form->SetPlace(QDir::tempPath() + "/");
    form->Load(MemoryStream(document));
    form->show();
    return std::unique_ptr<SignChoiceItemForm>(static_cast<SignChoiceItemForm*>(form.release()));
}

// Gives a point in the passage's own coordinates, as QTest::mouseClick expects.
QPoint OnToken(HtmlLabel* passage, const QString& id) { return passage->LinkRect(passage->IndexOfLink(id)).center(); }

// The path starts below the document element. Both lists read this way have one entry per token,
// the plain full stop included.
QList<QByteArray> Stored(ItemForm& form, const char* path) {
    MemoryStream saved;
    form.SaveAnswer(saved);
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement(path, document.document_element()).children()) values << ElementValue(value);
    return values;
}

}  // namespace

class TestSignChoiceItemForm : public QObject {
    Q_OBJECT
private slots:
    void choosingFromTheMenuAnswersAToken();
    // Qt Test runs the _data slot first and then calls the slot of the same name once for each
    // row.
    void menuOpensWhereThereIsRoom_data();
    void menuOpensWhereThereIsRoom();
    void menuClosesByItself();
    void answeringWithTheKeyboardAlone();
    void comingBackShowsTheAnswersInTheirColour();
    void unreadableLayoutKeepsTheDefaults();
};

void TestSignChoiceItemForm::choosingFromTheMenuAnswersAToken() {
    auto form = LoadedForm(SignChoiceDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    HtmlLabel* passage = form->Passage();
    QCOMPARE(passage->LinkCount(), 3);  // the plain full stop is no link
    QVERIFY(passage->Markup().contains("<A HREF=\"t1\"><FONT COLOR=\"#FF0000\">__</FONT></A>"));

    const QPoint onColon = OnToken(passage, "t1");
    QTest::mouseClick(passage, Qt::LeftButton, {}, onColon);
    QVERIFY(form->IsMenuOpen());
    QVERIFY(form->Menu()->isVisible());
    const QPoint pointer = passage->mapTo(form.get(), onColon);
    // The menu opens one text height less 2 below the pointer: 16 - 2 = 14 pixels down, with its
    // left edge at the pointer.
    QCOMPARE(form->Menu()->geometry(), QRect(pointer + QPoint(0, 16 - 2), QSize(60, 100)));
    QCOMPARE(form->MenuOptions().size(), 3);
    // Option names and list positions count from 0, so mnuOpcion1 is the second option; the stored
    // option numbers count from 1.
    HtmlLabel* second = form->findChild<HtmlLabel*>("mnuOpcion1");
    QCOMPARE(second, form->MenuOptions().at(1));
    // The expected place includes the menu's own x and y: options share the menu's coordinate
    // space and are not placed relative to it. The second one is 4 in from the left and one row of
    // 26 below the top margin of 6.
    QCOMPARE(second->geometry(), QRect(form->Menu()->x() + 4, form->Menu()->y() + 6 + 26, 50, 24));
    QCOMPARE(second->PlainText(), QString(":"));

    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!form->IsMenuOpen());
    QVERIFY(!form->Menu()->isVisible());
    QCOMPARE(form->Signs().ShownText(1), QByteArray(":"));
    // The colour tells the state: red while the token waits for an answer, green once it has one.
    QVERIFY(passage->Markup().contains("<A HREF=\"t1\"><FONT COLOR=\"#008000\">:</FONT></A>"));

    // A click on the text outside a link closes an open menu without choosing.
    QTest::mouseClick(passage, Qt::LeftButton, {}, OnToken(passage, "t3"));
    QVERIFY(form->IsMenuOpen());
    QTest::mouseClick(passage, Qt::LeftButton, {}, QPoint(570, 290));
    QVERIFY(!form->IsMenuOpen());
    // The blank option shows as blanks and is stored as written.
    QTest::mouseClick(passage, Qt::LeftButton, {}, OnToken(passage, "t3"));
    QCOMPARE(form->MenuOptions().at(2)->Markup(), QByteArray("  "));
    QTest::mouseClick(form->MenuOptions().at(2), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(Stored(*form, "respuestas/Selecciones"), QList<QByteArray>({":", "__", "&nbsp;", ""}));
    // The number of the chosen option for each token, from 1, with 0 for no choice: the colon was
    // second in its menu and the blank third.
    QCOMPARE(Stored(*form, "respuestas/Visitados"), QList<QByteArray>({"2", "0", "3", "0"}));
    // The plain full stop is left out of the count. Of the three answerable tokens the colon is
    // right, t2 is untouched and the blank is wrong for t3.
    QCOMPARE(form->Score(), 1.0 / 3);
}

void TestSignChoiceItemForm::menuOpensWhereThereIsRoom_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("corner");
    // Menu 60 by 100, background 0,0 620 by 540, text font 16.
    QTest::newRow("room below and right") << QPoint(100, 200) << QPoint(100, 214);
    // Below the pointer the menu would end at 430 + 14 + 100 = 544, past the background's 540, so
    // it goes above, at 316. From 424 it ends at 538 and still fits.
    QTest::newRow("near the bottom: above the pointer") << QPoint(100, 430) << QPoint(100, 430 - 100 - 16 + 2);
    QTest::newRow("just enough room below") << QPoint(100, 424) << QPoint(100, 438);
    // 580 + 60 = 640 passes the right edge of 620, so the menu is pushed to 545, which leaves 15
    // free at the edge. The height of the corner is not affected.
    QTest::newRow("near the right: pushed left") << QPoint(580, 200) << QPoint(620 - 60 - 15, 214);
}

void TestSignChoiceItemForm::menuOpensWhereThereIsRoom() {
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, corner);
    QCOMPARE(SignChoiceItemForm::MenuPosition(pointer, QSize(60, 100), QRect(0, 0, 620, 540), 16), corner);
}

void TestSignChoiceItemForm::menuClosesByItself() {
    auto form = LoadedForm(SignChoiceDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->OpenMenu("t2", QPoint(100, 200));
    QVERIFY(form->MenuTimer()->isActive());
    QCOMPARE(form->MenuTimer()->interval(), 1000);
    // The ticks are called by hand, so the test need not wait for the 1000 ms timer. No event loop
    // runs in between, so no real tick can slip into the count.
    for (int tick = 0; tick < 20; ++tick) form->MenuTick();
    // Resting on an option starts the count again; moving off the options does not.
    // The pointer comes onto the first option, then moves over the menu's background.
    QWidget* option = form->MenuOptions().at(0);
    QEnterEvent enter(QPointF(5, 5), QPointF(option->mapTo(form.get(), QPoint(5, 5))), QPointF(option->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(option, &enter);
    QCOMPARE(form->HighlightedOption(), 1);
    // The 20 ticks so far are forgotten once the pointer comes onto an option.
    QCOMPARE(form->MenuTicks(), 0);
    form->MenuTick();
    // Options begin 4 pixels in from the menu's left edge, so x = 2 is over the background.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 90), QPointF(form->Menu()->mapToGlobal(QPoint(2, 90))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Menu(), &move);
    QCOMPARE(form->HighlightedOption(), 0);
    // The one tick since the reset is still counted: leaving the options clears the highlight but
    // not the count.
    QCOMPARE(form->MenuTicks(), 1);
    // Starts at 1 because one tick is already counted. The loop brings the count up to the limit,
    // where the menu is still open; it takes one more to close it.
    for (int tick = 1; tick < SignChoiceItemForm::kMenuTickLimit; ++tick) form->MenuTick();
    QVERIFY(form->IsMenuOpen());
    form->MenuTick();  // the 31st tick
    QVERIFY(!form->IsMenuOpen());
    QVERIFY(!form->MenuTimer()->isActive());
    // Closing by the timer records no choice: 0 means unanswered.
    QCOMPARE(form->Signs().ChosenOption(2), 0);

    // The plain full stop opens nothing.
    form->OpenMenu("t4", QPoint(100, 200));
    QVERIFY(!form->IsMenuOpen());
}

void TestSignChoiceItemForm::answeringWithTheKeyboardAlone() {
    auto form = LoadedForm(SignChoiceDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    form->setFocus();
    // Looks the focus widget up at each press, because the focus moves from the form to the
    // passage, into the menu and back again.
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Passage());
    key(Qt::Key_Return);  // t1's menu, first option highlighted
    QVERIFY(form->IsMenuOpen());
    QCOMPARE(QApplication::focusWidget(), form->Menu());
    QCOMPARE(form->HighlightedOption(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Return);  // ":"
    QCOMPARE(QApplication::focusWidget(), form->Passage());
    key(Qt::Key_Tab);
    key(Qt::Key_Space);   // t2's menu
    key(Qt::Key_Up);      // round to the last option
    // The first Up went from the first option round to the last, and this one comes back to the
    // first, so t2 is stored as 1.
    key(Qt::Key_Up);
    key(Qt::Key_Space);   // "¿"
    key(Qt::Key_Tab);
    key(Qt::Key_Return);  // t3's menu
    key(Qt::Key_Escape);  // closed without a choice
    QVERIFY(!form->IsMenuOpen());
    QCOMPARE(QApplication::focusWidget(), form->Passage());
    // t3 stays at 0 because Escape closed its menu.
    QCOMPARE(Stored(*form, "respuestas/Visitados"), QList<QByteArray>({"2", "1", "0", "0"}));
    QCOMPARE(form->Score(), 2.0 / 3);

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(form->Passage());
    // There is one accessible child per link, so child 0 is t1 and child 2 is t3. The name says
    // the sign in words, then whether the token is answered.
    QCOMPARE(access->child(0)->text(QAccessible::Name), QString("Lugar t1: dos puntos, respondido"));
    QCOMPARE(access->child(2)->text(QAccessible::Name), QString("Lugar t3: espacio por responder, sin responder"));
}

void TestSignChoiceItemForm::comingBackShowsTheAnswersInTheirColour() {
    auto first = LoadedForm(SignChoiceDocument());
    first->OpenMenu("t3", QPoint(100, 200));
    // Acts on the token whose menu is open, so OpenMenu has to come first. Options count from 1
    // here: 2 is the exclamation mark, while the blank is 3.
    first->ChooseOption(2);
    MemoryStream saved;
    first->SaveAnswer(saved);
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QVERIFY(again->Passage()->Markup().contains("<A HREF=\"t3\"><FONT COLOR=\"#008000\">!</FONT></A>"));
    QVERIFY(again->Passage()->Markup().contains("<A HREF=\"t1\"><FONT COLOR=\"#FF0000\">__</FONT></A>"));
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    // Loading and saving without a change must give the same bytes, so coming back to an item does
    // not alter its stored answer.
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

void TestSignChoiceItemForm::unreadableLayoutKeepsTheDefaults() {
    QByteArray document = SignChoiceDocument();
    // The y next to the bad x can still be read, yet none of the rectangles below is expected at
    // 100: they come out whole at their defaults.
    document.replace("<x>20</x><y>100</y>", "<x>veinte</x><y>100</y>");
    document.replace("<w>620</w>", "<w>ancho</w>");
    auto form = LoadedForm(document);
    QCOMPARE(form->findChild<QWidget*>("imgBack")->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(form->findChild<QWidget*>("pnlTexto")->geometry(), QRect(8, 8, 700, 100));
    QCOMPARE(form->Passage()->geometry(), QRect(8, 160, 700, 300));
    QCOMPARE(form->Passage()->LinkCount(), 3);
    // The defaults have to leave an item that can be answered, so a token must still open its
    // menu.
    form->OpenMenu("t1", QPoint(100, 200));
    QVERIFY(form->IsMenuOpen());
}

QTEST_MAIN(TestSignChoiceItemForm)
#include "tst_sign_choice_item_form.moc"
