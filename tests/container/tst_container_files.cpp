// Creating, saving, loading, listing, reading and writing files of a container.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <tuple>

#include "base/FileIo.h"

#include "SfsTestUtil.h"
#include "base/Errors.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using sfstest::Pattern;

namespace {
// Reads a file back through a second container, so the result depends on the saved bytes and not
// on anything the first one holds in memory. The password must be the one fs was made with.
QByteArray Reloaded(const SingleFileSystem& fs, const QByteArray& password, const QByteArray& name) {
    SingleFileSystem copy(password);
    copy.LoadFromStream(fs.SaveToBytes());
    return copy.ReadFile(name);
}

// Turns an error of the library into its text. Other exceptions are not caught and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}
}  // namespace

TEST(ContainerCreate, EmptyContainerIsOuterHeaderPlusHeader) {
    for (const QByteArray& password : {QByteArray(), QByteArray("secreto")}) {
        SingleFileSystem fs(password);
        const QByteArray bytes = fs.SaveToBytes();
        // Page 0 counts as a page in the header, yet an empty container stores just its 256 header
        // bytes and not a full 4096-byte page.
        ASSERT_EQ(bytes.size(), 280 + 256);
        EXPECT_EQ(bytes.left(8), "QZMVHFSS");
        sfstest::RawContainer raw{bytes};
        const sfs::ContainerHeader h = raw.Header();
        EXPECT_EQ(QByteArray(h.signature, 8), "QZSFSSGN");
        EXPECT_EQ(h.version, 0x40266666u);
        EXPECT_EQ(h.pageSize, 4096);
        EXPECT_EQ(h.totalPageCount, 1);
        EXPECT_EQ(h.enciphered, password.isEmpty() ? 0 : 1);
        // The header's checksum is the XOR of its 61 words from byte 12 to its end at 256.
        EXPECT_EQ(h.checksum, sfstest::XorWords(bytes.constData() + 280 + 12, 244));
        // The outer header has a 64-bit limit after its 8-byte signature; the 264 bytes from 16 to
        // 280 are zero.
        qint64 limit;
        memcpy(&limit, bytes.constData() + 8, 8);
        EXPECT_EQ(limit, 2147483647);
        EXPECT_EQ(bytes.mid(16, 264), QByteArray(264, '\0'));
        SingleFileSystem loaded(password);
        loaded.LoadFromStream(bytes);
        EXPECT_TRUE(loaded.PasswordMatches());
        EXPECT_TRUE(loaded.List().isEmpty());
    }
}

TEST(ContainerCreate, RefusalTexts) {
    // 543 is one byte under the smallest page, which has room for a 32-byte page header and one
    // 512-byte directory item.
    EXPECT_EQ(ErrorOf([] { SingleFileSystem fs("", 543); }),
              "TPageFileManager.Create - page size should be >= 544bytes .");
    // 33 characters are refused and, as the check below shows, 32 are accepted, whatever the
    // wording of the message suggests.
    EXPECT_EQ(ErrorOf([] { SingleFileSystem fs(QByteArray(33, 'p')); }),
              "Password length should be shorter then 32");
    EXPECT_NO_THROW(SingleFileSystem(QByteArray(32, 'p'), 544));
    SingleFileSystem fs("");
    // Opening with mode 2 does not create a file, and the message repeats the name as it was asked
    // for.
    EXPECT_EQ(ErrorOf([&] { fs.OpenFile("Falta.xml", 2); }),
              "TSFSUserFileStream.Create - unable to open file 'Falta.xml'");
    fs.WriteFile("a.txt", "abc");
    // Names are found regardless of letter case. The three refusals that follow must also leave
    // the content as it was, which the read after them confirms.
    auto reader = fs.OpenFile("A.TXT", 0);
    EXPECT_EQ(ErrorOf([&] { reader->Write("x"); }), "SfsFileStream.Write - file is in read only mode.");
    EXPECT_EQ(ErrorOf([&] { reader->SetSize(1); }), "SfsFileStream.SetSize - file is in read only mode.");
    EXPECT_EQ(ErrorOf([&] { reader->LoadFromStream("x"); }),
              "SfsFileStream.LoadFromStream - file is in read only mode.");
    EXPECT_EQ(fs.ReadFile("a.txt"), "abc");
    // Here the length is sufficient and the last letter of the signature is wrong; below, the
    // signature is right and nothing follows it. Both give the same text.
    EXPECT_EQ(ErrorOf([&] { fs.LoadFromStream(QByteArray("QZMVHFSX") + QByteArray(600, '\0')); }),
              "TSFSHugeFile.LoadFromStream - header corrupted or this is not SFS file.");
    EXPECT_EQ(ErrorOf([&] { fs.LoadFromStream(QByteArray("QZMVHFSS")); }),
              "TSFSHugeFile.LoadFromStream - header corrupted or this is not SFS file.");
    EXPECT_FALSE(fs.FileExists("a.txt")) << "a failed load leaves an empty container";
    for (const char* bad : {"", "..", "a/b", "c:x", "a\\b"}) {
        EXPECT_THROW(fs.CreateFile(bad), Error) << bad;
    }
    // The modes run from 0 to 9, so 10 is the first one refused. The refusal must come before an
    // item is made, as the next check shows.
    EXPECT_THROW(fs.CreateFile("x", 10), Error);
    EXPECT_FALSE(fs.FileExists("x"));
}

