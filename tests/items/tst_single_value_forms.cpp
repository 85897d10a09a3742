// The single-value item forms, offscreen: layout from the document, the answer typed with real
// mouse and keyboard events, the stored answer and grade, and coming back to the item.
#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "SingleValueFixture.h"
#include "base/Errors.h"
#include "data/MediaCipher.h"
#include "items/HtmlLabel.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "items/numeric/AnswerRow.h"
#include "items/numeric/ChartValueItemForm.h"
#include "items/numeric/FigureView.h"
#include "items/numeric/FigureVolumeItemForm.h"
#include "items/numeric/NumericBox.h"
#include "items/numeric/RangeItemForm.h"
#include "items/numeric/SequenceTermItemForm.h"
#include "items/numeric/SlopeGrid.h"
#include "items/numeric/SlopeItemForm.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// The pictures are enciphered with this key and the same key is prepared for the forms, so the two
// uses must stay equal or no picture can be read back.
const QByteArray kMediaKey("clave de prueba");

// Makes a picture of one flat colour, so a single pixel read back from a form is enough to tell
// whether the picture was drawn there. The buffer writes straight into the returned array.
QByteArray Png(QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void WriteMedia(const QString& path, const QByteArray& plain) {
    // QVERIFY returns only from this helper, not from its caller. A failed open is still recorded
    // as a failure, but the caller goes on to the next picture.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EncipherMedia(plain, kMediaKey));
}

// Reads the stored values in document order, keeping empty ones, so the result also shows how many
// slots an item type writes. The slope item, for one, has three.
QList<QByteArray> StoredValues(const QByteArray& saved) {
    pugi::xml_document document;
    ParseItemDocument(saved, document);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement("respuestas/Valores", document.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

}  // namespace

class TestSingleValueForms : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests, and init and cleanup around each of them. The media
    // files are therefore shared by all tests, while every test gets its own window.
    void initTestCase();
    void init();
    void cleanup();
    void slopeDrawsTheGridAndTakesTheTypedSlope();
    void rangeShowsSubstitutedTextsAndFormatsTheAnswer();
    void sequenceTermBoxTurnsLettersToUpperCase();
    void figureDrawsLabelsAndLinesAndGradesTheShownValue();
    void chartShowsTheElementsAndGradesTheShownValue();
    void chartKeepsABarForEveryElementWhateverItsName();
    void keyboardAloneAnswersEveryType();
    void comingBackShowsTheStoredAnswer();
    void badDocumentsLeaveTheFormEmpty();

private:
    // Loads `document` into a new form of `type`, shown in a window beside a line edit that can
    // take the focus away from the form.
    ItemForm* Open(int type, const QByteArray& document);
    QByteArray Saved(ItemForm* form);
    // Taking the focus away is what makes a numeric box format its text, so tests call this before
    // they look at the final form of a number.
    void Leave() { other_->setFocus(); }

    QTemporaryDir root_;
    QString place_;
    // Owns the line edit and the forms from Open as child widgets, so resetting it destroys
    // whatever a test left open. Pointers to those widgets are valid only within the test that got
    // them.
    std::unique_ptr<QWidget> window_;
    QLineEdit* other_ = nullptr;
};

void TestSingleValueForms::initTestCase() {
    QVERIFY(root_.isValid());
    QVERIFY(QDir(root_.path()).mkpath("DATOS_TEMP"));
    place_ = root_.filePath("DATOS_TEMP") + "/";
    // The key must be in place before a form loads, since the forms decipher the pictures written
    // below.
    PrepareMediaKey(kMediaKey);
    WriteMedia(place_ + "fondo.png", Png(Qt::darkGreen, {8, 8}));
    // The sizes matter to the pixel checks: (39, 39) is the last pixel of this 40 by 40 picture,
    // and (45, 5) falls inside the 50 by 30 one.
    WriteMedia(place_ + "cuadricula.png", Png(QColor(0xEE, 0xEE, 0xEE), {40, 40}));
    WriteMedia(place_ + "escalera.png", Png(Qt::yellow, {20, 10}));
    WriteMedia(place_ + "caja.png", Png(Qt::cyan, {50, 30}));
}

void TestSingleValueForms::init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(800, 640);
    other_ = new QLineEdit(window_.get());
    other_->setObjectName("otro");
    other_->setGeometry(0, 610, 100, 20);
    window_->show();
    // Waits until the window is really on screen, because focus, clicks and visibility checks in
    // the tests depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestSingleValueForms::cleanup() { window_.reset(); }

// Returns null for a type the factory does not know. The form stays in a unique pointer until the
// end, so an exception from Load destroys it instead of leaving a half-loaded child in the window.
ItemForm* TestSingleValueForms::Open(int type, const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(type, window_.get());
    if (!form) return nullptr;
    form->SetPlace(place_);
    form->Load(MemoryStream(document));
    form->move(0, 0);
    // A child added to a window that is already visible stays hidden until shown, and the
    // visibility checks would then fail for every part of the form.
    form->show();
    // Each test starts with the focus outside the form, so a box gains it only through the test's
    // own click or Tab.
    other_->setFocus();
    return form.release();  // owned by the window
}

// Saving also grades: most tests read Score right after this call without calling Grade.
QByteArray TestSingleValueForms::Saved(ItemForm* form) {
    MemoryStream saved;
    form->SaveAnswer(saved);
    return saved.bytes();
}

void TestSingleValueForms::slopeDrawsTheGridAndTakesTheTypedSlope() {
    // The type number decides which class the factory makes and the cast does not check it, so the
    // number and the class named here must change together.
    auto* form = static_cast<SlopeItemForm*>(Open(10, SlopeDocument()));
    QVERIFY(form != nullptr);
    QCOMPARE(form->findChild<QWidget*>("imgReferencia")->geometry(), QRect(30, 120, 330, 330));

    // 330 pixels: origin 165,165, 15 pixels a unit; the points (1, 2) and (4, 4).
    const QImage grid = form->GridPicture();
    QCOMPARE(grid.size(), QSize(330, 330));
    QCOMPARE(grid.pixelColor(0, 100), QColor(Qt::black));          // the frame
    QCOMPARE(grid.pixelColor(39, 39), QColor(0xEE, 0xEE, 0xEE));    // the picture, top-left
    int lime = 0;
    int blue = 0;
    // Looks for both colours anywhere in an 11 by 11 square centred on the point, so the exact
    // shape of the mark is free to change.
    for (int x = 175; x <= 185; ++x)
        for (int y = 130; y <= 140; ++y) {
            lime += grid.pixelColor(x, y) == QColor(0, 255, 0);
            blue += grid.pixelColor(x, y) == QColor(0, 0, 255);
        }
    QVERIFY(lime > 0 && blue > 0);                                   // point (1, 2) at 180,135
    // The slope is (4 - 2) / (4 - 1). The edges lie 165 / 15 = 11 units from the origin, so
    // measured from x = 1 the right edge is 10 units away and the left one -12, the factors used
    // below.
    const SlopeGrid geometry = ComputeSlopeGrid({330, 330}, {1, 2}, 2.0 / 3.0);
    QCOMPARE(geometry.unit, 15);
    QCOMPARE(geometry.lineEnds[0], QPoint(165 + 165, 165 - 130));   // Trunc(15 (2/3 10 + 2)) = 130
    QCOMPARE(geometry.lineEnds[1], QPoint(0, 165 + 90));            // Trunc(15 (2/3 (-12) + 2)) = -90
    // At x = 300 the line is 9 units right of the origin: 2/3 of 8 plus 2 is 7.33 units, or 110
    // pixels up, giving y = 55. The colour limits are loose because edge pixels may blend with the
    // background.
    const QColor onLine = grid.pixelColor(300, 55);                 // between point 2 and the right end
    QVERIFY2(onLine.red() > 200 && onLine.green() < 120, qPrintable(onLine.name()));

    NumericBox* box = form->findChild<NumericBox*>("edValorC");
    QVERIFY(box->isVisible());
    QVERIFY(!form->findChild<QWidget*>("pnlFraccional")->isVisible());
    QCOMPARE(box->size(), QSize(46, 18));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, "0.67");
    Leave();
    QCOMPARE(box->text(), QString("0.67"));  // the slope box shows what was typed
    // With pnlFraccional hidden, the decimal goes into the third slot and the first two stay
    // empty. They are still written, so the position tells which kind of answer was given.
    QCOMPARE(StoredValues(Saved(form)), QList<QByteArray>({"", "", "0.67"}));
    QByteArray record;
    form->Grade(record);
    // 0.67 is not exactly 2/3, about 0.0033 above it, and still gets the full score, so the grade
    // works with a tolerance and not with equality.
    QCOMPARE(form->Score(), 1.0);
}

