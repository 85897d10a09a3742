// The type 1 item form, offscreen: layout from the document, clicks turned into the model's
// choice, marks painted from it, the stored answer and the grade record.
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include "ChoiceFixture.h"
#include "data/MediaCipher.h"
#include "base/Errors.h"
#include "items/HtmlLabel.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include "items/choice/OptionMark.h"
#include "items/choice/ChoiceItemForm.h"

using namespace veldan;
using veldan::test::ChoiceDocument;

namespace {

// Drives the real widgets of the choice form: a form is made by the factory, given its media
// folder, loaded and shown, then clicked or set by row, and read back through its marks, its saved
// stream and its grade record. The first slot has to run before the others, since it prepares the
// key below and writes the files enciphered with it. Marks are compared as images. A form that has
// already shown an item is compared with a new one, down to the painted window.
const QByteArray kMediaKey("clave de prueba");

// Makes a square of one colour, so that a single pixel tells which file was loaded. PNG is
// lossless, so the colour comes back exactly.
QByteArray Png(QColor color, int size = 8) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The files are written enciphered, with the same key that initTestCase prepares for the forms. A
// failed QVERIFY in here ends only this helper, and the caller goes on.
void WriteMedia(const QString& path, const QByteArray& plain) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EncipherMedia(plain, kMediaKey));
}

