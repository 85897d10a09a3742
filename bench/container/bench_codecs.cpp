// Block codecs on the demo installation's packages: compressed size and speed of the PPMd modes
// (3: order 5, 25 MB; 4: order 13, 50 MB; 6: order 3, 10 MB) against zlib level 9 (mode 5) and
// bzip2 with 900 KB blocks (mode 9). Every file of a package is compressed on its own, in the
// block size of its mode, as the container stores it. Needs the demo built (build/demo/install).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QList>

#include "data/EmbeddedKeys.h"
#include "data/container/SfsBlockCodec.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {
const char* const kPackages[] = {"Veldan4.dat", "Veldan5.dat", "Veldan3.dat"};

struct Block {
    QByteArray plain;
    quint16 crc = 0;
};

// The plain content of every file of the package, cut into the mode's blocks.
QList<Block> Blocks(int package, int mode) {
    QFile file(QStringLiteral(VELDAN_BINARY_DIR "/demo/install/") + QString::fromLatin1(kPackages[package]));
    if (!file.open(QIODevice::ReadOnly)) return {};
    SingleFileSystem fs(EmbeddedKeys().containerPassword);
    fs.LoadFromStream(file.readAll());
    QList<Block> blocks;
    const qsizetype blockSize = qsizetype(sfs::BlockSizeForMode(mode));
    for (const SfsSearchRecord& record : fs.List()) {
        const QByteArray content = fs.ReadFile(record.name);
        for (qsizetype at = 0; at < content.size(); at += blockSize) {
            const QByteArray plain = content.mid(at, blockSize);
            blocks.append({plain, sfs::Crc16(plain.constData(), std::size_t(plain.size()))});
        }
    }
    return blocks;
}

void Label(benchmark::State& state, int package, int mode, qint64 plain, qint64 packed) {
    state.SetLabel(std::string(kPackages[package]) + " mode " + std::to_string(mode));
    state.counters["plain_KB"] = double(plain) / 1024;
    state.counters["ratio_%"] = plain ? 100.0 * double(packed) / double(plain) : 0;
    state.SetBytesProcessed(state.iterations() * plain);
}

void BM_Compress(benchmark::State& state) {
    const int package = int(state.range(0)), mode = int(state.range(1));
    const QList<Block> blocks = Blocks(package, mode);
    if (blocks.isEmpty()) return state.SkipWithError("demo installation not built");
    qint64 plain = 0, packed = 0;
    for (auto _ : state) {
        plain = packed = 0;
        for (const Block& b : blocks) {
            packed += sfs::CompressBlock(mode, b.plain.constData(), b.plain.size()).size();
            plain += b.plain.size();
        }
    }
    Label(state, package, mode, plain, packed);
}

void BM_Decompress(benchmark::State& state) {
    const int package = int(state.range(0)), mode = int(state.range(1));
    const QList<Block> blocks = Blocks(package, mode);
    if (blocks.isEmpty()) return state.SkipWithError("demo installation not built");
    QList<QByteArray> packed;
    qint64 plain = 0, packedSize = 0;
    for (const Block& b : blocks) {
        packed.append(sfs::CompressBlock(mode, b.plain.constData(), b.plain.size()));
        plain += b.plain.size();
        packedSize += packed.last().size();
    }
    for (auto _ : state) {
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            benchmark::DoNotOptimize(
                sfs::DecompressBlock(mode, packed[i], quint32(blocks[i].plain.size()), blocks[i].crc).size());
        }
    }
    Label(state, package, mode, plain, packedSize);
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int package = 0; package < 3; ++package) {
        for (int mode : {5, 9, 3, 4, 6}) b->Args({package, mode});
    }
}
}  // namespace

BENCHMARK(BM_Compress)->Apply(Modes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Apply(Modes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
