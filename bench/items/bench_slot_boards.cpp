// The slot-board item types (sorting into categories, ordering numbers, word groups) on their
// demo items: headless Load + Grade + SaveAnswer of an answered item, and the exam shell's item
// change between forms of one type on a 180-item package (durable results write included) next
// to a bare write-and-flush of the same results file.
#include <benchmark/benchmark.h>

#include "common/ChangeTimes.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "base/FileIo.h"
#include "data/InstallationBuilder.h"
#include "data/KeySet.h"
#include "data/MediaCipher.h"
#include "grid/NavigationGrid.h"
#include "items/ItemFormFactory.h"
#include "items/ItemModelFactory.h"
#include "items/dragdrop/SlotBoardModel.h"

using namespace veldan;
using namespace veldan::test;

namespace {

constexpr int kItems = 180;

struct SlotType {
    int type;
    QStringList documents;  // demo items of package 1
    // The pictures those items name, drawn here at the demo's sizes (the demo's own art is not
    // built with the benchmarks).
    QList<std::pair<QString, QSize>> media;
};

const QList<SlotType>& Types() {
    static const QList<SlotType> types = {
        {5,
         {"Reactivo_T05A.xml", "Reactivo_T05B.xml"},
         {{"FondoReactivo.png", {620, 540}},
          {"CajaInicio.png", {580, 126}},
          {"CajaCategoria.png", {186, 200}},
          {"FichaInicio.png", {210, 56}},
          {"FichaCategoria.png", {210, 56}},
          {"Termometro.png", {150, 170}}}},
        {14,
         {"Reactivo_T14A.xml", "Reactivo_T14B.xml"},
         {{"FondoOrden.png", {620, 540}},
          {"CajaNumeros.png", {572, 70}},
          {"CajaNumero.png", {104, 80}},
          {"FichaNumero.png", {176, 88}},
          {"FichaNumeroSel.png", {176, 88}}}},
        {17,
         {"Reactivo_T17A.xml", "Reactivo_T17B.xml"},
         {{"FondoReactivo.png", {620, 540}},
          {"CajaPalabras.png", {572, 104}},
          {"CajaGrupo.png", {572, 80}},
          {"FichaPalabra.png", {208, 72}},
          {"Grupo_mariposa.png", {44, 44}},
          {"Grupo_rana.png", {44, 44}},
          {"Ciclo_huevo.png", {34, 34}},
          {"Ciclo_oruga.png", {34, 34}},
          {"Ciclo_crisalida.png", {34, 34}},
          {"Ciclo_mariposa.png", {34, 34}},
          {"Ciclo_huevos.png", {34, 34}},
          {"Ciclo_renacuajo.png", {34, 34}},
          {"Ciclo_ranita.png", {34, 34}},
          {"Ciclo_rana.png", {34, 34}}}},
    };
    return types;
}

const SlotType& TypeAt(int index) {
    return Types().at(index);
}

QByteArray DemoDocument(const QString& name) {
    return ReadWholeFile(QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1/") + name);
}

std::unique_ptr<SlotBoardModel> NewModel(int type) {
    return std::unique_ptr<SlotBoardModel>(static_cast<SlotBoardModel*>(CreateItemModel(type).release()));
}

// The document after a candidate made a few drops (keyboard targets, as the keyboard path would).
QByteArray AnsweredDocument(int type, const QByteArray& document) {
    std::unique_ptr<SlotBoardModel> model = NewModel(type);
    model->Load(document);
    for (int drop = 0; drop < 4; ++drop) {
        const QList<BoardPiece> pieces = model->Pieces();
        const BoardPiece piece = pieces.at(drop % pieces.size());
        const QList<BoardTarget> targets = model->KeyboardTargets(piece);
        if (!targets.isEmpty()) model->Drop(piece, targets.first());
    }
    return model->SaveAnswer();
}

void BM_LoadGradeSave(benchmark::State& state) {
    const SlotType& slotType = TypeAt(int(state.range(0)));
    const QByteArray document = AnsweredDocument(slotType.type, DemoDocument(slotType.documents.first()));
    std::unique_ptr<SlotBoardModel> model = NewModel(slotType.type);
    for (auto _ : state) {
        model->Load(document);
        benchmark::DoNotOptimize(model->Grade());
        benchmark::DoNotOptimize(model->SaveAnswer());
    }
    state.SetLabel("type " + std::to_string(slotType.type));
}

// A picture like the demo's own: flat colours, a rounded border, a caption.
QImage MediaPicture(const QSize& size) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x03, 0x69, 0xA1), 2));
    painter.setBrush(QColor(0xF8, 0xFA, 0xFC));
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 8, 8);
    painter.fillRect(QRect(0, 0, size.width(), std::min(24, size.height() / 4)), QColor(0x0E, 0xA5, 0xE9));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Veldan"));
    return picture;
}

