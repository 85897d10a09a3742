// The package store on a 180-item package: StoreItem followed by the durable WriteResults, next
// to a bare write-and-flush of the same number of bytes to the same disk; and the data tool's
// report over 1,000 results files.
#include <benchmark/benchmark.h>

#include "common/BareWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/PackageStore.h"
#include "data/ResultsReport.h"
#include "base/TextLines.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {

const QByteArray kPassword = "clave de prueba";

QByteArray ItemDocument(int n) {
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n<datos><pregunta><![CDATA[";
    while (doc.size() < 6000) doc += "Texto del reactivo " + QByteArray::number(n) + " con contenido variado. ";
    return doc + "]]></pregunta><respuestas></respuestas><pantalla/></datos>\r\n";
}

QByteArray Package180() {
    SingleFileSystem container(kPassword);
    QByteArrayList table;
    for (int i = 1; i <= 180; ++i) {
        const QByteArray name = "R" + QByteArray::number(i) + ".xml";
        table.append(name + "|1|a|N|0|0");
        container.WriteFile(name, ItemDocument(i));
    }
    container.WriteFile("Reactivos.cfg", TextFromLines(table));
    for (const char* side : {"InfoExamen.txt", "InfoMaquina.txt", "Tiempos.txt", "Secuencia.txt", "Califica.txt"})
        container.WriteFile(side, "A001\r\n");
    return container.SaveToBytes();
}

void BM_StoreItemAndWriteResults(benchmark::State& state) {
    QTemporaryDir dir;  // under TMPDIR, never in the checkout
    const QByteArray package = Package180();
    auto store = std::make_unique<PackageStore>();
    int n = 0;
    for (auto _ : state) {
        // Each pass over the 180 items is one exam: its event log grows to 180 visits, as a
        // candidate's does, and then a new exam starts.
        if (n % 180 == 0) {
            state.PauseTiming();
            store = std::make_unique<PackageStore>();
            store->OpenPackage(package, kPassword);
            state.ResumeTiming();
        }
        MemoryStream doc(ItemDocument(n));
        store->LogVisit(n % 180 + 1, "R.xml", "", "", "", "NO", "", 12);
        store->StoreItem(doc, n % 180 + 1);
        store->WriteResults(dir.filePath("FA001.dat"));
        ++n;
    }
    state.counters["bytes"] = static_cast<double>(QFile(dir.filePath("FA001.dat")).size());
}
BENCHMARK(BM_StoreItemAndWriteResults)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the same number of bytes written and flushed to the same disk, no rename.
void BM_BareWriteAndFlush(benchmark::State& state) {
    QTemporaryDir dir;  // under TMPDIR, never in the checkout
    const QByteArray bytes = Package180();
    const QByteArray path = dir.filePath("bare.dat").toLocal8Bit();
    for (auto _ : state) {
        veldan::bench::BareWriteAndFlush(path, bytes);
    }
}
BENCHMARK(BM_BareWriteAndFlush)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Report1000ResultsFiles(benchmark::State& state) {
    QTemporaryDir dir;  // under TMPDIR, never in the checkout
    PackageStore store;
    store.OpenPackage(Package180(), kPassword);
    for (int i = 1; i <= 180; ++i) {
        store.LogVisit(i, "R.xml", "", "", "", "NO", "", 30);
        store.LogGrade(i, "R.xml", 1);
    }
    MemoryStream doc(ItemDocument(1));
    store.StoreItem(doc, 1);
    QStringList files;
    for (int i = 0; i < 1000; ++i) {
        files.append(dir.filePath(QStringLiteral("F%1.dat").arg(i)));
        QFile out(files.last());
        out.open(QIODevice::WriteOnly);
        out.write(store.ItemContainer()->SaveToBytes());
    }
    for (auto _ : state) {
        std::vector<ResultsSummary> results;
        for (const QString& f : files) results.push_back(ReadResults(f, kPassword));
        benchmark::DoNotOptimize(FormatReport(results, ReportFormat::Csv));
    }
}
BENCHMARK(BM_Report1000ResultsFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FormatReportOf1000Files(benchmark::State& state) {
    std::vector<ResultsSummary> results(1000);
    for (ResultsSummary& r : results) {
        r.file = "/data/resultados/FA0001.dat";
        r.ticket = "A0001";
        for (int i = 1; i <= 180; ++i) r.items.push_back({i, "R.xml", "1", "1", "1", 30, 1, 0, 0, 0, 0});
    }
    for (auto _ : state) benchmark::DoNotOptimize(FormatReport(results, ReportFormat::Csv));
}
BENCHMARK(BM_FormatReportOf1000Files)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
