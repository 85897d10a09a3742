// Damaged and forged containers: every one is a clear error, never a crash, a hang or a huge
// allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SfsTestUtil.h"
#include "base/Errors.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using sfstest::RawContainer;

namespace {
// Two files in a plain container: "a" (3 data pages) and "b" (1 data page).
// Pages: 1 PFS, 2 GAM, 3 SGAM, 4 directory, 5 map of a, 6-8 data of a, then b in the next extent.
QByteArray Fixture(const QByteArray& password = QByteArray()) {
    SingleFileSystem fs(password);
    fs.WriteFile("a", QByteArray(3 * 4064, 'a'));
    fs.WriteFile("b", QByteArray(100, 'b'));
    return fs.SaveToBytes();
}

void Put32(char* at, qint32 value) { std::memcpy(at, &value, 4); }

std::string LoadAndReadAll(const QByteArray& bytes) {
    try {
        SingleFileSystem fs("");
        fs.LoadFromStream(bytes);
        for (const SfsSearchRecord& r : fs.List()) fs.ReadFile(r.name);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}
}  // namespace

TEST(ContainerDamage, FixtureLayoutIsAsAssumed) {
    RawContainer raw{Fixture()};
    EXPECT_EQ(raw.PageHeaderOf(4).type, sfs::kPageTypeDirectory);
    EXPECT_EQ(raw.PageHeaderOf(5).type, sfs::kPageTypeMap);
    EXPECT_EQ(raw.PageHeaderOf(6).type, sfs::kPageTypeData);
    EXPECT_EQ(LoadAndReadAll(raw.bytes), "(no error)");
}

TEST(ContainerDamage, BitFlipInDataAreaFailsTheChecksum) {
    RawContainer raw{Fixture("k")};
    raw.Page(7)[32 + 1000] ^= 0x10;
    SingleFileSystem fs("k");
    fs.LoadFromStream(raw.bytes);  // data pages are checked when read
    EXPECT_EQ(fs.ReadFile("b").size(), 100);
    try {
        fs.ReadFile("a");
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "file 'a': damaged container: checksum of data page 7 does not match");
    }
    raw.Page(4)[32 + 3000] ^= 1;  // the directory is checked when loading
    try {
        fs.LoadFromStream(raw.bytes);
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "damaged container: checksum of directory page 4 does not match");
    }
}

TEST(ContainerDamage, HeaderDamageUsesTheFormatText) {
    RawContainer raw{Fixture()};
    raw.bytes[280 + 50] = 7;
    EXPECT_EQ(LoadAndReadAll(raw.bytes), "SingleFileSystem.LoadHeader - Invalid SFS file, header is corrupted.");
    EXPECT_EQ(LoadAndReadAll(Fixture().left(280 + 100)),
              "SingleFileSystem.LoadHeader - Invalid SFS file, header is corrupted.");
}

