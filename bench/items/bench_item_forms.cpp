// The item forms' own share of an item change, apart from the store and the disk: for each item
// type of the demo exam, creating its form inside a shown panel, loading a demo item's document,
// placing and showing the form, painting it the first time and destroying it again, turn by turn
// over the type's demo items. The counters give the median of each step in milliseconds.
//
// The documents and the deciphered media come from the demo exam started in an offscreen exam
// window (bench/common/DemoExam.h), so the forms find their pictures where the shell puts them.
//
// VELDAN_FORM_ITERATIONS=N runs each type exactly N times, for counting instructions under
// callgrind (a loaded machine's times vary too much to compare two builds).
#include <benchmark/benchmark.h>

#include "common/ChangeTimes.h"
#include "common/DemoExam.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <map>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "items/ItemForm.h"
#include "items/ItemFormFactory.h"

using namespace veldan;

namespace {

double Milliseconds(qint64 ns) { return static_cast<double>(ns) / 1e6; }

// The demo item numbers of each item type.
std::map<int, std::vector<int>> DemoItemsByType() {
    std::map<int, std::vector<int>> items;
    const PackageStore& store = bench::SharedDemoExam().window->Store();
    for (int n = 1; n <= store.ItemCount(); ++n) items[store.ItemType(n)].push_back(n);
    return items;
}

struct StepTimes {
    std::vector<double> create, load, show, paint, destroy;
};

void BM_FormCreateLoadPaint(benchmark::State& state, int type) {
    bench::DemoExam& exam = bench::SharedDemoExam();
    const QString place = QDir(exam.window->WorkFolder()).filePath("DATOS_TEMP") + '/';
    std::vector<MemoryStream> documents;
    const std::vector<int> numbers = DemoItemsByType()[type];
    for (int number : numbers) {
        MemoryStream document;
        if (exam.window->Store().ReadItem(number, document)) documents.push_back(std::move(document));
    }
    if (documents.empty()) {
        state.SkipWithError("no demo item document");
        return;
    }
    // The exam window's preview panel: the form lives in a shown panel of the screen's size.
    QWidget panel;
    panel.resize(ItemForm::kDesignWidth, 540);
    panel.show();
    QCoreApplication::processEvents();  // exposed, so that the first paint of each form is real
    StepTimes steps;
    size_t turn = 0;
    for (auto _ : state) {
        MemoryStream& document = documents[turn++ % documents.size()];
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<ItemForm> form = CreateItemForm(type, &panel);
        const qint64 created = timer.nsecsElapsed();
        form->SetPlace(place);
        document.rewind();
        form->Load(document);
        const qint64 loaded = timer.nsecsElapsed();
        form->setGeometry(0, 0, ItemForm::kDesignWidth, panel.height());
        form->show();
        const qint64 shown = timer.nsecsElapsed();
        form->repaint();
        const qint64 painted = timer.nsecsElapsed();
        form.reset();
        const qint64 destroyed = timer.nsecsElapsed();
        state.SetIterationTime(static_cast<double>(destroyed) / 1e9);
        steps.create.push_back(Milliseconds(created));
        steps.load.push_back(Milliseconds(loaded - created));
        steps.show.push_back(Milliseconds(shown - loaded));
        steps.paint.push_back(Milliseconds(painted - shown));
        steps.destroy.push_back(Milliseconds(destroyed - painted));
    }
    state.counters["create_ms"] = bench::Median(steps.create);
    state.counters["load_ms"] = bench::Median(steps.load);
    state.counters["show_ms"] = bench::Median(steps.show);
    state.counters["paint_ms"] = bench::Median(steps.paint);
    state.counters["destroy_ms"] = bench::Median(steps.destroy);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareMediaKey(EmbeddedKeys().mediaKey);
    const int iterations = qEnvironmentVariableIntValue("VELDAN_FORM_ITERATIONS");
    for (const auto& [type, numbers] : DemoItemsByType()) {
        if (!HasItemForm(type)) continue;
        auto* registered = benchmark::RegisterBenchmark(("BM_FormCreateLoadPaint/type:" + std::to_string(type)).c_str(),
                                                        BM_FormCreateLoadPaint, type)
                               ->UseManualTime()
                               ->Unit(benchmark::kMillisecond);
        if (iterations > 0) registered->Iterations(iterations);
        else registered->MinTime(1.0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::SharedDemoExamSlot().reset();
    return 0;
}
