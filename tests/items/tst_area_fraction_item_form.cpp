// The type 19 item form, offscreen: areas marked with real mouse clicks, the typed numerator,
// the keyboard path, the stored answer and damaged documents.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "AreaFormFixture.h"
#include "AreaFractionFixture.h"
#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaPicture.h"
#include "items/numeric/AreaFractionItemForm.h"
#include "items/numeric/NumericBox.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Parses the saved bytes afresh instead of asking the form, so a check sees what a later load
// would get.
QByteArray Stored(const MemoryStream& saved, const QByteArray& path) {
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    return ReadText(path, document);
}

// The values under `seleccion` in document order, so position n belongs to area n. Element names
// are not checked.
QList<QByteArray> StoredMarks(const MemoryStream& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved.bytes(), document);
    QList<QByteArray> marks;
    for (pugi::xml_node mark : FindElement("respuestas/seleccion", document.document_element()).children())
        marks.append(ElementValue(mark));
    return marks;
}

// The centre of area n (from 0) of the strip fixture.
QPoint StripArea(int area) { return QPoint(40 * area + 20, 20); }

}  // namespace

// QtTest runs initTestCase first and then the other slots. They share the temporary directory and
// its pictures, but each test loads its own forms, so no marks carry over from one to the next.
class TestAreaFractionItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clicksMarkAndUnmarkAreas();
    void theNumeratorIsTypedOverLockedAreas();
    void comingBackShowsTheStoredMarks();
    void keyboardAloneAnswers();
    void damagedDocumentsKeepTheItemUsable();

private:
    std::unique_ptr<AreaFractionItemForm> LoadedForm(const QByteArray& document);

    // Removes the directory and the pictures in it when the test object is destroyed.
    QTemporaryDir root_;
    QString place_;
};

void TestAreaFractionItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    // The closing slash matters because file names are appended directly to the place.
    place_ = root_.path() + "/";
    // The pictures are stored enciphered, so the key is prepared once here, before a test loads a
    // form.
    PrepareMediaKey(kAreaMediaKey);
    WriteEncipheredMedia(place_ + "tira.png", PngBytes(FilledImage(320, 40, QColor(0xFB, 0xBF, 0x24))));
    // This file exists but its content is no image, which makes it a different case from a picture
    // that is missing altogether.
    WriteEncipheredMedia(place_ + "roto.png", "BM not a bitmap at all");
}

// Gives the caller a form that is already loaded and shown. The cast at the end is unchecked and
// relies on the factory making an AreaFractionItemForm for kType; release() hands over the object
// so that it has one owner.
std::unique_ptr<AreaFractionItemForm> TestAreaFractionItemForm::LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(AreaFractionItemModel::kType);
    form->SetPlace(place_);
    form->Load(MemoryStream(document));
    form->show();
    return std::unique_ptr<AreaFractionItemForm>(static_cast<AreaFractionItemForm*>(form.release()));
}

void TestAreaFractionItemForm::clicksMarkAndUnmarkAreas() {
    auto form = LoadedForm(AreaFractionDocument("1", "1", "2", FractionStrip(6)));
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    AreaPicture* picture = form->Picture();
    // The picture sits at (40, 120) in the form, while the clicks below use the picture's own
    // coordinates, so StripArea adds no offset.
    QCOMPARE(picture->geometry(), QRect(40, 120, 320, 40));
    // The given fraction shows in the disabled fraction part.
    QVERIFY(form->AnswerPanel()->isVisible());
    QVERIFY(!form->NumeratorBox()->isEnabled());
    QCOMPARE(form->NumeratorBox()->text(), QStringLiteral("1"));
    QCOMPARE(form->DenominatorBox()->text(), QStringLiteral("2"));

    // Marks 0, 2, 5 and 3; the next click takes 5 away again, which leaves 0, 2 and 3.
    for (int area : {0, 2, 5, 3}) QTest::mouseClick(picture, Qt::LeftButton, {}, StripArea(area));
    QTest::mouseClick(picture, Qt::LeftButton, {}, StripArea(5));  // the same area again unmarks it
    // Pressed on one area and released on another: no click.
    QTest::mousePress(picture, Qt::LeftButton, {}, StripArea(1));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, StripArea(4));
    // Six areas of 40 pixels end at x = 240, so x = 300 is still on the 320-pixel picture but on
    // none of them.
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(300, 20));  // outside every area
    for (int area = 0; area < 6; ++area) QCOMPARE(picture->IsMarked(area), area == 0 || area == 2 || area == 3);

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredMarks(saved), QList<QByteArray>({"1", "0", "1", "1", "0", "0"}));
    // Three of six areas equal the given 1/2.
    QCOMPARE(form->Score(), 1.0);
    QCOMPARE(Stored(saved, "CALIFICA/RESPUESTAS/RESPUESTA/RESPUESTA_A"), QByteArray("3"));
}

void TestAreaFractionItemForm::theNumeratorIsTypedOverLockedAreas() {
    auto form = LoadedForm(AreaFractionDocument("2", "0", "4", FractionStrip(4)));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // In this mode the marks are fixed, so the click must leave area 1 unmarked.
    QTest::mouseClick(form->Picture(), Qt::LeftButton, {}, StripArea(1));
    QVERIFY(!form->Picture()->IsMarked(1));
    QVERIFY(form->DenominatorBox()->isReadOnly());
    QCOMPARE(form->DenominatorBox()->text(), QStringLiteral("4"));

    // None of four shaded: the candidate types 0, which stays visible and is right.
    NumericBox* numerator = form->NumeratorBox();
    QTest::mouseClick(numerator, Qt::LeftButton);
    // The box refuses the "x" and keeps the "0", so the text is "0" and not "x0".
    QTest::keyClicks(numerator, QStringLiteral("x0"));
    // Losing the focus ends the typing; the zero must still be shown afterwards and not be blanked
    // as if nothing had been entered.
    numerator->clearFocus();
    QCOMPARE(numerator->text(), QStringLiteral("0"));
    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(Stored(saved, "respuestas/Valor_A"), QByteArray("0"));
    QCOMPARE(form->Score(), 1.0);
    // The zero must also survive a save and a reload. The temporary form lives until the end of
    // this statement, so its box can be read here.
    QCOMPARE(LoadedForm(saved.bytes())->NumeratorBox()->text(), QStringLiteral("0"));
}