// The form alone: created, loaded with the answered demo item from an enciphered place, painted
// once and destroyed, as the item change does; with the demo's pictures (second argument 1) or
// without any (0), which shows the cost of decoding them.
void BM_FormLoad(benchmark::State& state) {
    const SlotType& slotType = TypeAt(int(state.range(0)));
    const bool withPictures = state.range(1) != 0;
    const QByteArray document = AnsweredDocument(slotType.type, DemoDocument(slotType.documents.first()));
    QTemporaryDir place;
    const QByteArray key = LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey;
    for (const auto& [name, size] : slotType.media) {
        if (!withPictures) break;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        MediaPicture(size).save(&buffer, "PNG");
        WriteFileAtomically(place.filePath(name), EncipherMedia(png, key));
    }
    QWidget host;
    host.resize(620, 540);
    host.show();
    for (auto _ : state) {
        std::unique_ptr<ItemForm> form = CreateItemForm(slotType.type, &host);
        form->SetPlace(place.path() + "/");
        form->Load(MemoryStream(document));
        form->show();
        benchmark::DoNotOptimize(form->grab());
    }
    state.SetLabel("type " + std::to_string(slotType.type) + (withPictures ? ", pictures" : ", no pictures"));
}

// The test installation with programme 1 holding 180 items of one slot-board type.
std::unique_ptr<Installation> TypeInstallation(const SlotType& slotType) {
    std::unique_ptr<Installation> installation = MakeInstallation(3);
    const QString source = installation->dir.filePath("src");
    const QString package = source + "/packages/1";
    QDir(package).removeRecursively();
    QDir().mkpath(package);
    QByteArray table;
    for (int n = 1; n <= kItems; ++n) {
        const QString name = QStringLiteral("R%1.xml").arg(n, 3, 10, QLatin1Char('0'));
        WriteFileAtomically(package + "/" + name,
                            DemoDocument(slotType.documents.at(n % slotType.documents.size())));
        table += name.toLatin1() + "|" + QByteArray::number(slotType.type) + "|a|N|0|0\r\n";
    }
    WriteFileAtomically(package + "/Reactivos.cfg", table);
    for (const auto& [name, size] : slotType.media) MediaPicture(size).save(source + "/media/" + name);
    QDir(installation->installFolder).removeRecursively();
    InstallationBuilder(installation->keys).Build(source, installation->installFolder);
    return installation;
}

std::unique_ptr<Installation>& Shared(int index) {
    static std::vector<std::unique_ptr<Installation>> installations(Types().size());
    if (!installations.at(index)) installations.at(index) = TypeInstallation(TypeAt(index));
    return installations.at(index);
}

ScriptedStartDialog::Script Ticket() {
    return [](QWidget*, const StartDialogRequest&) {
        return StartDialogResult{true, "A001", "ANA", "ING", "1"};
    };
}

// A candidate walking through the items and back, as in the multiple-choice benchmark; each change
// timed next to the bare write and flush of the results bytes it wrote.
void BM_ItemExchange(benchmark::State& state) {
    const int index = int(state.range(0));
    auto messages = std::make_shared<RecordingMessages>();
    auto ticks = std::make_shared<ManualTicks>();
    std::unique_ptr<ExamWindow> exam;
    veldan::bench::ChangeTimes times;
    int change = 0;
    for (auto _ : state) {
        if (change % 360 == 0) {
            state.PauseTiming();
            if (exam) QFile::remove(exam->ResultsPath());
            exam = std::make_unique<ExamWindow>(MakeServices(*Shared(index), messages, ticks, Ticket()));
            exam->show();
            if (!exam->Start()) {
                state.SkipWithError("start-up failed");
                break;
            }
            exam->HotAreaClick("AYUDA_CERRAR");
            exam->Grid()->KeyMove(NavigationGrid::kKeyEnter);
            state.ResumeTiming();
        }
        const auto key = (change / 179) % 2 == 0 ? NavigationGrid::kKeyRight : NavigationGrid::kKeyLeft;
        times.Time(state, *exam, [&] { exam->Grid()->KeyMove(key); });
        ++change;
        ticks->Advance(999);
    }
    if (!messages->shown.isEmpty()) state.SkipWithError(messages->Texts().join(" | ").toStdString().c_str());
    times.Report(state);
    state.SetLabel("type " + std::to_string(TypeAt(index).type));
}

void AllTypes(benchmark::internal::Benchmark* benchmark) {
    for (int index = 0; index < int(Types().size()); ++index) benchmark->Arg(index);
}

BENCHMARK(BM_LoadGradeSave)->Apply(AllTypes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormLoad)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (int index = 0; index < int(Types().size()); ++index)
            benchmark->Args({index, 0})->Args({index, 1});
    })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemExchange)->Apply(AllTypes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int index = 0; index < int(Types().size()); ++index) Shared(index).reset();
    return 0;
}
