#pragma once

#include <cstdint>
#include <string>

#include "base/Errors.h"

namespace veldan::sfs::ppmd {

// One coding step: the symbol's interval [low, high) out of `scale`.
struct SubRange {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::uint32_t scale = 0;
};

// The carry-less range coder of the format (32-bit low and range, a byte is shifted out while
// the top byte of low is settled or the range falls below 2^15). The encoder finishes with the
// four bytes of low.
class RangeEncoder {
public:
    explicit RangeEncoder(std::string& out) : out_(out) {}

    void Encode(const SubRange& r) {
        range_ /= r.scale;
        low_ += r.low * range_;
        range_ *= r.high - r.low;
    }
    void EncodeShift(const SubRange& r, int shift) {
        range_ >>= shift;
        low_ += r.low * range_;
        range_ *= r.high - r.low;
    }
    void Normalize() {
        if (range_ == 0) throw Error("PPMd encoder lost its range");
        while (Settled()) {
            out_.push_back(char(low_ >> 24));
            range_ <<= 8;
            low_ <<= 8;
        }
    }
    void Flush() {
        for (int i = 0; i < 4; ++i, low_ <<= 8) out_.push_back(char(low_ >> 24));
    }

private:
    bool Settled() {
        if ((low_ ^ (low_ + range_)) < kTop) return true;
        if (range_ >= kBottom) return false;
        range_ = (0u - low_) & (kBottom - 1);  // give up the range up to the next 2^15 boundary
        return true;
    }

    static constexpr std::uint32_t kTop = 1u << 24;
    static constexpr std::uint32_t kBottom = 1u << 15;
    std::string& out_;
    std::uint32_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

// Reads what RangeEncoder wrote. Bytes past the end of the input read as zero: a stream that
// ends early decodes to something that the block's size and CRC then refuse.
class RangeDecoder {
public:
    RangeDecoder(const unsigned char* data, std::size_t size) : data_(data), size_(size) {
        for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | NextByte();
    }

    std::uint32_t CurrentCount(std::uint32_t scale) {
        range_ /= scale;
        if (range_ == 0) throw Error("PPMd stream is damaged (empty range)");
        return (code_ - low_) / range_;
    }
    std::uint32_t CurrentShiftCount(int shift) {
        range_ >>= shift;
        if (range_ == 0) throw Error("PPMd stream is damaged (empty range)");
        return (code_ - low_) / range_;
    }
    void RemoveSubrange(const SubRange& r) {
        low_ += range_ * r.low;
        range_ *= r.high - r.low;
    }
    void Normalize() {
        if (range_ == 0) throw Error("PPMd stream is damaged (empty range)");
        while (Settled()) {
            code_ = (code_ << 8) | NextByte();
            range_ <<= 8;
            low_ <<= 8;
        }
    }

private:
    bool Settled() {
        if ((low_ ^ (low_ + range_)) < kTop) return true;
        if (range_ >= kBottom) return false;
        range_ = (0u - low_) & (kBottom - 1);
        return true;
    }
    std::uint32_t NextByte() { return pos_ < size_ ? data_[pos_++] : 0u; }

    static constexpr std::uint32_t kTop = 1u << 24;
    static constexpr std::uint32_t kBottom = 1u << 15;
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint32_t low_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

}  // namespace veldan::sfs::ppmd
