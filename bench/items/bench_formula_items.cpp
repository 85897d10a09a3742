// The formula item types on their demo items: the headless Load + Grade + SaveAnswer that every
// item change runs for the item being left, and the whole item change in the exam window between
// two demo items of each type, next to a bare write-and-flush of the same results bytes.
#include <benchmark/benchmark.h>

#include "common/BareWrite.h"
#include "common/DemoExam.h"

#include <QApplication>

#include "base/FileIo.h"
#include "data/MediaCipher.h"
#include "items/ItemModelFactory.h"
#include "items/numeric/ComputedAnswerItemModel.h"
#include "items/numeric/EquationItemModel.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"

using namespace veldan;
using namespace veldan::bench;

namespace {

const QString kDemoItems = QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1/");

struct DemoItem {
    int type;
    const char* file;
};
constexpr DemoItem kItems[] = {
    {7, "Reactivo_C07A.xml"},  {7, "Reactivo_C07B.xml"},  {8, "Reactivo_E08A.xml"},  {8, "Reactivo_E08B.xml"},
    {21, "Reactivo_F21A.xml"}, {21, "Reactivo_F21B.xml"}, {22, "Reactivo_F22A.xml"}, {22, "Reactivo_F22B.xml"},
};

// Every box and list of the item answered, as a candidate who answered all.
void AnswerAll(ItemModel& model) {
    auto type = [](NumericEntry& box, const QByteArray& text) {
        box.SetTypedText(text);
        box.Leave();
    };
    if (auto* computed = dynamic_cast<ComputedAnswerItemModel*>(&model)) {
        for (int n = 1; n <= computed->Rows(); ++n) {
            type(computed->Numerator(n), "9");
            type(computed->Denominator(n), "2");
            type(computed->Decimal(n), "360");
            computed->ChooseUnit(n, 1);
        }
    } else if (auto* equations = dynamic_cast<EquationItemModel*>(&model)) {
        type(equations->Box(1), "2");
        type(equations->Box(2), "3");
    } else if (auto* entry = dynamic_cast<FormulaEntryItemModel*>(&model)) {
        entry->SetFormulaText("3x+y");
    } else if (auto* graph = dynamic_cast<GraphFormulaItemModel*>(&model)) {
        graph->SetFormulaText("x^2-4");
        graph->SetAnswerX("2");
        graph->SetAnswerY("0");
        graph->ChooseGraph(0);
    }
}

// Load + Grade + SaveAnswer of one demo item with a stored answer, as the shell does on leaving.
void BM_LoadGradeSave(benchmark::State& state) {
    const DemoItem& item = kItems[state.range(0)];
    std::unique_ptr<ItemModel> model = CreateItemModel(item.type);
    model->Load(ReadWholeFile(kDemoItems + item.file));
    AnswerAll(*model);
    const QByteArray answered = model->SaveAnswer();
    for (auto _ : state) {
        std::unique_ptr<ItemModel> fresh = CreateItemModel(item.type);
        fresh->Load(answered);
        benchmark::DoNotOptimize(fresh->Grade());
        benchmark::DoNotOptimize(fresh->SaveAnswer());
    }
    state.SetLabel(item.file);
}
BENCHMARK(BM_LoadGradeSave)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// Back and forth between two demo items of one type: every change grades and stores the form
// being left, writes the results file durably and lays the other form out.
void BM_ItemChange(benchmark::State& state) {
    const DemoItem& first = kItems[2 * state.range(0)];
    const DemoItem& second = kItems[2 * state.range(0) + 1];
    DemoExam& exam = SharedDemoExam();
    const int numbers[] = {exam.Number(first.file), exam.Number(second.file)};
    if (numbers[0] == 0 || numbers[1] == 0) state.SkipWithError("demo item missing");
    int next = 0;
    for (auto _ : state) {
        exam.Choose(numbers[next]);
        next = 1 - next;
    }
    state.SetLabel("type " + std::to_string(first.type));
    state.counters["results_bytes"] = double(QFile(exam.window->ResultsPath()).size());
}
BENCHMARK(BM_ItemChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)
    ->ComputeStatistics("median", Median)->ReportAggregatesOnly(true);

void BM_BareWriteAndFlushOfTheResults(benchmark::State& state) {
    DemoExam& exam = SharedDemoExam();
    const QByteArray bytes = ReadWholeFile(exam.window->ResultsPath());
    const QByteArray path = (exam.appData.path() + "/bare.dat").toLocal8Bit();
    for (auto _ : state) BareWriteAndFlush(path, bytes);
    state.counters["results_bytes"] = double(bytes.size());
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
    SharedDemoExamSlot().reset();
    return 0;
}
