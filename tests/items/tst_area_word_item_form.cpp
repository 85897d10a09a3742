// The type 18 item form, offscreen: words picked from the paragraph and dropped on areas with
// real mouse events, labels dragged between areas and back, the keyboard path and the stored
// answer.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "AreaFormFixture.h"
#include "AreaWordFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaDragTile.h"
#include "items/dragdrop/AreaPicture.h"
#include "items/dragdrop/AreaWordItemForm.h"
#include "items/dragdrop/TokenParagraph.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Gives one value per word in document order: the number of its area counted from 1, or -1 for a
// word still in the paragraph. Unlike the label items there is no flag in front.
QList<QByteArray> StoredAnswer(const MemoryStream& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/posiciones", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// Tokens are numbered from 0 in reading order, while the link ids in the paragraph start at T1. So
// kLucia is 0 and its link is T1.
enum { kLucia, kRamirez, kCanela, kFecha, kPuebla };
// Points inside the first, second and third area, in the picture's own coordinates.
const QPoint kNombre(60, 25), kApellido(175, 25), kFechaArea(60, 75);

}  // namespace

// Only the media directory is shared between the slots. Words are placed here in three ways: by
// clicks on the paragraph and picture, by dragging labels, and by calling DropOnArea or
// DropOnPicture where the gesture isn't what is being tested.
class TestAreaWordItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clickingAWordThenAnAreaPlacesIt();
    void labelsMoveBetweenAreasAndGoBack();
    void comingBackShowsTheStoredPlacements();
    void keyboardAloneAnswers();
    void missingOrBrokenPictureKeepsTheItemUsable();

private:
    std::unique_ptr<AreaWordItemForm> LoadedForm(const QByteArray& document);
    void ClickWord(AreaWordItemForm& form, const QString& id);

    // Has to outlive the slots that load pictures from it, and deletes the directory at the end.
    QTemporaryDir root_;
    QString place_;
};

void TestAreaWordItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    place_ = root_.path() + "/";
    PrepareMediaKey(kAreaMediaKey);
    WriteEncipheredMedia(place_ + "ficha.png", PngBytes(FilledImage(240, 160, QColor(0xF8, 0xFA, 0xFC))));
    // Begins with the two letters of a bitmap file but has no valid header after them, so the file
    // is found and fails only in decoding.
    WriteEncipheredMedia(place_ + "roto.png", "BM not a bitmap at all");
}

// Returns a shown form, because the visibility checks and the positions of the words need one. The
// cast from the factory's base type is unchecked and relies on kType giving an AreaWordItemForm.
std::unique_ptr<AreaWordItemForm> TestAreaWordItemForm::LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(AreaWordItemModel::kType);
    form->SetPlace(place_);
    form->Load(MemoryStream(document));
    form->show();
    return std::unique_ptr<AreaWordItemForm>(static_cast<AreaWordItemForm*>(form.release()));
}

void TestAreaWordItemForm::ClickWord(AreaWordItemForm& form, const QString& id) {
    const QRect word = form.Paragraph()->LinkRect(id);
    // A failed QVERIFY2 returns only from this helper. It is recorded as a failure, but the
    // calling test goes on without the click, so the first message in the log is the one to read.
    QVERIFY2(!word.isEmpty(), qPrintable(id));
    QTest::mouseClick(form.Paragraph(), Qt::LeftButton, {}, word.center());
}

void TestAreaWordItemForm::clickingAWordThenAnAreaPlacesIt() {
    auto form = LoadedForm(AreaWordDocument());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->Picture()->geometry(), QRect(40, 220, 240, 160));
    QCOMPARE(form->Paragraph()->geometry(), QRect(20, 80, 560, 120));
    // The literal is split after \xAD because a hexadecimal escape takes in all the hex digits
    // that follow, and the next letter, a, is one.
    QVERIFY(form->Paragraph()->PlainText().contains(QString::fromUtf8("Me llamo Luc\xC3\xAD" "a Ram\xC3\xADrez")));

    // A click picks the word up; the next click on an area drops it there.
    ClickWord(*form, "T1");
    // Moves without a button held: after the click on the word it stays picked up, and the area
    // under the pointer is highlighted.
    QTest::mouseMove(form->Picture(), kNombre);
    QCOMPARE(form->Picture()->HighlightedArea(), 0);
    QTest::mouseClick(form->Picture(), Qt::LeftButton, {}, kNombre);
    // Placement counts areas from 1 and HighlightedArea from 0, so both mean the same area here.
    QCOMPARE(form->Words().Placement(kLucia), 1);
    QCOMPARE(form->Picture()->HighlightedArea(), -1);
    AreaDragTile* label = form->TokenLabel(kLucia);
    QVERIFY(label->isVisible());
    // The label covers the box of its area, x 10 to 110 and y 10 to 40 with both ends counted, so
    // 101 by 31 pixels. The picture's corner (40, 220) is added.
    QCOMPARE(label->geometry(), QRect(40 + 10, 220 + 10, 101, 31));
    QCOMPARE(label->Caption(), QString::fromUtf8("Luc\xC3\xAD" "a"));
    // The word stays in the paragraph as a link and only turns green, so its place in the text
    // isn't lost.
    QVERIFY(form->Paragraph()->Markup().contains("<A HREF=\"T1\"><FONT COLOR=\"#008000\">"));

    // A click outside every area, and a word dropped back on the paragraph, change nothing;
    // Escape cancels.
    ClickWord(*form, "T2");
    QTest::mouseClick(form->Picture(), Qt::LeftButton, {}, QPoint(235, 100));
    ClickWord(*form, "T2");
    ClickWord(*form, "T4");
    ClickWord(*form, "T3");
    QTest::keyClick(form.get(), Qt::Key_Escape);
    // Escape has ended the pick-up, so this click on an area finds nothing to drop.
    QTest::mouseClick(form->Picture(), Qt::LeftButton, {}, kFechaArea);
    for (int token : {kRamirez, kCanela, kFecha, kPuebla}) QVERIFY(!form->Words().IsPlaced(token));

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"1", "-1", "-1", "-1", "-1"}));
    QByteArray record;
    form->Grade(record);
    // One right word gives 0.25, not 0.2: there are five words, but the score is out of four.
    QCOMPARE(form->Score(), 0.25);
}

