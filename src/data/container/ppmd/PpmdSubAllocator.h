#pragma once

#include <cstdint>
#include <cstddef>
#include <cstring>

#include "base/Errors.h"

namespace veldan::sfs::ppmd {

// The model's memory: one arena of the announced size, handed out in 12-byte units and addressed
// by 32-bit offsets. Offset 0 is the null link. The layout, the unit size and the order in which
// blocks are handed out and taken back are those of the original 32-bit coder, where a context
// takes one unit and two symbol states share one: memory runs out, and the model restarts, at
// exactly the same symbol on both sides of a stream, whoever wrote it.
//
// Blocks come from two ends: symbol tables from the low end upwards, contexts from the high end
// downwards. The first 128 * 128 units are held back ("last breath") and given out as 128
// free blocks of 128 units the first time the low end runs into the high end. There is no
// merging of free blocks; when no free block is large enough an allocation fails (0) and the
// caller restarts the model.
//
// Every access is checked against the arena: a model that the data drove into an impossible
// state raises an Error instead of touching memory outside it.
class SubAllocator {
public:
    static constexpr std::uint32_t kUnitSize = 12;

    explicit SubAllocator(std::uint32_t megabytes);

    // Forgets every block (the memory itself is not cleared) and starts handing out afresh.
    void Restart();

    std::uint32_t AllocContext();                 // one unit from the high end
    std::uint32_t AllocUnits(int units);          // from the free lists or the low end
    std::uint32_t ExpandUnits(std::uint32_t block, int oldUnits);  // grows by one unit, may move
    std::uint32_t ShrinkUnits(std::uint32_t block, int oldUnits, int newUnits);
    void FreeUnits(std::uint32_t block, int units);

    std::uint8_t U8(std::uint32_t at) const { return bytes_[Check(at, 1)]; }
    std::uint16_t U16(std::uint32_t at) const {
        const std::uint8_t* p = &bytes_[Check(at, 2)];
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    std::uint32_t U32(std::uint32_t at) const {
        const std::uint8_t* p = &bytes_[Check(at, 4)];
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
               (std::uint32_t(p[3]) << 24);
    }
    void SetU8(std::uint32_t at, std::uint32_t v) { bytes_[Check(at, 1)] = std::uint8_t(v); }
    void SetU16(std::uint32_t at, std::uint32_t v) {
        std::uint8_t* p = &bytes_[Check(at, 2)];
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
    }
    void SetU32(std::uint32_t at, std::uint32_t v) {
        std::uint8_t* p = &bytes_[Check(at, 4)];
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
        p[3] = std::uint8_t(v >> 24);
    }
    void Copy(std::uint32_t to, std::uint32_t from, std::uint32_t length) {
        std::memmove(&bytes_[Check(to, length)], &bytes_[Check(from, length)], length);
    }

private:
    static constexpr int kIndexCount = 38;

    std::size_t Check(std::uint32_t at, std::uint32_t length) const {
        if (at > size_ || size_ - at < length) throw Error("PPMd model out of its memory (damaged stream)");
        return at;
    }
    int IndexOf(int units) const;  // the free list that serves blocks of `units` units
    std::uint32_t IndexBytes(int index) const { return kUnitSize * indexUnits_[index]; }
    void InsertNode(std::uint32_t block, int index);
    std::uint32_t RemoveNode(int index);
    void SplitBlock(std::uint32_t block, int oldIndex, int newIndex);

    // Zero-filled memory of which only the pages the model touches cost anything: a fresh
    // mapping where the system has them (a small block needs a few pages of a 50 MB model),
    // calloc elsewhere.
    struct Arena {
        explicit Arena(std::size_t size);
        ~Arena();
        Arena(const Arena&) = delete;
        Arena& operator=(const Arena&) = delete;
        std::uint8_t& operator[](std::size_t at) { return bytes[at]; }
        const std::uint8_t& operator[](std::size_t at) const { return bytes[at]; }
        std::uint8_t* bytes = nullptr;
        std::size_t size = 0;
    };
    std::uint32_t heapStart_ = 0;  // first byte of the model's memory proper
    std::uint32_t heapSize_ = 0;   // the announced model memory
    std::uint32_t size_ = 0;       // arena bytes, including the null unit at offset 0
    Arena bytes_;
    std::uint32_t loUnit_ = 0, hiUnit_ = 0, lastBreath_ = 0;
    std::uint32_t freeHeads_[kIndexCount] = {};
    std::uint8_t indexUnits_[kIndexCount] = {};
    std::uint8_t unitsIndex_[128] = {};
};

}  // namespace veldan::sfs::ppmd
