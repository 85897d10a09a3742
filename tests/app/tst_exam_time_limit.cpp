// The optional time limit: countdown arithmetic, the timing record of the results file, and a
// timed exam on a fake clock through the warnings, the expiry, a crash and the resumption.
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamClock.h"
#include "app/ExamCountdown.h"
#include "app/ExamWindow.h"
#include "base/FileIo.h"
#include "data/ExamTiming.h"
#include "data/InstallationBuilder.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"
#include "grid/NavigationGrid.h"
#include "items/choice/ChoiceItemForm.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Durations are built from the application's own units, so a boundary falls exactly where the
// countdown sees it: 95 * kMinute is on the mark and one millisecond less is before it.
constexpr quint32 kMinute = kExamMinuteMs;
constexpr quint32 kSecond = kExamSecondMs;

// Rebuilds the installation with a time limit for programme 1 and the given extra_minutes.txt.
void SetTimeLimit(const Installation& installation, int limitMinutes, const QByteArray& extraMinutes = {}) {
    // Only the sources and the installation folder are written. Results already saved under the
    // application data stay, which lets a test change the limit between two sessions.
    const QString src = installation.dir.filePath("src");
    // The limit is the fourth field, so a limit of 12 ends the first line in `,1,12`; the second
    // programme has none. The literal is split after `\xAD` because the following `a` is a hex
    // digit and would be read as part of the escape.
    WriteFileAtomically(src + "/programmes.txt",
                        "ING,Ingenier\xC3\xAD" "a,1," + QByteArray::number(limitMinutes) + "\nMED,Medicina,2\n");
    // An empty argument leaves an earlier extra_minutes.txt in place, so calling this again
    // without extra time does not take the old extra time away.
    if (!extraMinutes.isEmpty()) WriteFileAtomically(src + "/extra_minutes.txt", extraMinutes);
    InstallationBuilder(installation.keys).Build(src, installation.installFolder);
}

// The ticket is fixed in the name, so the tests that use this path must start with A001.
QString ResultsPath(const Installation& installation) { return installation.appData + "/VELDAN/Instituto Prueba/FA001.dat"; }

// Reads the file on disk, not a running window, so a session must have created it first. The
// result is empty when the file has no timing record, as after an exam without a limit.
std::optional<ExamTiming> StoredTiming(const Installation& installation) {
    const auto results = OpenResultsFile(ResultsPath(installation), installation.keys.containerPassword);
    return ReadExamTiming(*results);
}

// Moves the fake clock on by `ms` and lets the clock timer tick once.
void Pass(ExamSession& session, quint32 ms) {
    // Advancing alone shows nothing until the window ticks. However large the step, there is a
    // single tick, so a jump can pass several thresholds at once.
    session.ticks->Advance(ms);
    session.exam->ClockTick();
}

}  // namespace

