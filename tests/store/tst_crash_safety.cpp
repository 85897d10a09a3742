#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "PackageFixture.h"
#include "base/FileIo.h"
#include "data/PackageStore.h"

using namespace veldan;

namespace {

// Kills a process that rewrites a results file in a loop, at random moments, and opens what it
// left: always a whole package, never a torn file.
TEST(CrashSafety, KilledWriterLeavesACompleteResultsFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("FTEST.dat");
    qint64 lastRound = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        QProcess writer;
        writer.start(RESULTS_WRITER, {path});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(30000));
        QThread::msleep(QRandomGenerator::global()->bounded(1, 60));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        writer.waitForFinished();

        PackageStore store;
        ASSERT_TRUE(store.OpenPackage(ReadWholeFile(path), veldan::testing::kPassword)) << "attempt " << attempt;
        ASSERT_EQ(store.ItemCount(), 180);
        const qint64 round = store.ExamInfo().value(1).toLongLong();
        EXPECT_GE(round, 1);
        lastRound = round;
    }
    EXPECT_GE(lastRound, 1);
}

}  // namespace
