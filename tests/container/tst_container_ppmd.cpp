// PPMd variant G blocks (compression modes 3, 4 and 6): round trips, streams pinned to the bytes
// the original 32-bit coder writes for the same input, the model restart, and damage.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>

#include "base/Errors.h"
#include "data/container/SfsBlockCodec.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsFormat.h"
#include "data/container/SfsPpmd.h"
#include "data/container/ppmd/PpmdModel.h"

using namespace veldan;
using namespace veldan::sfs;

namespace {
// Feeds generated and repository data through the PPMd coder and checks the result at three
// levels: the block codec chosen by mode, the stream functions taking an order and memory size,
// and the bare model. A packed block is a 4-byte information word followed by the coded stream;
// the model itself produces only the stream, so tests strip or prepend the word when they cross
// levels. The inputs built here come from fixed seeds or formulas, which is what lets some tests
// pin exact sizes and checksums. Damaged input must end in a known error text or stay within the
// announced size.
constexpr int kPpmdModes[] = {3, 4, 6};

// A 32-bit xorshift generator, so one seed gives the same sequence on every platform. The state
// must start nonzero: from 0 each shift and xor yields 0 again and the output would be all zeros.
struct Rng {
    quint32 x;
    quint32 Next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
};

// Takes the top byte of each 32-bit step, so a given size and seed reproduce the same array.
QByteArray RandomBytes(qsizetype size, quint32 seed) {
    Rng rng{seed};
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out) c = char(rng.Next() >> 24);
    return out;
}

// Random bytes whose later stretches copy earlier ones, each copy followed by a fresh byte:
// long contexts that keep branching, the fastest way to fill the model memory.
QByteArray RepeatingRandom(qsizetype size, quint32 seed) {
    Rng rng{seed};
    QByteArray out;
    out.reserve(size + 64);
    while (out.size() < 200000 && out.size() < size) out.append(char(rng.Next() >> 24));
    // Reached only once 200000 bytes exist, so the modulus below is positive. Copies are 12 to 40
    // bytes long and start at least 65 bytes before the end, so each one is complete. A round adds
    // at most 41 bytes, which the 64 spare bytes reserved above absorb before the final
    // truncation.
    while (out.size() < size) {
        const qsizetype from = qsizetype(rng.Next() % quint32(out.size() - 64));
        const qsizetype length = 12 + qsizetype(rng.Next() % 29);
        out.append(out.mid(from, length));
        out.append(char(rng.Next() >> 24));
    }
    out.truncate(size);
    return out;
}

// Spanish-looking prose in Windows-1252, lines ending in CR LF.
QByteArray Prose(qsizetype size) {
    // The pinned sizes and CRCs further down depend on these 16 words, their order and the seed;
    // changing any of them invalidates those numbers. The modulus in the loop must match the
    // number of words.
    static const char* const words[] = {"el",  "examen",       "pregunta", "respuesta", "candidato", "reactivo",
                                        "de",  "la",           "con",      "una",       "f\xF3rmula", "tiempo",
                                        "y",   "calificaci\xF3n", "por",   "n\xFAmero"};
    Rng rng{12345};
    QByteArray out;
    for (int n = 1; out.size() < size; ++n) {
        out += words[rng.Next() % 16];
        // Each eleventh word closes a line, the others are followed by a space; the final
        // truncation may cut a word or a line ending in two.
        out += n % 11 == 0 ? ".\r\n" : " ";
    }
    out.truncate(size);
    return out;
}

// A file that can't be opened yields an empty array instead of a failure, so a caller that depends
// on the content has to check for that itself.
QByteArray SourceFile(const char* path) {
    QFile file(QStringLiteral(VELDAN_SOURCE_DIR "/") + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray DemoItemDocuments() {
    QByteArray all;
    for (const char* programme : {"1", "2"}) {
        const QDir dir(QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/") + QString::fromLatin1(programme));
        // Sorting by name fixes the order in which the documents are joined, whatever order the
        // file system lists them in.
        for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly)) all += file.readAll();
        }
    }
    return all;
}

// An uncompressed 24-bit picture: soft gradients with a few hard edges.
QByteArray Bitmap(int width, int height) {
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool box = (x / 40 + y / 40) % 5 == 0;
            // Narrowing to char wraps x at 256, so a 300-pixel row has one more hard edge there
            // besides the 40-pixel boxes.
            out.append(char(box ? 0xFF : x));
            out.append(char(box ? 0x20 : (x + y) / 2));
            out.append(char(box ? 0x20 : y));
        }
    }
    return out;
}

quint32 Crc32(const QByteArray& bytes) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

quint16 Crc16Of(const QByteArray& bytes) { return Crc16(bytes.constData(), std::size_t(bytes.size())); }

QByteArray Compress(int mode, const QByteArray& plain) { return CompressBlock(mode, plain.constData(), plain.size()); }

// Size and CRC-16 are computed from the expected plain bytes, standing for what a container would
// have recorded beside the block.
QByteArray Decompress(int mode, const QByteArray& packed, const QByteArray& plain) {
    return DecompressBlock(mode, packed, quint32(plain.size()), Crc16Of(plain));
}

