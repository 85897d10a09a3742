/*
 * Presents a chain of compressed blocks inside a stored file as one plain byte range that can be
 * read, written and resized. Parse walks the chain once, checks it and builds the block list that
 * later calls use to turn plain offsets into blocks. Reads unpack one block at a time through a
 * single-block cache. WriteAt and Resize both go through Rewrite, which repacks the tail and then
 * brings the stored header, the block list and the cache into line with it.
 */
#include "data/container/SfsBlockStream.h"

#include <algorithm>
#include <cstring>

#include "base/Errors.h"
#include "data/container/SfsBlockCodec.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsStoredFile.h"

namespace veldan::sfs {

namespace {
// Largest block size accepted from a file: the format's largest with room for other writers.
constexpr quint32 kMaxAcceptedBlockSize = 16u << 20;

[[noreturn]] void Damaged(const QByteArray& what) {
    throw FormatError("damaged container: " + what.toStdString());
}

// Fills the record with the stored bytes as they are, so T must be a plain struct whose layout and
// byte order match the stored form.
template <typename T>
T ReadRecord(const SfsStoredFile& stored, qint64 offset) {
    T record;
    stored.ReadAt(offset, reinterpret_cast<char*>(&record), sizeof record);
    return record;
}
}  // namespace

bool SfsBlockStream::IsBlockStream(const SfsStoredFile& stored) {
    // The size is checked first so that the signature read stays within the content.
    if (stored.Size() < kBlockStreamHeaderSize) return false;
    char signature[4];
    stored.ReadAt(0, signature, 4);
    return std::memcmp(signature, kBlockSignature, 4) == 0;
}

void SfsBlockStream::Initialize(SfsStoredFile& stored, int mode) {
    CheckWritableMode(mode);
    BlockStreamHeader header{};
    std::memcpy(header.signature, kBlockSignature, 4);
    header.blockSize = BlockSizeForMode(mode);
    header.magic = kBlockStreamMagic;
    header.mode = quint8(mode);
    stored.WriteAt(0, reinterpret_cast<const char*>(&header), sizeof header);
    // Cuts off whatever the file held before. Parse demands that the content end with the last
    // block, so bytes left behind the header would make the new stream count as damaged.
    stored.Resize(sizeof header);
}

SfsBlockStream::SfsBlockStream(SfsStoredFile& stored) : stored_(stored) { Parse(); }

void SfsBlockStream::Parse() {
    const qint64 size = stored_.Size();
    header_ = ReadRecord<BlockStreamHeader>(stored_, 0);
    if (header_.mode < 1 || header_.mode > kMaxCompressionMode) {
        Damaged("compressed file of mode " + QByteArray::number(header_.mode));
    }
    if (header_.blockSize == 0 || header_.blockSize > kMaxAcceptedBlockSize) {
        Damaged("compressed file with block size " + QByteArray::number(header_.blockSize));
    }
    blocks_.clear();
    cachedIndex_ = -1;
    plainSize_ = 0;
    dataStart_ = kBlockStreamHeaderSize + qint64(header_.extensionLength);
    if (dataStart_ > size) Damaged("compressed file header extension beyond its content");
    qint64 offset = dataStart_;
    // Each block takes at least its header, which bounds the walk even on a cyclic chain.
    const qint64 maxBlocks = size / kBlockHeaderSize;
    while (qint64(blocks_.size()) < qint64(header_.blockCount)) {
        // Checks each link before its header is read, including the first, which comes from the
        // extension length. The link of the last block is not followed, so its value does not
        // matter here.
        if (qint64(blocks_.size()) >= maxBlocks || offset < dataStart_ || offset > size - kBlockHeaderSize) {
            Damaged("compressed content announces " + QByteArray::number(header_.blockCount) + " blocks, " +
                    QByteArray::number(qint64(blocks_.size())) + " lie within its " + QByteArray::number(size) +
                    " stored bytes");
        }
        const BlockHeader bh = ReadRecord<BlockHeader>(stored_, offset);
        if (qint64(bh.compressedSize) > size - offset - kBlockHeaderSize) {
            Damaged("compressed block " + QByteArray::number(qint64(blocks_.size()) + 1) + " of " +
                    QByteArray::number(bh.compressedSize) + " bytes runs past the stored content");
        }
        if (bh.plainSize > header_.blockSize) {
            Damaged("block of " + QByteArray::number(bh.plainSize) + " plain bytes in blocks of " +
                    QByteArray::number(header_.blockSize));
        }
        // The running total before the addition is the plain offset of this block's first byte.
        // Blocks of 100, 100 and 50 plain bytes get the starts 0, 100 and 200, and the total ends
        // at 250.
        blocks_.push_back({offset, bh.compressedSize, bh.plainSize, quint16(bh.crc), plainSize_});
        plainSize_ += bh.plainSize;
        offset = bh.nextOffset;
    }
    // Sorts a copy, because blocks_ must keep the chain's order: that is the order of the plain
    // content. Once sorted by place, comparing neighbours is enough to find an overlap.
    std::vector<Block> sorted = blocks_;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i - 1].offset + kBlockHeaderSize + sorted[i - 1].compressedSize > sorted[i].offset) {
            Damaged("compressed blocks overlap");
        }
    }
    // Bytes after the last block would be blocks the count leaves out (a count cut down, a chain
    // cut short): the file would read shorter than it is.
    const qint64 end = sorted.empty() ? dataStart_ : sorted.back().offset + kBlockHeaderSize + sorted.back().compressedSize;
    if (end != size) {
        Damaged("compressed content of " + QByteArray::number(size) + " stored bytes ends its " +
                QByteArray::number(qint64(blocks_.size())) + " blocks at byte " + QByteArray::number(end));
    }
    ordered_ = std::equal(sorted.begin(), sorted.end(), blocks_.begin(),
                          [](const Block& a, const Block& b) { return a.offset == b.offset; });
}

