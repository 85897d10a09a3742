#include "data/container/SfsChecksum.h"

#include <array>
#include <cstring>

namespace veldan::sfs {

quint32 XorDwordChecksum(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t words = size / 4;
    // Two words at a time: the XOR of the low and high halves of the 64-bit XOR is the same value.
    quint64 wide = 0;
    std::size_t i = 0;
    for (; i + 2 <= words; i += 2) {
        quint64 pair;
        std::memcpy(&pair, bytes + i * 4, 8);
        wide ^= pair;
    }
    quint32 sum = quint32(wide) ^ quint32(wide >> 32);
    if (i < words) {
        quint32 last;
        std::memcpy(&last, bytes + i * 4, 4);
        sum ^= last;
    }
    return sum;
}

namespace {
constexpr std::array<quint16, 256> MakeCrcTable() {
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        table[i] = crc;
    }
    return table;
}
constexpr std::array<quint16, 256> kCrcTable = MakeCrcTable();
}  // namespace

quint16 Crc16(const void* data, std::size_t size, quint16 crc) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) crc = quint16((crc >> 8) ^ kCrcTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

}  // namespace veldan::sfs
