/*
 * Hands out blocks of whole units and takes them back into free lists, one list per block size. A
 * request for units tries its own list, then the gap between the low and high ends, and last
 * splits a larger free block. Restart sets both ends, so it must run before the first allocation.
 * A free block holds its list's link in its own first four bytes.
 */
#include "data/container/ppmd/PpmdSubAllocator.h"

#include <cstdlib>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDAN_PPMD_ASAN 1  // keep the arena on the heap, where the sanitizer watches its edges
#endif
#endif
#if (defined(__unix__) || defined(__APPLE__)) && !defined(VELDAN_PPMD_ASAN) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define VELDAN_PPMD_MMAP 1
#endif

namespace veldan::sfs::ppmd {

namespace {
constexpr std::uint32_t kLastBreathUnits = 128 * 128;
}

SubAllocator::Arena::Arena(std::size_t bytesWanted) : size(bytesWanted) {
#ifdef VELDAN_PPMD_MMAP
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    bytes = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
#else
    bytes = static_cast<std::uint8_t*>(std::calloc(size, 1));
#endif
    if (bytes == nullptr) throw Error("no memory for a PPMd model of " + std::to_string(size >> 20) + " MB");
}

SubAllocator::Arena::~Arena() {
#ifdef VELDAN_PPMD_MMAP
    munmap(bytes, size);
#else
    std::free(bytes);
#endif
}

SubAllocator::SubAllocator(std::uint32_t megabytes)
    : heapStart_(kUnitSize),  // offset 0 stays the null link
      heapSize_(megabytes << 20),
      bytes_(std::size_t(kUnitSize) + (std::size_t(megabytes) << 20)) {
    size_ = heapStart_ + heapSize_;
    // Block sizes in units: 1 to 4, then steps of 2 up to 12, of 3 up to 24 and of 4 up to 128.
    int index = 0;
    int units = 0;
    // Gives 1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 21, 24, 28 and so on to 128, which fills all 38
    // lists.
    for (int step = 1; step <= 4; ++step) {
        const int count = step < 4 ? 4 : 26;
        for (int i = 0; i < count; ++i) indexUnits_[index++] = std::uint8_t(units += step);
    }
    // Maps k + 1 units to the smallest size that holds them. For 5 units (k = 4) i moves from 3 to
    // 4, the size of 6 units.
    for (int k = 0, i = 0; k < 128; ++k) {
        i += indexUnits_[i] < k + 1;
        unitsIndex_[k] = std::uint8_t(i);
    }
}

void SubAllocator::Restart() {
    for (std::uint32_t& head : freeHeads_) head = 0;
    loUnit_ = heapStart_;
    // Rounds down to whole units, since a megabyte is no multiple of 12: 1 MB gives 87381 units
    // and leaves 4 bytes unused.
    hiUnit_ = heapStart_ + kUnitSize * (heapSize_ / kUnitSize);
    lastBreath_ = loUnit_;
    loUnit_ += kLastBreathUnits * kUnitSize;
}

void SubAllocator::InsertNode(std::uint32_t block, int index) {
    SetU32(block, freeHeads_[index]);
    freeHeads_[index] = block;
}

std::uint32_t SubAllocator::RemoveNode(int index) {
    const std::uint32_t block = freeHeads_[index];
    freeHeads_[index] = U32(block);
    return block;
}

// Keeps the front of the block at the new size and frees the tail. Cutting 1 unit from 128 leaves
// 127, which is no size, so 124 units are freed and then 3. Two pieces are enough because
// neighbouring sizes differ by at most 4.
void SubAllocator::SplitBlock(std::uint32_t block, int oldIndex, int newIndex) {
    int rest = indexUnits_[oldIndex] - indexUnits_[newIndex];
    std::uint32_t at = block + IndexBytes(newIndex);
    int index = unitsIndex_[rest - 1];
    if (indexUnits_[index] != rest) {
        // No block size fits the rest exactly: free the next smaller size and then what remains.
        InsertNode(at, --index);
        at += IndexBytes(index);
        rest -= indexUnits_[index];
    }
    InsertNode(at, unitsIndex_[rest - 1]);
}

int SubAllocator::IndexOf(int units) const {
    if (units < 1 || units > 128) throw Error("PPMd model asked for a block of " + std::to_string(units) + " units");
    return unitsIndex_[units - 1];
}

std::uint32_t SubAllocator::AllocUnits(int units) {
    const int index = IndexOf(units);
    if (freeHeads_[index] != 0) return RemoveNode(index);
    const std::uint32_t block = loUnit_;
    if (hiUnit_ - loUnit_ >= IndexBytes(index)) {
        loUnit_ += IndexBytes(index);
        return block;
    }
    // Both an offset and a flag: zero once the reserve is given out, until the next Restart.
    if (lastBreath_ != 0) {
        for (int i = 0; i < 128; ++i) {
            InsertNode(lastBreath_, kIndexCount - 1);
            lastBreath_ += 128 * kUnitSize;
        }
        lastBreath_ = 0;
    }
    int larger = index;
    do {
        if (++larger == kIndexCount) return 0;
    } while (freeHeads_[larger] == 0);
    const std::uint32_t found = RemoveNode(larger);
    SplitBlock(found, larger, index);
    return found;
}

std::uint32_t SubAllocator::AllocContext() {
    if (hiUnit_ != loUnit_) return hiUnit_ -= kUnitSize;
    return AllocUnits(1);
}

std::uint32_t SubAllocator::ExpandUnits(std::uint32_t block, int oldUnits) {
    const int oldIndex = IndexOf(oldUnits);
    if (oldIndex == IndexOf(oldUnits + 1)) return block;
    const std::uint32_t grown = AllocUnits(oldUnits + 1);
    // On failure the old block stays allocated and intact. The copy must come before InsertNode,
    // whose link overwrites the block's first bytes.
    if (grown != 0) {
        Copy(grown, block, IndexBytes(oldIndex));
        InsertNode(block, oldIndex);
    }
    return grown;
}

std::uint32_t SubAllocator::ShrinkUnits(std::uint32_t block, int oldUnits, int newUnits) {
    const int oldIndex = IndexOf(oldUnits);
    const int newIndex = IndexOf(newUnits);
    if (oldIndex == newIndex) return block;
    // A free block of the right size is used before any split, so the old block goes back whole.
    if (freeHeads_[newIndex] != 0) {
        const std::uint32_t smaller = RemoveNode(newIndex);
        Copy(smaller, block, IndexBytes(newIndex));
        InsertNode(block, oldIndex);
        return smaller;
    }
    SplitBlock(block, oldIndex, newIndex);
    return block;
}

// The count must fall in the size class the block was allocated with, or the block joins a list of
// another size.
void SubAllocator::FreeUnits(std::uint32_t block, int units) { InsertNode(block, IndexOf(units)); }

}  // namespace veldan::sfs::ppmd
