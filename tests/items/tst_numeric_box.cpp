// The numeric answer box widget, offscreen: real keystrokes through the entry's rules, the typed
// text with the focus and the shown text without it, and the exit rule on leaving.
#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QtTest>

#include "items/numeric/NumericBox.h"

using namespace veldan;

class TestNumericBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keystrokesFollowTheEntrysRules();
    void focusSwapsTypedAndShownText();
    void exitRuleRunsWhenTheBoxIsLeft();
    void entryChangedFromOutsideIsShown();

private:
    std::unique_ptr<QWidget> window_;
    NumericBox* box_ = nullptr;
    QLineEdit* other_ = nullptr;
    NumericEntry entry_;
};

void TestNumericBox::init() {
    entry_ = NumericEntry();
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    box_ = new NumericBox(window_.get());
    other_ = new QLineEdit(window_.get());
    layout->addWidget(box_);
    layout->addWidget(other_);
    box_->SetEntry(&entry_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
}

void TestNumericBox::cleanup() { window_.reset(); }

void TestNumericBox::keystrokesFollowTheEntrysRules() {
    entry_.SetMaxLength(6);
    QTest::mouseClick(box_, Qt::LeftButton);
    QVERIFY(box_->hasFocus());
    QSignalSpy edited(box_, &NumericBox::edited);
    QTest::keyClicks(box_, "-1a2,.3.4x5e6");  // letters, "," and a second "." are refused
    QCOMPARE(box_->text(), QString("-12.34"));
    QCOMPARE(entry_.TypedText(), QByteArray("-12.34"));
    QCOMPARE(edited.count(), 6);
    QTest::keyClick(box_, Qt::Key_5);         // the limit of 6 characters is reached
    QCOMPARE(entry_.TypedText(), QByteArray("-12.34"));
    QTest::keyClick(box_, Qt::Key_Home);
    QTest::keyClick(box_, Qt::Key_Minus);     // a second sign
    QCOMPARE(entry_.TypedText(), QByteArray("-12.34"));
    QTest::keyClick(box_, Qt::Key_Delete);
    QCOMPARE(entry_.TypedText(), QByteArray("12.34"));

    // A paste is an edit like any other: refused whole when it brings a refused character.
    box_->selectAll();
    QGuiApplication::clipboard()->setText("1,5");
    box_->paste();
    QCOMPARE(entry_.TypedText(), QByteArray("12.34"));
    QGuiApplication::clipboard()->setText("7.5");
    box_->paste();
    QCOMPARE(entry_.TypedText(), QByteArray("7.5"));
    QCOMPARE(box_->accessibleName(), QString("Respuesta"));
}

void TestNumericBox::focusSwapsTypedAndShownText() {
    QTest::mouseClick(box_, Qt::LeftButton);
    QTest::keyClicks(box_, "1234.5");
    QCOMPARE(box_->text(), QString("1234.5"));
    QTest::keyClick(box_, Qt::Key_Tab);
    QVERIFY(other_->hasFocus());
    QCOMPARE(box_->text(), QString("1,234.50"));
    QCOMPARE(entry_.TypedText(), QByteArray("1234.5"));  // showing is not typing
    QTest::keyClick(other_, Qt::Key_Backtab);
    QVERIFY(box_->hasFocus());
    QCOMPARE(box_->text(), QString("1234.5"));
    QCOMPARE(box_->selectedText(), QString("1234.5"));   // Tab selects the typed text
    QTest::keyClick(box_, Qt::Key_9);
    QCOMPARE(entry_.TypedText(), QByteArray("9"));
}

void TestNumericBox::exitRuleRunsWhenTheBoxIsLeft() {
    entry_.SetExitRule(true, 7);
    entry_.SetZeroHiding(true);
    QSignalSpy exited(box_, &NumericBox::exited);
    box_->setFocus();
    QTest::keyClicks(box_, "0");
    other_->setFocus();
    QCOMPARE(exited.count(), 1);
    QCOMPARE(box_->text(), QString("0.00"));  // a typed zero stays visible
    QCOMPARE(entry_.MaxLength(), 7);

    box_->setFocus();
    box_->selectAll();
    QTest::keyClicks(box_, "-");
    other_->setFocus();
    QCOMPARE(box_->text(), QString());         // a lone sign is no answer
    QCOMPARE(entry_.TypedText(), QByteArray());
}

void TestNumericBox::entryChangedFromOutsideIsShown() {
    other_->setFocus();
    entry_.RestoreText("1,500.25");
    box_->ShowEntry();
    QCOMPARE(box_->text(), QString("1,500.25"));
    NumericEntry other;
    other.SetShowsTypedText(true);
    other.SetText("3.");
    box_->SetEntry(&other);
    QCOMPARE(box_->text(), QString("3."));
    box_->SetEntry(nullptr);  // back to its own, empty entry
    QCOMPARE(box_->text(), QString());
}

QTEST_MAIN(TestNumericBox)
#include "tst_numeric_box.moc"