// Round trips over page size x compression mode x password x content size.
class ContainerRoundTrip : public ::testing::TestWithParam<std::tuple<int, int, const char*>> {};

TEST_P(ContainerRoundTrip, ContentSurvivesSaveAndLoad) {
    const auto [pageSize, mode, password] = GetParam();
    SingleFileSystem fs(password, pageSize);
    const qint64 data = pageSize - 32;
    // The sizes surround the edge of a data area: with 4096-byte pages 4063, 4064 and 4065. The
    // largest needs 586 data pages at 544 bytes, more than the 128 entries of one map page.
    const QList<qint64> sizes = {0, 1, data - 1, data, data + 1, 3 * data + 17, 300000};
    for (int i = 0; i < sizes.size(); ++i) {
        auto stream = fs.CreateFile("f" + QByteArray::number(i) + ".bin", mode);
        stream->Write(Pattern(sizes[i], i));
    }
    SingleFileSystem loaded(password, pageSize);
    loaded.LoadFromStream(fs.SaveToBytes());
    EXPECT_TRUE(loaded.PasswordMatches());
    ASSERT_EQ(loaded.List().size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // The files are looked up in capitals though they were created in small letters, so each
        // pass also tests the lookup by name.
        const QByteArray name = "F" + QByteArray::number(i) + ".BIN";
        auto stream = loaded.OpenFile(name, 0);
        EXPECT_EQ(stream->CompressionMode(), mode);
        // Whatever the mode, a stream's size is that of the plain content.
        EXPECT_EQ(stream->Size(), sizes[i]);
        EXPECT_EQ(stream->ReadAll(), Pattern(sizes[i], i)) << name.constData();
    }
    // Rewriting in place, shorter and longer, keeps everything else intact.
    loaded.WriteFile("f6.bin", Pattern(10, 99));
    // f6 has just shrunk from 300000 bytes to 10, so f2 can grow into freed pages. A page handed
    // out while still in use would damage a neighbour such as f5, read at the end.
    loaded.WriteFile("f2.bin", Pattern(200000, 98));
    SingleFileSystem again(password, pageSize);
    again.LoadFromStream(loaded.SaveToBytes());
    EXPECT_EQ(again.ReadFile("f6.bin"), Pattern(10, 99));
    EXPECT_EQ(again.ReadFile("f2.bin"), Pattern(200000, 98));
    EXPECT_EQ(again.ReadFile("f5.bin"), Pattern(sizes[5], 5));
}