// Tests the limit in three layers: the countdown's arithmetic, the text of the timing record, and
// whole sessions on a fake clock. The sessions are checked both in the window and in the results
// file, since a restart has only the file to go on.
class TestExamTimeLimit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey); }

    void warningsFallDueOnceEach_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("extra");
        // The two lists run in parallel: entry n of `warnings` is the answer expected for entry n
        // of `elapsed`.
        QTest::addColumn<QList<quint32>>("elapsed");  // checks, in order
        QTest::addColumn<QList<int>>("warnings");     // the minutes each check warns (0: none)
        // 90 + 15 minutes: nothing until 10 minutes are left, then 10, 5 and 1, each once.
        QTest::newRow("long exam") << 90 << 15 << QList<quint32>{0, 95 * kMinute - 1, 95 * kMinute, 95 * kMinute + kSecond,
                                                                  100 * kMinute, 104 * kMinute, 104 * kMinute + 30 * kSecond}
                                   << QList<int>{0, 0, 10, 0, 5, 1, 0};
        // Thresholds at or above the time allowed are never warned.
        QTest::newRow("ten-minute exam") << 10 << 0 << QList<quint32>{0, 5 * kMinute, 9 * kMinute} << QList<int>{0, 5, 1};
        // The only threshold within reach is 1 minute, and that equals the whole time allowed, so
        // nothing is warned.
        QTest::newRow("one-minute exam") << 1 << 0 << QList<quint32>{0, 30 * kSecond} << QList<int>{0, 0};
        // A resume past a threshold warns once with the minutes actually left (rounded up).
        QTest::newRow("resume at 6:30 left") << 30 << 0 << QList<quint32>{23 * kMinute + 30 * kSecond, 24 * kMinute, 25 * kMinute}
                                            << QList<int>{7, 0, 5};
        // Ten seconds are left, which rounds up to 1 minute. The single warning uses up the 10, 5
        // and 1 minute thresholds together, so the check five seconds later gives 0.
        QTest::newRow("resume past every threshold") << 30 << 0 << QList<quint32>{29 * kMinute + 50 * kSecond, 29 * kMinute + 55 * kSecond}
                                                    << QList<int>{1, 0};
        // At zero the exam ends, so a warning would have nothing left to announce.
        QTest::newRow("expired: no warning") << 30 << 0 << QList<quint32>{30 * kMinute} << QList<int>{0};
    }
    void warningsFallDueOnceEach() {
        QFETCH(int, limit);
        QFETCH(int, extra);
        QFETCH(QList<quint32>, elapsed);
        QFETCH(QList<int>, warnings);
        // One countdown serves the whole row because it remembers which warnings were given. In
        // the 6:30 row it says 7 first, stays silent at 6:00 since the 10-minute mark is used up,
        // and says 5 at 5:00.
        ExamCountdown countdown(limit, extra);
        QList<int> given;
        for (const quint32 ms : elapsed) given.append(countdown.TakeWarning(ms));
        QCOMPARE(given, warnings);
    }

    void countdownArithmetic() {
        QVERIFY(!ExamCountdown().Active());
        QVERIFY(!ExamCountdown(0, 30).Active());  // extra time alone sets no limit
        // One minute of limit and one of extra time simply add up to two.
        const ExamCountdown countdown(1, 1);
        QCOMPARE(countdown.AllowedMs(), 2 * kMinute);
        QCOMPARE(countdown.RemainingMs(kMinute), kMinute);
        // Time is up at exactly the allowed value, not one millisecond before.
        QVERIFY(!countdown.Expired(2 * kMinute - 1));
        QVERIFY(countdown.Expired(2 * kMinute));
        // The values are unsigned, so subtracting 3 minutes from 2 would wrap to a huge remainder.
        // The result has to stop at 0.
        QCOMPARE(countdown.RemainingMs(3 * kMinute), 0u);
        // Part seconds count as whole ones, the opposite of the exam clock, which drops them.
        // Hours appear only from 60 minutes on and have no leading zero.
        for (const auto& [ms, text] : QList<QPair<quint32, QByteArray>>{{0, "00:00"},
                                                                        {1, "00:01"},  // rounded up: 00:00 only at zero
                                                                        {kSecond, "00:01"},
                                                                        {kSecond + 1, "00:02"},
                                                                        {10 * kMinute, "10:00"},
                                                                        {59 * kMinute + 59 * kSecond, "59:59"},
                                                                        {60 * kMinute, "1:00:00"},
                                                                        {105 * kMinute + 5 * kSecond, "1:45:05"}})
            QCOMPARE(ExamCountdown::RemainingText(ms), text);
    }

    void timingRecordReadsWhatItWrites() {
        const ExamTiming written{90, 15, 123456u, "time"};
        // The written form is exact: four keys in this order with CRLF line ends. Reading also
        // takes plain LF, as the damaged sample below shows.
        QCOMPARE(written.ToText(), QByteArray("LIMITE_MINUTOS=90\r\nMINUTOS_EXTRA=15\r\nTRANSCURRIDO_MS=123456\r\nTERMINO=time\r\n"));
        const ExamTiming read = ExamTiming::FromText(written.ToText());
        QCOMPARE(read.limitMinutes, 90);
        QCOMPARE(read.extraMinutes, 15);
        QCOMPARE(read.elapsedMs.value_or(0), 123456u);
        QCOMPARE(read.finishReason, QByteArray("time"));
        // Damaged values read as absent; unknown keys and stray lines are skipped.
        const ExamTiming damaged = ExamTiming::FromText("LIMITE_MINUTOS=x\nMINUTOS_EXTRA=-5\nTRANSCURRIDO_MS=12a\nOTRA=1\nbasura\n");
        // A bad number is rejected as a whole: `12a` does not become 12 and `-5` does not shorten
        // the limit. The minutes fall back to 0, while the elapsed time becomes empty, so that
        // "not recorded" differs from "no time used".
        QCOMPARE(damaged.limitMinutes, 0);
        QCOMPARE(damaged.extraMinutes, 0);
        QVERIFY(!damaged.elapsedMs);
        QVERIFY(damaged.finishReason.isEmpty());
    }

    void countdownWarnsAndFinishesAtZero() {
        const auto installation = MakeInstallation();
        // 12 minutes of limit plus 3 extra for this ticket give the 15:00 that the label must
        // show.
        SetTimeLimit(*installation, 12, "A001,3\n");
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        QSignalSpy closed(&exam, &ExamWindow::CloseRequested);
        QVERIFY(exam.CountdownLabel()->isVisible());
        QCOMPARE(exam.CountdownLabel()->text(), QStringLiteral("Quedan 15:00"));
        // The jump is longer than the 15 minutes allowed, so counting time on the guide would end
        // the exam at once. The clock starts with the first item opened.
        session.ticks->Advance(20 * kMinute);  // on the guide: the clock has not started
        ClickCell(exam.Grid(), 1);
        QCOMPARE(exam.CountdownLabel()->text(), QStringLiteral("Quedan 15:00"));

        ClickCell(exam.Grid(), 2);
        auto* form = qobject_cast<ChoiceItemForm*>(exam.OpenItemForm());
        form->setFocus();
        form->SelectOption(2);
        // Taken before any warning appears, so the later comparison proves that the warning did
        // not move the keyboard focus.
        QWidget* focused = QApplication::focusWidget();
        // Stops one second short of the 10-minute mark to show that the warning is not early.
        Pass(session, 5 * kMinute - kSecond);
        QVERIFY(!exam.TimeWarning()->isVisible());
        QCOMPARE(exam.CountdownLabel()->text(), QStringLiteral("Quedan 10:01"));
        Pass(session, kSecond);
        QCOMPARE(exam.CountdownLabel()->text(), QStringLiteral("Quedan 10:00"));
        QVERIFY(exam.TimeWarning()->isVisible());
        QCOMPARE(exam.TimeWarning()->text(), QStringLiteral("Quedan 10 minutos para terminar el examen."));
        QCOMPARE(QApplication::focusWidget(), focused);  // the answer keeps the focus
        // The warning lies over the exam without a button to close it, so mouse clicks have to
        // pass through to what is beneath.
        QVERIFY(exam.TimeWarning()->testAttribute(Qt::WA_TransparentForMouseEvents));
        Pass(session, 5 * kMinute);
        QCOMPARE(exam.TimeWarning()->text(), QStringLiteral("Quedan 5 minutos para terminar el examen."));
        // 14 of 15 minutes are gone. The last warning also needs the singular form, `Queda 1
        // minuto`.
        Pass(session, 4 * kMinute);
        QCOMPARE(exam.TimeWarning()->text(), QStringLiteral("Queda 1 minuto para terminar el examen."));
        // Up to here the warnings were only labels: no message box was shown and the window did
        // not ask to close.
        QVERIFY(closed.isEmpty());
        QVERIFY(session.messages->shown.isEmpty());

        // The tick that reaches zero finishes the exam by itself; no button is clicked.
        Pass(session, kMinute);
        QVERIFY(exam.Finished());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(session.messages->Texts(),
                 QStringList{QStringLiteral("Se terminó el tiempo del examen. Sus respuestas quedaron guardadas.")});
        // Finished as "Aceptar" finishes: the open answer graded and stored, the finish logged.
        const auto results = OpenResultsFile(ResultsPath(*installation), installation->keys.containerPassword);
        QVERIFY(results->EventLog().join('\n').contains("MSG08"));
        QVERIFY(results->Grades().join('\n').contains("CALIFICACION=1"));
        MemoryStream document;
        QVERIFY(results->ReadItem(2, document));
        // The stored option counts from 0 while `SelectOption` counts from 1, so option 2 is saved
        // as 1.
        QVERIFY(document.bytes().contains("<opcion>1</opcion>"));
        const std::optional<ExamTiming> timing = ReadExamTiming(*results);
        QVERIFY(timing);
        QCOMPARE(timing->limitMinutes, 12);
        QCOMPARE(timing->extraMinutes, 3);
        // Exactly 15 minutes: the 20 spent on the guide are missing from the record too.
        QCOMPARE(timing->elapsedMs.value_or(0), 15 * kMinute);
        QCOMPARE(timing->finishReason, QByteArray("time"));
        QCOMPARE(results->ExamInfo().value(1), QByteArray("15"));
    }

    void crashCostsSecondsAndTheRestartGoesOn() {
        const auto installation = MakeInstallation();
        SetTimeLimit(*installation, 20);
        {
            // Leaving this block destroys the session without finishing it, which plays the part
            // of the crash.
            ExamSession session;
            QVERIFY(session.Start(*installation, StartTicket("A001")));
            ClickCell(session.exam->Grid(), 1);
            // Many small ticks instead of one jump give the window the chance to save the elapsed
            // time as it goes.
            for (int m = 0; m < 14; ++m) Pass(session, kMinute);
            for (int s = 0; s < 3; ++s) Pass(session, kSecond);
            // The exam dies here: nothing more is written.
        }
        const std::optional<ExamTiming> stored = StoredTiming(*installation);
        QVERIFY(stored && stored->elapsedMs);
        // The record may lag behind the true 14:03 but must not run ahead of it, or the candidate
        // would lose time.
        QVERIFY(*stored->elapsedMs <= 14 * kMinute + 3 * kSecond);
        QVERIFY(*stored->elapsedMs >= 14 * kMinute + 3 * kSecond - 5 * kSecond);  // at most a few seconds lost
        // An empty reason marks an exam that was not finished and may go on.
        QVERIFY(stored->finishReason.isEmpty());

        ExamSession again;
        // The counter is moved before the start, so an elapsed time measured from the counter's
        // zero would use up the whole limit.
        again.ticks->Advance(3600 * kSecond);  // time while the client is down does not count
        QVERIFY(again.Start(*installation, StartTicket("A001")));
        // Worked out from the stored value, because how many seconds the crash cost is not fixed.
        const QString left = QString::fromLatin1(ExamCountdown::RemainingText(20 * kMinute - *stored->elapsedMs));
        QCOMPARE(again.exam->CountdownLabel()->text(), "Quedan " + left);
        // Opening the item sets the clock going again from the stored value, so the label must not
        // jump.
        ClickCell(again.exam->Grid(), 1);
        QCOMPARE(again.exam->CountdownLabel()->text(), "Quedan " + left);
        QVERIFY(again.exam->TimeWarning()->isVisible());  // past 10 minutes left: said once, with what is left
        // If the full 14:03 was stored, 5:57 is left and is rounded up to 6.
        QCOMPARE(again.exam->TimeWarning()->text(), QStringLiteral("Quedan 6 minutos para terminar el examen."));
        // Passing exactly the remainder must end the exam, and both sessions together must add up
        // to the full 20 minutes.
        Pass(again, 20 * kMinute - *stored->elapsedMs);
        QVERIFY(again.exam->Finished());
        QCOMPARE(StoredTiming(*installation)->elapsedMs.value_or(0), 20 * kMinute);
    }

    void timeThatRanOutBeforeAStartFinishesTheExam() {
        const auto installation = MakeInstallation();
        SetTimeLimit(*installation, 10);
        {
            ExamSession session;
            QVERIFY(session.Start(*installation, StartTicket("A001")));
            ClickCell(session.exam->Grid(), 1);
            // About six minutes are used: within the limit of 10, but beyond the 5 set next.
            for (int s = 0; s < 6; ++s) Pass(session, kMinute);
        }
        SetTimeLimit(*installation, 5);  // the office shortens the limit: the time is already up
        ExamSession late;
        // The start itself notices that no time is left. It finishes the exam in the file, tells
        // the candidate and returns false, so no item can be opened.
        QVERIFY(!late.Start(*installation, StartTicket("A001")));
        QCOMPARE(late.messages->Texts(), QStringList{QStringLiteral("El tiempo para este examen ya terminó y sus respuestas "
                                                                    "están guardadas. Llame al personal del examen.")});
        QCOMPARE(StoredTiming(*installation)->finishReason, QByteArray("time"));
        const auto results = OpenResultsFile(ResultsPath(*installation), installation->keys.containerPassword);
        // `MSG08` is the finish event. Counting it, here and after the next start, shows that the
        // exam is closed only once.
        QCOMPARE(results->EventLog().join('\n').count("MSG08"), 1);

        // Started again, it is refused without finishing twice.
        ExamSession again;
        QVERIFY(!again.Start(*installation, StartTicket("A001")));
        const auto after = OpenResultsFile(ResultsPath(*installation), installation->keys.containerPassword);
        QCOMPARE(after->EventLog().join('\n').count("MSG08"), 1);
    }

    void candidateFinishIsRecordedAndNoLimitWritesNothingNew() {
        // No limit is set for the first session, so it runs on the plain installation.
        const auto installation = MakeInstallation();
        {
            ExamSession untimed;
            QVERIFY(untimed.Start(*installation, StartTicket("A001")));
            QVERIFY(!untimed.exam->CountdownLabel()->isVisible());
            ClickCell(untimed.exam->Grid(), 1);
            Pass(untimed, 30 * kMinute);
            untimed.exam->HotAreaClick("FINALIZAR_ACEPTAR");
            QVERIFY(untimed.exam->Finished());
            QVERIFY(!untimed.exam->TimeWarning()->isVisible());
            // An exam without a limit must leave no timing record at all, not one filled with
            // zeros.
            QVERIFY(!StoredTiming(*installation));
        }
        // The same results file now meets a limit of 60 + 20 minutes. The exam was finished but
        // time remains, so it can be started again.
        SetTimeLimit(*installation, 60, "A001,20\n");
        ExamSession timed;
        QVERIFY(timed.Start(*installation, StartTicket("A001")));
        ClickCell(timed.exam->Grid(), 2);
        Pass(timed, 3 * kMinute);
        timed.exam->HotAreaClick("FINALIZAR_ACEPTAR");
        const std::optional<ExamTiming> timing = StoredTiming(*installation);
        QVERIFY(timing);
        // `candidate` and `time` tell a finish by the button from one by the clock.
        QCOMPARE(timing->finishReason, QByteArray("candidate"));
        QCOMPARE(timing->extraMinutes, 20);
        // The old clock went on from the 30 minutes stored at the first finish.
        QCOMPARE(timing->elapsedMs.value_or(0), 33 * kMinute);
    }
};

// Supplies `main` for this test program; the .moc include below must stay for the `Q_OBJECT` class
// above.
QTEST_MAIN(TestExamTimeLimit)
#include "tst_exam_time_limit.moc"