// Finds the first block that starts after the offset and steps back one. With starts 0, 100 and
// 200, offset 150 finds index 2 and returns 1. An offset past the end returns the last block, so
// callers must check the range themselves; -1 means that no block starts at or before the offset.
int SfsBlockStream::BlockAt(qint64 plainOffset) const {
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), plainOffset,
                               [](qint64 value, const Block& b) { return value < b.plainStart; });
    return int(it - blocks_.begin()) - 1;
}

// The returned reference is to the cache and holds only until another block is loaded or the
// content is rewritten.
const QByteArray& SfsBlockStream::LoadBlock(int index) {
    if (index != cachedIndex_) {
        const Block& b = blocks_[std::size_t(index)];
        QByteArray compressed(qsizetype(b.compressedSize), Qt::Uninitialized);
        stored_.ReadAt(b.offset + kBlockHeaderSize, compressed.data(), b.compressedSize);
        // No block counts as cached while the decoder runs, so an exception from it cannot leave
        // an index that later calls take for a loaded block.
        cachedIndex_ = -1;
        cached_ = DecompressBlock(header_.mode, compressed, b.plainSize, b.crc);
        cachedIndex_ = index;
    }
    return cached_;
}

void SfsBlockStream::ReadAt(qint64 offset, char* out, qint64 size) {
    while (size > 0) {
        const int index = BlockAt(offset);
        const Block& b = blocks_[std::size_t(index)];
        const qint64 within = offset - b.plainStart;
        const qint64 take = std::min(size, qint64(b.plainSize) - within);
        // An offset past the end lands in the last block with nothing left to take. With blocks of
        // 100 and 50 bytes, reading 10 at 145 copies 5, then finds 0 left at 150 and throws, with
        // the first 5 already in the caller's buffer.
        if (take <= 0) throw Error("read past the end of a compressed file");
        std::memcpy(out, LoadBlock(index).constData() + within, std::size_t(take));
        out += take;
        offset += take;
        size -= take;
    }
}

void SfsBlockStream::WriteAt(qint64 offset, const char* data, qint64 size) {
    if (size <= 0) return;
    Rewrite(offset, [&](QByteArray& tail, qint64 tailStart) {
        const qint64 at = offset - tailStart;
        // A write that starts past the end fills the gap with zeros, since the tail grows from its
        // old end up to the end of the new data.
        if (tail.size() < at + size) tail.resize(qsizetype(at + size), '\0');
        std::memcpy(tail.data() + at, data, std::size_t(size));
    });
}

