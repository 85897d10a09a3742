// The single-value demo items as a candidate sees them: each loads from the demo's authoring
// folder with its drawn pictures, takes its right answer from the keyboard and scores 1; the
// answered screen of each type is written to docs/screenshots for the README.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "base/FileIo.h"
#include "data/MediaCipher.h"
#include "items/ItemFormFactory.h"
#include "items/ItemGrading.h"

using namespace veldan;

namespace {

// The same key prepares the reader and enciphers the pictures; with two different keys the forms
// couldn't decipher them.
const QByteArray kMediaKey("clave de las capturas");
const QString kDemoSource = QStringLiteral(VELDAN_BINARY_DIR "/demo/source");

}  // namespace

// Qt Test calls initTestCase once before the rows run, so all rows share one folder of enciphered
// pictures. The temporary folder is deleted with the test object.
class TestSingleValueScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void demoItemsTakeTheirRightAnswer_data();
    void demoItemsTakeTheirRightAnswer();

private:
    QTemporaryDir root_;
    QString place_;
};

void TestSingleValueScreens::initTestCase() {
    QVERIFY(root_.isValid());
    // The slash is part of the value because file names are appended to it directly.
    place_ = root_.path() + "/";
    PrepareMediaKey(kMediaKey);
    const QDir media(kDemoSource + "/media");
    QVERIFY2(media.exists(), "build the demo installation first");
    // Each picture keeps its name, so the references in the items still match. The file is closed
    // when it goes out of scope, which also writes out its buffer.
    for (const QString& name : media.entryList({"*.png"}, QDir::Files)) {
        QFile file(place_ + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(EncipherMedia(ReadWholeFile(media.filePath(name)), kMediaKey));
    }
}

void TestSingleValueScreens::demoItemsTakeTheirRightAnswer_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("screenshot");
    // An empty third column means that no picture is saved. The letter "o" is typed in lower case
    // on purpose, since the box turns it into a capital.
    QTest::newRow("slope") << "Reactivo_T10A.xml" << "0.67" << "item-slope.png";
    QTest::newRow("slope, negative") << "Reactivo_T10B.xml" << "-2" << "";
    QTest::newRow("range") << "Reactivo_T11B.xml" << "4" << "item-range.png";
    QTest::newRow("range, one decimal") << "Reactivo_T11A.xml" << "75" << "";
    QTest::newRow("sequence term") << "Reactivo_T13A.xml" << "26" << "item-sequence-term.png";
    QTest::newRow("sequence of letters") << "Reactivo_T13B.xml" << "o" << "";
    QTest::newRow("figure volume") << "Reactivo_T15A.xml" << "120" << "item-figure-volume.png";
    QTest::newRow("cylinder volume") << "Reactivo_T15B.xml" << "282.74" << "";
    QTest::newRow("bar chart") << "Reactivo_T20A.xml" << "20" << "item-chart-bars.png";
    QTest::newRow("pie chart") << "Reactivo_T20B.xml" << "45.83" << "item-chart-pie.png";
}

void TestSingleValueScreens::demoItemsTakeTheirRightAnswer() {
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QFETCH(QString, screenshot);
    const QByteArray document = ReadWholeFile(kDemoSource + "/packages/1/" + item);
    const int type = ItemTypeFromDocument(document);

    // The window is declared before the form, so the form is destroyed first and leaves its
    // parent. In the other order the window would delete a child that the unique_ptr still owns.
    QWidget window;
    window.resize(800, 600);
    std::unique_ptr<ItemForm> form = CreateItemForm(type, &window);
    QVERIFY(form != nullptr);
    form->SetPlace(place_);
    form->Load(MemoryStream(document));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(form->Model().AuthoringProblems().isEmpty());

    // The sequence term's box has its own object name; the other types here share one.
    QLineEdit* box = form->findChild<QLineEdit*>(type == 13 ? "edValor" : "edValorC");
    QVERIFY(box != nullptr);
    box->setFocus();
    QTest::keyClicks(box, answer);
    // Losing the focus is how the candidate leaves the box, so it happens before the save.
    box->clearFocus();
    MemoryStream saved;
    // Saving also grades, so the score is read without a separate call.
    form->SaveAnswer(saved);
    QCOMPARE(form->Score(), 1.0);
    QVERIFY(form->Model().IsAnswered());

    if (!screenshot.isEmpty()) {
        const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
        QDir().mkpath(folder);
        // The preview panel shows the top-left 620 by 540 of the design area.
        QVERIFY(form->grab(QRect(0, 0, 620, 540)).save(folder + "/" + screenshot));
    }
}

QTEST_MAIN(TestSingleValueScreens)
#include "tst_single_value_screens.moc"
