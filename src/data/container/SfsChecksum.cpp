/*
 * Computes two checksums over raw memory: an XOR of 32-bit words, taken in wide steps for speed,
 * and a byte-wise CRC-16 driven by a table built at compile time.
 */
#include "data/container/SfsChecksum.h"

#include <array>
#include <cstring>

namespace veldan::sfs {

quint32 XorDwordChecksum(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t words = size / 4;
    // 64-bit lanes, four independent ones: the XOR of a lane's halves is the XOR of its two words.
    quint64 lanes[4] = {0, 0, 0, 0};
    std::size_t i = 0;
    // Takes 8 words a round and leaves the rest to the loop below: 40 bytes are 10 words, 8
    // through the lanes and 2 singly. memcpy allows a buffer of any alignment.
    for (; i + 8 <= words; i += 8) {
        quint64 chunk[4];
        std::memcpy(chunk, bytes + i * 4, sizeof chunk);
        for (int k = 0; k < 4; ++k) lanes[k] ^= chunk[k];
    }
    quint64 wide = lanes[0] ^ lanes[1] ^ lanes[2] ^ lanes[3];
    quint32 sum = quint32(wide) ^ quint32(wide >> 32);
    for (; i < words; ++i) {
        quint32 word;
        std::memcpy(&word, bytes + i * 4, 4);
        sum ^= word;
    }
    return sum;
}

namespace {
constexpr std::array<quint16, 256> MakeCrcTable() {
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        // Eight shifts give the CRC of one byte value; value 1 becomes 0xA001 after the first and
        // 0xC0C1 after the last.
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
