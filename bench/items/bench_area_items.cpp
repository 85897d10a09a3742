// The picture item types on their demo items: the headless Load + Grade + SaveAnswer that every
// item change runs for the item being left, and the laying out of each form from its stored
// document. The whole item change with a form of each type is measured with the exam shell's
// benchmarks.
#include <benchmark/benchmark.h>

#include <iterator>

#include "common/DemoExam.h"

#include <QApplication>

#include "base/FileIo.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "items/ItemFormFactory.h"
#include "items/ItemModelFactory.h"
#include "items/dragdrop/AreaLabelItemModel.h"
#include "items/dragdrop/AreaWordItemModel.h"
#include "items/numeric/AreaFractionItemModel.h"

using namespace veldan;
using namespace veldan::bench;

namespace {

const QString kDemoItems = QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1/");

struct DemoItem {
    int type;
    const char* file;
};
constexpr DemoItem kItems[] = {
    {3, "Reactivo_AR01.xml"},  {3, "Reactivo_AR02.xml"},  {18, "Reactivo_AR03.xml"},
    {18, "Reactivo_AR04.xml"}, {19, "Reactivo_AR05.xml"}, {19, "Reactivo_AR06.xml"},
};
constexpr int kItemCount = int(std::size(kItems));

// Load + Grade + SaveAnswer of one demo item with a stored answer, as the shell does on leaving.
void BM_LoadGradeSave(benchmark::State& state) {
    const DemoItem& item = kItems[state.range(0)];
    const QByteArray document = ReadWholeFile(kDemoItems + item.file);
    // An answered copy: every option or word placed on an area, as a candidate who answered all.
    std::unique_ptr<ItemModel> model = CreateItemModel(item.type);
    model->Load(document);
    if (auto* labels = dynamic_cast<AreaLabelItemModel*>(model.get())) {
        for (int option = 1; option <= labels->OptionCount(); ++option) labels->PlaceOnArea(option, option - 1);
    } else if (auto* words = dynamic_cast<AreaWordItemModel*>(model.get())) {
        for (int token = 0; token < words->TokenCount(); ++token) words->PlaceOnArea(token, token % words->AreaCount());
    } else if (auto* fractions = dynamic_cast<AreaFractionItemModel*>(model.get())) {
        for (int area = 0; area < fractions->AreaCount(); area += 2) fractions->ToggleArea(area);
        fractions->Numerator().SetTypedText("3");
    }
    const QByteArray answered = model->SaveAnswer();
    for (auto _ : state) {
        std::unique_ptr<ItemModel> fresh = CreateItemModel(item.type);
        fresh->Load(answered);
        benchmark::DoNotOptimize(fresh->Grade());
        benchmark::DoNotOptimize(fresh->SaveAnswer());
    }
    state.SetLabel(item.file);
}
BENCHMARK(BM_LoadGradeSave)->DenseRange(0, kItemCount - 1)->Unit(benchmark::kMicrosecond);

// One form laid out from its stored document and the exported media, as the item change ends;
// a multiple-choice item with a reference picture (Reactivo_I05) for comparison.
void BM_FormLoad(benchmark::State& state) {
    DemoExam& exam = SharedDemoExam();
    const char* file = state.range(0) < kItemCount ? kItems[state.range(0)].file : "Reactivo_I05.xml";
    const int number = exam.Number(file);
    MemoryStream document;
    if (number == 0 || !exam.window->Store().ReadItem(number, document)) state.SkipWithError("demo item missing");
    const int type = exam.window->Store().ItemType(number);
    const QString place = exam.appData.path() + "/VELDAN/InstitutoVeldan/DATOS_TEMP/";
    for (auto _ : state) {
        std::unique_ptr<ItemForm> form = CreateItemForm(type);
        form->SetPlace(place);
        form->Load(document);
        form->show();
    }
    state.SetLabel(file);
}
BENCHMARK(BM_FormLoad)->DenseRange(0, kItemCount)->Unit(benchmark::kMillisecond);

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
