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

// The interval both coder halves keep in step. A byte moves out (or in) while the top byte of
// low is settled; a range that fell below 2^15 without settling gives up the part above the
// next 2^15 boundary (the coder carries nothing).
class RangeState {
protected:
    bool Settled() {
        if ((low_ ^ (low_ + range_)) < kTop) return true;
        if (range_ >= kBottom) return false;
        range_ = (0u - low_) & (kBottom - 1);
        return true;
    }

    static constexpr std::uint32_t kTop = 1u << 24;
    static constexpr std::uint32_t kBottom = 1u << 15;
    std::uint32_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

// The carry-less range coder of the format (32-bit low and range). The encoder finishes with the
// four bytes of low.
class RangeEncoder : private RangeState {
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
    std::string& out_;
};

// Reads what RangeEncoder wrote. Bytes past the end of the input read as zero: a stream that
// ends early decodes to something that the block's size and CRC then refuse.
class RangeDecoder : private RangeState {
public:
    RangeDecoder(const unsigned char* data, std::size_t size) : data_(data), size_(size) {
        for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | NextByte();
    }

    std::uint32_t CurrentCount(std::uint32_t scale) {
        if (scale == 0) throw Error("PPMd stream is damaged (empty scale)");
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
    std::uint32_t NextByte() { return pos_ < size_ ? data_[pos_++] : 0u; }

    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint32_t code_ = 0;
};

}  // namespace veldan::sfs::ppmd
