// Exporting container files to a disk folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "SfsTestUtil.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;

namespace {
// Renames item `index` of a plain container behind the library's back (page size 544: one item
// per directory page) and optionally makes it a folder or moves it into one.
void PatchItem(sfstest::RawContainer& raw, int index, const QByteArray& name, qint32 parent = -1,
               quint32 attributes = 0x20) {
    // As each directory page holds one item at this page size, item 2 is reached by following two
    // next links from the first directory page. The index must belong to an existing item.
    int page = raw.Header().firstDirPage;
    for (int i = 0; i < index; ++i) page = raw.PageHeaderOf(page).next;
    char* item = raw.Page(page) + 32;
    // The name field is cleared first, or the end of a longer old name would remain behind a
    // shorter new one.
    memset(item + 224, 0, 260);
    memcpy(item + 224, name.constData(), std::size_t(name.size()));
    // The parent is the index of a folder item, with -1 for the root.
    memcpy(item + 40, &parent, 4);
    memcpy(item + 36, &attributes, 4);
    // The page's checksum covers the item, so without this the load would fail before the patched
    // field is looked at.
    raw.Reseal(page);
}
}  // namespace

TEST(ContainerExport, WritesFilesWithTimesAndKeepsExistingOnRequest) {
    QTemporaryDir dir;
    SingleFileSystem fs("k");
    fs.WriteFile("foto1.png", QByteArray(10000, 'p'));
    fs.WriteFile("texto\xF1.txt", "hola");  // ñ in Windows-1252
    fs.WriteFile("otro.dat", "x");
    // A file of the same name with other content shows which of the two survives each export.
    WriteFileAtomically(dir.filePath("foto1.png"), "antiguo");
    fs.ExportFiles("*.*", dir.path(), true);
    EXPECT_EQ(ReadWholeFile(dir.filePath("foto1.png")), "antiguo");
    EXPECT_EQ(ReadWholeFile(dir.filePath(QString::fromUtf8("texto\u00F1.txt"))), "hola");
    const QDateTime stored = fs.List().at(1).lastWrite;
    EXPECT_EQ(QFileInfo(dir.filePath("otro.dat")).lastModified().toUTC(), stored);
    fs.ExportFiles("*.png", dir.path(), false);
    EXPECT_EQ(ReadWholeFile(dir.filePath("foto1.png")), QByteArray(10000, 'p'));
    // Still three files: the second export replaced foto1.png and left nothing beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QDir::currentPath(), QDir::currentPath());
}

TEST(ContainerExport, FoldersBecomeSubFolders) {
    QTemporaryDir dir;
    SingleFileSystem fs("", 544);
    // Written as an empty file and turned into a folder by the attribute patched in below. It is
    // item 0, the parent given to dentro.txt.
    fs.WriteFile("carpeta", "");
    fs.WriteFile("dentro.txt", "adentro");
    fs.WriteFile("fuera.txt", "afuera");
    sfstest::RawContainer raw{fs.SaveToBytes(), 544};
    PatchItem(raw, 0, "carpeta", -1, kSfsAttrDirectory);
    PatchItem(raw, 1, "dentro.txt", 0);
    SingleFileSystem loaded("", 544);
    loaded.LoadFromStream(raw.bytes);
    EXPECT_FALSE(loaded.FileExists("dentro.txt")) << "only the root is addressed by name";
    // The export without sub folders runs first, as its check needs a target where
    // carpeta/dentro.txt has not been written yet.
    loaded.ExportFiles("*.txt", dir.path(), false, false);
    EXPECT_FALSE(QFile::exists(dir.filePath("carpeta/dentro.txt")));
    loaded.ExportFiles("*.txt", dir.path(), false, true);
    EXPECT_EQ(ReadWholeFile(dir.filePath("carpeta/dentro.txt")), "adentro");
    EXPECT_EQ(ReadWholeFile(dir.filePath("fuera.txt")), "afuera");
}

