// The demo items that work on a text (fill in or list, ordering statements, selecting phrases,
// signs at marked places), in the exam window as a candidate meets them: answered through their
// forms with the mouse, graded, and photographed for the README's gallery.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "LinkClick.h"
#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/HtmlLabel.h"
#include "items/choice/FillInItemForm.h"
#include "items/choice/HtmlComboBox.h"
#include "items/choice/PhraseSelectionItemForm.h"
#include "items/choice/SignChoiceItemForm.h"
#include "items/choice/StatementOrderItemForm.h"

using namespace veldan;
using namespace veldan::test;

namespace {

const QString kInstall = QStringLiteral(VELDAN_DEMO_INSTALL);

void Save(QWidget* widget, const QString& name) {
    const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
    QDir().mkpath(folder);
    QVERIFY2(widget->grab().save(folder + "/" + name), qPrintable(name));
}

// Drags with the mouse from link `link` of `from` to `point` of `to`.
void Drag(HtmlLabel* from, int link, QWidget* to, const QPoint& point) {
    QTest::mousePress(from, Qt::LeftButton, {}, PointOnLink(from, link));
    QTest::mouseMove(to, point);
    QTest::mouseRelease(to, Qt::LeftButton, {}, point);
}

}  // namespace

class TestDemoTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepareMediaKey(EmbeddedKeys().mediaKey);
        demo_ = std::make_unique<DemoSession>(kInstall, "{00000000-0000-0000-0000-000000000004}");
        QVERIFY2(demo_->Start(StartTicket("A1001", "1", "", ""), /*closeGuide=*/true), qPrintable(demo_->MessageTexts()));
        exam_ = demo_->exam.get();
    }

    void fillInOrList() {
        auto* form = Open<FillInItemForm>("Reactivo_TX01.xml");
        QVERIFY(form != nullptr);
        QVERIFY(form->CaptureEdit(1)->isVisible());
        QVERIFY(form->List(2)->isVisible());
        QTest::mouseClick(form->CaptureEdit(1), Qt::LeftButton);
        QTest::keyClicks(form->CaptureEdit(1), " 28.2");
        form->List(2)->setCurrentIndex(3);
        emit form->List(2)->activated(3);  // as the open list does on a click
        QByteArray record;
        form->Grade(record);
        QCOMPARE(form->Score(), 1.0);
        Save(exam_->Panel(), "text-fill-in.png");

        auto* volcanoes = Open<FillInItemForm>("Reactivo_TX02.xml");
        QVERIFY(volcanoes != nullptr);
        QTest::mouseClick(volcanoes->CaptureEdit(1), Qt::LeftButton);
        QTest::keyClicks(volcanoes->CaptureEdit(1), QString::fromUtf8("POPOCAT\xC3\x89PETL"));
        volcanoes->Grade(record);
        QCOMPARE(volcanoes->Score(), 0.5);  // accents count, case does not; the list is not answered
    }

    void orderingStatements() {
        auto* form = Open<StatementOrderItemForm>("Reactivo_TX03.xml");
        QVERIFY(form != nullptr);
        HtmlLabel* paragraph = form->ParagraphArea();
        const QPoint emptySpot(paragraph->width() - 10, paragraph->height() - 10);
        // The list holds the steps as 3, 5, 1, 4, 2: the right order is rows 3, 5, 1, 4, 2.
        for (int row : {3, 5, 1, 4}) Drag(form->Row(row), 0, paragraph, emptySpot);
        QByteArray record;
        form->Grade(record);
        QCOMPARE(form->Score(), 0.0);  // not all placed
        Save(exam_->Panel(), "text-order.png");
        Drag(form->Row(2), 0, paragraph, emptySpot);
        form->Grade(record);
        QCOMPARE(form->Score(), 1.0);

        auto* letter = Open<StatementOrderItemForm>("Reactivo_TX04.xml");
        QVERIFY(letter != nullptr);
        for (int row : {3, 1, 2, 4, 5}) Drag(letter->Row(row), 0, letter->ParagraphArea(), emptySpot);
        // Rows 2 and 4 went in the wrong way round: the fourth statement of the paragraph dragged
        // onto the third puts it right.
        Drag(letter->ParagraphArea(), 3, letter->ParagraphArea(), PointOnLink(letter->ParagraphArea(), 2));
        letter->Grade(record);
        QCOMPARE(letter->Score(), 1.0);
    }

    void selectingPhrases() {
        auto* form = Open<PhraseSelectionItemForm>("Reactivo_TX05.xml");
        QVERIFY(form != nullptr);
        for (const char* phrase : {"F1", "F3", "F4"}) ClickLink(form->Passage(), phrase);
        QByteArray record;
        form->Grade(record);
        QCOMPARE(form->Score(), 2.0 / 3.0);
        Save(exam_->Panel(), "text-phrases.png");
        ClickLink(form->Passage(), "F3");
        ClickLink(form->Passage(), "F2");
        form->Grade(record);
        QCOMPARE(form->Score(), 1.0);

        auto* ideas = Open<PhraseSelectionItemForm>("Reactivo_TX06.xml");
        QVERIFY(ideas != nullptr);
        for (const char* phrase : {"A1", "B3"}) ClickLink(ideas->Passage(), phrase);
        ideas->Grade(record);
        QCOMPARE(ideas->Score(), 1.0);
    }

    void signsAtMarkedPlaces() {
        auto* form = Open<SignChoiceItemForm>("Reactivo_TX07.xml");
        QVERIFY(form != nullptr);
        // The menu of every place lists , : ; . ¿ ? ¡ ! in this order.
        const std::pair<const char*, int> answers[] = {{"s1", 2}, {"s2", 5}, {"s3", 6}, {"s4", 1}, {"s5", 3}};
        for (const auto& [place, option] : answers) {
            ClickLink(form->Passage(), place);
            QVERIFY(form->IsMenuOpen());
            QTest::mouseClick(form->MenuOptions().at(option - 1), Qt::LeftButton);
        }
        ClickLink(form->Passage(), "s7");
        QVERIFY(form->IsMenuOpen());
        form->HighlightOption(7);
        Save(exam_->Panel(), "text-signs.png");
        QTest::mouseClick(form->MenuOptions().at(6), Qt::LeftButton);
        QByteArray record;
        form->Grade(record);
        QCOMPARE(form->Score(), 5.0 / 7.0);  // s5 takes a semicolon, s8 is still blank

        auto* accents = Open<SignChoiceItemForm>("Reactivo_TX08.xml");
        QVERIFY(accents != nullptr);
        accents->Grade(record);
        QCOMPARE(accents->Score(), 0.0);  // every word starts on its wrong form
        for (const char* word : {"p1", "p2", "p3", "p4", "p5", "p6", "p7"}) {
            ClickLink(accents->Passage(), word);
            QTest::mouseClick(accents->MenuOptions().at(0), Qt::LeftButton);
        }
        accents->Grade(record);
        QCOMPARE(accents->Score(), 1.0);
        QVERIFY2(demo_->messages->shown.isEmpty(), qPrintable(demo_->MessageTexts()));
    }

private:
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

    std::unique_ptr<DemoSession> demo_;
    ExamWindow* exam_ = nullptr;
};

QTEST_MAIN(TestDemoTexts)
#include "tst_demo_texts.moc"