void TestSingleValueForms::rangeShowsSubstitutedTextsAndFormatsTheAnswer() {
    auto* form = static_cast<RangeItemForm*>(Open(11, RangeDocument("<RMin>1000</RMin><RMax>2000</RMax><Decimales>2</Decimales>")));
    QVERIFY(form != nullptr);
    QCOMPARE(form->findChild<HtmlLabel*>("pnlBase")->PlainText(), QString("Una escalera de 12 m forma 4 tramos."));
    QCOMPARE(form->findChild<HtmlLabel*>("pnlBase")->geometry(), QRect(30, 50, 560, 60));
    QCOMPARE(form->findChild<HtmlLabel*>("lblUnidades")->PlainText(), QString("m"));
    QVERIFY(form->findChild<HtmlLabel*>("lblRespuesta")->PlainText().contains("Altura (m):"));
    QCOMPARE(form->findChild<QWidget*>("pnlRespuesta")->geometry(), QRect(250, 400, 300, 30));
    QCOMPARE(form->findChild<QWidget*>("pnlTextoRespuesta")->width(), 120);
    auto* picture = form->findChild<PictureView*>("imgReferencia");
    QVERIFY(picture->isVisible());
    // No picture written for these tests measures 200 by 150, so the size comes from the document
    // and not from the file.
    QCOMPARE(picture->geometry(), QRect(30, 170, 200, 150));

    NumericBox* box = form->Box();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "1234.5");
    // While the box has the focus the text stays as typed; formatting it during typing would move
    // digits under the cursor.
    QCOMPARE(box->text(), QString("1234.5"));
    Leave();
    QCOMPARE(box->text(), QString("1,234.50"));
    // The stored text is the formatted one, thousands comma included. Grading has to read 1,234.50
    // as 1234.5, which lies between 1000 and 2000, to reach the full score.
    QCOMPARE(StoredValues(Saved(form)), QList<QByteArray>({"1,234.50"}));
    QCOMPARE(form->Score(), 1.0);
}