// Turns the outcome into text so that success and each kind of refusal can be compared alike. Only
// Error is caught; another exception type would escape and fail the test.
std::string DecompressError(const QByteArray& packed, quint32 plainSize, quint16 crc) {
    try {
        DecompressBlock(3, packed, plainSize, crc);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}
}  // namespace

TEST(ContainerPpmd, ModesNameTheirOrderAndMemoryInTheInformationWord) {
    // The low 4 bits hold order minus 1, the next 8 bits megabytes minus 1, and the top 4 bits the
    // variant. For mode 3, 0x6184 gives 4 + 1 = order 5 and 0x18 + 1 = 25 MB.
    const struct {
        int mode;
        int order, megabytes;
        quint32 word;
    } cases[] = {{3, 5, 25, 0x6184}, {4, 13, 50, 0x631C}, {6, 3, 10, 0x6092}};
    for (const auto& c : cases) {
        const PpmdParameters p = PpmdParametersForMode(c.mode);
        EXPECT_EQ(p.order, c.order) << c.mode;
        EXPECT_EQ(p.megabytes, c.megabytes) << c.mode;
        EXPECT_EQ(PpmdInfoWord(p), c.word) << c.mode;
        const QByteArray packed = Compress(c.mode, "hola");
        quint32 word = 0;
        memcpy(&word, packed.constData(), 4);
        EXPECT_EQ(word, c.word) << c.mode;
    }
    // A reader takes the word's parameters, whatever the mode says.
    const QByteArray plain = Prose(5000);
    // Order 7 with 2 MB belongs to none of the three modes, and PpmdDecompress receives no
    // parameters, so this passes only if they are read from the word. The next line packs as mode
    // 4 and unpacks as mode 6 for the same reason.
    const PpmdParameters other{7, 2};
    EXPECT_EQ(PpmdDecompress(PpmdCompress(other, plain.constData(), plain.size()), quint32(plain.size())), plain);
    EXPECT_EQ(Decompress(6, Compress(4, plain), plain), plain);
    EXPECT_THROW(PpmdParametersForMode(5), Error);
}

TEST(ContainerPpmd, EveryModeRoundTripsEveryKindOfContent) {
    const QByteArray png = SourceFile("docs/screenshots/item.png");
    ASSERT_FALSE(png.isEmpty());
    const QByteArray items = DemoItemDocuments();
    ASSERT_GT(items.size(), 10000);
    const struct {
        const char* name;
        QByteArray bytes;
    } contents[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray(1, '\xE9')},
        {"text", SourceFile("demo/source/media/Lectura_sueno.htm") + Prose(400000)},
        {"item documents", items},
        {"png picture", png},
        {"raw bitmap", Bitmap(300, 200)},
        {"random bytes", RandomBytes(300000, 7)},
        {"one repeated byte", QByteArray(200000, 'a')},
    };
    for (int mode : kPpmdModes) {
        for (const auto& c : contents) {
            // The codec works on one block at a time, so longer content is cut to the block size
            // of the mode under test.
            const QByteArray plain = c.bytes.left(BlockSizeForMode(mode));
            const QByteArray packed = Compress(mode, plain);
            EXPECT_EQ(Decompress(mode, packed, plain), plain) << "mode " << mode << ", " << c.name;
            // Only the two text inputs must shrink below a third; random bytes and an already
            // compressed picture can't be held to a ratio.
            const bool words = QByteArray(c.name) == "text" || QByteArray(c.name) == "item documents";
            if (words) {
                EXPECT_LT(packed.size(), plain.size() / 3) << "mode " << mode << ", " << c.name;
            }
        }
    }
}

// Sizes and CRC-32s of the streams that the original coder (built for a 32-bit target) writes
// for the same inputs and parameters.
TEST(ContainerPpmd, StreamsAreThoseOfTheOriginalCoder) {
    const QByteArray small = "abracadabra, abracadabra";
    const QByteArray expected = QByteArray::fromHex("b41c9afb0e538146d749c0129d699600");
    const QByteArray packed = PpmdCompress({5, 25}, small.constData(), small.size());
    EXPECT_EQ(packed.mid(4).toHex(), expected.toHex());
    // Decoding the pinned bytes, with 0x6184 written low byte first in front, tests the decoder
    // without relying on this encoder's output.
    EXPECT_EQ(PpmdDecompress(QByteArray::fromHex("84610000") + expected, quint32(small.size())), small);

    const QByteArray prose = Prose(300000);
    const struct {
        int mode;
        qsizetype size;
        quint32 crc32;
    } cases[] = {{3, 26217, 0x7d8f866b}, {4, 28050, 0x515aad89}, {6, 26025, 0x5f3846a8}};
    for (const auto& c : cases) {
        const QByteArray stream = Compress(c.mode, prose).mid(4);
        EXPECT_EQ(stream.size(), c.size) << c.mode;
        EXPECT_EQ(Crc32(stream), c.crc32) << c.mode;
    }
}

