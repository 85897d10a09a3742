// Compressed files: the "QZCS" block stream, its checks and its rewriting.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "base/Errors.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {
// One block for BlockStream. With the defaults it is well formed; the other fields make its header
// or its packed bytes disagree with the plain content.
struct HandBlock {
    QByteArray plain;
    qint32 plainSizeDelta = 0;  // announce a different plain size
    quint16 crcDelta = 0;       // announce a different CRC
    bool garbage = false;       // compressed bytes that are no zlib stream
};

QByteArray Zlib(const QByteArray& plain) {
    // The buffer starts at zlib's worst-case size, and compress2 then sets length to the bytes
    // really used, which the truncation below relies on.
    uLongf length = compressBound(uLong(plain.size()));
    QByteArray out(qsizetype(length), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(plain.constData()),
              uLong(plain.size()), 1);
    out.truncate(qsizetype(length));
    return out;
}

// A block stream laid out by the table: 128-byte header, then header + bytes per block.
QByteArray BlockStream(const QList<HandBlock>& blocks, quint32 announcedCount, quint8 mode = 1) {
    // Offsets within the 128-byte header: signature at 0, block size at 4, block count at 12, the
    // fixed word at 16 and the mode at 20. The rest stays zero.
    QByteArray out(128, '\0');
    memcpy(out.data(), "QZCS", 4);
    const quint32 blockSize = 524288, magic = 0x40000000;
    memcpy(out.data() + 4, &blockSize, 4);
    memcpy(out.data() + 12, &announcedCount, 4);
    memcpy(out.data() + 16, &magic, 4);
    out[20] = char(mode);
    for (const HandBlock& b : blocks) {
        const QByteArray packed = b.garbage ? QByteArray(20, 'g') : Zlib(b.plain);
        // Four words go before the packed bytes: packed size, plain size, CRC and the offset of
        // the next block counted from the start of the stream. A first block with 11 packed bytes
        // links to 128 + 16 + 11 = 155. The link of the last block equals the stream's length.
        const quint32 header[4] = {quint32(packed.size()), quint32(b.plain.size() + b.plainSizeDelta),
                                   quint32(quint16(sfs::Crc16(b.plain.constData(), std::size_t(b.plain.size())) + b.crcDelta)),
                                   quint32(out.size() + 16 + packed.size())};
        out.append(reinterpret_cast<const char*>(header), 16).append(packed);
    }
    return out;
}

// Stores `stored` as a file's bytes (a plain write) and reads the file back through a new open.
QByteArray ReadAsStored(const QByteArray& stored, const QByteArray& password = "k") {
    // WriteFile stores the signature like any other bytes. The second container has to recognise
    // the block stream from the saved bytes alone.
    SingleFileSystem fs(password);
    fs.WriteFile("f", stored);
    SingleFileSystem loaded(password);
    loaded.LoadFromStream(fs.SaveToBytes());
    return loaded.ReadFile("f");
}

// Gives the message of the library's own errors; an exception of another type passes through and
// fails the test.
std::string ReadError(const QByteArray& stored) {
    try {
        ReadAsStored(stored);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}
}  // namespace

TEST(ContainerCompressed, StoredBytesBeginningWithTheSignatureAreABlockStream) {
    // Neither block reaches the announced 524288 bytes, so a block in the middle of the chain may
    // be short too.
    const QByteArray one(70000, 'u'), two = "segundo bloque";
    EXPECT_EQ(ReadAsStored(BlockStream({{one}, {two}}, 2)), one + two);
    // Shorter than the 128-byte header: plain bytes, signature or not.
    EXPECT_EQ(ReadAsStored("QZCS y nada mas"), "QZCS y nada mas");
    const QByteArray plainLookingAlike = QByteArray("QZCX") + QByteArray(200, 'x');
    EXPECT_EQ(ReadAsStored(plainLookingAlike), plainLookingAlike);
}

TEST(ContainerCompressed, BlockChecksUseTheFormatTextsAndNameTheFile) {
    // The first block is sound and the second one's CRC is off by one, so the check has to run per
    // block.
    EXPECT_EQ(ReadError(BlockStream({{"abc"}, {"defgh", 0, 1}}, 2)),
              "file 'f': TSFSAdvancedFileStream.LoadBlock - decompression crc error.");
    // The six bytes are announced as five here and as seven below. Too small and too large must
    // give the same text.
    EXPECT_EQ(ReadError(BlockStream({{"abcdef", -1}}, 1)),
              "file 'f': TSFSAdvancedFileStream.LoadBlock - decompression error, invalid size.");
    EXPECT_EQ(ReadError(BlockStream({{"abcdef", +1}}, 1)),
              "file 'f': TSFSAdvancedFileStream.LoadBlock - decompression error, invalid size.");
    EXPECT_EQ(ReadError(BlockStream({{"abcdef", 0, 0, true}}, 1)),
              "file 'f': TSFSAdvancedFileStream.LoadBlock - decompression error.");
    // The bytes are a valid zlib stream, but mode 3 does not read them as one: the mode byte
    // decides how a block is unpacked.
    EXPECT_EQ(ReadError(BlockStream({{"ppmd"}}, 1, 3)), "file 'f': TSFSAdvancedFileStream.LoadBlock - decompression error.");
    EXPECT_NE(ReadError(BlockStream({{"x"}}, 1, 12)), "(no error)");
}