void TestSingleValueForms::sequenceTermBoxTurnsLettersToUpperCase() {
    auto* form = static_cast<SequenceTermItemForm*>(Open(13, SequenceDocument("N+1")));
    QVERIFY(form != nullptr);
    QCOMPARE(form->findChild<HtmlLabel*>("pnlSucesion")->PlainText(), QString("2, 4, 6, __, 10"));
    QCOMPARE(form->findChild<HtmlLabel*>("pnlProblema")->PlainText(), QString::fromUtf8("¿Qué término falta?"));
    QCOMPARE(form->findChild<QWidget*>("pnlRespuesta")->pos(), QPoint(200, 300));
    QVERIFY(form->findChild<QWidget*>("pnlLeyenda")->isVisible());
    QLineEdit* box = form->Box();
    QCOMPARE(box->size(), QSize(55, 24));

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "n+1abcdef");
    // Nine characters were typed, so the last two, "ef", are dropped.
    QCOMPARE(box->text(), QString("N+1ABCD"));  // upper case, 7 characters
    QCOMPARE(form->Term().AnswerText(), QByteArray("N+1ABCD"));
    // The box is full at this point, so without the selection the next keys would be refused
    // instead of replacing the text.
    box->selectAll();
    QTest::keyClicks(box, "n+1");
    // Saved while the box still has the focus: the answer follows every keystroke and does not
    // wait for the box to be left.
    QCOMPARE(StoredValues(Saved(form)), QList<QByteArray>({"N+1"}));
    QCOMPARE(form->Score(), 1.0);

    // An empty third argument leaves the legend without text, and its panel must then be hidden.
    auto* unlabelled = Open(13, SequenceDocument("8", "<respuestas/>", ""));
    QVERIFY(!unlabelled->findChild<QWidget*>("pnlLeyenda")->isVisible());
}