void TestAreaWordItemForm::labelsMoveBetweenAreasAndGoBack() {
    auto form = LoadedForm(AreaWordDocument());
    // DropOnArea counts areas from 0, so both words go to the first area, and Placement would give
    // 1.
    form->DropOnArea(kRamirez, 0);
    form->DropOnArea(kCanela, 0);
    // Several on one area: the later token's label is on top.
    QCOMPARE(form->TokenLabel(kRamirez)->geometry(), form->TokenLabel(kCanela)->geometry());
    // childAt returns the topmost child at that point, which shows the stacking order of two
    // labels with the same geometry.
    QCOMPARE(form->childAt(form->TokenLabel(kCanela)->geometry().center()), form->TokenLabel(kCanela));

    // Any button on a label drags it; over another area it moves there.
    DragWithMouse(form->TokenLabel(kRamirez), QPoint(5, 5), form->Picture(), kApellido, Qt::RightButton);
    QCOMPARE(form->Words().Placement(kRamirez), 2);
    QCOMPARE(form->TokenLabel(kRamirez)->geometry().topLeft(), QPoint(40 + 120, 220 + 10));

    // Over the instructions nothing changes; over the paragraph or the background it goes home.
    DragWithMouse(form->TokenLabel(kRamirez), QPoint(5, 5), form.get(), QPoint(100, 50));
    QCOMPARE(form->Words().Placement(kRamirez), 2);
    DragWithMouse(form->TokenLabel(kRamirez), QPoint(5, 5), form->Paragraph(), QPoint(300, 100));
    // A word that goes home loses its placement and its label is hidden. The link in the paragraph
    // returns to its first colour, which the markup check below looks for.
    QVERIFY(!form->Words().IsPlaced(kRamirez));
    QVERIFY(!form->TokenLabel(kRamirez)->isVisible());
    QVERIFY(form->Paragraph()->Markup().contains("<A HREF=\"T2\"><FONT COLOR=\"#13458B\">"));
    DragWithMouse(form->TokenLabel(kCanela), QPoint(5, 5), form.get(), QPoint(700, 500));
    // The point (700, 500) is on the bare form, away from the picture and the paragraph. Unlike
    // the label items, letting go over the background takes the word back.
    QVERIFY(!form->Words().IsPlaced(kCanela));
}

void TestAreaWordItemForm::comingBackShowsTheStoredPlacements() {
    auto form = LoadedForm(AreaWordDocument({}, {}, WordAnswer({"-1", "2", "-1", "3", "4"})));
    // An unplaced word has a label too, only hidden, so TokenLabel gives a usable pointer here
    // where the label form's Marker gives null.
    QVERIFY(!form->TokenLabel(kLucia)->isVisible());
    // The stored 4 is the fourth area, whose corner (120, 60) in the picture becomes (160, 280) in
    // the form.
    QCOMPARE(form->TokenLabel(kPuebla)->geometry().topLeft(), QPoint(40 + 120, 220 + 60));
    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"-1", "2", "-1", "3", "4"}));
    auto again = LoadedForm(saved.bytes());
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    // Equal bytes after a second load and save show that no placement is lost or shifted by one
    // between the stored numbers and the areas.
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

