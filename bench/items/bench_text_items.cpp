// The text item types on their demo items (fill in or list, ordering statements, selecting
// phrases, signs at marked places): the headless Load + Grade + SaveAnswer that every item change
// runs for the item being left. The whole item change with a form of each type is measured with
// the exam shell's benchmarks.
#include <benchmark/benchmark.h>

#include "base/FileIo.h"
#include "items/ItemModelFactory.h"
#include "items/choice/FillInItemModel.h"
#include "items/choice/PhraseSelectionItemModel.h"
#include "items/choice/SignChoiceItemModel.h"
#include "items/choice/StatementOrderItemModel.h"

using namespace veldan;

namespace {

const QString kDemoItems = QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1/");

struct DemoItem {
    int type;
    const char* file;
};
constexpr DemoItem kItems[] = {
    {12, "Reactivo_TX01.xml"}, {12, "Reactivo_TX02.xml"}, {6, "Reactivo_TX03.xml"}, {6, "Reactivo_TX04.xml"},
    {16, "Reactivo_TX05.xml"}, {16, "Reactivo_TX06.xml"}, {4, "Reactivo_TX07.xml"}, {4, "Reactivo_TX08.xml"},
};

// Answers every part of the item, as a candidate who answered all.
void AnswerAll(ItemModel& model) {
    if (auto* fillIn = dynamic_cast<FillInItemModel*>(&model)) {
        for (int row = 1; row <= FillInItemModel::kRowCount; ++row) {
            fillIn->SetCapture(row, "28.2");
            fillIn->ChooseListEntry(row, 1);
        }
    } else if (auto* order = dynamic_cast<StatementOrderItemModel*>(&model)) {
        for (int statement = order->ShownCount(); statement >= 1; --statement) order->PlaceStatement(statement);
    } else if (auto* phrases = dynamic_cast<PhraseSelectionItemModel*>(&model)) {
        for (int phrase = 1; phrase <= phrases->PhraseCount(); ++phrase) phrases->TogglePhrase(phrases->PhraseId(phrase));
    } else if (auto* signs = dynamic_cast<SignChoiceItemModel*>(&model)) {
        for (int token = 1; token <= signs->TokenCount(); ++token) signs->ChooseOption(token, 1);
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