void TestSingleValueForms::figureDrawsLabelsAndLinesAndGradesTheShownValue() {
    auto* form = static_cast<FigureVolumeItemForm*>(Open(15, FigureDocument()));
    QVERIFY(form != nullptr);
    FigureView* view = form->View();
    QCOMPARE(view->objectName(), QString("Visor"));
    QCOMPARE(view->geometry(), QRect(30, 150, 300, 220));
    // The view must not take the focus, or Tab would stop there before it reaches the answer box.
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
    QStringList labels;
    for (HtmlLabel* label : view->findChildren<HtmlLabel*>()) labels << label->objectName() + "=" + label->PlainText();
    QCOMPARE(labels, QStringList({"H1=3 cm", "H2=4 cm", "H3=5 cm"}));
    QCOMPARE(view->findChild<HtmlLabel*>("H2")->pos(), QPoint(30, 40));
    QVERIFY(view->findChild<HtmlLabel*>("H1")->font().bold());
    QCOMPARE(view->LineColor(), QColor(0xFF, 0, 0));  // $0000FF is red
    QCOMPARE(view->Dimensions().size(), 3);
    // Renders the view together with its child labels. The two points checked are one inside the
    // figure's 50 by 30 pixels and one well outside them.
    const QImage drawn = view->grab().toImage();
    QCOMPARE(drawn.pixelColor(45, 5), QColor(Qt::cyan));        // the figure at the top-left
    QCOMPARE(drawn.pixelColor(200, 200), QColor(Qt::white));    // the background

    NumericBox* box = form->Box();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "60");
    Leave();
    QCOMPARE(box->text(), QString("60.00"));
    // Shown as 60.00 but stored as 60: this type stores the number without the display format,
    // while the range and chart items store the formatted text. The answer is 3 x 4 x 5.
    QCOMPARE(StoredValues(Saved(form)), QList<QByteArray>({"60"}));
    QCOMPARE(form->Score(), 1.0);
}

void TestSingleValueForms::chartShowsTheElementsAndGradesTheShownValue() {
    auto* form = static_cast<ChartValueItemForm*>(Open(20, ChartDocument()));
    QVERIFY(form != nullptr);
    QChartView* view = form->ChartView();
    QCOMPARE(view->objectName(), QString("vGrafica"));
    QCOMPARE(view->geometry(), QRect(30, 100, 350, 300));
    QVERIFY(!view->isInteractive());
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
    QChart* chart = view->chart();
    QVERIFY(!chart->legend()->isVisible());
    QCOMPARE(chart->backgroundBrush().color(), QColor(0xF0, 0xF0, 0xF0));
    // Asking for element 0 with value() gives null when the chart has no series, so the check
    // below fails cleanly instead of reading out of range.
    auto* bars = qobject_cast<QStackedBarSeries*>(chart->series().value(0));
    QVERIFY(bars != nullptr);
    QCOMPARE(bars->count(), 3);
    // Colours are stored with red in the lowest byte: 1471481 is 0x1673F9, so red is F9, green 73
    // and blue 16.
    QCOMPARE(bars->barSets().at(1)->color(), QColor(0xF9, 0x73, 0x16));  // 1471481, one colour a bar
    QCOMPARE(bars->barSets().at(1)->at(1), 45.0);
    // Each element is a bar set of its own that holds its value at its own category and zero at
    // the others. Stacking these sets gives one full-width bar per category, each in its own
    // colour.
    QCOMPARE(bars->barSets().at(1)->at(0), 0.0);
    auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(values != nullptr);
    // The largest value is 45, so the axis ends at 50, a whole number of steps of 10.
    QCOMPARE(values->max(), 50.0);
    QCOMPARE(values->tickInterval(), 10.0);
    QCOMPARE(values->titleText(), QString("Cajas"));
    auto* categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    QCOMPARE(categories->categories(), QStringList({"Manzanas", "Naranjas", QString::fromUtf8("Plátanos")}));
    QCOMPARE(categories->titleText(), QString("Fruta"));
    QCOMPARE(form->findChild<HtmlLabel*>("lblLeyenda")->PlainText(), QString("cajas"));
    QCOMPARE(form->findChild<HtmlLabel*>("pnlBase")->PlainText(), QString("Se vendieron 45 cajas de naranjas."));

    NumericBox* box = form->Box();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "20");
    Leave();
    QCOMPARE(box->text(), QString("20.00"));
    QCOMPARE(StoredValues(Saved(form)), QList<QByteArray>({"20.00"}));
    QCOMPARE(form->Score(), 1.0);

    // The argument "2" asks for a pie instead of bars. The values 30, 45 and 25 add up to 100, so
    // each percentage equals its value.
    auto* pie = static_cast<ChartValueItemForm*>(Open(20, ChartDocument("#A", {}, "<respuestas/>", "2")));
    auto* slices = qobject_cast<QPieSeries*>(pie->ChartView()->chart()->series().value(0));
    QVERIFY(slices != nullptr);
    QStringList marks;
    for (QPieSlice* slice : slices->slices()) {
        QVERIFY(slice->isLabelVisible());
        marks << slice->label();
    }
    QCOMPARE(marks, QStringList({"Manzanas 30 %", "Naranjas 45 %", QString::fromUtf8("Plátanos 25 %")}));
    // 8 of 24 is a third, cut to two decimals, while whole percentages carry none. A total of zero
    // gives 0 instead of dividing by it.
    QCOMPARE(ChartValueItemForm::PieMark("Dormir", 8, 24), QString("Dormir 33.33 %"));
    QCOMPARE(ChartValueItemForm::PieMark("Nada", 0, 0), QString("Nada 0 %"));
}

