#pragma once

#include <cstdint>
#include <string>

#include "data/container/ppmd/PpmdRangeCoder.h"
#include "data/container/ppmd/PpmdSubAllocator.h"

namespace veldan::sfs::ppmd {

// PPM with information inheritance, variant G: contexts up to `maxOrder` symbols long, each
// holding its symbols' frequencies; a symbol not seen in the longest context is escaped to
// ever shorter ones, the escape estimated from secondary statistics (SEE) and, in contexts
// with one symbol, from a table of binary contexts. New contexts take their first
// frequencies from their shorter suffix. When the model memory is full the whole model starts
// again from scratch; compressor and decompressor do so at the same symbol.
//
// The model is exactly that of the original 32-bit coder, including its integer widths and
// the quirks that both sides of a stream must share, so that streams decode either way.
class Model {
public:
    static constexpr int kMinOrder = 2;
    static constexpr int kMaxOrder = 16;

    // Throws Error for an order outside 2..16 or memory outside 1..256 MB.
    Model(int maxOrder, std::uint32_t megabytes);

    // Appends the range-coded `size` bytes and the end mark (an escape down past the shortest
    // context) to `out`.
    void Encode(const unsigned char* data, std::size_t size, std::string& out);

    // Decodes at most `size` bytes into `out` and returns how many: fewer when the stream's end
    // mark comes first. Throws Error when the data drive the model into an impossible state.
    std::size_t Decode(const unsigned char* data, std::size_t dataSize, unsigned char* out, std::size_t size);

    int Restarts() const { return restarts_; }  // how often the memory ran out

private:
    struct State {
        std::uint8_t symbol;
        std::uint8_t freq;
        std::uint32_t successor;
    };
    struct See {
        std::uint16_t summ;
        std::uint8_t shift;
        std::uint8_t count;
        void Init(int value);
        std::uint32_t Mean();
        void Update();
    };

    // A context is one unit: symbol count (16 bits), frequency total (16), symbol table (32),
    // suffix (32). A context with one symbol keeps that symbol's state in place of the total
    // and the table, from byte 2 on. A state is 6 bytes: symbol, frequency, successor (32).
    std::uint32_t NumStats(std::uint32_t c) const { return mem_.U16(c); }
    std::uint32_t SummFreq(std::uint32_t c) const { return mem_.U16(c + 2); }
    std::uint32_t Stats(std::uint32_t c) const { return mem_.U32(c + 4); }
    std::uint32_t Suffix(std::uint32_t c) const { return mem_.U32(c + 8); }
    static std::uint32_t OneState(std::uint32_t c) { return c + 2; }
    void SetNumStats(std::uint32_t c, std::uint32_t v) { mem_.SetU16(c, v); }
    void SetSummFreq(std::uint32_t c, std::uint32_t v) { mem_.SetU16(c + 2, v); }
    void SetStats(std::uint32_t c, std::uint32_t v) { mem_.SetU32(c + 4, v); }
    void SetSuffix(std::uint32_t c, std::uint32_t v) { mem_.SetU32(c + 8, v); }
    std::uint32_t Symbol(std::uint32_t s) const { return mem_.U8(s); }
    std::uint32_t Freq(std::uint32_t s) const { return mem_.U8(s + 1); }
    std::uint32_t Successor(std::uint32_t s) const { return mem_.U32(s + 2); }
    void SetSymbol(std::uint32_t s, std::uint32_t v) { mem_.SetU8(s, v); }
    void SetFreq(std::uint32_t s, std::uint32_t v) { mem_.SetU8(s + 1, v); }
    void SetSuccessor(std::uint32_t s, std::uint32_t v) { mem_.SetU32(s + 2, v); }
    State LoadState(std::uint32_t s) const { return {std::uint8_t(Symbol(s)), std::uint8_t(Freq(s)), Successor(s)}; }
    void StoreState(std::uint32_t s, const State& v);
    void SwapStates(std::uint32_t a, std::uint32_t b);
    std::uint32_t FindState(std::uint32_t c, std::uint32_t symbol) const;  // in a table of two or more
    std::uint32_t NewContext();
    std::uint32_t NewContext(std::uint32_t state, std::uint32_t suffix);

    void StartModel();
    void ClearMask();
    void Rescale(std::uint32_t c);
    bool CreateSuccessors(std::uint32_t skip, std::uint32_t p1);
    void UpdateModel();
    bool UpdateModelCore();
    void AfterSymbol();

    std::uint16_t& BinSummFor(std::uint32_t c);
    See& SeeFor(std::uint32_t c, int diff);
    void Update1(std::uint32_t c, std::uint32_t p);
    void Update2(std::uint32_t c, std::uint32_t p);
    void EncodeBinSymbol(std::uint32_t c, int symbol);
    void EncodeSymbol1(std::uint32_t c, int symbol);
    void EncodeSymbol2(std::uint32_t c, int symbol);
    void DecodeBinSymbol(std::uint32_t c, RangeDecoder& coder);
    void DecodeSymbol1(std::uint32_t c, RangeDecoder& coder);
    void DecodeSymbol2(std::uint32_t c, RangeDecoder& coder);

    SubAllocator mem_;
    int maxOrder_;
    std::uint32_t minContext_ = 0, medContext_ = 0, maxContext_ = 0;
    std::uint32_t foundState_ = 0;
    int numMasked_ = 0, initEsc_ = 0, orderFall_ = 0;
    std::uint8_t escCount_ = 1, prevSuccess_ = 0;
    std::uint8_t charMask_[256] = {};
    std::uint16_t binSumm_[128][16] = {};
    See see_[44][8] = {};
    SubRange range_;
    int restarts_ = 0;
};

}  // namespace veldan::sfs::ppmd
