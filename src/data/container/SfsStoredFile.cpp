/*
 * Reads and writes the stored bytes of one file by cutting a byte range at page borders. The page
 * map turns each page index into a page number; whole pages move in runs, and partial ones pass
 * through a scratch page. Writing and resizing end in Touch, which saves the directory item, so a
 * changed first map page is put into the item beforehand and saved along with the size. The map is
 * loaded once on construction, so a change made through another object for the same file is not
 * seen here.
 */
#include "data/container/SfsStoredFile.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Errors.h"
#include "data/container/SfsNames.h"
#include "data/container/SfsVolume.h"

namespace veldan::sfs {

namespace {
constexpr std::size_t kPagesPerBatch = 64;
}  // namespace

SfsStoredFile::SfsStoredFile(SfsVolume& volume, int item)
    : volume_(volume), item_(item), map_(*volume.pages, *volume.space) {
    const DirItem& entry = volume_.directory->Item(item_);
    map_.Load(entry.firstMapPage, entry.size);
}

qint64 SfsStoredFile::Size() const { return volume_.directory->Item(item_).size; }

void SfsStoredFile::ReadAt(qint64 offset, char* out, qint64 size) const {
    // Q_ASSERT vanishes from release builds, so callers must keep to the range themselves.
    Q_ASSERT(offset >= 0 && size >= 0 && offset + size <= Size());
    const qint64 pageData = volume_.pages->geometry().dataSize;
    std::vector<char> scratch;
    while (size > 0) {
        const qint64 index = offset / pageData;
        const qint64 within = offset % pageData;
        qint64 take = std::min(size, pageData - within);
        const PageNo page = map_.DataPages()[std::size_t(index)];
        // With 1000-byte pages, 2700 bytes from offset 500 are read as 500 bytes of page 0, pages
        // 1 and 2 in one run, and 200 bytes of page 3.
        if (within == 0 && take == pageData) {
            // Whole pages go straight into the caller's buffer, neighbours read together.
            const qint64 run = size / pageData;
            volume_.pages->ReadDataPages(&map_.DataPages()[std::size_t(index)], std::size_t(run), out);
            take = run * pageData;
        } else {
            scratch.resize(std::size_t(pageData));
            volume_.pages->ReadPage(page, kPageTypeData, scratch.data());
            std::memcpy(out, scratch.data() + within, std::size_t(take));
        }
        out += take;
        offset += take;
        size -= take;
    }
}

void SfsStoredFile::WriteAt(qint64 offset, const char* data, qint64 size) {
    if (offset < 0 || size < 0) throw Error("negative position or size in a container file");
    if (size == 0) return;
    const qint64 oldSize = Size();
    // WriteZeros calls back into WriteAt, but at the current end, where there is no gap, so the
    // recursion stops there. The size is read again below because the zeros have raised it.
    if (offset > oldSize) WriteZeros(oldSize, offset - oldSize);
    const qint64 sizeBefore = Size();
    const qint64 pageData = volume_.pages->geometry().dataSize;
    const qint64 end = offset + size;
    const qint64 oldPages = qint64(map_.DataPages().size());
    // Taking the larger end keeps a write in the middle of a file from dropping the pages behind
    // it.
    const qint64 newPages = (std::max(end, sizeBefore) + pageData - 1) / pageData;
    if (newPages > oldPages) {
        map_.Resize(newPages);
        DirItem& entry = volume_.directory->MutableItem(item_);
        entry.firstMapPage = map_.FirstMapPage();
    }
    const bool encipher = volume_.Enciphered();
    std::vector<char> scratch;
    for (qint64 at = offset; at < end;) {
        const qint64 index = at / pageData;
        const qint64 within = at % pageData;
        const qint64 take = std::min(end - at, pageData - within);
        if (take == pageData) {
            // A run of whole pages is written in one batch (enciphered side by side).
            std::size_t run = 1;
            while (run < kPagesPerBatch && at + qint64(run + 1) * pageData <= end) ++run;
            volume_.pages->WriteDataPages(&map_.DataPages()[std::size_t(index)], run, data, encipher);
            data += qint64(run) * pageData;
            at += qint64(run) * pageData;
            continue;
        }
        const PageNo page = map_.DataPages()[std::size_t(index)];
        scratch.assign(std::size_t(pageData), '\0');
        // Bytes of this page that hold content and are not overwritten must survive.
        const qint64 pageStart = index * pageData;
        // In a file of 1500 bytes with 1000-byte pages, 100 bytes written at 1200 need the old
        // page first. Writing 1000 to 1499 does not, since all its content is replaced, and
        // neither does a page starting at or past the old end, which holds none.
        if (pageStart < sizeBefore && (within > 0 || at + take < std::min(sizeBefore, pageStart + pageData))) {
            volume_.pages->ReadPage(page, kPageTypeData, scratch.data());
        }
        std::memcpy(scratch.data() + within, data, std::size_t(take));
        volume_.pages->WritePage(page, kPageTypeData, kNoPage, scratch.data(), encipher);
        data += take;
        at += take;
    }
    Touch(std::max(sizeBefore, end));
}

// Call it with offset at the current end. At most 1 MB of zeros is held, and each round saves the
// size reached so far.
void SfsStoredFile::WriteZeros(qint64 offset, qint64 size) {
    const QByteArray zeros(qsizetype(std::min<qint64>(size, 1 << 20)), '\0');
    while (size > 0) {
        const qint64 take = std::min<qint64>(size, zeros.size());
        WriteAt(offset, zeros.constData(), take);
        offset += take;
        size -= take;
    }
}

void SfsStoredFile::Resize(qint64 size) {
    if (size < 0) throw Error("negative size for a container file");
    const qint64 oldSize = Size();
    if (size > oldSize) {
        WriteZeros(oldSize, size - oldSize);
        return;
    }
    const qint64 pageData = volume_.pages->geometry().dataSize;
    // Shrinking from 2500 to 1200 bytes with 1000-byte pages keeps two pages. The tail of the last
    // page is left as it is, as later growth overwrites it.
    map_.Resize((size + pageData - 1) / pageData);
    volume_.directory->MutableItem(item_).firstMapPage = map_.FirstMapPage();
    Touch(size);
}

// The one place where a new size is recorded; raising the generation tells open streams to
// distrust what they have cached.
void SfsStoredFile::Touch(qint64 newSize) {
    DirItem& entry = volume_.directory->MutableItem(item_);
    entry.size = newSize;
    entry.lastWrite = FileTimeNow();
    volume_.directory->SaveItem(item_);
    ++volume_.generation;
}

}  // namespace veldan::sfs