void TestAreaWordItemForm::keyboardAloneAnswers() {
    auto form = LoadedForm(AreaWordDocument());
    form->activateWindow();
    // Focus checks need an active window; without one focusWidget() is null.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TokenParagraph* paragraph = form->Paragraph();
    QVERIFY(paragraph->focusPolicy() & Qt::TabFocus);  // a Tab stop once its text is shown
    paragraph->setFocus(Qt::TabFocusReason);
    // Coming in by Tab puts the focus on the first word, not on the paragraph as a whole.
    QCOMPARE(paragraph->FocusedToken(), int(kLucia));
    QCOMPARE(paragraph->accessibleDescription(), QString::fromUtf8("Luc\xC3\xAD" "a: en el p\xC3\xA1rrafo"));

    // Lucía onto the first area.
    QTest::keyClick(paragraph, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), form->Picture());
    // Return without any arrow key uses the first area, where a word from the paragraph starts.
    QTest::keyClick(form->Picture(), Qt::Key_Return);
    QCOMPARE(form->Words().Placement(kLucia), 1);
    // After a drop the focus goes back to the paragraph, so the next word can be chosen at once.
    // The label form puts it on the new marker instead.
    QCOMPARE(QApplication::focusWidget(), paragraph);

    // Tab walks the words in reading order: the third is Canela, the fourth the date.
    for (int i = 0; i < 3; ++i) QTest::keyClick(paragraph, Qt::Key_Tab);
    // Three Tabs from token 0 lead to token 3; the paragraph handles the key itself and moves from
    // word to word.
    QCOMPARE(paragraph->FocusedToken(), int(kFecha));
    QTest::keyClick(paragraph, Qt::Key_Enter);
    QTest::keyClick(form->Picture(), Qt::Key_Down);
    QTest::keyClick(form->Picture(), Qt::Key_Tab);
    // Down and Tab each go one target forward, from 0 to 1 to 2. Area index 2 is then stored as
    // placement 3.
    QCOMPARE(form->Picture()->HighlightedArea(), 2);
    QTest::keyClick(form->Picture(), Qt::Key_Return);
    QCOMPARE(form->Words().Placement(kFecha), 3);

    // Back to Lucía, who goes home: the paragraph is the target after the last area.
    QTest::keyClick(paragraph, Qt::Key_Backtab);
    QTest::keyClick(paragraph, Qt::Key_Left);
    QTest::keyClick(paragraph, Qt::Key_Up);
    // Shift+Tab, Left and Up each go one word back: from 3 to 2, 1 and 0.
    QCOMPARE(paragraph->FocusedToken(), int(kLucia));
    QTest::keyClick(paragraph, Qt::Key_Space);
    QTest::keyClick(form->Picture(), Qt::Key_Left);
    // Lucía lies on the first area, so the pick-up starts there, and one step back wraps round to
    // home. That target comes after the last area and exists because the word is placed.
    QCOMPARE(form->Picture()->KeyboardTarget(), int(AreaPicture::kHomeTarget));
    QTest::keyClick(form->Picture(), Qt::Key_Return);
    QVERIFY(!form->Words().IsPlaced(kLucia));

    // Tab leaves the paragraph after the last word, for the next control of the window.
    auto* next = new QPushButton(QStringLiteral("Siguiente"), form.get());
    // A child added to a window that is already shown stays hidden until show() is called, and a
    // hidden button can't take the focus.
    next->show();
    paragraph->FocusToken(kPuebla);
    QTest::keyClick(paragraph, Qt::Key_Tab);
    // On the last word the paragraph no longer keeps the Tab key, so keyboard users aren't caught
    // in it.
    QCOMPARE(QApplication::focusWidget(), next);

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredAnswer(saved), QList<QByteArray>({"-1", "-1", "-1", "3", "-1"}));
}

void TestAreaWordItemForm::missingOrBrokenPictureKeepsTheItemUsable() {
    QByteArray missing = AreaWordDocument();
    missing.replace("ficha.png", "falta.png");
    auto form = LoadedForm(missing);
    // Without a picture the widget is sized from the areas: a largest coordinate of (230, 150)
    // needs 231 by 151 pixels.
    QCOMPARE(form->Picture()->size(), QSize(231, 151));
    // Goes through the hit test at a point, so it shows that areas still take drops without a
    // picture behind them.
    form->DropOnPicture(kLucia, kNombre);
    QCOMPARE(form->Words().Placement(kLucia), 1);

    QByteArray broken = AreaWordDocument();
    broken.replace("ficha.png", "roto.png");
    QVERIFY(LoadedForm(broken)->findChild<QLabel*>("lblErrorImagen")->isVisible());

    QByteArray badKey = AreaWordDocument();
    badKey.replace("<pnlImagen><x>40", "<pnlImagen><x>cuarenta");
    std::unique_ptr<ItemForm> bad = CreateItemForm(AreaWordItemModel::kType);
    QVERIFY_THROWS_EXCEPTION(FormatError, bad->Load(MemoryStream(badKey)));
    // A bad position of the picture panel fails the load before a single label is left in the
    // form.
    QCOMPARE(bad->findChildren<AreaDragTile*>().size(), 0);
}

// The class is declared in this .cpp, so its moc output has to be compiled in here for the slots
// to be found.
QTEST_MAIN(TestAreaWordItemForm)
#include "tst_area_word_item_form.moc"