void TestSingleValueForms::chartKeepsABarForEveryElementWhateverItsName() {
    // The same name twice and an empty name: each element still has its own category.
    const QByteArray elements =
        "<elemento><Elemento>Lunes</Elemento><Color>255</Color><valor>10</valor></elemento>"
        "<elemento><Elemento>Lunes</Elemento><Color>65280</Color><valor>20</valor></elemento>"
        "<elemento><Elemento></Elemento><Color>16711680</Color><valor>30</valor></elemento>"
        "<elemento><Elemento>Lunes</Elemento><Color>0</Color><valor>40</valor></elemento>";
    // A category axis keeps each name only once, so repeated names would leave fewer categories
    // than bars and shift values under the wrong name.
    auto* form = static_cast<ChartValueItemForm*>(Open(20, ChartDocument("#A-#B", {}, "<respuestas/>", "1", elements)));
    QVERIFY(form != nullptr);
    QChart* chart = form->ChartView()->chart();
    auto* categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(categories != nullptr);
    QStringList shown;
    // The names are told apart by zero-width characters that nobody sees; removing them leaves the
    // visible text. The empty name shows as a single space.
    for (const QString& name : categories->categories())
        shown << QString(name).remove(QChar(0x200B)).remove(QChar(0x200C));
    QCOMPARE(shown, QStringList({"Lunes", "Lunes", " ", "Lunes"}));
    auto* bars = qobject_cast<QStackedBarSeries*>(chart->series().value(0));
    QCOMPARE(bars->count(), 4);
    // The fourth element's value sits at the fourth category, so the third "Lunes" was not merged
    // with the earlier ones.
    QCOMPARE(bars->barSets().at(3)->at(3), 40.0);
}

void TestSingleValueForms::keyboardAloneAnswersEveryType() {
    struct Case {
        int type;
        QByteArray document;
        QString keys;
        QList<QByteArray> stored;
        double score;
    } cases[] = {
        {10, SlopeDocument(), "0.67", {"", "", "0.67"}, 1},
        {11, RangeDocument(), "3", {"3.00"}, 1},
        {13, SequenceDocument(), "8", {"8"}, 1},
        {15, FigureDocument(), "60", {"60"}, 1},
        {20, ChartDocument(), "20", {"20.00"}, 1},
    };
    for (const Case& c : cases) {
        ItemForm* form = Open(c.type, c.document);
        QVERIFY(form != nullptr);
        // From the line edit beside the form, Tab reaches the form's one answer box.
        other_->setFocus();
        // The key goes to whatever has the focus, as a real keyboard would send it. A new widget
        // placed before the answer box in the tab order would break this for its type.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* box = QApplication::focusWidget();
        QVERIFY2(box != nullptr && form->isAncestorOf(box), qPrintable(QString::number(c.type)));
        QCOMPARE(box->accessibleName(), QString("Respuesta"));
        QTest::keyClicks(box, c.keys);
        QTest::keyClick(box, Qt::Key_Tab);
        // Tab has to leave the box, which also triggers its formatting; a box that kept the key
        // would hold a keyboard user inside it.
        QVERIFY(!box->hasFocus());
        QCOMPARE(StoredValues(Saved(form)), c.stored);
        QCOMPARE(form->Score(), c.score);
        // The window would otherwise keep the form, and Tab in the next round could land in the
        // old answer box.
        delete form;
    }
}

