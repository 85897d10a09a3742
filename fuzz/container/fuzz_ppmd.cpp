// The PPMd block codec on arbitrary bytes. The low bits of the first byte choose what is fuzzed:
//   0, 2: the rest is a compressed block (information word included) decoded to the plain size
//         given by the next two bytes, directly and through the container's block codec;
//   1:    the rest is plain data, compressed with the order the first byte names in a 1 MB
//         model and decoded again, which must give the data back;
//   3:    the same for 64 KB made of the rest, every other copy of it scrambled, enough to fill
//         the 1 MB model so that both sides restart it.
// Any crash, sanitizer report, hang, runaway allocation or failed round trip is a finding; a
// veldan::Error is the expected answer to damage.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/Errors.h"
#include "data/container/SfsBlockCodec.h"
#include "data/container/SfsPpmd.h"

using namespace veldan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    if ((data[0] & 1) == 0) {
        const quint32 plainSize = quint32(data[1]) | (quint32(data[2]) << 8);
        const QByteArray block(bytes + 3, qsizetype(size - 3));
        try {
            const QByteArray out = sfs::PpmdDecompress(block, plainSize);
            if (out.size() > qsizetype(plainSize)) std::abort();
        } catch (const Error&) {
        }
        try {
            sfs::DecompressBlock(3 + (data[0] >> 7), block, plainSize, quint16(data[0] * 257));
        } catch (const Error&) {
        }
        return 0;
    }
    const sfs::PpmdParameters parameters{2 + (data[0] >> 2) % 15, 1};
    QByteArray plain(bytes + 1, qsizetype(size - 1));
    if ((data[0] & 3) == 3) {
        const QByteArray piece = plain;
        plain.resize(65536);
        quint32 x = 0x9E3779B9u;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const bool scrambled = (i / piece.size()) & 1;
            plain[i] = char(piece[i % piece.size()] ^ (scrambled ? char(x >> 24) : 0));
        }
    }
    const QByteArray packed = sfs::PpmdCompress(parameters, plain.constData(), plain.size());
    if (sfs::PpmdDecompress(packed, quint32(plain.size())) != plain) std::abort();
    return 0;
}
