/*
 * Edits a serialized container as raw bytes, and supplies a second implementation of its cipher
 * and repeatable test content. Stored bytes are changed in place, after which SetHeader or Reseal
 * brings the XOR checksum into line through XorWords.
 */
#include "SfsTestUtil.h"

#include <crypto++/aes.h>
#include <crypto++/ripemd.h>

#include <cstring>

namespace veldan::sfstest {

quint32 XorWords(const void* data, std::size_t size) {
    quint32 sum = 0;
    // Bytes after the last whole word do not count: of 10 bytes, 8 are summed.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        quint32 word;
        std::memcpy(&word, static_cast<const char*>(data) + i, 4);
        sum ^= word;
    }
    return sum;
}

sfs::ContainerHeader RawContainer::Header() const {
    sfs::ContainerHeader header;
    std::memcpy(&header, bytes.constData() + sfs::kOuterHeaderSize, sizeof header);
    return header;
}

void RawContainer::SetHeader(sfs::ContainerHeader header) {
    // The sum starts after the first 12 bytes, which include the checksum itself: 256 - 12 = 244.
    header.checksum = XorWords(reinterpret_cast<const char*>(&header) + 12, 244);
    std::memcpy(bytes.data() + sfs::kOuterHeaderSize, &header, sizeof header);
}

sfs::PageHeader RawContainer::PageHeaderOf(int page) const {
    sfs::PageHeader header;
    std::memcpy(&header, bytes.constData() + sfs::kOuterHeaderSize + qint64(page) * pageSize, sizeof header);
    return header;
}

void RawContainer::Reseal(int page) {
    sfs::PageHeader header = PageHeaderOf(page);
    // A directory page is summed over whole 512-byte items: with 4096-byte pages that is 7 * 512 =
    // 3584 of the 4064 bytes.
    const int used = header.type == sfs::kPageTypeDirectory ? (pageSize - 32) / 512 * 512 : pageSize - 32;
    header.checksum = XorWords(Page(page) + 32, std::size_t(used));
    std::memcpy(Page(page), &header, sizeof header);
}

QByteArray ReferenceEncipher(const QByteArray& keyText, QByteArray data) {
    CryptoPP::byte key[32];
    CryptoPP::RIPEMD256().CalculateDigest(key, reinterpret_cast<const CryptoPP::byte*>(keyText.constData()),
                                          std::size_t(keyText.size()));
    CryptoPP::AES::Encryption aes(key, 32);
    CryptoPP::byte f[16];
    std::memset(f, 0xFF, 16);
    aes.ProcessBlock(f);
    auto* bytes = reinterpret_cast<CryptoPP::byte*>(data.data());
    const std::size_t size = std::size_t(data.size());
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
        CryptoPP::byte block[16];
        for (int i = 0; i < 16; ++i) block[i] = bytes[at + i] ^ f[i];
        aes.ProcessBlock(block);
        std::memcpy(bytes + at, block, 16);
        // The feedback gathers all cipher blocks so far, unlike plain CBC, which keeps just the
        // last one.
        for (int i = 0; i < 16; ++i) f[i] ^= block[i];
    }
    // A 20-byte input has one full block; its last 4 bytes are XORed with the enciphered feedback.
    if (at < size) {
        CryptoPP::byte pad[16];
        aes.ProcessBlock(f, pad);
        for (std::size_t i = at; i < size; ++i) bytes[i] ^= pad[i - at];
    }
    return data;
}

QByteArray Pattern(qint64 size, int seed) {
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

}  // namespace veldan::sfstest