void TestSingleValueForms::comingBackShowsTheStoredAnswer() {
    struct Case {
        int type;
        QByteArray document;
        QString keys;
        QString shown;
    } cases[] = {
        {10, SlopeDocument(), "0.66", "0.66"},
        {11, RangeDocument(), "0", "0.00"},  // an answered zero comes back visible
        {13, SequenceDocument(), "x", "X"},
        {15, FigureDocument(), "59.999", "60.00"},
        {20, ChartDocument(), "1234.5", "1,234.50"},
    };
    for (const Case& c : cases) {
        ItemForm* first = Open(c.type, c.document);
        // The sequence item's box has a name of its own because it takes text; the other types
        // share the name of the numeric box.
        QWidget* box = first->findChild<QWidget*>(c.type == 13 ? "edValor" : "edValorC");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, c.keys);
        Leave();
        const QByteArray saved = Saved(first);
        const double score = first->Score();
        delete first;

        // The saved bytes are a complete item document with the answer inside, so they load the
        // same way as a fresh one.
        ItemForm* again = Open(c.type, saved);
        auto* shown = again->findChild<QLineEdit*>(c.type == 13 ? "edValor" : "edValorC");
        QCOMPARE(shown->text(), c.shown);
        // Nothing was typed since loading, so the second save must equal the first. In the figure
        // case 59.999 appears as 60.00, and the rounding on screen must not creep into what is
        // stored.
        QCOMPARE(Saved(again), saved);
        QCOMPARE(again->Score(), score);
        delete again;
    }
}

void TestSingleValueForms::badDocumentsLeaveTheFormEmpty() {
    // Held by a unique pointer and destroyed at the end of the test, before the window; a widget
    // removes itself from its parent, so it is not deleted twice.
    std::unique_ptr<ItemForm> form = CreateItemForm(15, window_.get());
    form->SetPlace(place_);
    form->Load(MemoryStream(FigureDocument()));
    // The form already holds a good item, so this checks that a failed load also clears what was
    // there before.
    QVERIFY_THROWS_EXCEPTION(FormatError, form->Load(MemoryStream(FigureDocument("<Volumen>mucho</Volumen>"))));
    // No event loop runs between the failed load and this check, so the labels must be deleted at
    // once; objects only scheduled for deletion would still be found.
    QCOMPARE(static_cast<FigureVolumeItemForm*>(form.get())->View()->findChildren<HtmlLabel*>().size(), 0);
    MemoryStream out;
    // With no item loaded there is nothing to store, and saving must report that instead of
    // writing an empty answer.
    QVERIFY_THROWS_EXCEPTION(Error, form->SaveAnswer(out));

    // A picture that is missing or named outside the place leaves the grid on white.
    QByteArray outside = SlopeDocument();
    outside.replace("cuadricula.png", "../cuadricula.png");
    auto* slope = static_cast<SlopeItemForm*>(Open(10, outside));
    // The same pixel is 0xEE grey when the picture loads. A picture that cannot be used does not
    // make Load throw; the item opens without it.
    QCOMPARE(slope->GridPicture().pixelColor(39, 39), QColor(Qt::white));
    // Both points have x = 3, so the line is vertical and the slope would divide by zero. Load
    // refuses such a document, and the grid drawn for the earlier item must be gone afterwards.
    QVERIFY_THROWS_EXCEPTION(FormatError, slope->Load(MemoryStream(SlopeDocument(
        "<rango_error>0</rango_error><X1>3</X1><Y1>2</Y1><X2>3</X2><Y2>4</Y2>"))));
    QVERIFY(slope->GridPicture().isNull());
}

// Builds the QApplication that widgets need before any test runs. The include after it is there
// because the test class is declared in this source file and its generated meta-object code must
// be compiled with it.
QTEST_MAIN(TestSingleValueForms)
#include "tst_single_value_forms.moc"
