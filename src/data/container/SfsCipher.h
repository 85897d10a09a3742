#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <memory>

namespace veldan::sfs {

// The container's buffer cipher: Rijndael (AES) with a 256-bit key, the key being the RIPEMD-256
// digest of a key text. Each buffer is processed afresh from F = AES(16 bytes of 0xFF):
//   encipher a whole block p:  c = AES(p ^ F);  F ^= c
//   decipher a whole block c:  p = AES^-1(c) ^ F;  F ^= c
//   a final partial block of n bytes (both ways): x ^ first n bytes of AES(F)
// The key schedule is computed once per key; deciphering runs the blocks in parallel (every F is
// known from the cipher text alone), enciphering is inherently serial.
class SfsCipher {
public:
    explicit SfsCipher(const QByteArray& keyText);
    ~SfsCipher();
    SfsCipher(const SfsCipher&) = delete;
    SfsCipher& operator=(const SfsCipher&) = delete;

    void Encipher(void* data, std::size_t size) const;
    void Decipher(void* data, std::size_t size) const;
    // Enciphers `count` independent buffers of `size` bytes each, exactly as Encipher would one by
    // one. Each buffer is its own chain, so the chains advance side by side and the AES rounds of
    // several buffers run in parallel: much faster than one chain at a time for many pages.
    void EncipherEach(void* const* buffers, std::size_t count, std::size_t size) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace veldan::sfs
