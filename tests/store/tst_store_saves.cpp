// The results file written after every item change, as a whole exam writes it: each one reads
// back as the store holds it and is byte for byte what enciphering the whole package afresh
// gives, though the store only enciphers the pages that changed.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "PackageFixture.h"
#include "SfsReencode.h"
#include "base/FileIo.h"
#include "data/PackageStore.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using veldan::testing::kPassword;
using veldan::testing::MakePackage;

namespace {

const QByteArrayList kTable = {"R1|1|a|S|1|0", "R2|1|a|S|1|0", "R3|1|a|N|0|0"};

// The package with its event log unreadable: the data page that changes when only the log's
// content changes gets one damaged byte.
QByteArray PackageWithUnreadableEventLog() {
    SingleFileSystem fs(kPassword);
    fs.LoadFromStream(MakePackage(kTable));
    fs.WriteFile("Secuencia.txt", "[SECUENCIA_1]\r\nEVENTO=a\r\nHORA=09:00:00\r\n\r\n");
    QByteArray before = fs.SaveToBytes();
    fs.WriteFile("Secuencia.txt", "[SECUENCIA_1]\r\nEVENTO=b\r\nHORA=09:00:00\r\n\r\n");
    const QByteArray after = fs.SaveToBytes();
    const int pageSize = fs.PageSize();
    for (qint64 page = 1; page < fs.PageCount(); ++page) {
        const qint64 at = sfs::kOuterHeaderSize + page * pageSize;
        sfs::PageHeader header;
        std::memcpy(&header, before.constData() + at, sizeof header);
        if (header.type != sfs::kPageTypeData || before.mid(at, pageSize) == after.mid(at, pageSize)) continue;
        before[at + sfs::kPageHeaderSize + 5] = char(before[at + sfs::kPageHeaderSize + 5] ^ 0x20);
        return before;
    }
    return {};
}

MemoryStream Document(int answerLength) {
    return MemoryStream("<datos><respuestas>" + QByteArray(answerLength, 'x') + "</respuestas></datos>");
}

}  // namespace

TEST(StoreSaves, EverySaveIsWhatAFullEncodingGives) {
    PackageStore store({}, [] { return QTime(9, 5, 31); });
    const QByteArray damaged = PackageWithUnreadableEventLog();
    ASSERT_FALSE(damaged.isEmpty());
    ASSERT_TRUE(store.OpenPackage(damaged, kPassword));
    ASSERT_EQ(store.UnreadableSideFiles(), QByteArrayList{"Secuencia.txt"});
    // The damaged log is put back: the container is rebuilt from what still reads.
    EXPECT_EQ(store.RepairSideFiles([](const QByteArray&) { return std::optional<double>(); }),
              QByteArrayList{"Secuencia.txt"});

    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    // Documents that grow over several pages and shrink again, logs that gain a record a change.
    const int answerLengths[] = {10, 5000, 9000, 200, 200, 12000, 0, 30};
    int change = 0;
    for (const int length : answerLengths) {
        SCOPED_TRACE(change);
        const int n = change % 3 + 1;
        store.LogTime(n, store.ItemName(n), change);
        store.LogVisit(n, store.ItemName(n), "", "", "", "SI", "VER;TIEMPO_VISTO=1;OCULTAR", change);
        store.LogGrade(n, store.ItemName(n), change % 2);
        store.SetItemField(n, 6, "1");
        MemoryStream document = Document(length);
        ASSERT_TRUE(length == 0 ? store.StoreLists() : store.StoreItem(document, n));
        store.WriteResults(path);
        ++change;

        const QByteArray written = ReadWholeFile(path);
        EXPECT_EQ(written, sfstest::FullyReencoded(written, kPassword));
        PackageStore reader;
        ASSERT_TRUE(reader.OpenPackage(written, kPassword));
        EXPECT_EQ(reader.ItemTable(), store.ItemTable());
        EXPECT_EQ(reader.EventLog(), store.EventLog());
        EXPECT_EQ(reader.Times(), store.Times());
        EXPECT_EQ(reader.Grades(), store.Grades());
        MemoryStream read, expected;
        ASSERT_TRUE(reader.ReadItem(n, read));
        ASSERT_TRUE(store.ReadItem(n, expected));
        EXPECT_EQ(read.bytes(), expected.bytes());
        if (length > 0) {
            EXPECT_EQ(read.bytes(), document.bytes());
        }
    }
}