void TestAreaFractionItemForm::comingBackShowsTheStoredMarks() {
    // The document marks the first two areas and the stored answer only the fourth, so the marks
    // seen below can come only from the stored answer.
    auto form = LoadedForm(AreaFractionDocument("3", "1", "4", FractionStrip(4, 2), FractionAnswer("1", "4", {"0", "0", "0", "1"})));
    for (int area = 0; area < 4; ++area) QCOMPARE(form->Picture()->IsMarked(area), area == 3);
    QCOMPARE(form->NumeratorBox()->text(), QStringLiteral("1"));
    MemoryStream saved;
    form->SaveAnswer(saved);
    auto again = LoadedForm(saved.bytes());
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    // Loading and saving without a change must give the same bytes; a repeated grade record or a
    // reformatted value would show up here.
    QCOMPARE(savedAgain.bytes(), saved.bytes());
    QCOMPARE(again->Score(), 1.0);
}

void TestAreaFractionItemForm::keyboardAloneAnswers() {
    auto form = LoadedForm(AreaFractionDocument("3", "2", "8", FractionStrip(4)));
    form->activateWindow();
    // Keyboard focus needs an active window; without this wait the focusWidget() check further
    // down could fail.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    AreaPicture* picture = form->Picture();
    picture->setFocus(Qt::TabFocusReason);
    QCOMPARE(picture->KeyboardTarget(), 0);
    // The spoken description counts areas from 1, while KeyboardTarget counts from 0.
    QCOMPARE(picture->accessibleDescription(), QString::fromUtf8("\xC3\x81rea 1 de 4, sin marcar"));

    // Space marks area 0, two steps right reach area 2, and Return twice marks and unmarks it. Tab
    // then moves on to area 3 inside the picture, and Space marks that one, giving 1, 0, 0, 1.
    QTest::keyClick(picture, Qt::Key_Space);
    QTest::keyClick(picture, Qt::Key_Right);
    QTest::keyClick(picture, Qt::Key_Right);
    QTest::keyClick(picture, Qt::Key_Return);
    QTest::keyClick(picture, Qt::Key_Return);  // and off again
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(picture->KeyboardTarget(), 3);
    QTest::keyClick(picture, Qt::Key_Space);
    QCOMPARE(picture->accessibleDescription(), QString::fromUtf8("\xC3\x81rea 4 de 4, marcada"));

    // Tab leaves the picture after its last area, for the numerator box.
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->NumeratorBox());
    QTest::keyClicks(form->NumeratorBox(), QStringLiteral("2"));

    MemoryStream saved;
    form->SaveAnswer(saved);
    QCOMPARE(StoredMarks(saved), QList<QByteArray>({"1", "0", "0", "1"}));
    QCOMPARE(Stored(saved, "respuestas/Valor_A"), QByteArray("2"));
    // The typed 2 over the fixed 8 matches the given 2/8. The two marks of four would make 2/4, so
    // they do not decide the grade in this mode.
    QCOMPARE(form->Score(), 1.0);
}

void TestAreaFractionItemForm::damagedDocumentsKeepTheItemUsable() {
    // A missing picture: the areas are outlined in the picture's room and can be marked.
    QByteArray missing = AreaFractionDocument("1", "1", "2", FractionStrip(4));
    // No file of this name was written in initTestCase.
    missing.replace("tira.png", "falta.png");
    auto form = LoadedForm(missing);
    QCOMPARE(form->Picture()->size(), QSize(320, 40));
    QTest::mouseClick(form->Picture(), Qt::LeftButton, {}, StripArea(1));
    QVERIFY(form->Fractions().IsMarked(1));

    QByteArray broken = AreaFractionDocument("1", "1", "2", FractionStrip(4));
    broken.replace("tira.png", "roto.png");
    QVERIFY(LoadedForm(broken)->findChild<QLabel*>("lblErrorImagen")->isVisible());

    // A broken area ends the layout: the areas before it are there, the answer panel is not.
    QByteArray badArea = AreaFractionDocument("1", "1", "2", FractionStrip(4));
    // Ids count from 1, so the third area breaks and the areas with indexes 0 and 1 remain.
    badArea.replace("<id>3</id>", "<id>tres</id>");
    auto partial = LoadedForm(badArea);
    QCOMPARE(partial->Picture()->AreaCount(), 2);
    QVERIFY(!partial->AnswerPanel()->isVisible());
    MemoryStream saved;
    partial->SaveAnswer(saved);
    // A partly read item can still be saved, with one mark for each area that was read.
    QCOMPARE(StoredMarks(saved), QList<QByteArray>({"0", "0"}));

    std::unique_ptr<ItemForm> bad = CreateItemForm(AreaFractionItemModel::kType);
    // The XML breaks off inside `areas`. Unlike a bad value within a well-formed document, this
    // makes Load throw, so the form is created here without LoadedForm.
    QVERIFY_THROWS_EXCEPTION(FormatError, bad->Load(MemoryStream(QByteArray("<datos><tipo>1</tipo><areas>"))));
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestAreaFractionItemForm)
#include "tst_area_fraction_item_form.moc"
