#pragma once

#include <QtGlobal>
#include <cstddef>

namespace veldan::sfs {

// XOR of the little-endian 32-bit words of the buffer; trailing bytes beyond a multiple of 4 do
// not count (0 for fewer than 4 bytes).
quint32 XorDwordChecksum(const void* data, std::size_t size);

// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR. `crc` continues an
// earlier call.
quint16 Crc16(const void* data, std::size_t size, quint16 crc = 0);

}  // namespace veldan::sfs
