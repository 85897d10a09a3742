/*
 * Packs and unpacks single PPMd blocks around the coder in ppmd::Model. Packing puts the order and
 * memory into a four-byte word ahead of the coded data, and unpacking sets up its model from that
 * word, so its caller need not know the mode. Each call builds its own model, so no state passes
 * from one block to the next.
 */
#include "data/container/SfsPpmd.h"

#include <string>

#include "base/Errors.h"
#include "data/container/ppmd/PpmdModel.h"

namespace veldan::sfs {

namespace {
constexpr quint32 kVariantG = 6;
constexpr int kWordSize = 4;
}  // namespace

PpmdParameters PpmdParametersForMode(int mode) {
    switch (mode) {
        case 3: return {5, 25};
        case 4: return {13, 50};
        case 6: return {3, 10};
        default: throw Error("compression mode " + std::to_string(mode) + " is not a PPMd mode");
    }
}

// Mode 3 (order 5, 25 MB) gives 4 | 24 << 4 | 6 << 12 = 0x6184. The fields are not masked here, so
// an order above 16 or a memory above 256 MB would spill into the next field.
quint32 PpmdInfoWord(const PpmdParameters& parameters) {
    return quint32(parameters.order - 1) | (quint32(parameters.megabytes - 1) << 4) | (kVariantG << 12);
}

PpmdParameters PpmdParametersFromWord(quint32 word) {
    const quint32 variant = (word >> 12) & 0xF;
    if (variant != kVariantG) {
        throw Error("PPMd block of variant " + std::string(1, char('A' + variant)) + " (only G is known)");
    }
    // The masks limit the order to 1 to 16 and the memory to 1 to 256 MB, so just the low end of
    // the order needs a test.
    const PpmdParameters parameters{int(word & 0xF) + 1, int((word >> 4) & 0xFF) + 1};
    if (parameters.order < ppmd::Model::kMinOrder) {
        throw Error("PPMd block of order " + std::to_string(parameters.order) + " (2 to 16)");
    }
    return parameters;
}

QByteArray PpmdCompress(const PpmdParameters& parameters, const char* plain, qsizetype size) {
    ppmd::Model model(parameters.order, quint32(parameters.megabytes));
    std::string out;
    out.reserve(std::size_t(size / 2 + 64));
    const quint32 word = PpmdInfoWord(parameters);
    for (int i = 0; i < kWordSize; ++i) out.push_back(char(word >> (8 * i)));
    model.Encode(reinterpret_cast<const unsigned char*>(plain), std::size_t(size), out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray PpmdDecompress(const QByteArray& block, quint32 plainSize) {
    if (block.size() < kWordSize) throw Error("PPMd block shorter than its information word");
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
    const quint32 word = quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16) |
                         (quint32(bytes[3]) << 24);
    const PpmdParameters parameters = PpmdParametersFromWord(word);
    ppmd::Model model(parameters.order, quint32(parameters.megabytes));
    QByteArray out(qsizetype(plainSize), Qt::Uninitialized);
    const std::size_t produced = model.Decode(bytes + kWordSize, std::size_t(block.size() - kWordSize),
                                              reinterpret_cast<unsigned char*>(out.data()), plainSize);
    // The buffer starts uninitialised, so whatever lies past the bytes really produced must be cut
    // off.
    out.truncate(qsizetype(produced));
    return out;
}

}  // namespace veldan::sfs
