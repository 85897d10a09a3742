// The type 16 item form, offscreen: phrases selected by clicking their links and with the keyboard
// alone, the highlight colours and coming back to the item.
#include <QtTest>

#include "LinkClick.h"
#include "PhraseSelectionFixture.h"
#include "items/HtmlLabel.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/choice/PhraseSelectionItemForm.h"

using namespace veldan;
using veldan::test::PhraseSelectionDocument;

namespace {

// Drives the form with mouse and key events on its passage label and judges the outcome by the
// passage markup, the saved answer and the accessible names. LoadedForm builds and shows a form
// from document bytes, and StoredSelection saves the answer and parses it back, so the checks see
// what is stored and not just what the form holds. The two tests that send events first wait for
// the window to be exposed; the round trip toggles phrases by direct calls and does without.
std::unique_ptr<PhraseSelectionItemForm> LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(PhraseSelectionItemModel::kType);
    form->SetPlace(QDir::tempPath() + "/");
    form->Load(MemoryStream(document));
    form->show();
    // The factory hands out the base type and the cast is unchecked, so it holds only while kType
    // makes a PhraseSelectionItemForm. release() passes ownership on to the new pointer.
    return std::unique_ptr<PhraseSelectionItemForm>(static_cast<PhraseSelectionItemForm*>(form.release()));
}

QList<QByteArray> StoredSelection(ItemForm& form) {
    MemoryStream saved;
    form.SaveAnswer(saved);
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/selecciones", document.document_element()).children())
        values << ElementValue(value);
    return values;
}

void ClickPhrase(HtmlLabel* passage, const QString& id) { test::ClickLink(passage, id); }

}  // namespace

class TestPhraseSelectionItemForm : public QObject {
    Q_OBJECT
private slots:
    void clickingPhrasesSelectsThem();
    void answeringWithTheKeyboardAlone();
    void comingBackShowsTheSameHighlights();
};

void TestPhraseSelectionItemForm::clickingPhrasesSelectsThem() {
    auto form = LoadedForm(PhraseSelectionDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    HtmlLabel* passage = form->Passage();
    QCOMPARE(passage->geometry(), QRect(20, 100, 600, 300));
    QCOMPARE(passage->LinkCount(), 4);
    QCOMPARE(form->MarkColor(), QByteArray("#FFFF00"));  // clYellow
    QCOMPARE(form->MarkTextColor(), QByteArray("#000080"));

    for (const char* id : {"f1", "f2", "f4", "f3"}) ClickPhrase(passage, id);  // the fourth is past the limit
    QCOMPARE(form->Phrases().SelectedPhrases(), QList<QByteArray>({"f1", "f2", "f4"}));
    QVERIFY(passage->Markup().contains("<A HREF=\"f2\"><FONT BGCOLOR=\"#FFFF00\" COLOR=\"#000080\">hielo</FONT></A>"));
    // f1, f2 and f4 fill the limit of three. Clicking f4 again frees its place, which is why f3,
    // refused a moment ago, is now taken.
    ClickPhrase(passage, "f4");
    ClickPhrase(passage, "f3");
    QVERIFY(!passage->Markup().contains("BGCOLOR=\"#FFFF00\" COLOR=\"#000080\">Los peces"));
    QCOMPARE(StoredSelection(*form), QList<QByteArray>({"f1", "f2", "f3"}));
    QCOMPARE(form->Score(), 1.0);
}

void TestPhraseSelectionItemForm::answeringWithTheKeyboardAlone() {
    auto form = LoadedForm(PhraseSelectionDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // QApplication::focusWidget() is null while no window of the program is active.
    form->activateWindow();
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Tab);
    HtmlLabel* passage = form->Passage();
    QCOMPARE(QApplication::focusWidget(), passage);
    QTest::keyClick(passage, Qt::Key_Space);   // f1
    // Space has marked f1 without moving the focus, so two Tabs pass over f2 and reach f3.
    QTest::keyClick(passage, Qt::Key_Tab);
    QTest::keyClick(passage, Qt::Key_Tab);
    QTest::keyClick(passage, Qt::Key_Return);  // f3
    QTest::keyClick(passage, Qt::Key_Tab);
    QTest::keyClick(passage, Qt::Key_Space);   // f4
    QTest::keyClick(passage, Qt::Key_Space);   // f4 again: unselected
    // Links count from 0, so 3 is f4.
    QCOMPARE(passage->FocusedLink(), 3);       // the focus stays on the phrase
    QCOMPARE(StoredSelection(*form), QList<QByteArray>({"f1", "f3"}));

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(passage);
    QCOMPARE(access->child(0)->role(), QAccessible::CheckBox);
    QCOMPARE(access->child(0)->text(QAccessible::Name), QString("Frase: agua hierve, seleccionada"));
    QCOMPARE(access->child(1)->text(QAccessible::Name), QString("Frase: hielo, sin seleccionar"));
}

void TestPhraseSelectionItemForm::comingBackShowsTheSameHighlights() {
    auto first = LoadedForm(PhraseSelectionDocument());
    first->TogglePhrase("f3");
    first->TogglePhrase("f4");
    MemoryStream saved;
    first->SaveAnswer(saved);
    const QByteArray shown = first->Passage()->Markup();
    // The first form is gone before the second loads, so the highlights can come only from the
    // saved bytes.
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->Passage()->Markup(), shown);
    QCOMPARE(again->Phrases().SelectedPhrases(), QList<QByteArray>({"f3", "f4"}));
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestPhraseSelectionItemForm)
#include "tst_phrase_selection_item_form.moc"