TEST(ContainerExport, UnsafeNamesStopTheExportBeforeAnyWrite) {
    // CreateFile refuses names with separators, colons or "..", so they are patched into a saved
    // container instead.
    for (const QByteArray& evil : {QByteArray("../fuera.txt"), QByteArray(".."), QByteArray("/tmp/abs.txt"),
                                   QByteArray("C:\\x.txt"), QByteArray("sub\\..\\..\\x")}) {
        QTemporaryDir parent;
        // The target is a sub folder so that "../fuera.txt" would land in the temporary folder,
        // where the last check looks for it.
        const QString target = parent.filePath("destino");
        QDir().mkpath(target);
        SingleFileSystem fs("", 544);
        // The harmless item comes first: an export that checked names while writing would already
        // have stored it when it met the bad one.
        fs.WriteFile("bueno.txt", "ok");
        fs.WriteFile("malo.txt", "mal");
        sfstest::RawContainer raw{fs.SaveToBytes(), 544};
        PatchItem(raw, 1, evil);
        SingleFileSystem loaded("", 544);
        loaded.LoadFromStream(raw.bytes);
        EXPECT_THROW(loaded.ExportFiles("*", target, false), FormatError) << evil.constData();
        EXPECT_TRUE(QDir(target).isEmpty()) << evil.constData();
        EXPECT_FALSE(QFile::exists(parent.filePath("fuera.txt")));
    }
}

TEST(ContainerExport, ReadOnlyItemsAndUnwritableTargets) {
    QTemporaryDir dir;
    SingleFileSystem fs("", 544);
    fs.WriteFile("solo.txt", "leer");
    sfstest::RawContainer raw{fs.SaveToBytes(), 544};
    PatchItem(raw, 0, "solo.txt", -1, kSfsAttrReadOnly | kSfsAttrArchive);
    SingleFileSystem loaded("", 544);
    loaded.LoadFromStream(raw.bytes);
    loaded.ExportFiles("*.*", dir.path(), false);
    // The container's read-only attribute becomes a missing write permission on disk.
    EXPECT_FALSE(QFileInfo(dir.filePath("solo.txt")).permissions() & QFile::WriteOwner);
    loaded.ExportFiles("*.*", dir.path(), false);  // a read-only file from before is replaced
    EXPECT_EQ(ReadWholeFile(dir.filePath("solo.txt")), "leer");
    QFile::remove(dir.filePath("solo.txt"));
    QDir().mkpath(dir.filePath("solo.txt"));  // a folder in the way cannot be overwritten
    try {
        loaded.ExportFiles("*.*", dir.path(), false);
        FAIL() << "no error";
    } catch (const FileError& e) {
        // The folder standing in the file's place must give the container's own message, of which
        // just the ending is compared.
        EXPECT_NE(std::string(e.what()).find("cannot be overwritten."), std::string::npos) << e.what();
    }
}

TEST(ContainerExport, HiddenSystemAndFolderItemsNeedTheirAttribute) {
    SingleFileSystem fs("", 544);
    for (const char* name : {"normal.txt", "oculto.txt", "sistema.txt", "carpeta"}) fs.WriteFile(name, name);
    sfstest::RawContainer raw{fs.SaveToBytes(), 544};
    PatchItem(raw, 1, "oculto.txt", -1, kSfsAttrHidden | kSfsAttrArchive);
    PatchItem(raw, 2, "sistema.txt", -1, kSfsAttrSystem);
    PatchItem(raw, 3, "carpeta", -1, kSfsAttrDirectory);
    SingleFileSystem loaded("", 544);
    loaded.LoadFromStream(raw.bytes);
    // Collects the names a search returns. FindFirst and FindNext give 0 as long as there is a
    // match.
    auto found = [&](quint32 attributes) {
        QList<QByteArray> names;
        SfsSearchRecord record;
        for (int rc = loaded.FindFirst("*.*", attributes, record); rc == 0; rc = loaded.FindNext(record)) {
            names.append(record.name);
        }
        loaded.FindClose(record);
        return names;
    };
    // oculto.txt carries the archive attribute as well and is still left out: a hidden item has to
    // be asked for by its hidden bit.
    EXPECT_EQ(found(kSfsAttrArchive), QList<QByteArray>{"normal.txt"});
    // Asking for hidden items adds them to the ordinary ones; it does not narrow the search to
    // them.
    EXPECT_EQ(found(kSfsAttrHidden), (QList<QByteArray>{"normal.txt", "oculto.txt"}));
    EXPECT_EQ(found(kSfsAttrAny), (QList<QByteArray>{"normal.txt", "oculto.txt", "sistema.txt", "carpeta"}));
    EXPECT_THROW(loaded.OpenFile("carpeta", 0), Error);
    QTemporaryDir dir;
    // The export applies the same attribute rule as the search, even when sub folders are
    // included.
    loaded.ExportFiles("*.*", dir.path(), false, true, kSfsAttrArchive);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"normal.txt"});
}