// Gives the stored value of each row in order, with the row of "No sé" last.
QList<QByteArray> StoredAnswer(const QByteArray& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved, document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/opciones", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

// The marks a candidate sees (a form keeps its rows, hidden, for the next item it shows).
int ShownMarks(const QWidget& form) {
    int shown = 0;
    // isHidden looks at the mark's own state, while isVisible would also be false under a window
    // that isn't shown. The count is therefore right for a form on which show was never called.
    for (const OptionMark* mark : form.findChildren<OptionMark*>()) shown += mark->isHidden() ? 0 : 1;
    return shown;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first. The
// folder and its files are shared by all the tests and written once, so a test must not change
// them.
class TestChoiceItemForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clickingOptionTextChoosesIt();
    void lettersFollowMuestraLetras();
    void rowsArePlacedByTheOptionKeys();
    void mediaComeFromThePlace();
    void comingBackShowsTheStoredChoice();
    void theNextItemShowsAsInANewForm();
    void badDocumentsLeaveTheFormEmpty();

private:
    std::unique_ptr<ChoiceItemForm> LoadedForm(const QByteArray& document);

    // The folder is removed with its contents when the test object is destroyed. Its top level
    // lies outside the place that forms are given, which makes room for a file they must not load.
    QTemporaryDir root_;
    // Ends in a slash, so that a file name can be appended directly.
    QString place_;
};

void TestChoiceItemForm::initTestCase() {
    QVERIFY(root_.isValid());
    QVERIFY(QDir(root_.path()).mkpath("DATOS_TEMP"));
    place_ = root_.filePath("DATOS_TEMP") + "/";
    PrepareMediaKey(kMediaKey);
    WriteMedia(place_ + "fondo.png", Png(Qt::darkGreen));
    WriteMedia(place_ + "sin.png", Png(Qt::red));
    WriteMedia(place_ + "con.png", Png(Qt::green));
    // Taller than the other pictures, so that it raises the height of a text it is drawn in. The
    // media test relies on the 40 pixels.
    WriteMedia(place_ + "figura.png", Png(Qt::blue, 40));
    WriteMedia(place_ + "referencia.png", Png(Qt::yellow));
    WriteMedia(place_ + "referencia.txt", "<B>Tabla de datos</B>\r\n");
    // This file exists, one level above the place. A document that names it with a leading ../
    // must be turned down for the path, not because there is no such file.
    WriteMedia(root_.filePath("fuera.png"), Png(Qt::magenta));
}

std::unique_ptr<ChoiceItemForm> TestChoiceItemForm::LoadedForm(const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(1);
    form->SetPlace(place_);
    // Set before the load, because the file names in the document are looked up in this folder.
    form->Load(MemoryStream(document));
    // A child's isVisible is true only if its window is shown as well, and the reference panel is
    // tested that way.
    form->show();
    // The factory returns the base type. The form for type 1 is a ChoiceItemForm, which makes the
    // static cast valid, and release passes the ownership to the new pointer.
    return std::unique_ptr<ChoiceItemForm>(static_cast<ChoiceItemForm*>(form.release()));
}

void TestChoiceItemForm::clickingOptionTextChoosesIt() {
    auto form = LoadedForm(ChoiceDocument());
    // The window has to be on the screen, even an offscreen one, before a mouse event is sent to
    // one of its children.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* textB = form->findChild<HtmlLabel*>("lblOp2");
    QVERIFY(textB != nullptr);
    QCOMPARE(textB->PlainText(), QString("cuatro"));

    // The click goes to the option's text, not to its mark, and must still choose row 2 and leave
    // the other four marks unselected.
    QTest::mouseClick(textB, Qt::LeftButton, {}, QPoint(5, 5));
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(form->Mark(row)->Picture(), row == 2 ? form->SelectedPicture() : form->UnselectedPicture());

    MemoryStream saved;
    form->SaveAnswer(saved);
    // The stream comes back rewound, so it can be passed on to a reader as it is.
    QCOMPARE(saved.position(), 0);
    QCOMPARE(StoredAnswer(saved.bytes()), QList<QByteArray>({"0", "1", "0", "0", "0"}));

    QByteArray record;
    form->Grade(record);
    QCOMPARE(form->Score(), 1.0);
    pugi::xml_document parsed;
    ParseItemDocument(record, parsed);
    QCOMPARE(ReadText("CALIFICACION", parsed), QByteArray("1.000"));
    // The path leads to the first option, a, which was not chosen.
    QCOMPARE(ReadText("OPCIONES/OPCION/SELECCIONADA", parsed), QByteArray("0"));

    // The mark of "No sé" changes the choice; the document's own controls are found by name.
    QTest::mouseClick(form->findChild<OptionMark*>("opc5"), Qt::LeftButton);
    QCOMPARE(form->Mark(2)->Picture(), form->UnselectedPicture());
    QCOMPARE(form->Mark(5)->Picture(), form->SelectedPicture());
    form->Grade(record);
    // "No sé" takes the place of the right answer and scores zero.
    QCOMPARE(form->Score(), 0.0);
}

void TestChoiceItemForm::lettersFollowMuestraLetras() {
    auto lettered = LoadedForm(ChoiceDocument());
    QStringList letters;
    for (int row = 1; row <= 5; ++row) letters << lettered->Mark(row)->Letter();
    QCOMPARE(letters, QStringList({"a", "b", "c", "d", "e"}));
    QCOMPARE(lettered->OptionLabel(5)->PlainText(), QString::fromUtf8("No s\xC3\xA9"));

    QByteArray plain = ChoiceDocument();
    plain.replace("<MuestraLetras>1</MuestraLetras>", "<MuestraLetras>0</MuestraLetras>");
    auto unlettered = LoadedForm(plain);
    letters.clear();
    for (int row = 1; row <= 5; ++row) letters << unlettered->Mark(row)->Letter();
    // The four options lose their letters, but the row of "No sé" keeps its e, so the setting
    // covers only the document's own options.
    QCOMPARE(letters, QStringList({"", "", "", "", "e"}));
}

void TestChoiceItemForm::rowsArePlacedByTheOptionKeys() {
    auto form = LoadedForm(ChoiceDocument());
    QCOMPARE(form->findChild<QWidget*>("pnlOpciones")->geometry(), QRect(40, 180, 700, 260));
    QCOMPARE(form->findChild<QWidget*>("pnlPregunta")->geometry(), QRect(40, 60, 700, 80));
    // Row 3 stands two steps of opInc down, 2 * 44 = 88. Geometry is relative to the parent
    // widget, so the position of the panel doesn't enter into it.
    QCOMPARE(form->Mark(3)->geometry(), QRect(0, 88, 30, 30));
    QCOMPARE(form->OptionLabel(3)->geometry(), QRect(45, 88, 600, 44));
    QCOMPARE(form->OptionLabel(1)->font().family(), QString("Arial"));
    QCOMPARE(form->findChild<QWidget*>("pnlPregunta")->font().pointSize(), 14);
    QVERIFY(form->findChild<QWidget*>("pnlPregunta")->font().bold());
    QCOMPARE(form->findChild<HtmlLabel*>("lblEncabezado")->PlainText(), QString::fromUtf8("Matem\xC3\xA1ticas reactivo 1"));
    QCOMPARE(form->findChild<HtmlLabel*>("lblHeader2")->PlainText().trimmed(), QString("Tipo de respuesta"));
    QCOMPARE(form->size(), QSize(800, 600));
}

void TestChoiceItemForm::mediaComeFromThePlace() {
    // The options name pictures in four ways: inside the text, in a key of their own, as a file
    // that doesn't exist, and by a path that leaves the place.
    const QByteArray options = test::ChoiceOption("1", "<p>mira <IMG SRC=\"figura.png\"></p>", "1") +
                               "<opcion><id>2</id><texto>b</texto><arch_imagen>figura.png</arch_imagen></opcion>"
                               "<opcion><id>3</id><texto>c</texto><arch_imagen>falta.png</arch_imagen></opcion>"
                               "<opcion><id>4</id><texto>d</texto><arch_imagen>../fuera.png</arch_imagen></opcion>";
    const QByteArray reference = "<arch_imagen>referencia.png</arch_imagen><arch_texto>referencia.txt</arch_texto>";
    QByteArray document = ChoiceDocument(options, "<respuestas/>", {}, reference);
    document.replace("<MuestraLetras>", "<imagen1>sin.png</imagen1><imagen2>con.png</imagen2><MuestraLetras>");

    auto form = LoadedForm(document);
    QCOMPARE(form->UnselectedPicture().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(form->SelectedPicture().pixelColor(0, 0), QColor(Qt::green));
    // Two options name figura.png but it is kept once, and the other two names add no picture.
    QCOMPARE(form->Pictures().Count(), 1);
    QVERIFY(form->Pictures().Contains("figura.png"));
    QVERIFY(form->OptionLabel(1)->ContentHeight() >= 40);  // the picture is drawn in the text
    QVERIFY(!form->findChild<PictureView*>("imgBack")->Picture().isNull());

    auto* panel = form->findChild<QWidget*>("pnlReferencia");
    QVERIFY(panel->isVisible());
    QVERIFY(panel->findChild<PictureView*>("ImgReferencia") != nullptr);
    // The file holds markup and ends in a line break, so the plain text has lost its tags and is
    // trimmed before the comparison.
    QCOMPARE(panel->findChild<HtmlLabel*>("TextoReferencia")->PlainText().trimmed(), QString("Tabla de datos"));

    // Unsafe and missing names leave the built-in marks and no reference panel.
    QByteArray unsafe = ChoiceDocument({}, "<respuestas/>", {}, "<arch_imagen>../fuera.png</arch_imagen>");
    unsafe.replace("<MuestraLetras>", "<imagen1>../fuera.png</imagen1><imagen2>falta.png</imagen2><MuestraLetras>");
    auto builtIn = LoadedForm(unsafe);
    QCOMPARE(builtIn->UnselectedPicture(), OptionMark::BuiltInPicture(false));
    QCOMPARE(builtIn->SelectedPicture(), OptionMark::BuiltInPicture(true));
    // The built-in marks are drawn once per state and size and shared: each (state, size) keeps
    // its own picture, and a form that paints over its copy does not change the next form's.
    QImage spoilt = OptionMark::BuiltInPicture(false);
    // The copy has pixels of its own, so the comparison would notice if painting over the first
    // image reached the shared picture.
    const QImage before = spoilt.copy();
    spoilt.fill(Qt::red);
    QCOMPARE(OptionMark::BuiltInPicture(false), before);
    QVERIFY(OptionMark::BuiltInPicture(true) != before);
    QCOMPARE(OptionMark::BuiltInPicture(false, 20).size(), QSize(20, 20));
    QVERIFY(OptionMark::BuiltInPicture(true, 20) != OptionMark::BuiltInPicture(false, 20));
    auto* hiddenPanel = builtIn->findChild<QWidget*>("pnlReferencia");
    QVERIFY(hiddenPanel->isVisible());  // named, so shown, but empty
    QVERIFY(hiddenPanel->findChild<PictureView*>("ImgReferencia") == nullptr);
    // With no reference named the panel stays hidden, unlike the one above, whose named file is
    // refused.
    QVERIFY(!LoadedForm(ChoiceDocument())->findChild<QWidget*>("pnlReferencia")->isVisible());
}

void TestChoiceItemForm::comingBackShowsTheStoredChoice() {
    auto first = LoadedForm(ChoiceDocument());
    first->SelectOption(3);
    MemoryStream saved;
    first->SaveAnswer(saved);
    // The first form is destroyed before the second is made, so the choice can reach the second
    // only through the saved document.
    first.reset();

    auto again = LoadedForm(saved.bytes());
    QCOMPARE(again->Mark(3)->Picture(), again->SelectedPicture());
    QCOMPARE(again->Mark(1)->Picture(), again->UnselectedPicture());
    MemoryStream savedAgain;
    again->SaveAnswer(savedAgain);
    QCOMPARE(savedAgain.bytes(), saved.bytes());
}

void TestChoiceItemForm::theNextItemShowsAsInANewForm() {
    // A form keeps its rows for the next item it shows: a shorter item without letters after a
    // longer one with letters and a choice.
    auto form = LoadedForm(ChoiceDocument());
    // Row 4 doesn't exist in the next item, so a choice left over there would show up in the marks
    // or the stored answer.
    form->SelectOption(4);
    QByteArray shorter = ChoiceDocument(
        "    <opcion><id>21</id><texto><![CDATA[<p>siete</p>]]></texto><correcta>1</correcta></opcion>\r\n"
        "    <opcion><id>22</id><texto><![CDATA[<p><b>ocho</b></p>]]></texto>"
        "<correcta>0</correcta></opcion>\r\n");
    shorter.replace("<MuestraLetras>1</MuestraLetras>", "<MuestraLetras>0</MuestraLetras>");
    // The size differs from the 12 of the first item, so that a kept label which isn't given its
    // new font is noticed.
    shorter.replace("<FontSize>12</FontSize></pnlOpciones>", "<FontSize>9</FontSize></pnlOpciones>");
    form->Load(MemoryStream(shorter));
    auto fresh = LoadedForm(shorter);

    QCOMPARE(ShownMarks(*form), 3);
    // Two options and "No sé" make three rows. The widgets of row 4 are kept but hidden, and
    // asking for them by row gives null, so callers see only the rows of the current item.
    QVERIFY(form->Mark(4) == nullptr && form->OptionLabel(4) == nullptr);
    for (int row = 1; row <= 3; ++row) {
        const OptionMark* kept = form->Mark(row);
        const OptionMark* made = fresh->Mark(row);
        QCOMPARE(kept->Letter(), made->Letter());
        QCOMPARE(kept->Picture(), made->Picture());
        QCOMPARE(kept->IsChecked(), made->IsChecked());
        QCOMPARE(kept->accessibleName(), made->accessibleName());
        QCOMPARE(kept->geometry(), made->geometry());
        QCOMPARE(form->OptionLabel(row)->PlainText(), fresh->OptionLabel(row)->PlainText());
        QCOMPARE(form->OptionLabel(row)->font(), fresh->OptionLabel(row)->font());
    }
    // Comparing the painted windows catches leftovers that the checks by property don't name.
    QCOMPARE(form->grab().toImage(), fresh->grab().toImage());
    MemoryStream keptAnswer, freshAnswer;
    form->SaveAnswer(keptAnswer);
    fresh->SaveAnswer(freshAnswer);
    QCOMPARE(keptAnswer.bytes(), freshAnswer.bytes());

    // Back to the longer item: its hidden rows come back with its texts.
    form->Load(MemoryStream(ChoiceDocument()));
    QCOMPARE(ShownMarks(*form), 5);
    QCOMPARE(form->OptionLabel(4)->PlainText(), QString::fromUtf8("veintid\xC3\xB3s"));
    QCOMPARE(form->Mark(4)->Letter(), QString("d"));
    QCOMPARE(form->grab().toImage(), LoadedForm(ChoiceDocument())->grab().toImage());
}

void TestChoiceItemForm::badDocumentsLeaveTheFormEmpty() {
    std::unique_ptr<ItemForm> form = CreateItemForm(1);
    form->SetPlace(place_);
    // A good item is loaded first, so that there are five rows to hide when the next load fails.
    form->Load(MemoryStream(ChoiceDocument()));
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(QByteArray("<datos><opciones></datos>"))));
    QCOMPARE(ShownMarks(*form), 0);

    QByteArray badKey = ChoiceDocument();
    // Here the XML is well formed and the failure comes from a number that can't be read. No row
    // may be left showing in this case either.
    badKey.replace("<opInc>44</opInc>", "<opInc>alto</opInc>");
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(badKey)));
    QCOMPARE(ShownMarks(*form), 0);

    // A text of five bytes is too short to be taken for a document. The form stays empty without
    // an exception, and the error comes only when an answer is asked for.
    form->Load(MemoryStream(QByteArray("corto")));
    QCOMPARE(ShownMarks(*form), 0);
    MemoryStream out;
    QVERIFY_THROWS_EXCEPTION(Error, form->SaveAnswer(out));
    // A type without a form is answered with false or a null pointer and not with an exception, so
    // callers have to check before they use the result.
    QVERIFY(!HasItemForm(2));
    QVERIFY(CreateItemForm(9) == nullptr);
}

// Supplies main with the application object that widgets need. The include after it is required
// because the class with Q_OBJECT is defined in a source file, so the code that moc makes for it
// has to be compiled here.
QTEST_MAIN(TestChoiceItemForm)
#include "tst_choice_item_form.moc"
