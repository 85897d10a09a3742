// Container speed on the two shapes the client meets:
//  (a) an exam package: 180 item documents of about 6 KB and the six side files, enciphered;
//      saved after every item change, loaded and listed at start;
//  (b) a media container: about 100 MB in 500 files of mixed size, enciphered; exported whole at
//      start. BM_CpBaseline copies the same bytes with cp for comparison;
//  (c) packing many small files (what `veldan-tool pack` and `build` do): 1,000 and 5,000 files,
//      whose cost should grow with the count, not with its square.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "SfsTestUtil.h"
#include "base/FileIo.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {
const QByteArray kPassword = "benchmark-password";

QByteArray ItemXml(int n) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><datos><reactivo tipo=\"1\">";
    while (xml.size() < 6000) {
        xml += "<p>Pregunta " + QByteArray::number(n) + ": texto de relleno del reactivo con acentos "
               "\xE1\xE9\xED\xF3\xFA y una f\xF3rmula 3/4 + 1/2.</p>";
    }
    return xml + "</reactivo><respuestas/></datos>";
}

const char* const kSideFiles[] = {"Reactivos.cfg", "InfoExamen.txt", "InfoMaquina.txt",
                                  "Tiempos.txt",   "Secuencia.txt",  "Califica.txt"};

const QByteArray& Package() {
    static const QByteArray bytes = [] {
        SingleFileSystem fs(kPassword);
        QByteArray table;
        for (int i = 1; i <= 180; ++i) {
            fs.WriteFile("R" + QByteArray::number(i) + ".xml", ItemXml(i));
            table += "R" + QByteArray::number(i) + ".xml|1|Instruccion|0|0|0\r\n";
        }
        fs.WriteFile(kSideFiles[0], table);
        for (int i = 1; i < 6; ++i) fs.WriteFile(kSideFiles[i], sfstest::Pattern(2000, i));
        return fs.SaveToBytes();
    }();
    return bytes;
}

// 500 files: mostly pictures of 50-400 KB, some texts of a few KB, a few large files.
const QByteArray& Media() {
    static const QByteArray bytes = [] {
        SingleFileSystem fs(kPassword);
        for (int i = 0; i < 500; ++i) {
            const qint64 size = i % 50 == 0 ? 2'000'000 : i % 5 == 0 ? 3000 + i * 7 : 50'000 + (i * 7919) % 350'000;
            fs.WriteFile("media" + QByteArray::number(i) + ".png", sfstest::Pattern(size, i));
        }
        return fs.SaveToBytes();
    }();
    return bytes;
}

const QByteArray& Shape(int which) { return which == 0 ? Package() : Media(); }

void BM_Save(benchmark::State& state) {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(Shape(int(state.range(0))));
    for (auto _ : state) {
        // The package store's round after an item change: store the document and the six side files,
        // then save the whole container.
        fs.WriteFile("R17.xml", ItemXml(17));
        for (const char* side : kSideFiles) fs.WriteFile(side, sfstest::Pattern(2000, 3));
        MemoryStream out;
        fs.SaveToStream(out);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetLabel(state.range(0) == 0 ? "package" : "media");
}

void BM_SaveOnly(benchmark::State& state) {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(Shape(int(state.range(0))));
    fs.WriteFile("R17.xml", ItemXml(17));
    for (auto _ : state) {
        MemoryStream out;
        fs.SaveToStream(out);
        benchmark::DoNotOptimize(out.size());
    }
}

void BM_LoadAndList(benchmark::State& state) {
    const QByteArray& bytes = Shape(int(state.range(0)));
    for (auto _ : state) {
        SingleFileSystem fs(kPassword);
        fs.LoadFromStream(bytes);
        SfsSearchRecord record;
        int count = 0;
        for (int rc = fs.FindFirst("*.*", kSfsAttrArchive, record); rc == 0; rc = fs.FindNext(record)) ++count;
        fs.FindClose(record);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadOne(benchmark::State& state) {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(Shape(int(state.range(0))));
    const QByteArray name = state.range(0) == 0 ? "R90.xml" : "media101.png";
    for (auto _ : state) benchmark::DoNotOptimize(fs.ReadFile(name).size());
}

void BM_RewriteOne(benchmark::State& state) {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(Shape(int(state.range(0))));
    const QByteArray name = state.range(0) == 0 ? "R90.xml" : "media101.png";
    const QByteArray content = fs.ReadFile(name);
    for (auto _ : state) fs.WriteFile(name, content);
    state.SetBytesProcessed(state.iterations() * content.size());
}

void BM_ExportAll(benchmark::State& state) {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(Shape(int(state.range(0))));
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (const SfsSearchRecord& r : fs.List()) bytes += r.size;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.filePath("out")).removeRecursively();
        QDir().mkpath(dir.filePath("out"));
        state.ResumeTiming();
        fs.ExportFiles("*.*", dir.filePath("out"), true);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A new container filled with `count` files of 2 KB: every file is looked up by name and given a
// directory slot.
void BM_Pack(benchmark::State& state) {
    const int count = int(state.range(0));
    const QByteArray content = sfstest::Pattern(2048, 5);
    for (auto _ : state) {
        SingleFileSystem fs(kPassword);
        for (int i = 0; i < count; ++i) fs.WriteFile("file" + QByteArray::number(i) + ".txt", content);
        benchmark::DoNotOptimize(fs.PageCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Listing a container file on disk without loading its content (what a listing tool needs).
void BM_ListFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.dat");
    WriteFileAtomically(path, Shape(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(SingleFileSystem::ListFile(path, kPassword).size());
}

// The same files as BM_ExportAll/1, copied folder to folder with cp.
void BM_CpBaseline(benchmark::State& state) {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(Media());
    QTemporaryDir dir;
    fs.ExportFiles("*.*", dir.filePath("src"), false);
    qint64 bytes = 0;
    for (const SfsSearchRecord& r : fs.List()) bytes += r.size;
    const std::string command = "cp -r '" + dir.filePath("src").toStdString() + "' '" + dir.filePath("out").toStdString() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.filePath("out")).removeRecursively();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
}  // namespace

BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOne)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewriteOne)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pack)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
