/*
 * Packs and unpacks single blocks of a compressed stream, choosing zlib, bzip2 or PPMd by the mode
 * number. Both directions refuse an unknown mode first, so the helpers that map a mode to a level
 * or block size can treat their last case as the one mode left. Unpacking compares the length and
 * then the CRC of the plain bytes with the values passed in, and returns data only when both
 * agree.
 */
#include "data/container/SfsBlockCodec.h"

#include <bzlib.h>
#include <zlib.h>

#include <string>

#include "base/Errors.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsFormat.h"
#include "data/container/SfsPpmd.h"

namespace veldan::sfs {

namespace {
constexpr char kInvalidSize[] = "TSFSAdvancedFileStream.LoadBlock - decompression error, invalid size.";
constexpr char kCrcError[] = "TSFSAdvancedFileStream.LoadBlock - decompression crc error.";
constexpr char kDecompressError[] = "TSFSAdvancedFileStream.LoadBlock - decompression error.";

bool IsZlibMode(int mode) { return mode == 1 || mode == 2 || mode == 5; }
bool IsBzip2Mode(int mode) { return mode == 7 || mode == 8 || mode == 9; }
int ZlibLevel(int mode) { return mode == 1 ? 1 : mode == 2 ? 5 : 9; }
int Bzip2Blocks100k(int mode) { return mode == 7 ? 2 : mode == 8 ? 6 : 9; }

[[noreturn]] void RefuseMode(int mode) {
    throw Error("invalid compression mode " + std::to_string(mode) + " (0 to 9)");
}

// The decoder stops at the announced size, or earlier at the stream's end mark (a short block).
QByteArray DecompressPpmd(const QByteArray& compressed, quint32 plainSize, quint16 crc) {
    QByteArray out;
    try {
        out = PpmdDecompress(compressed, plainSize);
    } catch (const Error&) {
        // Whatever the decoder reports becomes the one text used for undecodable data, so callers
        // see the same message for each codec.
        throw Error(kDecompressError);
    }
    if (out.size() != qsizetype(plainSize)) throw Error(kInvalidSize);
    if (Crc16(out.constData(), std::size_t(out.size())) != crc) throw Error(kCrcError);
    return out;
}
}  // namespace

// Gives the number of plain bytes per block for a mode, and 0 for a mode that has no blocks.
quint32 BlockSizeForMode(int mode) {
    switch (mode) {
        case 1: case 6: case 7: return 524288;
        case 2: case 3: case 8: return 1048576;
        case 4: case 5: case 9: return 1572864;
        default: return 0;
    }
}

bool IsPpmdMode(int mode) { return mode == 3 || mode == 4 || mode == 6; }

void CheckWritableMode(int mode) {
    if (!IsZlibMode(mode) && !IsBzip2Mode(mode) && !IsPpmdMode(mode)) RefuseMode(mode);
}

QByteArray CompressBlock(int mode, const char* plain, qsizetype size) {
    CheckWritableMode(mode);
    if (IsPpmdMode(mode)) return PpmdCompress(PpmdParametersForMode(mode), plain, size);
    QByteArray out;
    if (IsZlibMode(mode)) {
        // length goes in as the buffer's capacity and comes back as the bytes used. compressBound
        // covers the worst case, so data that does not shrink still fits.
        uLongf length = compressBound(uLong(size));
        out.resize(qsizetype(length));
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(plain),
                      uLong(size), ZlibLevel(mode)) != Z_OK) {
            throw Error("zlib compression failed");
        }
        out.truncate(qsizetype(length));
        return out;
    }
    // bzip2 asks for room of the input plus 1 percent plus 600 bytes; the extra byte makes up for
    // the division rounding down. A block of 1048576 bytes gets 1048576 + 10485 + 601 = 1059662.
    unsigned int length = static_cast<unsigned int>(size + size / 100 + 601);
    out.resize(qsizetype(length));
    if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(plain), static_cast<unsigned int>(size),
                                 Bzip2Blocks100k(mode), 0, 0) != BZ_OK) {
        throw Error("bzip2 compression failed");
    }
    out.truncate(qsizetype(length));
    return out;
}

QByteArray DecompressBlock(int mode, const QByteArray& compressed, quint32 plainSize, quint16 crc) {
    CheckWritableMode(mode);
    if (IsPpmdMode(mode)) return DecompressPpmd(compressed, plainSize, crc);
    // One spare byte tells "more than announced" apart from "exactly as announced".
    QByteArray out(qsizetype(plainSize) + 1, Qt::Uninitialized);
    qsizetype produced = 0;
    if (IsZlibMode(mode)) {
        uLongf length = uLongf(out.size());
        uLong sourceLength = uLong(compressed.size());
        const int rc = uncompress2(reinterpret_cast<Bytef*>(out.data()), &length,
                                   reinterpret_cast<const Bytef*>(compressed.constData()), &sourceLength);
        // A full buffer means that the stream holds more than announced. With plainSize 100 the
        // buffer takes 101 bytes: a longer stream is stopped here, or ends at exactly 101 and
        // fails the size comparison below, as one of 99 bytes does.
        if (rc == Z_BUF_ERROR && length == uLongf(out.size())) throw Error(kInvalidSize);
        if (rc != Z_OK) throw Error(kDecompressError);
        produced = qsizetype(length);
    } else {
        unsigned int length = static_cast<unsigned int>(out.size());
        const int rc = BZ2_bzBuffToBuffDecompress(out.data(), &length, const_cast<char*>(compressed.constData()),
                                                  static_cast<unsigned int>(compressed.size()), 0, 0);
        if (rc == BZ_OUTBUFF_FULL) throw Error(kInvalidSize);
        if (rc != BZ_OK) throw Error(kDecompressError);
        produced = qsizetype(length);
    }
    if (produced != qsizetype(plainSize)) throw Error(kInvalidSize);
    out.truncate(produced);
    // The CRC covers the plain bytes, so it also catches compressed data that decodes without
    // complaint to the right length but the wrong content.
    if (Crc16(out.constData(), std::size_t(out.size())) != crc) throw Error(kCrcError);
    return out;
}

}  // namespace veldan::sfs