// Two page sizes, ten modes and two passwords make 40 runs, of seven files each.
INSTANTIATE_TEST_SUITE_P(Modes, ContainerRoundTrip,
                         ::testing::Combine(::testing::Values(4096, 544), ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9),
                                            ::testing::Values("", "clave")));

TEST(ContainerFiles, PageCountsFollowTheDataAreaSize) {
    // 4064 bytes: one data page and one map page; 4065: two data pages.
    for (const auto& [size, pages] : {std::pair<qint64, qint64>{0, 0}, {4064, 2}, {4065, 3}}) {
        SingleFileSystem fs("");
        fs.WriteFile("probe", Pattern(1));  // directory page and first extent exist before the probe
        fs.WriteFile("x", Pattern(size));
        sfstest::RawContainer raw{fs.SaveToBytes()};
        int used = 0;
        // Page 0 holds the container header and has no page header to read, so the count starts at
        // 1.
        for (int p = 1; p < raw.Header().totalPageCount; ++p) {
            const quint8 type = raw.PageHeaderOf(p).type;
            used += (type == sfs::kPageTypeData || type == sfs::kPageTypeMap) ? 1 : 0;
        }
        EXPECT_EQ(used - 2, pages) << size;  // the probe has one map and one data page
        EXPECT_EQ(Reloaded(fs, "", "x").size(), size);
    }
}

TEST(ContainerFiles, ZeroByteContentKeepsSizeZero) {
    SingleFileSystem fs("k");
    fs.WriteFile("vacio.txt", Pattern(5000));
    // The file is rewritten rather than created empty, so its old size of 5000 bytes has to be
    // given up.
    fs.WriteFile("vacio.txt", QByteArray());
    EXPECT_EQ(fs.List().at(0).size, 0);
    EXPECT_EQ(Reloaded(fs, "k", "vacio.txt"), QByteArray());
}

TEST(ContainerFiles, WrongPasswordLoadsButFindsNoNames) {
    SingleFileSystem fs("correcta");
    for (int i = 0; i < 20; ++i) fs.WriteFile("Reactivo" + QByteArray::number(i) + ".xml", Pattern(100, i));
    SingleFileSystem wrong("incorrecta");
    // The load succeeds because page checksums cover the stored bytes, which are the same under
    // any password.
    ASSERT_NO_THROW(wrong.LoadFromStream(fs.SaveToBytes()));
    EXPECT_FALSE(wrong.PasswordMatches());
    EXPECT_FALSE(wrong.FileExists("Reactivo0.xml"));
    SfsSearchRecord record;
    // Deciphered with the wrong key, directory items are noise, and some may happen to look used.
    // The test therefore sets an upper limit and does not expect an exact count.
    int found = 0;
    for (int rc = wrong.FindFirst("*.*", kSfsAttrArchive, record); rc == 0; rc = wrong.FindNext(record)) {
        EXPECT_FALSE(record.name.startsWith("Reactivo"));
        ++found;
    }
    wrong.FindClose(record);
    EXPECT_LE(found, 20);
}

TEST(ContainerFiles, SearchHonoursWildcardAndAttributes) {
    SingleFileSystem fs("");
    for (const char* name : {"Reactivos.cfg", "R1.xml", "R2.xml", "Tiempos.txt"}) fs.WriteFile(name, name);
    fs.DeleteFile("R1.xml");
    QList<QByteArray> names;
    SfsSearchRecord record;
    // The pattern is in capitals and the names are not: wildcards ignore letter case as well. The
    // deleted R1.xml must not turn up.
    for (int rc = fs.FindFirst("*.XML", kSfsAttrArchive, record); rc == 0; rc = fs.FindNext(record)) {
        names.append(record.name);
        EXPECT_EQ(record.attributes, kSfsAttrArchive);
        EXPECT_LE(qAbs(record.lastWrite.secsTo(QDateTime::currentDateTimeUtc())), 5);
    }
    // A search that has run out keeps answering with a value other than 0.
    EXPECT_NE(fs.FindNext(record), 0);
    fs.FindClose(record);
    EXPECT_EQ(names, QList<QByteArray>{"R2.xml"});
    EXPECT_EQ(fs.List().size(), 3);
    EXPECT_NE(fs.FindFirst("*.doc", kSfsAttrArchive, record), 0);
}

