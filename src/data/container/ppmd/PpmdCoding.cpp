// Coding one symbol in a context, both ways. The encoder and decoder halves mirror each other
// and must change the model identically.
#include "data/container/ppmd/PpmdModel.h"

#include <array>

namespace veldan::sfs::ppmd {

namespace {
// Binary predictions are 14-bit fractions of kBinScale, and kInterval is the most one coded symbol
// can add to them. kMaxFreq triggers Rescale, which keeps the frequencies within a byte.
constexpr int kIntBits = 7;
constexpr int kPeriodBits = 7;
constexpr int kTotBits = kIntBits + kPeriodBits;
constexpr int kInterval = 1 << kIntBits;
constexpr int kBinScale = 1 << kTotBits;
constexpr int kMaxFreq = 124;

// Escape frequencies for a context's first new symbol after a binary context escaped.
constexpr std::uint8_t kExpEscape[16] = {25, 14, 9, 7, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2};

// SEE row by the number of unmasked symbols, and binary-context column by the suffix's count.
constexpr auto kNs2Indx = [] {
    // Rows widen with the count: indexes 0 to 3 have a row each, 4 to 11 share by twos, 12 to 43
    // by fours and the rest by eights. Index 255 gives 16 + (211 >> 3) = 42, which leaves row 43
    // free for the fixed estimate in SeeFor.
    std::array<std::uint8_t, 256> t{};
    int i = 0;
    for (; i < 4; ++i) t[i] = std::uint8_t(i);
    for (; i < 4 + 8; ++i) t[i] = std::uint8_t(4 + ((i - 4) >> 1));
    for (; i < 4 + 8 + 32; ++i) t[i] = std::uint8_t(4 + 4 + ((i - 4 - 8) >> 2));
    for (; i < 256; ++i) t[i] = std::uint8_t(4 + 4 + 8 + ((i - 4 - 8 - 32) >> 3));
    return t;
}();
constexpr auto kNs2BsIndx = [] {
    // The values are even so that prevSuccess_ (0 or 1) can be added to pick one of two
    // neighbouring columns; the largest sum is 14 + 1 = 15.
    std::array<std::uint8_t, 256> t{};
    int i = 0;
    for (; i < 6; ++i) t[i] = std::uint8_t(2 * i);
    for (; i < 50; ++i) t[i] = 12;
    for (; i < 256; ++i) t[i] = 14;
    return t;
}();

// The rounded adaptation step, (summ + 32) / 128. It becomes 0 below 96 and 128 from 16352 on, so
// a prediction settles before either end of the scale and both outcomes keep a non-empty interval.
std::uint32_t BinMean(std::uint32_t summ) { return (summ + (1 << (kPeriodBits - 2))) >> kPeriodBits; }

[[noreturn]] void Damaged(const char* what) { throw Error(std::string("PPMd model is damaged (") + what + ")"); }
}  // namespace

// Returns a reference that the caller adapts in place. Fetch it before changing the symbol's
// frequency, because the frequency selects the row.
std::uint16_t& Model::BinSummFor(std::uint32_t c) {
    const std::uint32_t freq = Freq(OneState(c));
    const std::uint32_t suffixStats = NumStats(Suffix(c));
    if (freq < 1 || freq > 128 || suffixStats < 1 || suffixStats > 256) Damaged("binary context");
    return binSumm_[freq - 1][prevSuccess_ + kNs2BsIndx[suffixStats - 1]];
}

// A hit takes the interval from 0 to bs, a miss the one from bs to kBinScale, both with the
// prediction as it was before adapting. With bs = 8192 the step is 64, so a hit leaves 8256 and a
// miss 8128.
void Model::EncodeBinSymbol(std::uint32_t c, int symbol) {
    const std::uint32_t rs = OneState(c);
    std::uint16_t& bs = BinSummFor(c);
    if (int(Symbol(rs)) == symbol) {
        foundState_ = rs;
        SetFreq(rs, Freq(rs) + (Freq(rs) < 128));
        range_.low = 0;
        range_.high = bs;
        bs = std::uint16_t(bs + kInterval - BinMean(bs));
        prevSuccess_ = 1;
    } else {
        range_.low = bs;
        bs = std::uint16_t(bs - BinMean(bs));
        range_.high = kBinScale;
        // The top four bits of the lowered prediction choose the escape count: 8128 >> 10 = 7
        // gives 4. UpdateModelCore uses it when this context grows to two symbols.
        initEsc_ = kExpEscape[(bs >> 10) & 15];
        numMasked_ = 1;
        charMask_[Symbol(rs)] = escCount_;
        prevSuccess_ = 0;
        foundState_ = 0;
    }
}

// Decides from the coder's position only, then replays the encoder's step so that both sides
// change the model alike. The -1 equals no byte value and so takes the escape path.
void Model::DecodeBinSymbol(std::uint32_t c, RangeDecoder& coder) {
    const std::uint32_t rs = OneState(c);
    std::uint16_t& bs = BinSummFor(c);
    if (coder.CurrentShiftCount(kTotBits) < bs) {
        EncodeBinSymbol(c, int(Symbol(rs)));
    } else {
        EncodeBinSymbol(c, -1);
    }
}

// The found symbol p moves one place up when it overtakes its neighbour.
void Model::Update1(std::uint32_t c, std::uint32_t p) {
    foundState_ = p;
    SetFreq(p, Freq(p) + 4);
    SetSummFreq(c, SummFreq(c) + 4);
    if (Freq(p) > Freq(p - 6)) {
        SwapStates(p, p - 6);
        foundState_ = p -= 6;
        if (Freq(p) > kMaxFreq) Rescale(c);
    }
}

// Codes in a context of two or more symbols. SummFreq exceeds the sum of the frequencies, and that
// surplus is the escape's interval. The interval has to be taken before the frequencies are
// raised, or the decoder would be working with different limits.
void Model::EncodeSymbol1(std::uint32_t c, int symbol) {
    range_.scale = SummFreq(c);
    std::uint32_t p = Stats(c);
    if (int(Symbol(p)) == symbol) {
        range_.high = Freq(p);
        // True when the first symbol holds more than half the scale, such as 10 of 19. It selects
        // the column for a following binary context.
        prevSuccess_ = 2 * range_.high > range_.scale;
        foundState_ = p;
        SetFreq(p, Freq(p) + 4);
        SetSummFreq(c, SummFreq(c) + 4);
        if (Freq(p) > kMaxFreq) Rescale(c);
        range_.low = 0;
        return;
    }
    prevSuccess_ = 0;
    std::uint32_t loCnt = Freq(p);
    for (std::uint32_t i = NumStats(c) - 1; i != 0; --i) {
        p += 6;
        if (int(Symbol(p)) == symbol) {
            range_.low = loCnt;
            range_.high = loCnt + Freq(p);
            Update1(c, p);
            return;
        }
        loCnt += Freq(p);
    }
    // Escape: every symbol of this context is masked in the shorter ones.
    range_.low = loCnt;
    range_.high = range_.scale;
    numMasked_ = int(NumStats(c));
    foundState_ = 0;
    for (std::uint32_t i = 0, q = Stats(c); i < NumStats(c); ++i, q += 6) charMask_[Symbol(q)] = escCount_;
}

// Sums frequencies until they pass the coder's count, leaving the model untouched, then lets
// EncodeSymbol1 do the updating. With frequencies 5 and 3 in a scale of 10, count 6 finds the
// second symbol and count 9 is an escape.
void Model::DecodeSymbol1(std::uint32_t c, RangeDecoder& coder) {
    const int count = int(coder.CurrentCount(SummFreq(c)));
    std::uint32_t p = Stats(c);
    int hiCnt = int(Freq(p));
    if (count < hiCnt) return EncodeSymbol1(c, int(Symbol(p)));
    for (std::uint32_t i = NumStats(c) - 1; i != 0; --i) {
        p += 6;
        hiCnt += int(Freq(p));
        if (hiCnt > count) return EncodeSymbol1(c, int(Symbol(p)));
    }
    EncodeSymbol1(c, -1);
}

// Unlike Update1 this does not reorder the states. Raising escCount_ unmasks all symbols at once,
// since their marks then hold an older number.
void Model::Update2(std::uint32_t c, std::uint32_t p) {
    foundState_ = p;
    SetFreq(p, Freq(p) + 4);
    SetSummFreq(c, SummFreq(c) + 4);
    if (Freq(p) > kMaxFreq) Rescale(c);
    ++escCount_;
}

// Picks the escape estimate for diff unmasked symbols and puts its mean into range_.scale; callers
// add the symbol frequencies. Mean() also lowers the estimate, so call this exactly once per coded
// symbol on both sides.
Model::See& Model::SeeFor(std::uint32_t c, int diff) {
    if (diff < 1 || diff > 256) Damaged("masked symbols");
    const int ns = int(NumStats(c));
    // A context with all 256 symbols uses a fixed escape share of 1.
    if (ns == 256) {
        range_.scale = 1;
        return see_[43][0];
    }
    // The column packs three yes/no tests. With 5 symbols of which 3 are masked, 20 in the suffix
    // and SummFreq 40: 2 < 15 gives 1, 40 < 55 gives 2 and 3 > 2 gives 4, so column 7 of row 1.
    See& see = see_[kNs2Indx[diff - 1]][(diff < int(NumStats(Suffix(c))) - ns) + 2 * (int(SummFreq(c)) < 11 * ns) +
                                        4 * (numMasked_ > diff)];
    range_.scale = see.Mean();
    return see;
}

// Codes `symbol` (or an escape for -1 or a symbol not here) among the unmasked symbols of c.
void Model::EncodeSymbol2(std::uint32_t c, int symbol) {
    // Counts the unmasked symbols left to visit. The loops have no other end test, so it must
    // agree with the marks in charMask_.
    int i = int(NumStats(c)) - numMasked_;
    See& see = SeeFor(c, i);
    std::uint32_t p = Stats(c) - 6;
    std::uint32_t hiCnt = 0;
    do {
        do p += 6; while (charMask_[Symbol(p)] == escCount_);
        hiCnt += Freq(p);
        if (int(Symbol(p)) == symbol) {
            range_.low = hiCnt - Freq(p);
            range_.high = hiCnt;
            // The symbol's interval is known, but the scale still needs the frequencies of the
            // unmasked symbols behind it.
            for (std::uint32_t q = p; --i != 0;) {
                do q += 6; while (charMask_[Symbol(q)] == escCount_);
                hiCnt += Freq(q);
            }
            range_.scale += hiCnt;
            see.Update();
            Update2(c, p);
            return;
        }
        // Masks while passing, which is needed if this ends in an escape. If the symbol turns up
        // later, Update2 voids these marks.
        charMask_[Symbol(p)] = escCount_;
    } while (--i != 0);
    range_.low = hiCnt;
    range_.scale += hiCnt;
    range_.high = range_.scale;
    // An escape adds the whole scale to the estimate, so the next mean is higher; a found symbol
    // adds nothing and lets it sink.
    see.summ = std::uint16_t(see.summ + range_.scale);
    numMasked_ = int(NumStats(c));
}

// Cannot replay EncodeSymbol2 as the other decoders do, because a second SeeFor would lower the
// estimate twice. It repeats the same updates itself and sets marks only on an escape.
void Model::DecodeSymbol2(std::uint32_t c, RangeDecoder& coder) {
    int i = int(NumStats(c)) - numMasked_;
    See& see = SeeFor(c, i);
    std::array<std::uint32_t, 256> candidates;
    int n = 0;
    std::uint32_t p = Stats(c) - 6;
    std::uint32_t hiCnt = 0;
    do {
        do p += 6; while (charMask_[Symbol(p)] == escCount_);
        hiCnt += Freq(p);
        candidates[std::size_t(n++)] = p;
    } while (--i != 0);
    range_.scale += hiCnt;
    const int count = int(coder.CurrentCount(range_.scale));
    if (count < int(hiCnt)) {
        int k = 0;
        p = candidates[0];
        hiCnt = Freq(p);
        while (int(hiCnt) <= count) {
            p = candidates[std::size_t(++k)];
            hiCnt += Freq(p);
        }
        range_.low = hiCnt - Freq(p);
        range_.high = hiCnt;
        see.Update();
        Update2(c, p);
    } else {
        range_.low = hiCnt;
        range_.high = range_.scale;
        for (int k = 0; k < n; ++k) charMask_[Symbol(candidates[std::size_t(k)])] = escCount_;
        see.summ = std::uint16_t(see.summ + range_.scale);
        numMasked_ = int(NumStats(c));
    }
}

// After a symbol: the next context is the found state's successor when that is known and the
// model is at full depth, else the model learns the symbol.
void Model::AfterSymbol() {
    const std::uint32_t next = Successor(foundState_);
    if (orderFall_ == 0 && NumStats(next) != 0) {
        minContext_ = medContext_ = next;
    } else {
        UpdateModel();
        // Marks of 0 mean unmasked, so 0 must not stay the current number. Each escape raises
        // orderFall_, hence a changed escCount_ passes through this branch.
        if (escCount_ == 0) ClearMask();
    }
}

void Model::Encode(const unsigned char* data, std::size_t size, std::string& out) {
    RangeEncoder coder(out);
    StartModel();
    for (std::size_t at = 0;; ++at) {
        // After the last byte, -1 escapes from each context in turn until no suffix is left, which
        // is the end mark.
        const int c = at < size ? data[at] : -1;
        if (NumStats(minContext_) != 1) {
            EncodeSymbol1(minContext_, c);
            coder.Encode(range_);
        } else {
            EncodeBinSymbol(minContext_, c);
            coder.EncodeShift(range_, kTotBits);
        }
        while (foundState_ == 0) {
            coder.Normalize();
            do {
                ++orderFall_;
                minContext_ = Suffix(minContext_);
                if (minContext_ == 0) {
                    coder.Flush();
                    return;
                }
            } while (int(NumStats(minContext_)) == numMasked_);
            EncodeSymbol2(minContext_, c);
            coder.Encode(range_);
        }
        AfterSymbol();
        coder.Normalize();
    }
}

// Returns the number of bytes written, which is below size when the end mark comes first. Once
// size bytes are out it stops without reading an end mark.
std::size_t Model::Decode(const unsigned char* data, std::size_t dataSize, unsigned char* out, std::size_t size) {
    RangeDecoder coder(data, dataSize);
    StartModel();
    for (std::size_t at = 0; at < size; ++at) {
        if (NumStats(minContext_) != 1) {
            DecodeSymbol1(minContext_, coder);
        } else {
            DecodeBinSymbol(minContext_, coder);
        }
        coder.RemoveSubrange(range_);
        while (foundState_ == 0) {
            coder.Normalize();
            do {
                ++orderFall_;
                minContext_ = Suffix(minContext_);
                if (minContext_ == 0) return at;
            } while (int(NumStats(minContext_)) == numMasked_);
            DecodeSymbol2(minContext_, coder);
            coder.RemoveSubrange(range_);
        }
        // Read the symbol before AfterSymbol, which may restart the model and overwrite the state.
        out[at] = std::uint8_t(Symbol(foundState_));
        AfterSymbol();
        coder.Normalize();
    }
    return size;
}

}  // namespace veldan::sfs::ppmd
