// The exam shell on a 180-item package: one item exchange (from the grid's choice to the next
// form shown, durable results write included) next to a bare write-and-flush of the same results
// file, and the start-up from the window's creation to the start dialog.
#include <benchmark/benchmark.h>

#include "common/BareWrite.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "data/MediaCipher.h"
#include "base/FileIo.h"
#include "grid/NavigationGrid.h"

using namespace veldan;
using namespace veldan::test;

namespace {

std::unique_ptr<Installation>& Shared() {
    static std::unique_ptr<Installation> installation = MakeInstallation(180);
    return installation;
}

ScriptedStartDialog::Script Ticket() {
    return [](QWidget*, const StartDialogRequest&) { return StartDialogResult{true, "A001", "ANA", "ING", "1"}; };
}

// A candidate who walks through the 180 items twice: each walk of 360 changes is one exam, then
// the results file is removed and a new exam starts, so the logs grow as in a real exam.
void BM_ItemExchange(benchmark::State& state) {
    auto messages = std::make_shared<RecordingMessages>();
    auto ticks = std::make_shared<ManualTicks>();
    std::unique_ptr<ExamWindow> exam;
    int change = 0;
    qint64 resultsBytes = 0;
    for (auto _ : state) {
        if (change % 360 == 0) {
            state.PauseTiming();
            if (exam) QFile::remove(exam->ResultsPath());
            exam = std::make_unique<ExamWindow>(MakeServices(*Shared(), messages, ticks, Ticket()));
            exam->show();
            if (!exam->Start()) state.SkipWithError("start-up failed");
            exam->HotAreaClick("AYUDA_CERRAR");
            exam->Grid()->KeyMove(NavigationGrid::kKeyEnter);
            state.ResumeTiming();
        }
        exam->Grid()->KeyMove((change / 179) % 2 == 0 ? NavigationGrid::kKeyRight : NavigationGrid::kKeyLeft);
        ++change;
        ticks->Advance(999);
    }
    if (exam) resultsBytes = QFile(exam->ResultsPath()).size();
    state.counters["results_bytes"] = static_cast<double>(resultsBytes);
}
BENCHMARK(BM_ItemExchange)->Unit(benchmark::kMillisecond)->MinTime(3.0)->ComputeStatistics(
    "median", [](const std::vector<double>& v) {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    })->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareWriteAndFlushOfTheResults(benchmark::State& state) {
    const QString results = Shared()->appData + "/VELDAN/Instituto Prueba/FA001.dat";
    const QByteArray bytes = QFile::exists(results) ? ReadWholeFile(results) : QByteArray(600000, 'x');
    const QByteArray path = (Shared()->appData + "/bare.dat").toLocal8Bit();
    for (auto _ : state) {
        veldan::bench::BareWriteAndFlush(path, bytes);
    }
}
BENCHMARK(BM_BareWriteAndFlushOfTheResults)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartUpToStartDialog(benchmark::State& state) {
    auto messages = std::make_shared<RecordingMessages>();
    auto ticks = std::make_shared<ManualTicks>();
    for (auto _ : state) {
        QElapsedTimer timer;
        qint64 elapsedNs = 0;
        timer.start();
        ExamWindow exam(MakeServices(*Shared(), messages, ticks, [&](QWidget*, const StartDialogRequest&) {
            elapsedNs = timer.nsecsElapsed();
            return StartDialogResult{};  // cancel: the start-up ends there
        }));
        exam.show();
        exam.Start();
        state.SetIterationTime(static_cast<double>(elapsedNs) / 1e9);
    }
}
BENCHMARK(BM_StartUpToStartDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shared().reset();
    return 0;
}
