/*
 * Keeps the statistics that predict each byte from the bytes before it, as contexts in mem_ that
 * link through their suffix to the next shorter context. StartModel lays out the initial contexts;
 * after the coding half has left a symbol in foundState_, UpdateModel adds it to the longer
 * contexts that lacked it, and CreateSuccessors builds the contexts that follow it. When memory
 * runs out, the model starts again from nothing. Encoder and decoder run the same integer steps,
 * so a change to a rounding, a threshold or the order of allocations makes existing data
 * unreadable.
 */
#include "data/container/ppmd/PpmdModel.h"

#include <array>
#include <cstring>

namespace veldan::sfs::ppmd {

namespace {
// These repeat constants in PpmdCoding.cpp and must stay equal to them: the starting predictions
// are scaled here and coded there.
constexpr int kPeriodBits = 7;
constexpr int kMaxFreq = 124;
constexpr int kBinScale = 1 << 14;

// Initial escape estimates of the binary contexts, by the symbol count class of the suffix.
constexpr std::uint16_t kInitBinEsc[16] = {0x3CDD, 0x1F3F, 0x59BF, 0x48F3, 0x5FFB, 0x5545, 0x63D1, 0x5D9D,
                                           0x64A1, 0x5ABC, 0x6632, 0x6051, 0x68F6, 0x549B, 0x6BCA, 0x3AB0};
}  // namespace

namespace {
// Runs in the constructor's initializer list, so a bad size is refused before mem_ is built.
std::uint32_t CheckedMegabytes(std::uint32_t megabytes) {
    if (megabytes < 1 || megabytes > 256) {
        throw Error("PPMd model memory of " + std::to_string(megabytes) + " MB is outside 1 to 256");
    }
    return megabytes;
}
}  // namespace

Model::Model(int maxOrder, std::uint32_t megabytes) : mem_(CheckedMegabytes(megabytes)), maxOrder_(maxOrder) {
    if (maxOrder < kMinOrder || maxOrder > kMaxOrder) {
        throw Error("PPMd model order " + std::to_string(maxOrder) + " is outside 2 to 16");
    }
}

// Stores the value times 8. Init(10) gives summ 80, whose first Mean is 10 and leaves 70.
void Model::See::Init(int value) {
    shift = kPeriodBits - 4;
    summ = std::uint16_t(value << shift);
    count = 3;
}

// Takes the mean out of the sum, so the estimate sinks unless an escape adds to it again. It
// returns at least 1 to keep the escape codable.
std::uint32_t Model::See::Mean() {
    std::uint32_t mean = summ >> shift;
    summ = std::uint16_t(summ - mean);
    mean &= 0x03FF;
    return mean + (mean == 0);
}

// Slows the adaptation with use: after 3 found symbols the sum doubles and the shift grows by one,
// which keeps the mean, and the next steps take 24, 48 and 96. At shift 7 it stops changing, which
// also exempts the order-0 estimate that starts there.
void Model::See::Update() {
    if (shift < kPeriodBits && --count == 0) {
        summ = std::uint16_t(summ + summ);
        count = std::uint8_t(3 << shift++);
    }
}

void Model::StoreState(std::uint32_t s, const State& v) {
    SetSymbol(s, v.symbol);
    SetFreq(s, v.freq);
    SetSuccessor(s, v.successor);
}

// Only the contents trade places, so a caller that holds one of the states must move its reference
// itself.
void Model::SwapStates(std::uint32_t a, std::uint32_t b) {
    const State t = LoadState(a);
    StoreState(a, LoadState(b));
    StoreState(b, t);
}

// Reserves an empty context, recognised by NumStats 0, that a later symbol fills. Returns 0 when
// memory ran out.
std::uint32_t Model::NewContext() {
    const std::uint32_t c = mem_.AllocContext();
    if (c != 0) SetNumStats(c, 0);
    return c;
}

// Makes a one-symbol context and links it as the successor of the given state. The caller still
// has to fill in its one state.
std::uint32_t Model::NewContext(std::uint32_t state, std::uint32_t suffix) {
    const std::uint32_t c = mem_.AllocContext();
    if (c != 0) {
        SetNumStats(c, 1);
        SetSuffix(c, suffix);
        SetSuccessor(state, c);
    }
    return c;
}

void Model::StartModel() {
    mem_.Restart();
    // The order-0 context with all 256 symbols, then a chain of one-symbol contexts up to the
    // longest order, whose last member is still empty.
    std::uint32_t root = NewContext();
    SetSuffix(root, 0);
    SetNumStats(root, 256);
    // Each of the 256 symbols counts 1, and the remaining 1 is the escape's share.
    SetSummFreq(root, 257);
    // Two 6-byte states fit in a unit, so 256 states take 128 units.
    const std::uint32_t stats = mem_.AllocUnits(128);
    SetStats(root, stats);
    for (std::uint32_t i = 0; i < 256; ++i) StoreState(stats + 6 * i, {std::uint8_t(i), 1, 0});
    prevSuccess_ = 0;
    maxContext_ = root;
    std::uint32_t p = stats;
    orderFall_ = 1;
    for (int i = 1;; ++i) {
        maxContext_ = NewContext(p, maxContext_);
        if (i == maxOrder_) break;
        p = OneState(maxContext_);
        SetSymbol(p, 0);
        SetFreq(p, 1);
    }
    SetNumStats(maxContext_, 0);
    // Coding starts one order below the longest, which is why orderFall_ is 1 above.
    medContext_ = minContext_ = Suffix(maxContext_);

    for (int i = 0; i < 128; ++i) {
        // The likelier a symbol already is, the nearer its prediction starts to the full scale:
        // column 0 begins at 16384 - 15581 / 2 = 8594 in the first row and at 16384 - 15581 / 129
        // = 16264 in the last.
        for (int k = 0; k < 16; ++k) binSumm_[i][k] = std::uint16_t(kBinScale - kInitBinEsc[k] / (i + 2));
    }
    for (int i = 0; i < 43; ++i) {
        for (See& see : see_[i]) see.Init(4 * i + 10);
    }
    see_[43][0].shift = kPeriodBits;  // the fixed estimate of the order-0 context
    std::memset(charMask_, 0, sizeof charMask_);
    escCount_ = 1;
}

// Zeroed marks differ from number 1, so no symbol is masked afterwards.
void Model::ClearMask() {
    escCount_ = 1;
    std::memset(charMask_, 0, sizeof charMask_);
}

// Halves the frequencies of context c (keeping them sorted, the found symbol first) and drops
// symbols whose frequency falls to zero.
void Model::Rescale(std::uint32_t c) {
    const int oldNs = int(NumStats(c));
    const std::uint32_t stats = Stats(c);
    int i = oldNs - 1;
    std::uint32_t p = foundState_;
    for (; p != stats; p -= 6) SwapStates(p, p - 6);
    SetFreq(stats, Freq(stats) + 4);
    SetSummFreq(c, SummFreq(c) + 4);
    // Ends up as the escape's share: the loop takes each old frequency off the old total.
    int escFreq = int(SummFreq(c)) - int(Freq(p));
    // Below full depth the halving rounds up and a frequency of 1 survives; at full depth
    // (orderFall_ 0) it becomes 0 and the symbol is dropped.
    const int adder = orderFall_ != 0;
    SetFreq(p, (Freq(p) + adder) >> 1);
    SetSummFreq(c, Freq(p));
    do {
        p += 6;
        escFreq -= int(Freq(p));
        SetFreq(p, (Freq(p) + adder) >> 1);
        SetSummFreq(c, SummFreq(c) + Freq(p));
        // Halving or an earlier disorder can leave a state out of order, so it is inserted further
        // forward. The removal below relies on zero frequencies being last.
        if (Freq(p) > Freq(p - 6)) {
            std::uint32_t p1 = p;
            const State tmp = LoadState(p1);
            do {
                StoreState(p1, LoadState(p1 - 6));
                p1 -= 6;
            } while (p1 != stats && tmp.freq > Freq(p1 - 6));
            StoreState(p1, tmp);
        }
    } while (--i);
    // The loop above left i at 0, and it now counts the dropped symbols. Each adds one to the
    // escape's share.
    if (Freq(p) == 0) {
        do {
            ++i;
            p -= 6;
        } while (Freq(p) == 0);
        escFreq += i;
        SetNumStats(c, NumStats(c) - std::uint32_t(i));
        if (NumStats(c) == 1) {
            // A single remaining symbol moves into the context itself, so it is copied out before
            // its units are freed. Its frequency is halved, rounding up, once for each halving of
            // the escape share.
            State tmp = LoadState(stats);
            do {
                tmp.freq = std::uint8_t(tmp.freq - (tmp.freq >> 1));
                escFreq >>= 1;
            } while (escFreq > 1);
            mem_.FreeUnits(stats, (oldNs + 1) >> 1);
            foundState_ = OneState(c);
            StoreState(foundState_, tmp);
            return;
        }
    }
    // Keeps half of the escape's share, rounded up: 5 becomes 3.
    escFreq -= escFreq >> 1;
    SetSummFreq(c, SummFreq(c) + std::uint32_t(escFreq));
    const int n0 = (oldNs + 1) >> 1;
    const int n1 = (int(NumStats(c)) + 1) >> 1;
    // Memory shrinks only when a whole unit comes free: from 7 symbols to 6 is 4 units to 3, but
    // from 8 to 7 stays at 4.
    if (n0 != n1) SetStats(c, mem_.ShrinkUnits(stats, n0, n1));
    foundState_ = Stats(c);
}

// Relies on the rule that a suffix context knows each symbol of the contexts above it. If the
// symbol is missing it throws instead of reading past the states.
std::uint32_t Model::FindState(std::uint32_t c, std::uint32_t symbol) const {
    std::uint32_t p = Stats(c);
    for (std::uint32_t n = NumStats(c); Symbol(p) != symbol; p += 6) {
        if (--n == 0) throw Error("PPMd model is damaged (symbol missing from its suffix)");
    }
    return p;
}

// Creates the contexts that the found symbol leads to, from the shortest missing one up to the
// successor of the current context; each gets one symbol, the one that followed, with a
// frequency inherited from the shortest context that already knows it. `skip` 0 starts at the
// current context, 1 at its suffix, 2 one further; p1 is the found symbol's state in the suffix
// when UpdateModel already looked it up. False when memory ran out.
bool Model::CreateSuccessors(std::uint32_t skip, std::uint32_t p1) {
    std::uint32_t pc = minContext_;
    const std::uint32_t upBranch = Successor(foundState_);
    const std::uint32_t symbol = Symbol(foundState_);
    std::array<std::uint32_t, kMaxOrder> ps{};
    std::size_t count = 0;
    const auto push = [&](std::uint32_t state) {
        if (count == ps.size()) throw Error("PPMd model is damaged (context chain too long)");
        ps[count++] = state;
    };
    std::uint32_t p = 0;
    bool walk = true;
    if (skip == 0) {
        push(foundState_);
        if (Suffix(pc) == 0) walk = false;
    } else if (skip == 2) {
        pc = Suffix(pc);
    }
    bool entry = p1 != 0;
    if (walk && entry) {
        p = p1;
        pc = Suffix(pc);
    }
    while (walk) {
        if (!entry) {
            pc = Suffix(pc);
            p = NumStats(pc) != 1 ? FindState(pc, symbol) : OneState(pc);
        }
        entry = false;
        // A different successor is a context that already exists, so it becomes the suffix of the
        // first new one. States still pointing at upBranch are collected to get contexts of their
        // own.
        if (Successor(p) != upBranch) {
            pc = Successor(p);
            break;
        }
        push(p);
        if (Suffix(pc) == 0) break;
    }

    const std::uint32_t upState = OneState(upBranch);
    if (NumStats(pc) != 1) {
        p = FindState(pc, Symbol(upState));
        // Weighs the symbol's count against the others, each less one per symbol. With frequency 9
        // among 8 symbols, SummFreq 40 gives cf 8 and s0 24, so the new frequency is 2; SummFreq
        // 30 gives s0 14 and 1 + 57 / 28 = 3.
        const std::uint32_t cf = Freq(p) - 1;
        const std::uint32_t s0 = SummFreq(pc) - NumStats(pc) - cf;
        if (2 * cf <= s0) {
            SetFreq(upState, 1 + (5 * cf > s0));
        } else {
            if (s0 == 0) throw Error("PPMd model is damaged (empty escape count)");
            SetFreq(upState, 1 + (2 * cf + 3 * s0 - 1) / (2 * s0));
        }
    } else {
        SetFreq(upState, Freq(OneState(pc)));
    }
    // Works backwards from the shortest context, because each new one needs the previous one as
    // its suffix. A failure midway leaves a partial chain, which the restart in UpdateModel
    // discards.
    while (count > 0) {
        pc = NewContext(ps[--count], pc);
        if (pc == 0) return false;
        StoreState(OneState(pc), LoadState(upState));
    }
    // At full depth the reserved context itself becomes the longest one, so it is completed
    // instead of replaced.
    if (orderFall_ == 0) {
        SetNumStats(upBranch, 1);
        SetSuffix(upBranch, pc);
    }
    return true;
}

// A failed update may leave the contexts half changed, so the whole model is rebuilt. Both sides
// run out at the same symbol if their memory sizes are equal. The 0 in escCount_ makes AfterSymbol
// clear the marks.
void Model::UpdateModel() {
    if (UpdateModelCore()) return;
    ++restarts_;
    StartModel();
    escCount_ = 0;
}

// Adds the found symbol to the contexts between the longest one and the one it was found in,
// and moves on to the context that follows it. False when memory ran out.
bool Model::UpdateModelCore() {
    const State fs = LoadState(foundState_);
    std::uint32_t p1 = 0;
    std::uint32_t skip = 0;
    std::uint32_t pc = Suffix(minContext_);
    if (fs.freq < kMaxFreq / 4 && pc != 0) {
        // The symbol gains a little in the suffix context too.
        if (NumStats(pc) != 1) {
            p1 = FindState(pc, fs.symbol);
            // An equal frequency is enough to move up, because the symbol is about to gain 2. The
            // limit of 108 below keeps this gain from needing a Rescale.
            if (p1 != Stats(pc) && Freq(p1) >= Freq(p1 - 6)) {
                SwapStates(p1, p1 - 6);
                p1 -= 6;
            }
            if (Freq(p1) < 7 * kMaxFreq / 8) {
                SetFreq(p1, Freq(p1) + 2);
                SetSummFreq(pc, SummFreq(pc) + 2);
            }
        } else {
            p1 = OneState(pc);
            SetFreq(p1, Freq(p1) + (Freq(p1) < 32));
        }
    }
    std::uint32_t successor = 0;
    if (orderFall_ == 0) {
        if (!CreateSuccessors(2, 0)) return false;
        minContext_ = medContext_ = fs.successor;
        return true;
    }
    // One order below the longest, the found symbol's own successor serves the longer contexts
    // too. Further down, an empty context is reserved for them to share.
    if (--orderFall_ == 0) {
        successor = fs.successor;
        skip = 1;
    } else if ((successor = NewContext()) == 0) {
        return false;
    }
    if (NumStats(maxContext_) == 0) {
        // The empty context remembers which symbol followed it and where that leads;
        // CreateSuccessors copies this state into the contexts it makes.
        SetSymbol(OneState(maxContext_), fs.symbol);
        SetSuccessor(OneState(maxContext_), successor);
    }
    const std::uint32_t ns = NumStats(minContext_);
    // The counts of the other symbols in minContext_, less one each. It matters only when the loop
    // runs, which is after an escape.
    const std::uint32_t s0 = SummFreq(minContext_) - ns - (std::uint32_t(fs.freq) - 1);
    for (pc = medContext_; pc != minContext_; pc = Suffix(pc)) {
        std::uint32_t ns1 = NumStats(pc);
        if (ns1 != 1) {
            // An even count fills its units completely, so one more symbol needs another unit: 6
            // symbols grow from 3 units to 4.
            if ((ns1 & 1) == 0) {
                const std::uint32_t grown = mem_.ExpandUnits(Stats(pc), int(ns1 >> 1));
                SetStats(pc, grown);
                if (grown == 0) return false;
            }
            const std::uint32_t sf = SummFreq(pc);
            SetSummFreq(pc, sf + (2 * ns1 < ns) + 2 * ((4 * ns1 <= ns) & (sf <= 8 * ns1)));
        } else {
            // A one-symbol context gets a unit with room for two states. Its symbol's frequency
            // doubles while below 30, so 20 becomes 40, and otherwise becomes 120.
            const std::uint32_t p = mem_.AllocUnits(1);
            if (p == 0) return false;
            StoreState(p, LoadState(OneState(pc)));
            SetStats(pc, p);
            if (Freq(p) < kMaxFreq / 4 - 1) {
                SetFreq(p, Freq(p) * 2);
            } else {
                SetFreq(p, kMaxFreq - 4);
            }
            SetSummFreq(pc, Freq(p) + std::uint32_t(initEsc_) + (ns > 3));
        }
        // Estimates the new symbol's frequency from its share in minContext_. With s0 10 and
        // SummFreq 14, sf is 24: frequency 2 gives cf 80, below 144, so it enters with 2 and the
        // total grows by 3; frequency 5 gives 200, so it enters with 4 and the total grows by 4.
        std::uint32_t cf = 2 * std::uint32_t(fs.freq) * (SummFreq(pc) + 6);
        const std::uint32_t sf = s0 + SummFreq(pc);
        if (cf < 6 * sf) {
            cf = 1 + (cf > sf) + (cf >= 4 * sf);
            SetSummFreq(pc, SummFreq(pc) + 3);
        } else {
            cf = 4 + (cf >= 9 * sf) + (cf >= 12 * sf) + (cf >= 15 * sf);
            SetSummFreq(pc, SummFreq(pc) + cf);
        }
        const std::uint32_t p = Stats(pc) + 6 * ns1;
        StoreState(p, {fs.symbol, std::uint8_t(cf), successor});
        SetNumStats(pc, ++ns1);
    }
    if (fs.successor != 0) {
        if (NumStats(fs.successor) == 0 && !CreateSuccessors(skip, p1)) return false;
        // Read again instead of taken from fs, because CreateSuccessors may have pointed the found
        // state at a new context.
        minContext_ = Successor(foundState_);
    } else {
        // The symbol had no successor yet, so the reserved context becomes it. minContext_ stays
        // where it is and orderFall_ gets back the step taken above.
        SetSuccessor(foundState_, successor);
        ++orderFall_;
    }
    medContext_ = minContext_;
    maxContext_ = successor;
    return true;
}

}  // namespace veldan::sfs::ppmd
