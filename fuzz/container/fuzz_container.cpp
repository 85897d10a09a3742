// Loads arbitrary bytes as a container, reads every file in it, then writes into it and reads the
// result back. Any crash, sanitizer report, hang or runaway allocation is a finding; a
// veldan::Error is the expected answer to damage.
#include <cstddef>
#include <cstdint>

#include "data/Errors.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {
void Exercise(TSingleFileSystem& fs) {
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
    // The first byte picks the password, so that enciphered and plain containers are both reached.
    const QByteArray password = (data[0] & 1) ? QByteArray("fuzz") : QByteArray();
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TSingleFileSystem fs(password);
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
        TSingleFileSystem again(password);
        again.LoadFromStream(fs.SaveToBytes());
        Exercise(again);
    } catch (const Error&) {
    }
    return 0;
}