TEST(ContainerPpmd, FullModelMemoryRestartsTheModelAtTheSameSymbolOnBothSides) {
    // Mode 4: order 13 with 50 MB; a full block of branching content outgrows the memory.
    const QByteArray plain = RepeatingRandom(BlockSizeForMode(4), 2024);
    // The model is driven directly because the restart count is read from it.
    ppmd::Model encoder(13, 50);
    std::string stream;
    encoder.Encode(reinterpret_cast<const unsigned char*>(plain.constData()), std::size_t(plain.size()), stream);
    EXPECT_GE(encoder.Restarts(), 1);
    EXPECT_EQ(stream.size(), 506877u);  // as the original coder writes it
    EXPECT_EQ(Crc32(QByteArray::fromStdString(stream)), 0x52067c6eu);

    // A fresh model with the same order and memory has to rebuild the encoder's state symbol by
    // symbol. If it restarted at a different point, the two would diverge and the bytes after it
    // would come out wrong.
    ppmd::Model decoder(13, 50);
    QByteArray back(plain.size(), '\0');
    EXPECT_EQ(decoder.Decode(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(),
                             reinterpret_cast<unsigned char*>(back.data()), std::size_t(back.size())),
              std::size_t(plain.size()));
    EXPECT_EQ(decoder.Restarts(), encoder.Restarts());
    EXPECT_TRUE(back == plain);

    // Pure random bytes in the smaller models of modes 3 and 6 restart too.
    const QByteArray random = RandomBytes(BlockSizeForMode(6), 11);
    // With only 1 MB, random data exhausts the memory within one block. The word prepended below
    // is 0x6002, that is order 3 and 1 MB, and must agree with these arguments.
    ppmd::Model small(3, 1);
    std::string out;
    small.Encode(reinterpret_cast<const unsigned char*>(random.constData()), std::size_t(random.size()), out);
    EXPECT_GE(small.Restarts(), 1);
    EXPECT_EQ(PpmdDecompress(QByteArray("\x02\x60\0\0", 4) + QByteArray::fromStdString(out), quint32(random.size())),
              random);
}

TEST(ContainerPpmd, DamagedBlocksAreRefusedWithTheFormatTexts) {
    const std::string decompressError = "TSFSAdvancedFileStream.LoadBlock - decompression error.";
    const std::string sizeError = "TSFSAdvancedFileStream.LoadBlock - decompression error, invalid size.";
    const std::string crcError = "TSFSAdvancedFileStream.LoadBlock - decompression crc error.";
    const QByteArray plain = Prose(60000);
    const quint16 crc = Crc16Of(plain);
    const quint32 size = quint32(plain.size());
    const QByteArray good = Compress(3, plain);
    ASSERT_EQ(DecompressError(good, size, crc), "(no error)");

    // Replaces only the information word and leaves the coded stream intact, so a refusal can only
    // come from the word.
    auto withWord = [&](quint32 word) {
        QByteArray b = good;
        memcpy(b.data(), &word, 4);
        return b;
    };
    QByteArray flipped = good;
    // The middle byte lies well past the word, so the parameters stay valid and the damage falls
    // in the coded data.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x10);
    const struct {
        const char* name;
        QByteArray block;
        quint32 size;
        std::string error;
    } cases[] = {
        {"shorter than the word", good.left(3), size, decompressError},
        {"variant F", withWord(0x5184), size, decompressError},
        {"order 1", withWord(0x6180), size, decompressError},
        {"cut in half", good.left(good.size() / 2), size, crcError},
        {"one bit flipped", flipped, size, crcError},
        {"announced shorter", good, size - 1, crcError},
        {"announced longer", good, size + 1, sizeError},
        {"nothing after the word", good.left(4), size, crcError},
    };
    for (const auto& c : cases) {
        const std::string error = DecompressError(c.block, c.size, crc);
        // Damaged data may decode to wrong bytes of the right length or run out early, so where a
        // CRC error is expected the size error is accepted too. The reverse doesn't hold: the
        // other cases must give their exact text.
        EXPECT_TRUE(error == c.error || (c.error == crcError && error == sizeError)) << c.name << ": " << error;
    }
}

TEST(ContainerPpmd, DecoderNeverProducesMoreThanAnnounced) {
    const QByteArray plain = Prose(10000);
    const QByteArray packed = Compress(6, plain);
    // Each size is below the real 10000, and the decoder must stop there with the matching prefix,
    // including nothing at all for 0.
    for (quint32 size : {0u, 1u, 9999u}) EXPECT_EQ(PpmdDecompress(packed, size), plain.left(size)) << size;
    // Garbage after a valid word decodes to something (or ends early) within the announced size,
    // with the announced memory.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QByteArray garbage = QByteArray("\x84\x61\0\0", 4) + RandomBytes(64 * seed, seed);
        QByteArray out;
        try {
            out = PpmdDecompress(garbage, 5000);
        } catch (const Error&) {
            // Refusing garbage is as acceptable as decoding it; only the length of what comes back
            // is checked.
            continue;
        }
        EXPECT_LE(out.size(), 5000) << seed;
    }
}
