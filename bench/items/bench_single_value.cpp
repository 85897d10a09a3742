// The single-value item types (slope, range, sequence term, figure volume, chart value) on the
// demo items: the headless Load + Grade + SaveAnswer of one item. The item change between the two
// demo items of each of these types, with its durable results write, is timed per change by
// bench_shell (BM_ItemChangeWithForm/type:N).
#include <benchmark/benchmark.h>

#include "base/FileIo.h"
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
    const QByteArray document = ReadWholeFile(QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1/") +
                                              QLatin1String(demo.first));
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

}  // namespace

BENCHMARK_MAIN();
