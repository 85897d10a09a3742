// Loads arbitrary bytes as a container, reads every file in it, then writes into it and reads the
// result back. Any crash, sanitizer report, hang or runaway allocation is a finding; a
// veldan::Error is the expected answer to damage.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/Errors.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {
// Recomputes the header and page checksums, so that mutations of the structures behind them
// (counts, links, items, block streams) reach the code instead of failing the first checksum.
void Reseal(QByteArray& bytes) {
    using namespace veldan::sfs;
    if (bytes.size() < kOuterHeaderSize + kHeaderSize) return;
    char* pages = bytes.data() + kOuterHeaderSize;
    ContainerHeader header;
    std::memcpy(&header, pages, sizeof header);
    header.checksum = XorDwordChecksum(reinterpret_cast<const char*>(&header) + 12, kHeaderSize - 12);
    std::memcpy(pages, &header, sizeof header);
    if (header.pageSize < kMinPageSize || header.pageSize > (1 << 16)) return;
    const Geometry g = Geometry::ForPageSize(header.pageSize);
    const qint64 count = (bytes.size() - kOuterHeaderSize) / header.pageSize;
    for (qint64 n = 1; n < count; ++n) {
        char* page = pages + n * header.pageSize;
        PageHeader ph;
        std::memcpy(&ph, page, sizeof ph);
        const int used = g.UsedLength(ph.type);
        ph.checksum = ph.checksumKind == kChecksumCrc16 ? Crc16(page + kPageHeaderSize, std::size_t(used))
                                                         : XorDwordChecksum(page + kPageHeaderSize, std::size_t(used));
        std::memcpy(page, &ph, sizeof ph);
    }
}

// Every file's content, or the error's kind when it does not read (0 = read).
QList<std::pair<int, QByteArray>> ReadEach(SingleFileSystem& fs, const QList<SfsSearchRecord>& records) {
    QList<std::pair<int, QByteArray>> contents;
    for (const SfsSearchRecord& record : records) {
        try {
            contents.append({0, fs.ReadFile(record.name)});
        } catch (const FormatError&) {
            contents.append({1, QByteArray()});
        } catch (const Error&) {
            contents.append({2, QByteArray()});
        }
    }
    return contents;
}

// A container file on disk is read page by page as it is used (ListFile reads only the listing's
// pages); it must list and read exactly what a full load of the same bytes does.
void CompareWithDiskFile(const QByteArray& bytes, const QByteArray& password) {
    static const QString path = QStringLiteral("/tmp/fuzz_container_%1.dat").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return;
    file.close();
    QList<SfsSearchRecord> full, partial;
    QList<std::pair<int, QByteArray>> fullContents, diskContents;
    bool fullLoaded = true, partialLoaded = true, diskLoaded = true;
    try {
        SingleFileSystem fs(password);
        fs.SetRecordAccess(false);  // reading must not change what is read next
        fs.LoadFromStream(bytes);
        full = fs.List();
        fullContents = ReadEach(fs, full);
    } catch (const Error&) {
        fullLoaded = false;
    }
    try {
        partial = SingleFileSystem::ListFile(path, password);
    } catch (const Error&) {
        partialLoaded = false;
    }
    try {
        SingleFileSystem disk(password);
        disk.SetRecordAccess(false);
        disk.LoadFromFile(path);
        diskContents = ReadEach(disk, disk.List());
    } catch (const Error&) {
        diskLoaded = false;
    }
    if (fullLoaded != partialLoaded || fullLoaded != diskLoaded || full.size() != partial.size()) std::abort();
    for (qsizetype i = 0; i < full.size(); ++i) {
        if (full[i].name != partial[i].name || full[i].size != partial[i].size) std::abort();
    }
    if (fullContents != diskContents) std::abort();
}

void Exercise(SingleFileSystem& fs) {
    for (const SfsSearchRecord& record : fs.List()) {
        try {
            auto stream = fs.OpenFile(record.name, 0);
            const qint64 size = stream->Size();
            stream->Seek(size / 2);
            stream->Read(64);
            stream->Seek(0);
            stream->ReadAll();
        } catch (const Error&) {
        }
    }
    SfsSearchRecord record;
    for (int rc = fs.FindFirst("*.*", kSfsAttrArchive, record); rc == 0; rc = fs.FindNext(record)) {
    }
    fs.FindClose(record);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the password (bit 0), so that enciphered and plain containers are both
    // reached, whether checksums are made to fit (bit 1) and whether the container read from disk is
    // checked against a full load (bit 2).
    const QByteArray password = (data[0] & 1) ? QByteArray("fuzz") : QByteArray();
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 2) Reseal(bytes);
    if (data[0] & 4) CompareWithDiskFile(bytes, password);
    SingleFileSystem fs(password);
    try {
        fs.LoadFromStream(bytes);
    } catch (const Error&) {
        return 0;
    }
    Exercise(fs);
    // Writers on damaged input: rewrite the first file, add one, delete one, and reload the result.
    try {
        const QList<SfsSearchRecord> records = fs.List();
        if (!records.isEmpty()) {
            auto stream = fs.OpenFile(records.first().name, 2);
            stream->Seek(stream->Size() / 3);
            stream->Write(QByteArray(5000, 'w'));
            stream->SetSize(stream->Size() / 2);
        }
        fs.WriteFile("nuevo.fuzz", QByteArray(9000, 'n'));
        if (records.size() > 1) fs.DeleteFile(records.last().name);
        SingleFileSystem again(password);
        again.LoadFromStream(fs.SaveToBytes());
        Exercise(again);
    } catch (const Error&) {
    }
    return 0;
}
