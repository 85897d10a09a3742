// What is left before finishing: the grid's answered look follows the candidate's answers and
// the stored ones, and the finish window lists unanswered and marked items that lead back there.
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "app/FinishSummary.h"
#include "data/MediaCipher.h"
#include "grid/NavigationGrid.h"
#include "items/choice/ChoiceItemForm.h"
#include "skin/SkinFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

ChoiceItemForm* Choice(const ExamWindow& exam) { return qobject_cast<ChoiceItemForm*>(exam.OpenItemForm()); }

QPushButton* SummaryButton(const ExamWindow& exam, int number) {
    return exam.FinishSummaryPanel()->findChild<QPushButton*>(QStringLiteral("btnIrReactivo%1").arg(number));
}

}  // namespace

class TestExamProgress : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey); }

    void answeredLookFollowsTheAnswerAndSurvivesARestart() {
        const auto installation = MakeInstallation(4);
        {
            ExamSession session;
            QVERIFY(session.Start(*installation, StartTicket("A001")));
            ExamWindow& exam = *session.exam;
            NavigationGrid* grid = exam.Grid();
            ClickCell(grid, 1);
            QVERIFY(!grid->IsAnswered(1));
            Choice(exam)->SelectOption(2);
            exam.ClockTick();  // the grid follows the open item within a clock tick
            QVERIFY(grid->IsAnswered(1));
            Choice(exam)->SelectOption(Choice(exam)->Choice().DontKnowRow());
            exam.ClockTick();
            QVERIFY2(!grid->IsAnswered(1), "\"No sé\" is not an answer");

            ClickCell(grid, 2);
            Choice(exam)->SelectOption(3);
            ClickCell(grid, 3);  // leaving item 2 notes it answered, without a clock tick
            QVERIFY(grid->IsAnswered(2));
            QCOMPARE(grid->Value(2), 1);
            QVERIFY(!grid->IsAnswered(3));
            Choice(exam)->SelectOption(1);
            ClickCell(grid, 4);
        }
        // A restart reads the answered look from the stored answers.
        ExamSession again;
        QVERIFY(again.Start(*installation, StartTicket("A001")));
        const NavigationGrid* grid = again.exam->Grid();
        QCOMPARE((QList<bool>{grid->IsAnswered(1), grid->IsAnswered(2), grid->IsAnswered(3), grid->IsAnswered(4)}),
                 (QList<bool>{false, true, true, false}));
    }

    void finishWindowListsWhatIsLeftAndLeadsThere() {
        const auto installation = MakeInstallation(5);
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        ClickCell(exam.Grid(), 1);
        Choice(exam)->SelectOption(2);
        ClickCell(exam.Grid(), 2);
        ClickCell(exam.Grid(), 2, Qt::RightButton);  // marked, not answered
        ClickCell(exam.Grid(), 4);
        Choice(exam)->SelectOption(1);  // answered while still open
        ClickCell(exam.Grid(), 4, Qt::RightButton);  // and marked

        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        FinishSummary* summary = exam.FinishSummaryPanel();
        QVERIFY(exam.FinishFrame()->isVisible());
        QVERIFY(summary->isVisible());
        QCOMPARE(summary->Unanswered(), (QList<int>{2, 3, 5}));
        QCOMPARE(summary->Marked(), (QList<int>{2, 4}));
        QCOMPARE(summary->Buttons().size(), 5);
        QCOMPARE(SummaryButton(exam, 3)->accessibleName(), QStringLiteral("Ir al reactivo 3, sin contestar"));
        // Above the finish window, inside the exam's area.
        QVERIFY(summary->geometry().bottom() < exam.FinishFrame()->geometry().top());
        QVERIFY(summary->geometry().top() >= 0);

        QTest::mouseClick(SummaryButton(exam, 3), Qt::LeftButton);
        QVERIFY(!exam.FinishFrame()->isVisible());
        QVERIFY(!summary->isVisible());
        QVERIFY(exam.Grid()->isVisible());
        QCOMPARE(exam.CurrentItem(), 3);
        QVERIFY(exam.OpenItemForm());
        QVERIFY(exam.Grid()->IsAnswered(4));  // item 4's answer was noted on the way

        // Going to the item already open only closes the finish window (Enter on its number).
        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        QTest::keyClick(SummaryButton(exam, 3), Qt::Key_Return);
        QVERIFY(!exam.FinishFrame()->isVisible());
        QCOMPARE(exam.CurrentItem(), 3);
        QVERIFY(session.messages->shown.isEmpty());
    }

    void withNothingLeftTheFinishWindowReadsAsBefore() {
        const auto installation = MakeInstallation(3);
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        for (int n = 1; n <= 3; ++n) {
            ClickCell(exam.Grid(), n);
            Choice(exam)->SelectOption(1);
        }
        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        QVERIFY(exam.FinishFrame()->isVisible());
        QVERIFY(!exam.FinishSummaryPanel()->isVisible());
        exam.HotAreaClick("FINALIZAR_CANCELAR");
        QVERIFY(!exam.FinishSummaryPanel()->isVisible());
    }

    void longListsScrollInsideTheExamArea() {
        const auto installation = MakeInstallation(180);
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        FinishSummary* summary = exam.FinishSummaryPanel();
        QCOMPARE(summary->Unanswered().size(), 180);
        QVERIFY(summary->geometry().top() >= 0);
        QVERIFY(summary->geometry().bottom() < exam.FinishFrame()->geometry().top());
        // Every number is whole beside the scroll bar (none cut at the right edge).
        const QScrollArea* scroll = summary->findChild<QScrollArea*>();
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        const int visibleRight = scroll->viewport()->width();
        for (const QPushButton* button : summary->Buttons())
            QVERIFY2(button->geometry().right() < visibleRight, qPrintable(button->text()));
    }

    // A list with room left above it shows whole, with no scroll bar: the panel is as high as
    // its title, numbers and hint take, measured with their own fonts.
    void listsThatFitShowWhole() {
        for (const int count : {3, 12, 30, 50, 70}) {
            const auto installation = MakeInstallation(count);
            ExamSession session;
            QVERIFY(session.Start(*installation, StartTicket("A001")));
            ExamWindow& exam = *session.exam;
            exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
            QCoreApplication::processEvents();  // the scroll area settles its scroll bars
            FinishSummary* summary = exam.FinishSummaryPanel();
            QCOMPARE(summary->Unanswered().size(), count);
            QVERIFY2(summary->geometry().top() > 8, qPrintable(QString::number(count)));  // room was left
            const QScrollArea* scroll = summary->findChild<QScrollArea*>();
            // Also once a number has the focus (Tab), whose frame is drawn wider.
            for (const bool focused : {false, true}) {
                if (focused) {
                    exam.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&exam));
                    summary->Buttons().last()->setFocus(Qt::TabFocusReason);
                    QVERIFY(summary->Buttons().last()->hasFocus());
                    QCoreApplication::processEvents();
                }
                QVERIFY2(!scroll->verticalScrollBar()->isVisible(),
                         qPrintable(QStringLiteral("%1 items, focused %2").arg(count).arg(focused)));
                for (const QPushButton* button : summary->Buttons())
                    QVERIFY2(button->geometry().bottom() < scroll->viewport()->height(),
                             qPrintable(button->text()));
            }
        }
    }
};

QTEST_MAIN(TestExamProgress)
#include "tst_exam_progress.moc"