void SfsBlockStream::Resize(qint64 size) {
    if (size == plainSize_) return;
    // Shrinking starts at the block that holds the new end, growing at the old end. Cutting 150
    // bytes in blocks of 100 down to 100 picks the second block and empties its tail, so that
    // block disappears.
    Rewrite(std::min(size, plainSize_),
            [&](QByteArray& tail, qint64 tailStart) { tail.resize(qsizetype(size - tailStart), '\0'); });
}

void SfsBlockStream::Rewrite(qint64 editStart, const std::function<void(QByteArray&, qint64)>& edit) {
    CheckWritableMode(header_.mode);
    std::size_t first = 0;
    // When the chain is out of order, first stays 0: blocks after a given one in the chain may lie
    // before it in the file, so writing from its place could overwrite content that is to be kept.
    if (ordered_ && !blocks_.empty()) {
        if (editStart >= plainSize_) {
            // Appending: a full last block stays as it is.
            first = blocks_.back().plainSize == header_.blockSize ? blocks_.size() : blocks_.size() - 1;
        } else {
            first = std::size_t(std::max(BlockAt(editStart), 0));
        }
    }
    const qint64 tailStart = first < blocks_.size() ? blocks_[first].plainStart : plainSize_;
    // A tail that replaces blocks starts at the place of the first of them, and an append behind a
    // full block starts right after that block. An empty or unordered chain starts at dataStart_,
    // which leaves the header and its extension alone.
    qint64 writeOffset = dataStart_;
    if (first < blocks_.size() && ordered_) {
        writeOffset = blocks_[first].offset;
    } else if (first > 0) {
        const Block& last = blocks_[first - 1];
        writeOffset = last.offset + kBlockHeaderSize + last.compressedSize;
    }
    QByteArray tail;
    // The old tail is unpacked completely before anything is written, because the new blocks go
    // over the same stored bytes.
    for (std::size_t i = first; i < blocks_.size(); ++i) tail.append(LoadBlock(int(i)));
    edit(tail, tailStart);

    std::vector<Block> fresh;
    QByteArray bytes;
    for (qint64 at = 0; at < tail.size(); at += header_.blockSize) {
        const qint64 take = std::min<qint64>(header_.blockSize, tail.size() - at);
        const QByteArray packed = CompressBlock(header_.mode, tail.constData() + at, qsizetype(take));
        Block b{writeOffset + bytes.size(), quint32(packed.size()), quint32(take),
                Crc16(tail.constData() + at, std::size_t(take)), tailStart + at};
        // Each link points just past its own block, which is where the next one begins; the last
        // link points at the end of the content.
        const BlockHeader bh{b.compressedSize, b.plainSize, b.crc,
                             quint32(b.offset + kBlockHeaderSize + b.compressedSize)};
        bytes.append(reinterpret_cast<const char*>(&bh), sizeof bh);
        bytes.append(packed);
        fresh.push_back(b);
    }
    stored_.WriteAt(writeOffset, bytes.constData(), bytes.size());
    stored_.Resize(writeOffset + bytes.size());
    // The block before the tail must lead to the new blocks. This matters when appending, since
    // the link of a block that used to be last was never checked by Parse.
    if (first > 0) {
        const quint32 next = quint32(writeOffset);
        stored_.WriteAt(blocks_[first - 1].offset + offsetof(BlockHeader, nextOffset),
                        reinterpret_cast<const char*>(&next), 4);
    }
    blocks_.resize(first);
    blocks_.insert(blocks_.end(), fresh.begin(), fresh.end());
    header_.blockCount = quint32(blocks_.size());
    stored_.WriteAt(offsetof(BlockStreamHeader, blockCount), reinterpret_cast<const char*>(&header_.blockCount), 4);
    plainSize_ = tailStart + tail.size();
    // Indexes from first on now stand for other content, so a cached block could be returned for
    // the wrong data.
    cachedIndex_ = -1;
    ordered_ = true;
}

}  // namespace veldan::sfs
