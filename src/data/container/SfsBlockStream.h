#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "data/container/SfsFormat.h"

namespace veldan::sfs {

class SfsStoredFile;

// The plain content of a compressed file: a "QZCS" header, then a chain of blocks (16-byte block
// header + compressed bytes), each block holding up to the header's block size of plain bytes.
// Blocks are decompressed when one of their bytes is needed (the last one is cached).
//
// Reading follows the chain from the header for the header's block count. The blocks must add up
// to the stored content: a chain that leaves the content or ends before the header's count, and
// a content that goes on past the last block, are damage (FormatError), never a shorter file
// read as if it were whole. So are blocks that overlap each other or the header, or announce
// more plain bytes than the block size — a forged chain can neither loop nor claim unbounded
// sizes.
//
// Writing recompresses from the first block the change touches to the end and writes those
// blocks back-to-back from that block's place; blocks before it stay as they are. A chain whose
// blocks are not in ascending order is rewritten whole.
class SfsBlockStream {
public:
    // Whether stored content of this size starting with these bytes is a block stream.
    static bool IsBlockStream(const SfsStoredFile& stored);
    // Makes `stored` an empty block stream of `mode` (header only, no blocks).
    static void Initialize(SfsStoredFile& stored, int mode);

    explicit SfsBlockStream(SfsStoredFile& stored);

    int Mode() const { return header_.mode; }
    quint32 BlockSize() const { return header_.blockSize; }
    qint64 Size() const { return plainSize_; }
    void ReadAt(qint64 offset, char* out, qint64 size);
    void WriteAt(qint64 offset, const char* data, qint64 size);
    void Resize(qint64 size);

private:
    struct Block {
        qint64 offset = 0;      // of its header within the stored content
        quint32 compressedSize = 0;
        quint32 plainSize = 0;
        quint16 crc = 0;
        qint64 plainStart = 0;  // plain offset of its first byte
    };
    void Parse();
    int BlockAt(qint64 plainOffset) const;
    const QByteArray& LoadBlock(int index);
    // Recompresses from the block holding `editStart` on; `edit` changes the decompressed tail,
    // which starts at plain offset `tailStart`.
    void Rewrite(qint64 editStart, const std::function<void(QByteArray& tail, qint64 tailStart)>& edit);

    SfsStoredFile& stored_;
    BlockStreamHeader header_{};
    qint64 dataStart_ = kBlockStreamHeaderSize;
    std::vector<Block> blocks_;
    bool ordered_ = true;
    qint64 plainSize_ = 0;
    int cachedIndex_ = -1;
    QByteArray cached_;
};

}  // namespace veldan::sfs