TEST(ContainerFiles, DeletedItemsAreReusedAndDirectoryGrows) {
    SingleFileSystem fs("k");
    // A 4096-byte page holds seven items of 512 bytes, so 30 names take five directory pages.
    for (int i = 0; i < 30; ++i) fs.WriteFile("n" + QByteArray::number(i), Pattern(5000, i));  // 5 directory pages
    fs.DeleteFile("n3");
    EXPECT_THROW(fs.DeleteFile("n3"), Error);
    // Taken after the deletion. If the count is unchanged once nuevo is written, the new file took
    // over the freed item and none was added.
    const qint64 items = sfstest::RawContainer{fs.SaveToBytes()}.Header().dirItemCount;
    fs.WriteFile("nuevo", "x");
    const sfs::ContainerHeader h = sfstest::RawContainer{fs.SaveToBytes()}.Header();
    EXPECT_EQ(h.dirItemCount, items);
    EXPECT_EQ(h.dirPageCount, 5);
    // The listing follows the order of the items, so nuevo appears at index 3, where n3 used to
    // be.
    EXPECT_EQ(fs.List().at(3).name, "nuevo");
    SingleFileSystem loaded("k");
    loaded.LoadFromStream(fs.SaveToBytes());
    EXPECT_EQ(loaded.List().size(), 30);
    for (int i = 0; i < 30; ++i) {
        if (i != 3) {
            EXPECT_EQ(loaded.ReadFile("n" + QByteArray::number(i)), Pattern(5000, i));
        }
    }
}

TEST(ContainerFiles, FreedPagesAreReusedBeforeTheFileGrows) {
    SingleFileSystem fs("");
    // 400000 bytes take 99 data pages and one map page; 390000 bytes take 96 and one.
    fs.WriteFile("a", Pattern(400000));
    fs.WriteFile("b", Pattern(400000, 2));
    const qint64 size = fs.SaveToBytes().size();
    fs.DeleteFile("a");
    fs.WriteFile("c", Pattern(390000, 3));
    // Shrinking b to 10 bytes leaves it one data page and one map page and frees 98 pages, enough
    // for the 97 that d needs.
    fs.WriteFile("b", Pattern(10, 4));
    fs.WriteFile("d", Pattern(390000, 5));
    EXPECT_EQ(fs.SaveToBytes().size(), size);
    SingleFileSystem loaded("");
    loaded.LoadFromStream(fs.SaveToBytes());
    EXPECT_EQ(loaded.ReadFile("c"), Pattern(390000, 3));
    EXPECT_EQ(loaded.ReadFile("d"), Pattern(390000, 5));
}

TEST(ContainerFiles, SpaceMapsGrowWithTheFile) {
    // With 544-byte pages one PFS page covers 4096 pages and one GAM 32768: 18 MB cross both.
    SingleFileSystem fs("k", 544);
    const QByteArray big = Pattern(18 << 20);
    fs.WriteFile("grande", big);
    const sfs::ContainerHeader h = sfstest::RawContainer{fs.SaveToBytes(), 544}.Header();
    // 18 MB in areas of 512 bytes are 36864 data pages, more than the 32768 one GAM page covers.
    EXPECT_EQ(h.gamPageCount, 2);
    // The number of extents of eight pages, divided by 512 and rounded up. The data pages alone
    // account for nine PFS pages.
    EXPECT_EQ(h.pfsPageCount, (h.totalPageCount - 1) / 8 / 512 + ((h.totalPageCount - 1) / 8 % 512 ? 1 : 0));
    SingleFileSystem loaded("k", 544);
    loaded.LoadFromStream(fs.SaveToBytes());  // validates the maps
    EXPECT_EQ(loaded.ReadFile("grande"), big);
    // The large file shrinks to a single data page, so that the next one, as large as the first,
    // can be placed in the pages given back.
    loaded.WriteFile("grande", Pattern(100));
    loaded.WriteFile("otro", big);
    // Freed pages are reused: at most one extent more, for the new directory page.
    EXPECT_LE(loaded.SaveToBytes().size(), fs.SaveToBytes().size() + 8 * 544);
}

