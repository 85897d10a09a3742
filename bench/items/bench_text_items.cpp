// The text item types on their demo items (fill in or list, ordering statements, selecting
// phrases, signs at marked places): the headless Load + Grade + SaveAnswer that every item change
// runs for the item being left, and the whole item change in the exam window between the two demo
// items of each type, next to a bare write-and-flush of the same results bytes.
#include <benchmark/benchmark.h>

#include "common/BareWrite.h"
#include "common/DemoExam.h"

#include <QApplication>

#include "base/FileIo.h"
#include "data/MediaCipher.h"
#include "items/ItemFormFactory.h"
#include "items/ItemModelFactory.h"
#include "items/choice/FillInItemModel.h"
#include "items/choice/PhraseSelectionItemModel.h"
#include "items/choice/SignChoiceItemModel.h"
#include "items/choice/StatementOrderItemModel.h"

using namespace veldan;
using veldan::bench::DemoExam;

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

// Back and forth between the two demo items of one type: every change grades and stores the
// form being left, writes the results file durably and lays the other form out.
void BM_ItemChange(benchmark::State& state) {
    static const char* const kPairs[][3] = {
        {"Reactivo_TX01.xml", "Reactivo_TX02.xml", "fill in or list (type 12)"},
        {"Reactivo_TX03.xml", "Reactivo_TX04.xml", "ordering statements (type 6)"},
        {"Reactivo_TX05.xml", "Reactivo_TX06.xml", "selecting phrases (type 16)"},
        {"Reactivo_TX07.xml", "Reactivo_TX08.xml", "signs at marked places (type 4)"},
    };
    const auto& pair = kPairs[state.range(0)];
    DemoExam& exam = bench::SharedDemoExam();
    const int first = exam.Number(pair[0]);
    const int second = exam.Number(pair[1]);
    if (first == 0 || second == 0) state.SkipWithError("demo item missing");
    bool toFirst = true;
    for (auto _ : state) {
        const int number = toFirst ? first : second;
        exam.Choose(number);
        toFirst = !toFirst;
    }
    state.SetLabel(pair[2]);
    state.counters["results_bytes"] = double(QFile(exam.window->ResultsPath()).size());
}
BENCHMARK(BM_ItemChange)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)
    ->ComputeStatistics("median", bench::Median)->ReportAggregatesOnly(true);

void BM_BareWriteAndFlushOfTheResults(benchmark::State& state) {
    DemoExam& exam = bench::SharedDemoExam();
    const QByteArray bytes = ReadWholeFile(exam.window->ResultsPath());
    const QByteArray path = (exam.appData.path() + "/bare.dat").toLocal8Bit();
    for (auto _ : state) veldan::bench::BareWriteAndFlush(path, bytes);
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
    bench::SharedDemoExamSlot().reset();
    return 0;
}
