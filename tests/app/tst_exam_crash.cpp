// Kills a running exam at random moments and checks that the results file always opens and holds
// every answer stored before the last completed item change. VELDAN_CRASH_COUNT sets the number
// of kills (`make stress` raises it).
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <csignal>

#include "ShellFixture.h"
#include "base/FileIo.h"
#include "data/PackageStore.h"
#include "items/choice/ChoiceItemModel.h"

using namespace veldan;
using namespace veldan::test;

// All kills share one installation, so each new driver resumes from the results file that the
// previous kill left behind.
class TestExamCrash : public QObject {
    Q_OBJECT

private slots:
    void killedExamKeepsEveryStoredAnswer() {
        const auto installation = MakeInstallation();
        // Unset, non-numeric, zero and negative values all fall back to 5 kills.
        const int kills = qEnvironmentVariableIntValue("VELDAN_CRASH_COUNT") > 0
                              ? qEnvironmentVariableIntValue("VELDAN_CRASH_COUNT")
                              : 5;
        const QString results = installation->appData + "/VELDAN/Instituto Prueba/FA001.dat";
        for (int kill = 0; kill < kills; ++kill) {
            QProcess driver;
            driver.start(EXAM_DRIVER, {installation->installFolder, installation->appData});
            QVERIFY(driver.waitForStarted());
            // The first output comes after start-up, just before the first item change, so the
            // kill lands while answers are being stored.
            QVERIFY(driver.waitForReadyRead(30000));
            QThread::msleep(QRandomGenerator::global()->bounded(5, 120));
            ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
            driver.waitForFinished();

            // What the driver acknowledged: per item the last stored option, and the one in flight.
            QMap<int, int> stored;
            QPair<int, int> pending{0, 0};
            // The lines "storing 1 1", "stored", "storing 2 2" leave stored = {1: 1} and pending =
            // {2, 2}. The comma keeps both assignments under the `if`.
            for (const QByteArray& line : driver.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                if (words.value(0) == "storing") pending = {words.value(1).toInt(), words.value(2).toInt()};
                if (words.value(0) == "stored" && pending.first) stored[pending.first] = pending.second, pending = {0, 0};
            }

            PackageStore store;
            QVERIFY2(store.OpenPackage(ReadWholeFile(results), installation->keys.containerPassword),
                     qPrintable(QStringLiteral("kill %1: the results file does not open").arg(kill)));
            QCOMPARE(store.ItemCount(), 3);
            for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                MemoryStream document;
                QVERIFY(store.ReadItem(it.key(), document));
                ChoiceItemModel model;
                model.Load(document);
                const int found = model.SelectedOption();
                // The kill can fall between writing the file and printing "stored", so the newer
                // option is accepted too. If item 2 has 2 stored and 4 pending, finding 2 or 4
                // passes and finding 3 fails.
                const bool inFlight = pending.first == it.key() && pending.second == found;
                QVERIFY2(found == it.value() || inFlight,
                         qPrintable(QStringLiteral("kill %1, item %2: stored %3, found %4")
                                        .arg(kill).arg(it.key()).arg(it.value()).arg(found)));
            }
        }
    }
};

QTEST_MAIN(TestExamCrash)
#include "tst_exam_crash.moc"