TEST(ContainerStreams, RandomAccessReadWriteAndResize) {
    for (int mode : {0, 1, 7}) {
        SingleFileSystem fs("k");
        // The model is a plain byte array that gets the same changes as the stream, so the two can
        // be compared at the end.
        QByteArray model = Pattern(20000);
        auto stream = fs.CreateFile("s", mode);
        stream->Write(model);
        stream->Seek(5000);
        stream->Write("HOLA");
        model.replace(5000, 4, "HOLA");
        stream->Seek(30000);  // past the end: the gap reads as zeros
        stream->Write("Z");
        // The content ended at 20000 and the write starts at 30000: 10000 zeros and one letter
        // make 30001 bytes.
        model.append(QByteArray(10000, '\0')).append('Z');
        EXPECT_EQ(stream->Size(), model.size());
        // The eight bytes read take in two old ones, the four of HOLA and two old ones again,
        // which checks both edges of the overwritten part.
        stream->Seek(4998);
        EXPECT_EQ(stream->Read(8), model.mid(4998, 8));
        EXPECT_EQ(stream->Position(), 5006);
        stream->Seek(model.size() - 2);
        // A read across the end gives what is left, and one at the end gives nothing; neither is
        // an error.
        EXPECT_EQ(stream->Read(100), model.right(2));
        EXPECT_EQ(stream->Read(100), QByteArray());
        // Shrinking and then growing must give zeros from 7000 to 8999. The bytes cut off, among
        // them the earlier content, must not come back.
        stream->SetSize(7000);
        model.truncate(7000);
        stream->SetSize(9000);
        model.append(QByteArray(2000, '\0'));
        stream->Seek(0);
        EXPECT_EQ(stream->ReadAll(), model) << "mode " << mode;
        // The stream is still open at this point, so a save has to take in its latest writes.
        EXPECT_EQ(Reloaded(fs, "k", "s"), model) << "mode " << mode;
        EXPECT_THROW(stream->Seek(-1), Error);
    }
}

TEST(ContainerStreams, StreamsNoticeChangesMadeElsewhere) {
    SingleFileSystem fs("");
    fs.WriteFile("a", Pattern(10000));
    auto reader = fs.OpenFile("a", 0);
    // Reading once before the file changes lets the stream take up its old state, which it then
    // has to notice is out of date.
    EXPECT_EQ(reader->Read(10), Pattern(10000).left(10));
    fs.WriteFile("a", Pattern(50000, 7));  // grows: new pages the reader has never seen
    reader->Seek(0);
    EXPECT_EQ(reader->ReadAll(), Pattern(50000, 7));
    fs.DeleteFile("a");
    EXPECT_THROW(reader->Size(), Error);
    fs.WriteFile("a", "nuevo");  // reuses the item: still not the file the reader had open
    auto writer = fs.OpenFile("a", 2);
    // Loading replaces the whole content, so a stream opened before it no longer has a file to
    // write to.
    fs.LoadFromStream(SingleFileSystem("").SaveToBytes());
    EXPECT_THROW(writer->Write("x"), Error);
}

TEST(ContainerStreams, AStreamOutlivingItsContainerIsHarmless) {
    // Declared outside the inner block so that it outlives fs. The stream itself has to keep alive
    // what it needs of the container.
    std::unique_ptr<SfsFileStream> stream;
    {
        SingleFileSystem fs("k");
        fs.WriteFile("a", "contenido");
        stream = fs.OpenFile("a", 2);
    }
    EXPECT_EQ(stream->ReadAll(), "contenido");
    // ReadAll leaves the position at the end, so the sign is appended: nine letters and one more
    // make 10.
    stream->Write("+");
    EXPECT_EQ(stream->Size(), 10);
}

