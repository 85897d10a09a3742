// The single-value item types (slope, range, sequence term, figure volume, chart value) on the
// demo items: the headless Load + Grade + SaveAnswer of one item, and one item change in the exam
// window between the two demo items of a type, durable results write included, next to the bare
// write-and-flush of the same results bytes.
#include <benchmark/benchmark.h>

#include "common/BareWrite.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "app/ExamWindow.h"
#include "app/ShellServices.h"
#include "base/FileIo.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "items/ItemModelFactory.h"
#include "items/numeric/ChartValueItemModel.h"
#include "items/numeric/FigureVolumeItemModel.h"
#include "items/numeric/RangeItemModel.h"
#include "items/numeric/SequenceTermItemModel.h"
#include "items/numeric/SingleValueAnswer.h"
#include "items/numeric/SlopeItemModel.h"

using namespace veldan;

namespace {

struct DemoType {
    int type;
    const char* first;   // demo item documents, one after the other in package 1
    const char* answer;  // what the candidate types
};

constexpr DemoType kTypes[] = {
    {SlopeItemModel::kType, "Reactivo_T10A.xml", "0.67"},
    {RangeItemModel::kType, "Reactivo_T11A.xml", "75"},
    {SequenceTermItemModel::kType, "Reactivo_T13A.xml", "26"},
    {FigureVolumeItemModel::kType, "Reactivo_T15A.xml", "120"},
    {ChartValueItemModel::kType, "Reactivo_T20A.xml", "20"},
};

void BM_LoadGradeSave(benchmark::State& state) {
    const DemoType& demo = kTypes[state.range(0)];
    const QByteArray document =
        ReadWholeFile(QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1/") + QLatin1String(demo.first));
    std::unique_ptr<ItemModel> model = CreateItemModel(demo.type);
    qint64 bytes = 0;
    for (auto _ : state) {
        model->Load(document);
        TypeAnswer(*model, demo.answer);
        model->Grade();
        bytes = model->SaveAnswer().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(demo.first);
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadGradeSave)->DenseRange(0, std::size(kTypes) - 1)->Unit(benchmark::kMicrosecond);

class AcceptingMessages : public MessageBoxes {
public:
    void Show(MessageKind, const QString&) override {}
};

class FixedTicks : public TickSource {
public:
    quint32 Now() override { return now += 999; }
    quint32 now = 100000;
};

class TicketDialog : public StartDialogRunner {
public:
    StartDialogResult Run(QWidget*, const StartDialogRequest&) override {
        return StartDialogResult{true, "A1001", "MARIA FERNANDA LOPEZ RUIZ", "ING", "1"};
    }
};

// The results file as the last item changes left it, for the bare write beside them.
QByteArray& LastResults() {
    static QByteArray bytes;
    return bytes;
}

double Median(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

// The candidate goes back and forth between the two demo items of one type: each change stores
// the item being left (answer, grade, logs), rewrites the results file and opens the other.
void BM_ItemChange(benchmark::State& state) {
    const DemoType& demo = kTypes[state.range(0)];
    QTemporaryDir appData;
    ShellServices services;
    services.keys = EmbeddedKeys();
    services.installFolder = QStringLiteral(VELDAN_DEMO_INSTALL);
    services.applicationData = appData.path();
    services.runIdentifier = "{00000000-0000-0000-0000-0000000BE4C4}";
    services.messages = std::make_shared<AcceptingMessages>();
    services.startDialog = std::make_shared<TicketDialog>();
    services.ticks = std::make_shared<FixedTicks>();
    services.wallClock = [] { return QTime(9, 0, 0); };
    services.today = [] { return QDate(2027, 1, 5); };
    services.autosaveIntervalMs = 0;
    ExamWindow exam(services);
    exam.resize(800, 600);
    exam.show();
    if (!exam.Start()) {
        state.SkipWithError("start-up failed");
        return;
    }
    exam.HotAreaClick("AYUDA_CERRAR");
    int first = 0;
    for (int n = 1; n <= exam.Store().ItemCount(); ++n)
        if (exam.Store().ItemField(n, 1) == demo.first) first = n;
    if (first == 0) {
        state.SkipWithError("demo item missing");
        return;
    }
    exam.SelectItem(first);
    int change = 0;
    for (auto _ : state) exam.SelectItem(first + (++change % 2));
    state.SetLabel(demo.first);
    LastResults() = ReadWholeFile(exam.ResultsPath());
    state.counters["results_bytes"] = static_cast<double>(LastResults().size());
}
BENCHMARK(BM_ItemChange)
    ->DenseRange(0, std::size(kTypes) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ComputeStatistics("median", Median)
    ->ReportAggregatesOnly(true);

void BM_BareWriteAndFlushOfTheResults(benchmark::State& state) {
    QTemporaryDir dir;
    // The results file as the item changes above wrote it (the demo package when run alone).
    const QByteArray bytes = LastResults().isEmpty() ? ReadWholeFile(QStringLiteral(VELDAN_DEMO_INSTALL "/Veldan4.dat"))
                                                     : LastResults();
    const QByteArray path = (dir.path() + "/bare.dat").toLocal8Bit();
    for (auto _ : state) veldan::bench::BareWriteAndFlush(path, bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteAndFlushOfTheResults)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareMediaKey(EmbeddedKeys().mediaKey);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
