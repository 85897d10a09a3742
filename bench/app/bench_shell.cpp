// The exam shell's item change on 20- and 180-item exams, each change (from the grid's choice to
// the next form shown, durable results write included) timed next to a bare write-and-flush of
// exactly the results bytes that change wrote; the same with a form of each item type of the demo
// exam; the parts of a change on their own (creating and loading the multiple-choice form); and
// the start-up up to the start dialog.
//
// Scratch folders live under the system's temporary folder (TMPDIR), never in the checkout; put
// TMPDIR on the disk to measure when /tmp is not on it.
#include <benchmark/benchmark.h>

#include "common/ChangeTimes.h"
#include "common/DemoExam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "base/FileIo.h"
#include "base/MemoryStream.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/ItemFormFactory.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// One installation per item count, built once and removed before the program ends.
std::map<int, std::unique_ptr<Installation>> g_installations;

const Installation& InstallationOf(int items) {
    auto& installation = g_installations[items];
    if (!installation) installation = MakeInstallation(items);
    return *installation;
}

// A candidate who walks through the items forwards and back again, exam after exam: each exam is
// two walks (its logs grow as a real candidate's do), then its results file is removed and a new
// exam starts. Every change is timed on its own; right after it, outside the change's time, the
// results file it wrote is written again with a bare write and flush into the same folder. The
// figures are medians of these per-change times.
void BM_ItemChange(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const Installation& installation = InstallationOf(items);
    auto messages = std::make_shared<RecordingMessages>();
    auto ticks = std::make_shared<ManualTicks>();
    std::unique_ptr<ExamWindow> exam;
    const int changesPerExam = 2 * (items - 1);
    int change = 0;
    veldan::bench::ChangeTimes times;
    for (auto _ : state) {
        if (change % changesPerExam == 0) {
            state.PauseTiming();
            if (exam) QFile::remove(exam->ResultsPath());
            exam = std::make_unique<ExamWindow>(
                MakeServices(installation, messages, ticks, StartTicket("A001")));
            exam->show();
            if (!exam->Start()) {
                state.SkipWithError("start-up failed");
                break;
            }
            exam->HotAreaClick("AYUDA_CERRAR");
            exam->Grid()->KeyMove(NavigationGrid::kKeyEnter);
            state.ResumeTiming();
        }
        const auto key =
            (change % changesPerExam) < items - 1 ? NavigationGrid::kKeyRight : NavigationGrid::kKeyLeft;
        times.Time(state, *exam, [&] { exam->Grid()->KeyMove(key); });
        ++change;
        ticks->Advance(999);
    }
    if (!messages->shown.isEmpty()) state.SkipWithError(qPrintable(messages->Texts().join(" | ")));
    times.Report(state);
}
BENCHMARK(BM_ItemChange)->Arg(20)->Arg(180)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Creating the multiple-choice form of a fixture item and loading its document: the part of an
// item change that does not depend on the disk.
void BM_CreateAndLoadChoiceForm(benchmark::State& state) {
    const Installation& installation = InstallationOf(20);
    PackageStore store;
    store.OpenPackage(ReadWholeFile(installation.installFolder + "/Veldan4.dat"),
                      installation.keys.containerPassword);
    MemoryStream document;
    if (!store.ReadItem(1, document)) {
        state.SkipWithError("no item document");
        return;
    }
    QWidget panel;
    panel.resize(620, 540);
    panel.show();
    for (auto _ : state) {
        auto form = CreateItemForm(1, &panel);
        form->SetPlace(installation.dir.filePath("temp") + '/');
        document.rewind();
        form->Load(document);
        form->setGeometry(0, 0, 800, 540);
        form->show();
    }
}
BENCHMARK(BM_CreateAndLoadChoiceForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The item types of the demo exam (started once, for the item changes with a form of each type),
// each with its demo items.
std::map<int, std::vector<int>> DemoItemsByType() {
    std::map<int, std::vector<int>> items;
    const PackageStore& store = veldan::bench::SharedDemoExam().window->Store();
    for (int n = 1; n <= store.ItemCount(); ++n) items[store.ItemType(n)].push_back(n);
    return items;
}

// A candidate who goes back and forth between the demo items of one type (or in and out of the
// only one, by way of the next item), each change timed next to the bare write of its bytes.
void BM_ItemChangeWithForm(benchmark::State& state, int type) {
    veldan::bench::DemoExam& exam = veldan::bench::SharedDemoExam();
    std::vector<int> numbers = DemoItemsByType()[type];
    if (numbers.size() < 2) numbers.push_back(numbers.front() % exam.window->Store().ItemCount() + 1);
    exam.messages->shown.clear();
    exam.Choose(numbers.back());
    veldan::bench::ChangeTimes times;
    size_t turn = 0;
    for (auto _ : state) {
        const int number = numbers[turn++ % numbers.size()];
        times.Time(state, *exam.window, [&] { exam.Choose(number); });
    }
    if (!exam.messages->shown.isEmpty()) state.SkipWithError(qPrintable(exam.messages->Texts().join(" | ")));
    times.Report(state);
}

void BM_StartUpToStartDialog(benchmark::State& state) {
    const Installation& installation = InstallationOf(180);
    auto messages = std::make_shared<RecordingMessages>();
    auto ticks = std::make_shared<ManualTicks>();
    for (auto _ : state) {
        QElapsedTimer timer;
        qint64 elapsedNs = 0;
        timer.start();
        ExamWindow exam(MakeServices(installation, messages, ticks, [&](QWidget*, const StartDialogRequest&) {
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
    for (const auto& [type, numbers] : DemoItemsByType()) {
        benchmark::RegisterBenchmark(("BM_ItemChangeWithForm/type:" + std::to_string(type)).c_str(),
                                     BM_ItemChangeWithForm, type)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_installations.clear();
    veldan::bench::SharedDemoExamSlot().reset();
    return 0;
}