TEST(ContainerStreams, SavedBytesAreASnapshot) {
    SingleFileSystem fs("k");
    fs.WriteFile("a", "uno");
    const QByteArray first = fs.SaveToBytes();
    // A later write must not show in the bytes already returned.
    fs.WriteFile("a", "dos");
    SingleFileSystem loaded("k");
    loaded.LoadFromStream(first);
    EXPECT_EQ(loaded.ReadFile("a"), "uno");
    MemoryStream stream(QByteArray("prefijo"));
    // SaveToStream writes from the current position, so the seven letters of the prefix stay in
    // front of the container.
    stream.seek(7);
    fs.SaveToStream(stream);
    EXPECT_EQ(stream.bytes().mid(7), fs.SaveToBytes());
}

TEST(ContainerFiles, PageSizesThatAreNoMultipleOfFour) {
    // The data area is then a few bytes longer than its page numbers or cipher blocks (found by
    // fuzzing: the map page buffer was sized by entries, not by the data area).
    for (int pageSize : {545, 546, 547, 551}) {
        for (const char* password : {"", "k"}) {
            SingleFileSystem fs(password, pageSize);
            // 545-byte pages have a data area of 513 bytes, one more than 128 page numbers or 32
            // cipher blocks fill. The 163500 bytes then take 319 data pages and so three map
            // pages.
            const QByteArray big = Pattern(300 * pageSize, pageSize);  // several map pages
            fs.WriteFile("big", big);
            fs.CreateFile("z", 1)->Write(Pattern(5000, 2));
            SingleFileSystem loaded(password, pageSize);
            loaded.LoadFromStream(fs.SaveToBytes());
            EXPECT_EQ(loaded.ReadFile("big"), big) << pageSize;
            EXPECT_EQ(loaded.ReadFile("z"), Pattern(5000, 2)) << pageSize;
        }
    }
}

TEST(ContainerFiles, ListFileReadsOnlyWhatTheListingNeeds) {
    QTemporaryDir dir;
    for (int pageSize : {4096, 544}) {
        SingleFileSystem fs("clave", pageSize);
        // The sizes run from 0 to 117000 bytes, so the listing covers an empty file as well as
        // some of many pages.
        for (int i = 0; i < 40; ++i) fs.WriteFile("archivo" + QByteArray::number(i), Pattern(3000 * i, i));
        // The deleted item leaves a gap among the directory items, which both listings have to
        // pass over in the same way.
        fs.DeleteFile("archivo7");
        const QString path = dir.filePath("c" + QString::number(pageSize) + ".dat");
        WriteFileAtomically(path, fs.SaveToBytes());
        bool matches = false;
        const QList<SfsSearchRecord> listed = SingleFileSystem::ListFile(path, "clave", &matches);
        EXPECT_TRUE(matches);
        const QList<SfsSearchRecord> expected = fs.List();
        ASSERT_EQ(listed.size(), expected.size());
        for (int i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].name, expected[i].name);
            EXPECT_EQ(listed[i].size, expected[i].size);
            EXPECT_EQ(listed[i].lastWrite, expected[i].lastWrite);
        }
        // A wrong password is reported through the flag and not by an exception.
        SingleFileSystem::ListFile(path, "otra", &matches);
        EXPECT_FALSE(matches);
    }
    const QString empty = dir.filePath("vacio.dat");
    WriteFileAtomically(empty, SingleFileSystem("").SaveToBytes());
    EXPECT_TRUE(SingleFileSystem::ListFile(empty, "").isEmpty());
    // The signature is right but the outer header breaks off after a few bytes.
    WriteFileAtomically(empty, "QZMVHFSS corto");
    EXPECT_THROW(SingleFileSystem::ListFile(empty, ""), Error);
    EXPECT_THROW(SingleFileSystem::ListFile(dir.filePath("no-existe.dat"), ""), FileError);
    SingleFileSystem fs("");
    fs.WriteFile("a", Pattern(100000));
    QByteArray truncated = fs.SaveToBytes();
    // The listing itself does not need the end of the file, yet a length that falls short of the
    // header's page count must still be refused.
    truncated.chop(5000);
    WriteFileAtomically(empty, truncated);
    EXPECT_THROW(SingleFileSystem::ListFile(empty, ""), FormatError);
}