TEST(ContainerDamage, ForgedFieldsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(RawContainer&)> damage;
    };
    const Case cases[] = {
        {"truncated page file", [](RawContainer& r) { r.bytes.chop(4096); }},
        {"page count beyond the bytes",
         [](RawContainer& r) { auto h = r.Header(); h.totalPageCount = 0x7FFFFFF9; r.SetHeader(h); }},
        {"page count not whole extents", [](RawContainer& r) { auto h = r.Header(); h.totalPageCount -= 3; r.SetHeader(h); }},
        {"page size too small", [](RawContainer& r) { auto h = r.Header(); h.pageSize = 100; r.SetHeader(h); }},
        {"page size too large", [](RawContainer& r) { auto h = r.Header(); h.pageSize = 1 << 24; r.SetHeader(h); }},
        {"extent size", [](RawContainer& r) { auto h = r.Header(); h.extentSize = 0; r.SetHeader(h); }},
        {"directory item count", [](RawContainer& r) { auto h = r.Header(); h.dirItemCount = 1000; r.SetHeader(h); }},
        {"directory page count", [](RawContainer& r) { auto h = r.Header(); h.dirPageCount = -5; r.SetHeader(h); }},
        {"first directory page", [](RawContainer& r) { auto h = r.Header(); h.firstDirPage = 99999; r.SetHeader(h); }},
        {"directory chain into a map page",
         [](RawContainer& r) { auto h = r.Header(); h.firstDirPage = 1; r.SetHeader(h); }},
        {"cyclic directory chain",
         [](RawContainer& r) {
             auto h = r.Header(); h.dirPageCount = 2; r.SetHeader(h);
             Put32(r.Page(4), 4); r.Reseal(4);
         }},
        {"space map counts", [](RawContainer& r) { auto h = r.Header(); h.pfsPageCount = 3; r.SetHeader(h); }},
        {"PFS page marked free",
         [](RawContainer& r) { r.Page(1)[32] = char(quint8(r.Page(1)[32]) | 1); r.Reseal(1); }},
        {"file size beyond the container",
         [](RawContainer& r) { std::memset(r.Page(4) + 32 + 4, 0x7F, 7); r.Reseal(4); }},
        {"negative file size",
         [](RawContainer& r) { std::memset(r.Page(4) + 32 + 4, 0xFF, 8); r.Reseal(4); }},
        {"map page out of range", [](RawContainer& r) { Put32(r.Page(4) + 32, 5000); r.Reseal(4); }},
        {"map entry out of range", [](RawContainer& r) { Put32(r.Page(5) + 32 + 4, -7); r.Reseal(5); }},
        {"map entry pointing at page 0", [](RawContainer& r) { Put32(r.Page(5) + 32, 0); r.Reseal(5); }},
        {"data page of the wrong type", [](RawContainer& r) { Put32(r.Page(5) + 32, 4); r.Reseal(5); }},
        {"unknown checksum kind", [](RawContainer& r) { r.Page(6)[10] = 9; }},
        {"enciphered page in a plain container", [](RawContainer& r) { r.Page(6)[9] = 1; }},
    };
    for (const Case& c : cases) {
        RawContainer raw{Fixture()};
        c.damage(raw);
        const std::string error = LoadAndReadAll(raw.bytes);
        EXPECT_NE(error, "(no error)") << c.what;
        EXPECT_NE(error.find_first_not_of(' '), std::string::npos) << c.what;
    }
}

TEST(ContainerDamage, CyclicMapChainIsRefused) {
    // 544-byte pages: 128 entries per map page, so a small file needs several map pages.
    SingleFileSystem fs("", 544);
    fs.WriteFile("big", QByteArray(256 * 512, 'z'));  // two full map pages
    fs.WriteFile("filler", QByteArray(300 * 512, 'f'));
    RawContainer raw{fs.SaveToBytes(), 544};
    const int dirPage = raw.Header().firstDirPage;  // one item per directory page: "big"
    int firstMap = -1;
    std::memcpy(&firstMap, raw.Page(dirPage) + 32, 4);
    const int secondMap = raw.PageHeaderOf(firstMap).next;
    ASSERT_NE(secondMap, -1);
    Put32(raw.Page(secondMap), firstMap);  // the second map page links back to the first
    raw.Reseal(secondMap);
    EXPECT_EQ(LoadAndReadAll(raw.bytes), "(no error)") << "the walk ends where the size says";
    const qint64 size = 3 * 128 * 512;  // a third map page is needed: the walk comes back to the first
    std::memcpy(raw.Page(dirPage) + 32 + 4, &size, 8);
    raw.Reseal(dirPage);
    EXPECT_EQ(LoadAndReadAll(raw.bytes), "file 'big': damaged container: a file's map chain is cyclic");
}

TEST(ContainerDamage, WritingIntoADamagedFileFailsCleanly) {
    RawContainer raw{Fixture()};
    raw.Page(7)[32 + 5] ^= 1;  // the second data page of "a"
    SingleFileSystem fs("");
    fs.LoadFromStream(raw.bytes);
    auto stream = fs.OpenFile("a", 2);
    stream->Seek(4064 + 10);
    EXPECT_THROW(stream->Write("x"), FormatError);  // partial page: the damaged page must be read first
    stream->Seek(4064);
    EXPECT_NO_THROW(stream->Write(QByteArray(4064, 'n')));  // a whole page replaces it
    stream->Seek(4062);
    EXPECT_EQ(stream->Read(4), "aann");
    EXPECT_EQ(fs.ReadFile("b"), QByteArray(100, 'b'));
    raw.Page(6)[32 + 5] ^= 1;  // the first page is read on opening, to tell stored from compressed
    fs.LoadFromStream(raw.bytes);
    EXPECT_THROW(fs.OpenFile("a", 0), FormatError);
}