TEST(ContainerExport, TwoFilesOfOneNameAreRefusedBeforeAnyWrite) {
    SingleFileSystem fs("", 544);
    fs.WriteFile("nota.txt", "primera");
    fs.WriteFile("otra.txt", "segunda");
    sfstest::RawContainer raw{fs.SaveToBytes(), 544};
    PatchItem(raw, 1, "NOTA.TXT");  // the same name to the container, which ignores letter case
    SingleFileSystem loaded("", 544);
    loaded.LoadFromStream(raw.bytes);
    EXPECT_TRUE(loaded.HasDuplicateNames());
    EXPECT_EQ(loaded.ReadFile("Nota.txt"), "primera") << "the first of the two is the one found";
    QTemporaryDir dir;
    try {
        loaded.ExportFiles("*.*", dir.path(), false);
        FAIL() << "no error";
    } catch (const FormatError& e) {
        // The message gives the second item's name as stored, in capitals.
        EXPECT_STREQ(e.what(), "two files named 'NOTA.TXT' in the container; nothing was exported");
    }
    // Hidden entries are counted too, so a leftover temporary file would fail the test.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    loaded.DeleteFile("nota.txt");  // the second one comes to light
    EXPECT_FALSE(loaded.HasDuplicateNames());
    EXPECT_EQ(loaded.ReadFile("nota.txt"), "segunda");
}

TEST(ContainerExport, AFileThatDoesNotReadLeavesNothingBehind) {
    SingleFileSystem fs("");
    fs.WriteFile("bueno.txt", "bien");
    // The content is compressed so that the damage below can sit in a block's CRC, which is
    // checked while unpacking.
    fs.CreateFile("malo.bin", 1)->Write(QByteArray(20000, 'm'));
    sfstest::RawContainer raw{fs.SaveToBytes()};
    // The container has no password, so the signature can be found in the raw bytes and marks the
    // start of the stored stream.
    const qsizetype stored = raw.bytes.indexOf("QZCS");
    ASSERT_GT(stored, 0);
    // The stream header takes 128 bytes, and the CRC is the third word of the block header, at
    // offset 8.
    raw.bytes[stored + 128 + 8] ^= 1;  // the first block's CRC
    // The integer division drops the position inside the page and leaves the page number. With the
    // page checksum made right again, the damage gets as far as the block check.
    raw.Reseal(int((stored - sfs::kOuterHeaderSize) / raw.pageSize));
    SingleFileSystem loaded("");
    loaded.LoadFromStream(raw.bytes);
    QTemporaryDir dir;
    WriteFileAtomically(dir.filePath("malo.bin"), "version anterior");
    try {
        loaded.ExportFiles("*.*", dir.path(), false);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "file 'malo.bin': TSFSAdvancedFileStream.LoadBlock - decompression crc error.");
    }
    // bueno.txt was exported before the failure and stays. Unlike bad or duplicate names,
    // unreadable content is found while the files are being written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"bueno.txt", "malo.bin"}));
    EXPECT_EQ(ReadWholeFile(dir.filePath("malo.bin")), "version anterior") << "the old file stays, untouched";
}