TEST(ContainerFiles, ContainerFileReadAsUsedReadsAndWritesLikeALoadedOne) {
    QTemporaryDir dir;
    for (const char* password : {"clave", ""}) {
        SingleFileSystem fs(password, 544);
        // Files that span runs of pages, end inside a page, are empty or compressed in blocks.
        const QList<std::pair<QByteArray, QByteArray>> files = {
            {"grande.bin", Pattern(700 * 512 + 13, 1)}, {"vacio.txt", {}}, {"corto.txt", Pattern(100, 2)}};
        for (const auto& [name, content] : files) fs.WriteFile(name, content);
        // 1205000 bytes make three blocks of up to 524288 bytes, the last one partly filled with
        // content that does not compress.
        fs.CreateFile("comprimido.txt", 1)->Write(QByteArray(1200000, 'z') + Pattern(5000, 3));
        const QString path = dir.filePath("c.dat");
        const QByteArray saved = fs.SaveToBytes();
        WriteFileAtomically(path, saved);

        // No page size is given although the container was made with 544: it is taken from the
        // file.
        SingleFileSystem disk(password);
        disk.LoadFromFile(path);
        // Reading records access times to two seconds; off, so the bytes do not depend on the clock.
        disk.SetRecordAccess(false);
        for (const auto& [name, content] : files) EXPECT_EQ(disk.ReadFile(name), content) << name.constData();
        EXPECT_EQ(disk.ReadFile("comprimido.txt"), fs.ReadFile("comprimido.txt"));
        // Reading must leave the container as it was, so saving gives back the bytes of the file.
        EXPECT_EQ(disk.SaveToBytes(), saved);
        // The first write takes the whole file in; the file on disk stays as it was.
        disk.WriteFile("nuevo.txt", "nuevo");
        disk.DeleteFile("corto.txt");
        SingleFileSystem reloaded(password);
        reloaded.LoadFromStream(disk.SaveToBytes());
        EXPECT_EQ(reloaded.ReadFile("nuevo.txt"), "nuevo");
        // The first file was not touched by either change, so it has to come through the move from
        // disk into memory whole.
        EXPECT_EQ(reloaded.ReadFile("grande.bin"), files[0].second);
        EXPECT_FALSE(reloaded.FileExists("corto.txt"));
        EXPECT_EQ(ReadWholeFile(path), saved);
    }
}

TEST(ContainerFiles, ContainerFileShortenedWhileOpenIsAnError) {
    // Only replacing by renaming is supported, but a file cut short in place by another program
    // must give a clear error when its lost pages are read, never end the process.
    QTemporaryDir dir;
    SingleFileSystem fs("clave");
    fs.WriteFile("a.bin", Pattern(50000, 1));
    fs.WriteFile("b.bin", Pattern(300000, 2));
    const QString path = dir.filePath("c.dat");
    WriteFileAtomically(path, fs.SaveToBytes());
    const auto disk = SingleFileSystem::OpenFileForReading(path, "clave");
    QFile file(path);
    // The file is cut after it was opened, when its length has already been checked. b.bin is by
    // far the larger file and was written last, so its end lies in the lost half.
    ASSERT_TRUE(file.resize(file.size() / 2));
    EXPECT_THROW(disk->ReadFile("b.bin"), FormatError);
    // Saving needs all pages, so it fails as well.
    EXPECT_THROW(disk->SaveToBytes(), FormatError);
    // The new file has nothing to do with the lost pages, but the first write takes in the whole
    // file and meets them there.
    EXPECT_THROW(disk->WriteFile("c.txt", "c"), FormatError);
}
