/*
 * Drives three skinned widgets through QtTest and checks their hidden controls, sizes, tolerance
 * values and calculator results. A fresh temporary directory is made before each test, and the
 * tests that need a skin write a fixture into it and load the result. The calculator is reached in
 * two ways: Click sends real mouse events to hot areas, which needs a loaded skin and an exposed
 * window, while PressKey passes a key ID straight in and needs neither. Results are read back from
 * the display text, the usage log or the message handler.
 */
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "SkinFixtures.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinColor.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

// QtTest runs the private slots as tests, except init and the _data slot, which it calls as
// helpers. Click sits outside the slots section so that it isn't taken for a test.
class TestSkinFrames : public QObject {
    Q_OBJECT
private slots:
    void init();
    void skinFrameHoldsHiddenControls();
    void multipleFrameScrollAreaStaysHidden();
    void calculatorDisplayAndKeys_data();
    void calculatorDisplayAndKeys();
    void calculatorDivisionByZeroShowsMessage();
    void calculatorIgnoresOtherReleases();
    void calculatorResetAndLog();

private:
    void Click(CalculatorFrame& calculator, const QString& key);
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestSkinFrames::init()
{
    // QtTest calls init before every data row too. Assigning here destroys the previous directory,
    // so no row can read a skin left by an earlier one.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSkinFrames::skinFrameHoldsHiddenControls()
{
    SkinFrame frame;
    QCOMPARE(frame.palette().color(QPalette::Window), QColor(0x29, 0x29, 0x29));
    QVERIFY(frame.Skin()->EasyMove());
    // The frame is never shown, so isVisible would be false for any child. isHidden on a child
    // tells that it was hidden explicitly.
    QVERIFY(frame.Image1()->isHidden());
    QVERIFY(frame.Image1()->hasScaledContents());
    for (int n = 1; n <= 7; ++n) {
        QLabel* label = frame.Label(n);
        QCOMPARE(label->objectName(), QString("Label%1").arg(n));
        QVERIFY(label->isHidden());
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 20);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    frame.SetValidButtons({"A", "B"});
    QCOMPARE(frame.ValidButtons(), QStringList({"A", "B"}));
    QCOMPARE(frame.Skin()->ValidButtons(), QStringList({"A", "B"}));
    // The three bytes differ, so a swapped or dropped channel would show up in either getter.
    frame.SetSkinTolerance(0x030201);
    QCOMPARE(frame.Skin()->Tolerance(), 0x030201u);
    QCOMPARE(frame.SkinTolerance(), 0x030201u);
}

void TestSkinFrames::multipleFrameScrollAreaStaysHidden()
{
    QWidget window;
    // The window owns the frame as its child and deletes it on leaving the scope.
    auto* frame = new MultipleSkinFrame(&window);
    frame->LoadSkin(fixtures::WriteSkin(dir_->path(), "sample", fixtures::SampleSkin()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(frame->size(), QSize(300, 120));
    // Checked after the window is shown, because showing a parent also shows its children unless
    // they were hidden explicitly.
    QVERIFY(frame->ScrollBox1()->isHidden());
    QCOMPARE(frame->ScrollBox1()->frameShape(), QFrame::NoFrame);
    QVERIFY(frame->SubSkinFrame1() != nullptr && frame->SubSkinFrame2() != nullptr);
    QVERIFY(frame->Skin()->EasyMove());

    QPixmap page(640, 900);
    page.fill(Qt::red);
    frame->SetPicture(page);
    QCOMPARE(frame->Image1()->size(), QSize(640, 900));
    QCOMPARE(frame->ScrollBox1()->widget(), frame->Image1());

    frame->SetAreaText("SHARED", 1, "7");
    // One call must write to both areas, whose positions 6 and 7 follow the order in the sample
    // skin.
    QCOMPARE(frame->Skin()->Areas()[6].text, QString("7"));
    QCOMPARE(frame->Skin()->Areas()[7].text, QString("7"));
    frame->SetSkinTolerance(5);
    QCOMPARE(frame->Skin()->Tolerance(), 5u);
}

void TestSkinFrames::Click(CalculatorFrame& calculator, const QString& key)
{
    for (const SkinHotArea& area : calculator.Skin()->Areas()) {
        if (area.id == "CALCULADORA_" + key) {
            // Returning right after the click also ends the walk over the areas, so the loop never
            // continues over a list that a key handler might have changed.
            QTest::mouseClick(calculator.Skin(), Qt::LeftButton, {}, area.Rect().center());
            return;
        }
    }
    // QFAIL leaves only this function; the calling test carries on with its next statement, though
    // it is already marked as failed.
    QFAIL(qPrintable("no key " + key));
}

void TestSkinFrames::calculatorDisplayAndKeys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("sum") << QStringList{"5", "SUMA", "3", "IGUAL"} << "8";
    // A leading RESTA acts as a sign: -5 + 2 gives -3.
    QTest::newRow("negative start") << QStringList{"RESTA", "5", "SUMA", "2", "IGUAL"} << "-3";
    // RAIZ must settle the pending sum first: 9 + 16 = 25, whose root is 5.
    QTest::newRow("root") << QStringList{"9", "SUMA", "1", "6", "RAIZ"} << "5";
    // Three deletes use up the three characters of 1.5, and the display falls back to 0 instead of
    // going blank.
    QTest::newRow("point and deletes") << QStringList{"1", "PUNTO", "5", "BORRA", "BORRA", "BORRA"} << "0";
    QTest::newRow("sign") << QStringList{"4", "MASMENOS"} << "-4";
    QTest::newRow("power") << QStringList{"2", "POTENCIA", "1", "0", "IGUAL"} << "1024";
}

void TestSkinFrames::calculatorDisplayAndKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, display);
    CalculatorFrame calculator;
    QCOMPARE(calculator.size(), QSize(231, 286));
    QLineEdit* edit = calculator.Display();
    QCOMPARE(edit->objectName(), QString("eDisplay"));
    QCOMPARE(edit->geometry(), QRect(19, 24, 194, 33));
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(edit->palette().color(QPalette::Base), ColorFromNumber(6118749));
    QCOMPARE(edit->font().pixelSize(), 21);
    QCOMPARE(edit->text(), QString("0"));
    QVERIFY(calculator.findChild<QLineEdit*>("eDisplayOld")->isHidden());

    calculator.LoadSkin(fixtures::WriteSkin(dir_->path(), "calc", fixtures::CalculatorSkin()));
    calculator.SetValidButtons(fixtures::CalculatorKeys());
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    for (const QString& key : keys)
        Click(calculator, key);
    QCOMPARE(edit->text(), display);
}

void TestSkinFrames::calculatorDivisionByZeroShowsMessage()
{
    CalculatorFrame calculator;
    QStringList messages;
    calculator.SetMessageHandler([&](const QString& message) { messages << message; });
    for (const char* key : {"CALCULADORA_7", "CALCULADORA_DIVISION", "CALCULADORA_0", "CALCULADORA_IGUAL"})
        calculator.PressKey(key);
    // Comparing the whole list also proves that the message comes only once. The display then
    // holds 7, the left operand.
    QCOMPARE(messages, QStringList{"No se puede dividir entre cero"});
    QCOMPARE(calculator.Display()->text(), QString("7"));
}

void TestSkinFrames::calculatorIgnoresOtherReleases()
{
    CalculatorFrame calculator;
    calculator.LoadSkin(fixtures::WriteSkin(dir_->path(), "calc", fixtures::CalculatorSkin()));
    QStringList valid = fixtures::CalculatorKeys();
    valid.removeAll("CALCULADORA_9");
    calculator.SetValidButtons(valid);
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    Click(calculator, "5");
    Click(calculator, "9");  // not valid: no release event
    QTest::mouseClick(calculator.Skin(), Qt::LeftButton, {}, QPoint(5, 150));  // outside all keys
    calculator.PressKey("CALCULADORA_CERRAR");
    calculator.PressKey("calculadora_1");  // IDs without regard to case
    // Only the 5 and the lower-case 1 get through. Had the disabled 9 been accepted, the display
    // would read 591.
    QCOMPARE(calculator.Display()->text(), QString("51"));
}

void TestSkinFrames::calculatorResetAndLog()
{
    CalculatorFrame calculator;
    for (const char* key : {"CALCULADORA_5", "CALCULADORA_SUMA", "CALCULADORA_3", "CALCULADORA_IGUAL", "CALCULADORA_C"})
        calculator.PressKey(key);
    // A finished sum is logged with its result, and the C key adds its own entry after a
    // semicolon.
    QCOMPARE(calculator.UsageLog(), QByteArray("5+3=8;OPERADOR_C"));
    calculator.PressKey("CALCULADORA_4");
    calculator.ResetCalculator();
    QCOMPARE(calculator.Display()->text(), QString("0"));
    // ResetCalculator clears the display but leaves the log as it was, with no trace of the
    // unfinished 4.
    QCOMPARE(calculator.UsageLog(), QByteArray("5+3=8;OPERADOR_C"));
    calculator.ClearUsageLog();
    QVERIFY(calculator.UsageLog().isEmpty());
}

}  // namespace veldan

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(veldan::TestSkinFrames)
#include "tst_skinframes.moc"
