/*
 * Holds a container's pages, either as one byte array in memory or as a disk file read on demand,
 * and checks, enciphers and rewrites them. Opening a disk file reads just its signature and the
 * container header. The first write calls LoadWhole, which pulls everything into bytes_ and drops
 * the disk file, so changes are made in memory and leave through Serialized. On the way in a page
 * is checked for type and checksum, then deciphered; on the way out it is enciphered first and the
 * checksum taken over the result.
 */
#include "data/container/SfsPageFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "base/Errors.h"
#include "data/container/SfsChecksum.h"
#include "data/container/DiskFileReader.h"
#include "data/container/SfsCipher.h"

namespace veldan::sfs {

namespace {
// Covers bytes 12 to 255: the signature and the checksum field itself are left out, so storing the
// sum does not alter it.
quint32 HeaderChecksum(const ContainerHeader& header) {
    const auto* bytes = reinterpret_cast<const char*>(&header);
    return XorDwordChecksum(bytes + 12, kHeaderSize - 12);
}

quint32 PageChecksum(quint8 kind, const quint8* data, int length) {
    return kind == kChecksumCrc16 ? Crc16(data, std::size_t(length)) : XorDwordChecksum(data, std::size_t(length));
}

[[noreturn]] void Damaged(const QByteArray& what) {
    throw FormatError("damaged container: " + what.toStdString());
}

// What a page of a type holds, so that a damaged page says which part of the container it hurts.
QByteArray PageRole(quint8 type) {
    switch (type) {
        case kPageTypeDirectory: return "directory page";
        case kPageTypeGam:
        case kPageTypeSgam:
        case kPageTypePfs: return "space map page";
        case kPageTypeMap: return "file map page";
        default: return "data page";
    }
}

OuterHeader CanonicalOuterHeader() {
    OuterHeader outer{};
    std::memcpy(outer.signature, kOuterSignature, 8);
    outer.partSizeLimit = kPartSizeLimit;
    return outer;
}

[[noreturn]] void NotAContainer() {
    throw Error("TSFSHugeFile.LoadFromStream - header corrupted or this is not SFS file.");
}

// Neighbouring data pages read from a disk file in one piece: few reads, a small buffer.
constexpr std::size_t kPagesPerDiskRead = 64;
}  // namespace

// Starts with page 0 cut down to its 256-byte header, 536 bytes in all. pageSize must equal
// header.pageSize, because a later load derives the geometry from the header alone.
SfsPageFile::SfsPageFile(int pageSize, const ContainerHeader& header)
    : geometry_(Geometry::ForPageSize(pageSize)), header_(header) {
    bytes_ = QByteArray(kOuterHeaderSize + kHeaderSize, '\0');
    const OuterHeader outer = CanonicalOuterHeader();
    std::memcpy(bytes_.data(), &outer, sizeof outer);
    WriteHeader();
}

SfsPageFile::SfsPageFile(const QByteArray& serialized) : bytes_(serialized) {
    if (bytes_.size() < kOuterHeaderSize || std::memcmp(bytes_.constData(), kOuterSignature, 8) != 0) NotAContainer();
    ReadHeader(bytes_.size());
}

SfsPageFile::SfsPageFile(std::unique_ptr<DiskFileReader> file) : disk_(std::move(file)) {
    const qint64 size = disk_->Size();
    char signature[8];
    if (size < kOuterHeaderSize) NotAContainer();
    disk_->Read(0, signature, 8);
    if (std::memcmp(signature, kOuterSignature, 8) != 0) NotAContainer();
    ReadHeader(size);
}

SfsPageFile::~SfsPageFile() = default;

// Checks length, signature and checksum, page size, extent layout and page count in that order.
// The page size must pass before it is used, since the geometry and the later division depend on
// it.
void SfsPageFile::ReadHeader(qint64 serializedSize) {
    const qint64 pageBytes = serializedSize - kOuterHeaderSize;
    if (pageBytes < kHeaderSize) {
        throw Error("SingleFileSystem.LoadHeader - Invalid SFS file, header is corrupted.");
    }
    if (disk_) {
        disk_->Read(kOuterHeaderSize, &header_, kHeaderSize);
    } else {
        std::memcpy(&header_, bytes_.constData() + kOuterHeaderSize, kHeaderSize);
    }
    if (std::memcmp(header_.signature, kHeaderSignature, 8) != 0 || header_.checksum != HeaderChecksum(header_)) {
        throw Error("SingleFileSystem.LoadHeader - Invalid SFS file, header is corrupted.");
    }
    if (header_.pageSize < kMinPageSize || header_.pageSize > kMaxPageSize) {
        Damaged("page size " + QByteArray::number(header_.pageSize) + " out of range");
    }
    if (header_.extentSize != kExtentPages || header_.reservedPages != kReservedPages) {
        Damaged("unsupported extent layout (" + QByteArray::number(header_.extentSize) + " pages per extent, " +
                QByteArray::number(header_.reservedPages) + " reserved)");
    }
    geometry_ = Geometry::ForPageSize(header_.pageSize);
    const qint64 total = header_.totalPageCount;
    // Past page 0, pages come in extents of 8, so 1, 9 and 17 are good counts and 10 is refused.
    if (total < 1 || (total > 1 && (total - kReservedPages) % kExtentPages != 0)) {
        Damaged("page count " + QByteArray::number(total) + " is not whole extents");
    }
    if (total == 1) {
        // Only page 0 exists; what follows the header is zero by definition.
        diskSize_ = kOuterHeaderSize + kHeaderSize;
        if (!disk_) bytes_.truncate(diskSize_);
        return;
    }
    if (pageBytes / geometry_.pageSize < total) {
        Damaged("page file holds " + QByteArray::number(pageBytes) + " bytes, header says " +
                QByteArray::number(total) + " pages");
    }
    // Bytes past the last page belong to no page: drop them.
    diskSize_ = kOuterHeaderSize + total * geometry_.pageSize;
    if (!disk_) bytes_.truncate(diskSize_);
}

// Switches from disk to memory for good; the writing methods call it before they touch bytes_. The
// bytes go to a local array first, so a failed read leaves the disk mode as it was. Pointers into
// the disk buffer end here.
void SfsPageFile::LoadWhole() {
    if (!disk_) return;
    QByteArray bytes(qsizetype(diskSize_), Qt::Uninitialized);
    disk_->Read(0, bytes.data(), diskSize_);
    bytes_ = std::move(bytes);
    disk_.reset();
    diskPages_ = {};
    diskPage_ = kNoPage;
}

// With a disk file the result points into a shared buffer, good until another page is read or
// LoadWhole runs; asking for the same page again costs no read. In memory it points into bytes_
// and lasts until bytes_ changes.
const char* SfsPageFile::PageBytes(PageNo page) const {
    if (!disk_) return bytes_.constData() + PageOffset(page);
    if (diskPage_ != page) {
        diskPage_ = kNoPage;  // until the read below succeeds
        diskPages_.resize(std::size_t(geometry_.pageSize));
        disk_->Read(PageOffset(page), diskPages_.data(), geometry_.pageSize);
        diskPage_ = page;
    }
    return diskPages_.data();
}

void SfsPageFile::WriteHeader() {
    LoadWhole();
    header_.checksum = HeaderChecksum(header_);
    std::memcpy(bytes_.data() + kOuterHeaderSize, &header_, kHeaderSize);
}

void SfsPageFile::CheckPage(qint64 page, const char* what) const {
    if (!IsValidPage(page)) {
        Damaged(QByteArray(what) + " points to page " + QByteArray::number(page) + " outside 1.." +
                QByteArray::number(PageCount() - 1));
    }
}

QByteArray SfsPageFile::Serialized() const {
    if (disk_) {
        QByteArray whole(qsizetype(diskSize_), Qt::Uninitialized);
        disk_->Read(0, whole.data(), diskSize_);
        const OuterHeader canonical = CanonicalOuterHeader();
        std::memcpy(whole.data(), &canonical, sizeof canonical);
        return whole;
    }
    const OuterHeader canonical = CanonicalOuterHeader();
    // Bytes that are already canonical are returned as a shared QByteArray without copying;
    // otherwise a copy gets the canonical header and bytes_ stays as it is.
    if (std::memcmp(bytes_.constData(), &canonical, sizeof canonical) == 0) return bytes_;
    QByteArray copy = bytes_;
    std::memcpy(copy.data(), &canonical, sizeof canonical);
    return copy;
}

PageHeader SfsPageFile::ReadPageHeader(PageNo page) const {
    CheckPage(page, "a link");
    PageHeader header;
    std::memcpy(&header, PageBytes(page), sizeof header);
    return header;
}

// A kept copy answers without checksum or deciphering. plain needs room for UsedLength(type)
// bytes: at P = 4096 that is 3584 for a directory page (7 items of 512) and 4064 for the others.
PageNo SfsPageFile::ReadPage(PageNo page, quint8 type, void* plain) const {
    if (const WrittenPage* written = Written(page, type)) {
        std::memcpy(plain, written->plain.constData(), std::size_t(written->plain.size()));
        return written->next;
    }
    CheckPage(page, "a link");
    return CheckedCopy(page, type, PageBytes(page), plain);
}

void SfsPageFile::ReadDataPages(const PageNo* pages, std::size_t count, char* plain) const {
    const std::size_t dataSize = std::size_t(geometry_.dataSize);
    // The memory path goes through ReadPage for the sake of kept copies; the disk path needs none,
    // since the writing methods call LoadWhole before they keep a page.
    if (!disk_) {
        for (std::size_t i = 0; i < count; ++i) ReadPage(pages[i], kPageTypeData, plain + i * dataSize);
        return;
    }
    const std::size_t pageSize = std::size_t(geometry_.pageSize);
    for (std::size_t i = 0; i < count;) {
        CheckPage(pages[i], "a link");
        // Joins consecutive page numbers into one read: 5, 6, 7, 20 become a read of three pages
        // and a read of one.
        std::size_t run = 1;
        while (i + run < count && run < kPagesPerDiskRead && pages[i + run] == pages[i] + PageNo(run)) ++run;
        diskPage_ = kNoPage;
        diskPages_.resize(run * pageSize);
        disk_->Read(PageOffset(pages[i]), diskPages_.data(), qint64(run * pageSize));
        for (std::size_t k = 0; k < run; ++k, ++i)
            CheckedCopy(pages[i], kPageTypeData, diskPages_.data() + k * pageSize, plain + i * dataSize);
    }
}

PageNo SfsPageFile::CheckedCopy(PageNo page, quint8 type, const char* stored, void* plain) const {
    PageHeader header;
    std::memcpy(&header, stored, sizeof header);
    if (header.type != type) {
        Damaged("page " + QByteArray::number(page) + " has type " + QByteArray::number(header.type) +
                ", expected " + QByteArray::number(type));
    }
    const int length = geometry_.UsedLength(type);
    const auto* data = reinterpret_cast<const quint8*>(stored + kPageHeaderSize);
    // The checksum covers the bytes as stored, so it is tested before deciphering, and a page that
    // fails here has not touched plain.
    if (header.checksumKind > kChecksumCrc16 || PageChecksum(header.checksumKind, data, length) != header.checksum) {
        Damaged("checksum of " + PageRole(type) + ' ' + QByteArray::number(page) + " does not match");
    }
    std::memcpy(plain, data, std::size_t(length));
    if (header.enciphered) {
        if (cipher_ == nullptr) Damaged("page " + QByteArray::number(page) + " is enciphered in a plain container");
        cipher_->Decipher(plain, std::size_t(length));
    }
    return header.next;
}

void SfsPageFile::KeepWrittenPages(bool on) {
    keepWritten_ = on;
    if (!on) written_.clear();
}

// An empty plain marks a slot with no copy. A type mismatch also counts as none, which leaves
// CheckedCopy to report the wrong type.
const SfsPageFile::WrittenPage* SfsPageFile::Written(PageNo page, quint8 type) const {
    if (page < 0 || std::size_t(page) >= written_.size()) return nullptr;
    const WrittenPage& written = written_[std::size_t(page)];
    return !written.plain.isEmpty() && written.type == type ? &written : nullptr;
}

bool SfsPageFile::Unchanged(PageNo page, quint8 type, PageNo next, const void* plain, int length) const {
    const WrittenPage* written = Written(page, type);
    return written != nullptr && written->next == next && written->plain.size() == length &&
           std::memcmp(written->plain.constData(), plain, std::size_t(length)) == 0;
}

// Keeps a deep copy of an enciphered page's plain content, or else clears an old one, so that
// ReadPage cannot return content that a plain write or PatchByte replaced. The page number must be
// checked before, as the array grows just to PageCount().
void SfsPageFile::NoteWrite(PageNo page, quint8 type, PageNo next, const void* plain, int length, bool enciphered) {
    if (keepWritten_ && enciphered) {
        if (std::size_t(page) >= written_.size()) written_.resize(std::size_t(PageCount()));
        WrittenPage& written = written_[std::size_t(page)];
        written.type = type;
        written.next = next;
        written.plain = QByteArray(static_cast<const char*>(plain), length);
    } else if (page >= 0 && std::size_t(page) < written_.size()) {
        written_[std::size_t(page)] = WrittenPage{};
    }
}

void SfsPageFile::WritePage(PageNo page, quint8 type, PageNo next, const void* plain, bool encipher) {
    CheckPage(page, "a write");
    LoadWhole();
    const int length = geometry_.UsedLength(type);
    const bool cipherOn = encipher && cipher_ != nullptr;
    // The same content is already in place in enciphered form, so enciphering it again is spared.
    // This rests on NoteWrite clearing the copy when a page is written in any other way.
    if (cipherOn && Unchanged(page, type, next, plain, length)) return;
    NoteWrite(page, type, next, plain, length, cipherOn);
    char* base = bytes_.data() + PageOffset(page);
    auto* data = reinterpret_cast<quint8*>(base + kPageHeaderSize);
    std::memmove(data, plain, std::size_t(length));
    if (cipherOn) cipher_->Encipher(data, std::size_t(length));
    PageHeader header{};
    header.next = next;
    header.type = type;
    header.enciphered = cipherOn ? 1 : 0;
    header.checksumKind = kChecksumXor;
    header.checksum = XorDwordChecksum(data, std::size_t(length));
    std::memcpy(base, &header, sizeof header);
}

void SfsPageFile::WriteDataPages(const PageNo* pages, std::size_t count, const char* plain, bool encipher) {
    const int length = geometry_.dataSize;
    // All numbers are checked before anything changes, so a bad one leaves the container as it
    // was.
    for (std::size_t i = 0; i < count; ++i) CheckPage(pages[i], "a write");
    LoadWhole();
    const bool cipherOn = encipher && cipher_ != nullptr;
    // Pages that did not change are skipped, so these two grow together and one index means the
    // same page in both.
    std::vector<void*> areas;
    std::vector<PageNo> written;
    areas.reserve(count);
    written.reserve(count);
    char* base = bytes_.data();
    for (std::size_t i = 0; i < count; ++i) {
        const char* pagePlain = plain + i * std::size_t(length);
        if (cipherOn && Unchanged(pages[i], kPageTypeData, kNoPage, pagePlain, length)) continue;
        NoteWrite(pages[i], kPageTypeData, kNoPage, pagePlain, length, cipherOn);
        areas.push_back(base + PageOffset(pages[i]) + kPageHeaderSize);
        written.push_back(pages[i]);
        std::memcpy(areas.back(), pagePlain, std::size_t(length));
    }
    if (cipherOn) cipher_->EncipherEach(areas.data(), areas.size(), std::size_t(length));
    for (std::size_t i = 0; i < written.size(); ++i) {
        PageHeader header{};
        header.next = kNoPage;
        header.type = kPageTypeData;
        header.enciphered = cipherOn ? 1 : 0;
        header.checksumKind = kChecksumXor;
        header.checksum = XorDwordChecksum(areas[i], std::size_t(length));
        std::memcpy(base + PageOffset(written[i]), &header, sizeof header);
    }
}

// Gives the data area as stored, with no type, checksum or cipher step, so it suits pages written
// without enciphering. The pointer lasts as long as one from PageBytes.
const quint8* SfsPageFile::PlainData(PageNo page) const {
    CheckPage(page, "a map");
    return reinterpret_cast<const quint8*>(PageBytes(page) + kPageHeaderSize);
}

void SfsPageFile::PatchByte(PageNo page, int offset, quint8 value) {
    CheckPage(page, "a map");
    LoadWhole();
    char* base = bytes_.data() + PageOffset(page);
    PageHeader header;
    std::memcpy(&header, base, sizeof header);
    auto* data = reinterpret_cast<quint8*>(base + kPageHeaderSize);
    const quint8 old = data[offset];
    if (old == value) return;
    NoteWrite(page, header.type, header.next, nullptr, 0, false);
    data[offset] = value;
    const int length = geometry_.UsedLength(header.type);
    // Offset 6 is byte 2 of dword 1, so a change from 0x01 to 0x03 flips the checksum by 0x02 <<
    // 16. Bytes after the last whole dword are left out of it.
    if (header.checksumKind == kChecksumXor) {
        // XOR is linear: only the changed word's difference enters the checksum.
        if (offset / 4 < length / 4) header.checksum ^= quint32(old ^ value) << (8 * (offset % 4));
    } else {
        header.checksum = PageChecksum(header.checksumKind, data, length);
    }
    std::memcpy(base, &header, sizeof header);
}

// Returns the first new page number, which is the old count: a new container grown by 8 pages gets
// 1. The total must stay whole extents, or ReadHeader will refuse the saved result. New pages are
// zero and so have type 0, which ReadPage refuses until they are written.
PageNo SfsPageFile::AppendPages(int count) {
    LoadWhole();
    const PageNo first = PageNo(PageCount());
    const qint64 newTotal = PageCount() + count;
    if (newTotal > std::numeric_limits<PageNo>::max()) {
        throw Error("TFreeSpaceManager.GetPages - AddExtents appends too small pages.");
    }
    const qint64 newSize = kOuterHeaderSize + newTotal * geometry_.pageSize;
    if (newSize > bytes_.capacity()) {
        // Geometric growth: a large file is written page run by page run.
        bytes_.reserve(std::max<qint64>(newSize, bytes_.capacity() + bytes_.capacity() / 2));
    }
    // On the first growth this also fills page 0 up to its full size: 9 pages of 4096 make 37144
    // bytes with the outer header.
    bytes_.resize(newSize, '\0');
    header_.totalPageCount = qint32(newTotal);
    WriteHeader();
    return first;
}

}  // namespace veldan::sfs
