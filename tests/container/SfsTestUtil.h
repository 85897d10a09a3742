#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "data/container/SfsFormat.h"

namespace veldan::sfstest {

// Direct access to a serialized container's pages, for building and damaging files by hand.
struct RawContainer {
    QByteArray bytes;  // outer header + page file
    int pageSize = 4096;

    char* Page(int page) { return bytes.data() + sfs::kOuterHeaderSize + qint64(page) * pageSize; }
    sfs::ContainerHeader Header() const;
    void SetHeader(sfs::ContainerHeader header);  // recomputes the header checksum
    sfs::PageHeader PageHeaderOf(int page) const;
    // Recomputes the XOR checksum of a page after its data area was edited (as stored).
    void Reseal(int page);
};

quint32 XorWords(const void* data, std::size_t size);

// `size` bytes that do not compress, the same for the same `seed`.
QByteArray Pattern(qint64 size, int seed = 1);

// The format's cipher written independently of the library, block by block with plain AES.
QByteArray ReferenceEncipher(const QByteArray& keyText, QByteArray data);

}  // namespace veldan::sfstest
