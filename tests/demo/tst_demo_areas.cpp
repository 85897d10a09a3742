// The demo items that work on areas of a picture, in the exam window as a candidate meets them:
// answered through their forms, graded, and photographed for the README's gallery.
#include <QDir>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/dragdrop/AreaLabelItemForm.h"
#include "items/dragdrop/AreaPicture.h"
#include "items/dragdrop/AreaWordItemForm.h"
#include "items/numeric/AreaFractionItemForm.h"
#include "items/numeric/NumericBox.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Answers area items through their forms and compares the scores. One DemoSession, started in
// initTestCase, serves all the tests, so answers given in one remain in the exam for the next.
// Each test opens an item by name with Open, places or marks something, calls Grade and then reads
// Score. Some of the answered items are also saved as pictures by Save.
const QString kInstall = QStringLiteral(VELDAN_DEMO_INSTALL);

// A failed QVERIFY2 returns only from this helper: the test is marked as failed, but the caller
// goes on with its next line.
void Save(QWidget* widget, const QString& name) {
    const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
    QDir().mkpath(folder);
    QVERIFY2(widget->grab().save(folder + "/" + name), qPrintable(name));
}

}  // namespace

class TestDemoAreas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepareMediaKey(EmbeddedKeys().mediaKey);
        demo_ = std::make_unique<DemoSession>(kInstall, "{00000000-0000-0000-0000-000000000003}");
        // When initTestCase fails, Qt Test skips the test functions, so they do not run with exam_
        // still null.
        QVERIFY2(demo_->Start(StartTicket("A1001", "1", "", ""), /*closeGuide=*/true), qPrintable(demo_->MessageTexts()));
        exam_ = demo_->exam.get();
    }

    void labelsOnAPicture() {
        auto* form = Open<AreaLabelItemForm>("Reactivo_AR01.xml");
        QVERIFY(form != nullptr);
        QCOMPARE(form->Labels().OptionCount(), 4);
        QVERIFY(!form->Picture()->Picture().isNull());
        // Options count from 1 and areas from 0, so option 1 goes to area 0. Three of the four
        // options are placed and the fourth is left out, which gives 3 / 4 = 0.75.
        for (int option = 1; option <= 3; ++option) form->DropOnArea(option, option - 1);
        QByteArray record;
        form->Grade(record);
        QCOMPARE(form->Score(), 0.75);
        Save(exam_->Panel(), "area-labels.png");

        auto* map = Open<AreaLabelItemForm>("Reactivo_AR02.xml");
        QVERIFY(map != nullptr);
        for (int option = 1; option <= 6; ++option) map->DropOnArea(option, option - 1);
        map->Grade(record);
        QCOMPARE(map->Score(), 1.0);
    }

    void wordsOnAPicture() {
        auto* form = Open<AreaWordItemForm>("Reactivo_AR03.xml");
        QVERIFY(form != nullptr);
        QCOMPARE(form->Words().TokenCount(), 7);
        QVERIFY(!form->Picture()->Picture().isNull());
        // Tokens count from 0, unlike the options of the label items, so token and area have the
        // same index here. Tokens 4 to 6 are left unplaced.
        for (int token : {0, 1, 2, 3}) form->DropOnArea(token, token);
        QByteArray record;
        form->Grade(record);
        QCOMPARE(form->Score(), 0.8);  // four of five fields, nothing surplus
        Save(exam_->Panel(), "area-words.png");

        auto* envelope = Open<AreaWordItemForm>("Reactivo_AR04.xml");
        QVERIFY(envelope != nullptr);
        for (int token : {0, 1, 2, 3, 4}) envelope->DropOnArea(token, token);
        envelope->Grade(record);
        QCOMPARE(envelope->Score(), 1.0);
        QVERIFY2(demo_->messages->shown.isEmpty(), qPrintable(demo_->MessageTexts()));
    }

    void fractionsByMarkedAreas() {
        auto* bar = Open<AreaFractionItemForm>("Reactivo_AR05.xml");
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->Fractions().AreaCount(), 12);
        QVERIFY(bar->Fractions().AuthoringProblems().isEmpty());
        QVERIFY(!bar->Picture()->Picture().isNull());
        // Two thirds of twelve pieces, clicked on the picture: the first two rows.
        for (int piece = 0; piece < 8; ++piece)
            QTest::mouseClick(bar->Picture(), Qt::LeftButton, {}, bar->Picture()->AreaBounds(piece).center());
        QByteArray record;
        bar->Grade(record);
        QCOMPARE(bar->Score(), 1.0);
        // The clicks may have left the focus on the picture; it is removed so that no focus mark
        // appears in the screenshot.
        bar->Picture()->clearFocus();
        Save(exam_->Panel(), "area-fraction.png");

        auto* pizza = Open<AreaFractionItemForm>("Reactivo_AR06.xml");
        QVERIFY(pizza != nullptr);
        QVERIFY(pizza->Fractions().AuthoringProblems().isEmpty());
        // This item already has its three marked areas when it opens, so only the numerator is
        // left to type.
        QCOMPARE(pizza->Fractions().MarkedCount(), 3);
        QTest::mouseClick(pizza->NumeratorBox(), Qt::LeftButton);
        QTest::keyClicks(pizza->NumeratorBox(), QStringLiteral("3"));
        pizza->Grade(record);
        QCOMPARE(pizza->Score(), 1.0);

        // Back on the bar: the marks were stored with the item.
        bar = Open<AreaFractionItemForm>("Reactivo_AR05.xml");
        // Eight marks are the pieces 0 to 7 clicked earlier. The pizza item was opened in between,
        // so the count comes from the stored answer.
        QCOMPARE(bar->Fractions().MarkedCount(), 8);
        QVERIFY2(demo_->messages->shown.isEmpty(), qPrintable(demo_->MessageTexts()));
    }

private:
    // Returns the open form, or null when no item has that name or the panel holds no form of the
    // requested type, so callers check the result first. Opening another item may replace the
    // form, so do not keep using an earlier pointer.
    template <typename Form>
    Form* Open(const QByteArray& itemName) {
        for (int n = 1; n <= exam_->Store().ItemCount(); ++n) {
            if (exam_->Store().ItemName(n) != itemName) continue;
            // As the candidate does: a click on the item's button of the grid.
            QTest::mouseClick(exam_->Grid(), Qt::LeftButton, {}, exam_->Grid()->CellOrigin(n) + QPoint(4, 4));
            return exam_->PreviewPanel()->findChild<Form*>();
        }
        return nullptr;
    }

    // Owns the exam window that exam_ points to, so exam_ is valid only as long as this session
    // lives.
    std::unique_ptr<DemoSession> demo_;
    ExamWindow* exam_ = nullptr;
};

QTEST_MAIN(TestDemoAreas)
#include "tst_demo_areas.moc"