TEST(ContainerCompressed, BlocksThatDoNotAddUpToTheContentAreDamage) {
    // A forged count or a cut chain used to read as a shorter file without a word.
    const QByteArray two = BlockStream({{"uno"}, {"dos"}}, 2);
    QByteArray brokenLink = two;
    const quint32 outside = 5000;
    // Byte 128 + 12 is the link in the first block's header. 5000 lies past the end of this short
    // stream, so one block of the two announced can be reached.
    memcpy(brokenLink.data() + 128 + 12, &outside, 4);
    struct Case {
        const char* what;
        QByteArray stored;
        const char* message;
    };
    const Case cases[] = {
        {"count beyond the blocks", BlockStream({{"uno"}, {"dos"}}, 1000000), "announces 1000000 blocks, 2 lie within"},
        {"count of 0", BlockStream({{"uno"}, {"dos"}}, 0), "ends its 0 blocks at byte 128"},
        {"count cut down", BlockStream({{"uno"}, {"dos"}}, 1), "ends its 1 blocks at byte"},
        {"chain leaving the content", brokenLink, "announces 2 blocks, 1 lie within"},
        {"content cut short", two.left(two.size() - 3), "runs past the stored content"},
        {"header alone, count 1", BlockStream({}, 1), "announces 1 blocks, 0 lie within"},
    };
    for (const Case& c : cases) {
        const std::string error = ReadError(c.stored);
        // rfind with position 0 tests for a prefix: the message must begin with the file's name
        // and the damage text.
        EXPECT_EQ(error.rfind("file 'f': damaged container: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // Without blocks the chain ends at byte 128, which is also the end of the content, so a count
    // of 0 is consistent here and not in the table above.
    EXPECT_EQ(ReadAsStored(BlockStream({}, 0)), QByteArray()) << "an empty compressed file is whole";
    EXPECT_EQ(ReadAsStored(two), "unodos");
}

TEST(ContainerCompressed, ForgedChainsAreDamage) {
    QByteArray overlapping = BlockStream({{"uno"}, {"dos"}}, 2);
    const quint32 backToFirst = 128;  // second block's header says the next one is the first again
    // The field at 128 + 12 belongs to the first block, so following it arrives at byte 128 again.
    memcpy(overlapping.data() + 128 + 12, &backToFirst, 4);
    EXPECT_THROW(ReadAsStored(overlapping), FormatError);
    QByteArray tooLarge = BlockStream({{"uno"}}, 1);
    const quint32 hugeBlock = 0xFFFFFFF0;
    // Offset 4 holds the block size, here almost 4 GB.
    memcpy(tooLarge.data() + 4, &hugeBlock, 4);
    EXPECT_THROW(ReadAsStored(tooLarge), FormatError);
    QByteArray farExtension = BlockStream({{"uno"}}, 1);
    const quint32 extension = 0xFFFFFFFF;  // would make a writer fill 4 GB before its first block
    memcpy(farExtension.data() + 23, &extension, 4);
    EXPECT_THROW(ReadAsStored(farExtension), FormatError);
}

TEST(ContainerCompressed, RewritesKeepEveryBlockReadable) {
    for (int mode : {1, 9}) {
        SingleFileSystem fs("k");
        QByteArray model(1300000, '\0');  // three 512 KB blocks in mode 1, one in mode 9
        // Runs of seven equal bytes compress well, and the content repeats after 7 * 251 = 1757
        // bytes, so a misplaced block shows up in the comparison.
        for (int i = 0; i < model.size(); ++i) model[i] = char((i / 7) % 251);
        auto stream = fs.CreateFile("c", mode);
        stream->Write(model);
        // In mode 1 this position lies inside the second block (524288 to 1048575), which has to
        // be unpacked, changed and packed again.
        stream->Seek(600000);
        stream->Write("en medio");
        model.replace(600000, 8, "en medio");
        stream->Seek(model.size());
        // The content grows to 1600000 bytes, past 3 * 524288 = 1572864, so in mode 1 a fourth
        // block begins.
        stream->Write(QByteArray(300000, 'z'));
        model.append(QByteArray(300000, 'z'));
        // The cut falls inside the second block in mode 1: that block is shortened and the later
        // ones go.
        stream->SetSize(1000000);
        model.truncate(1000000);
        SingleFileSystem loaded("k");
        // The stream is still open here, so saving must include what was written through it.
        loaded.LoadFromStream(fs.SaveToBytes());
        auto reader = loaded.OpenFile("c", 0);
        EXPECT_EQ(reader->CompressionMode(), mode);
        EXPECT_EQ(reader->ReadAll(), model) << "mode " << mode;
        // The listing gives the stored size, not the 1000000 plain bytes.
        EXPECT_LT(loaded.List().at(0).size, 100000) << "stored compressed";
    }
}
