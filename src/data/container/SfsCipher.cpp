/*
 * Enciphers and deciphers memory buffers in place with AES and a running chaining value. The
 * constructor derives the key schedules and the starting value; the other methods only read these
 * and keep their chains on the stack, so one buffer never affects the next. Whole 16-byte blocks
 * come first, then the last size % 16 bytes are XORed with a block made from the final chaining
 * value, so no buffer changes length. Encipher and EncipherEach must give identical bytes, because
 * Decipher undoes both.
 */
#include "data/container/SfsCipher.h"

#include <crypto++/rijndael.h>
#include <crypto++/ripemd.h>

#include <QtGlobal>

#include <cstring>
#include <algorithm>

namespace veldan::sfs {

namespace {
constexpr std::size_t kBlock = 16;
// Blocks deciphered per parallel call; bounds the stack buffer of chaining values.
constexpr std::size_t kBatchBlocks = 256;

void XorInto(CryptoPP::byte* target, const CryptoPP::byte* source, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) target[i] ^= source[i];
}

// target ^= source for one whole block, as two 64-bit words.
void XorBlock(CryptoPP::byte* target, const CryptoPP::byte* source) {
    // Copying through local words puts no alignment demand on target or source.
    quint64 a[2], b[2];
    std::memcpy(a, target, kBlock);
    std::memcpy(b, source, kBlock);
    a[0] ^= b[0];
    a[1] ^= b[1];
    std::memcpy(target, a, kBlock);
}
}  // namespace

struct SfsCipher::Impl {
    CryptoPP::Rijndael::Encryption encryption;
    CryptoPP::Rijndael::Decryption decryption;
    CryptoPP::byte start[kBlock];  // AES(16 x 0xFF): the first chaining value of every buffer
};

SfsCipher::SfsCipher(const QByteArray& keyText) : impl_(std::make_unique<Impl>()) {
    CryptoPP::byte key[CryptoPP::RIPEMD256::DIGESTSIZE];
    CryptoPP::RIPEMD256 hash;
    hash.CalculateDigest(key, reinterpret_cast<const CryptoPP::byte*>(keyText.constData()),
                         std::size_t(keyText.size()));
    // The digest is 32 bytes long, and that length makes SetKey choose AES-256.
    impl_->encryption.SetKey(key, sizeof key);
    impl_->decryption.SetKey(key, sizeof key);
    CryptoPP::byte ones[kBlock];
    std::memset(ones, 0xFF, kBlock);
    // Needs the key set above. The result depends on the key alone, so it is computed once and
    // copied at the start of each buffer.
    impl_->encryption.ProcessBlock(ones, impl_->start);
}

// Defined here because unique_ptr can delete Impl only where that type is complete.
SfsCipher::~SfsCipher() = default;

void SfsCipher::Encipher(void* data, std::size_t size) const {
    auto* bytes = static_cast<CryptoPP::byte*>(data);
    CryptoPP::byte chain[kBlock];
    std::memcpy(chain, impl_->start, kBlock);
    // Rounds down to whole blocks: a size of 40 gives 32 and leaves 8 bytes for the pad; a size
    // under 16 gives 0, and the pad comes straight from the starting value.
    const std::size_t whole = size / kBlock * kBlock;
    for (std::size_t at = 0; at < whole; at += kBlock) {
        // c = AES(p ^ F), in place.
        impl_->encryption.AdvancedProcessBlocks(bytes + at, chain, bytes + at, kBlock,
                                                CryptoPP::BlockTransformation::BT_XorInput);
        // The chain must absorb cipher text, so this has to follow the AES call that overwrites
        // the block.
        XorBlock(chain, bytes + at);
    }
    if (whole < size) {
        CryptoPP::byte pad[kBlock];
        impl_->encryption.ProcessBlock(chain, pad);
        XorInto(bytes + whole, pad, size - whole);
    }
}

void SfsCipher::EncipherEach(void* const* buffers, std::size_t count, std::size_t size) const {
    constexpr std::size_t kLanes = 8;
    const std::size_t whole = size / kBlock * kBlock;
    for (std::size_t first = 0; first < count; first += kLanes) {
        // The last group may be short: 19 buffers go as 8, 8 and 3.
        const std::size_t lanes = std::min(kLanes, count - first);
        CryptoPP::byte* lane[kLanes];
        CryptoPP::byte chains[kLanes * kBlock], in[kLanes * kBlock], out[kLanes * kBlock];
        for (std::size_t l = 0; l < lanes; ++l) {
            lane[l] = static_cast<CryptoPP::byte*>(buffers[first + l]);
            std::memcpy(chains + l * kBlock, impl_->start, kBlock);
        }
        for (std::size_t at = 0; at < whole; at += kBlock) {
            for (std::size_t l = 0; l < lanes; ++l) std::memcpy(in + l * kBlock, lane[l] + at, kBlock);
            // out = AES(in ^ chain) for every lane at once.
            impl_->encryption.AdvancedProcessBlocks(
                in, chains, out, lanes * kBlock,
                CryptoPP::BlockTransformation::BT_XorInput | CryptoPP::BlockTransformation::BT_AllowParallel);
            // Each lane's chain must take in its own output before the next block; lanes never
            // feed one another, which is what permits the parallel call.
            for (std::size_t l = 0; l < lanes; ++l) {
                std::memcpy(lane[l] + at, out + l * kBlock, kBlock);
                XorBlock(chains + l * kBlock, out + l * kBlock);
            }
        }
        if (whole < size) {
            for (std::size_t l = 0; l < lanes; ++l) {
                CryptoPP::byte pad[kBlock];
                impl_->encryption.ProcessBlock(chains + l * kBlock, pad);
                XorInto(lane[l] + whole, pad, size - whole);
            }
        }
    }
}

void SfsCipher::Decipher(void* data, std::size_t size) const {
    auto* bytes = static_cast<CryptoPP::byte*>(data);
    CryptoPP::byte chain[kBlock];
    std::memcpy(chain, impl_->start, kBlock);
    const std::size_t whole = size / kBlock * kBlock;
    CryptoPP::byte masks[kBatchBlocks * kBlock];
    for (std::size_t at = 0; at < whole;) {
        // 5000 bytes hold 4992 in whole blocks, done as 4096 and then 896. The chain carries over
        // from one batch to the next.
        const std::size_t length = std::min(whole - at, kBatchBlocks * kBlock);
        // The chaining value of each block, taken before the block is overwritten.
        for (std::size_t i = 0; i < length; i += kBlock) {
            std::memcpy(masks + i, chain, kBlock);
            XorBlock(chain, bytes + at + i);
        }
        impl_->decryption.AdvancedProcessBlocks(bytes + at, masks, bytes + at, length,
                                                CryptoPP::BlockTransformation::BT_AllowParallel);
        at += length;
    }
    if (whole < size) {
        CryptoPP::byte pad[kBlock];
        // The tail uses the forward cipher here too, since the same XOR both applies and removes
        // the pad.
        impl_->encryption.ProcessBlock(chain, pad);
        XorInto(bytes + whole, pad, size - whole);
    }
}

}  // namespace veldan::sfs
