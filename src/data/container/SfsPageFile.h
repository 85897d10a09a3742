#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "data/container/SfsFormat.h"

namespace veldan {
class DiskFileReader;
}

namespace veldan::sfs {

class SfsCipher;

// The logical page file behind the outer header: page I/O, page checksums, the page cipher and
// the container header. The serialized container (outer header + page file) is held as one
// buffer, so saving an unchanged container shares it instead of copying.
//
// A page file opened on a disk file holds no buffer at first: each page is read from the file
// when it is asked for, so that listing or exporting a large container never holds more than
// the pages at hand. The first write reads the whole file into the buffer, as a loaded one.
//
// Invariants: the buffer is kOuterHeaderSize + 256 bytes while the container has only page 0
// (T = 1), and kOuterHeaderSize + T * P bytes from the first growth on. `header_` mirrors page 0.
// Every page number read from the file is checked against T before use.
class SfsPageFile {
public:
    // A new container: page 0 only, with an empty directory.
    SfsPageFile(int pageSize, const ContainerHeader& header);
    // A serialized container. Throws Error with the format's texts for a wrong outer signature
    // or header, FormatError for a page file that does not match its header.
    explicit SfsPageFile(const QByteArray& serialized);
    // A container file on disk, read page by page (see above). Throws like the one above, and
    // FormatError when the file turns out shorter than it was while a page is read.
    explicit SfsPageFile(std::unique_ptr<DiskFileReader> file);
    ~SfsPageFile();

    const Geometry& geometry() const { return geometry_; }
    const ContainerHeader& header() const { return header_; }
    ContainerHeader& header() { return header_; }
    void WriteHeader();  // checksum and store `header_` in page 0

    qint64 PageCount() const { return header_.totalPageCount; }
    bool IsValidPage(qint64 page) const { return page >= 1 && page < PageCount(); }
    void CheckPage(qint64 page, const char* what) const;  // throws FormatError when out of range

    void SetCipher(const SfsCipher* cipher) { cipher_ = cipher; }

    // From now on keeps the plain bytes of every enciphered page it writes (off by default). A
    // page written again with the same type, link and plain bytes then keeps the bytes it has:
    // the cipher starts afresh on every page, so enciphering it again would store the very same
    // bytes. Reading such a page copies its plain bytes instead of checking and deciphering the
    // stored ones, which only this object wrote. For containers that are rewritten again and
    // again with small changes (the results file); it costs a plain copy of each page written.
    void KeepWrittenPages(bool on);

    // The serialized container as it is to be saved (outer header normalised).
    QByteArray Serialized() const;

    PageHeader ReadPageHeader(PageNo page) const;
    // Reads the used length of a page's data area into `plain` (at least that many bytes):
    // checks range, type and checksum, deciphers when the page says so. Returns its next link.
    PageNo ReadPage(PageNo page, quint8 type, void* plain) const;
    // Reads `count` data pages into `plain`, D bytes each, back to back: ReadPage page by page,
    // but neighbouring pages of a container on disk come in one read.
    void ReadDataPages(const PageNo* pages, std::size_t count, char* plain) const;
    // Writes the used length of `plain` as page `page`, enciphered when `encipher`.
    void WritePage(PageNo page, quint8 type, PageNo next, const void* plain, bool encipher);
    // Writes `count` data pages (no chain links) from `plain`, D bytes each, back to back; the
    // same bytes as WritePage page by page, but enciphered side by side.
    void WriteDataPages(const PageNo* pages, std::size_t count, const char* plain, bool encipher);

    // Map pages are never enciphered and change a bit at a time: they are edited in place and
    // their checksum is updated from the changed word only. The pointer of PlainData is valid
    // until the next read or write.
    const quint8* PlainData(PageNo page) const;
    void PatchByte(PageNo page, int offset, quint8 value);

    // Appends `count` zero pages (their headers zero too); returns the first new page number.
    PageNo AppendPages(int count);

private:
    qint64 PageOffset(PageNo page) const {
        return kOuterHeaderSize + qint64(page) * geometry_.pageSize;
    }
    void ReadHeader(qint64 serializedSize);
    // The page's bytes (header and data area): in the buffer, or read from the file.
    const char* PageBytes(PageNo page) const;
    // Checks a page read as `stored` (its header, then its data area) and gives its plain data.
    PageNo CheckedCopy(PageNo page, quint8 type, const char* stored, void* plain) const;
    // Before any write: a page file on disk becomes a loaded one.
    void LoadWhole();

    // What an enciphered page was last written with, while KeepWrittenPages is on; an empty
    // `plain` means nothing is known of the page.
    struct WrittenPage {
        quint8 type = 0;
        PageNo next = kNoPage;
        QByteArray plain;
    };
    const WrittenPage* Written(PageNo page, quint8 type) const;
    // Whether writing `plain` enciphered as (type, next) would store what the page holds already.
    bool Unchanged(PageNo page, quint8 type, PageNo next, const void* plain, int length) const;
    // Notes what the page is written with now: its plain bytes when it is enciphered and pages
    // are kept, else that nothing is known of it.
    void NoteWrite(PageNo page, quint8 type, PageNo next, const void* plain, int length, bool enciphered);

    QByteArray bytes_;
    // Set while the pages are read from the disk file; `diskSize_` is then the serialized size.
    std::unique_ptr<DiskFileReader> disk_;
    qint64 diskSize_ = 0;
    mutable std::vector<char> diskPages_;  // pages last read from the disk file
    mutable PageNo diskPage_ = kNoPage;    // the page diskPages_ starts with (one page)
    Geometry geometry_;
    ContainerHeader header_{};
    const SfsCipher* cipher_ = nullptr;
    bool keepWritten_ = false;
    std::vector<WrittenPage> written_;  // by page number
};

}  // namespace veldan::sfs
