// The formula item types on their demo items: the headless Load + Grade + SaveAnswer that every
// item change runs for the item being left. The whole item change with a form of each type is
// measured with the exam shell's benchmarks.
#include <benchmark/benchmark.h>

#include "base/FileIo.h"
#include "items/ItemModelFactory.h"
#include "items/numeric/ComputedAnswerItemModel.h"
#include "items/numeric/EquationItemModel.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"

using namespace veldan;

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

}  // namespace

BENCHMARK_MAIN();
