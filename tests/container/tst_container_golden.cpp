// A container built by hand, byte by byte, from the format's tables: the library must read it, and
// must itself write the same bytes for the same content.
#include <gtest/gtest.h>

#include <cstring>

#include "SfsTestUtil.h"
#include "data/container/SfsFormat.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using sfstest::XorWords;

namespace {
constexpr int P = 4096;
constexpr int D = P - 32;
const QByteArray kContent = "Hola mundo";

void Put32(char* at, quint32 value) { std::memcpy(at, &value, 4); }
void Put64(char* at, qint64 value) { std::memcpy(at, &value, 8); }

quint16 BitwiseCrc16(const QByteArray& bytes) {
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// One file "hola.txt" in 9 pages: 0 header, 1 PFS, 2 GAM, 3 SGAM, 4 directory, 5 map, 6 data,
// 7-8 free. With a password, the directory and data pages are enciphered with the master key.
QByteArray BuildByHand(const QByteArray& password, qint64 fileTime) {
    QByteArray file(280 + 9 * P, '\0');
    memcpy(file.data(), "QZMVHFSS", 8);
    Put64(file.data() + 8, 2147483647);
    char* pages = file.data() + 280;
    auto page = [&](int n) { return pages + n * P; };
    const QByteArray masterKey = [] {
        QByteArray k(32, '\0');
        for (int i = 0; i < 32; ++i) k[i] = char(i * 9 + 1);
        return k;
    }();
    const QByteArray keyText = masterKey + QByteArray(1, '\0');

    auto seal = [&](int n, quint8 type, QByteArray data, bool encipher) {
        const int used = type == 1 ? 7 * 512 : D;
        data.resize(used, '\0');
        if (encipher) data = sfstest::ReferenceEncipher(keyText, data);
        char* at = page(n);
        Put32(at, 0xFFFFFFFF);
        Put32(at + 4, XorWords(data.constData(), std::size_t(used)));
        at[8] = char(type);
        at[9] = encipher ? 1 : 0;
        at[10] = 0;
        memcpy(at + 32, data.constData(), std::size_t(used));
    };
    const bool enciphered = !password.isEmpty();
    QByteArray pfs(D, char(0xFF));
    pfs[0] = char(0xC0);  // pages 1-6 in use
    seal(1, 4, pfs, false);
    QByteArray gam(D, char(0xFF));
    gam[0] = char(0xFE);  // extent 0 started
    seal(2, 2, gam, false);
    QByteArray sgam(D, '\0');
    sgam[0] = 1;  // extent 0 shared, pages left
    seal(3, 3, sgam, false);

    QByteArray item(512, '\0');
    Put32(item.data(), 5);
    Put64(item.data() + 4, kContent.size());
    Put64(item.data() + 12, fileTime);
    Put64(item.data() + 20, fileTime);
    Put64(item.data() + 28, fileTime);
    Put32(item.data() + 36, 0x20);
    Put32(item.data() + 40, 0xFFFFFFFF);
    memcpy(item.data() + 224, "hola.txt", 8);
    seal(4, 1, item, enciphered);
    QByteArray map(D, '\0');
    Put32(map.data(), 6);
    seal(5, 5, map, false);
    seal(6, 6, kContent, enciphered);

    char* h = page(0);
    memcpy(h, "QZSFSSGN", 8);
    Put32(h + 12, 0x40266666);
    Put32(h + 16, P);
    Put32(h + 20, 8);
    Put32(h + 24, 1);
    Put32(h + 28, 1);  // GAM pages
    Put32(h + 32, 1);  // PFS pages
    Put32(h + 36, 1);  // directory pages
    Put32(h + 40, 4);  // first directory page
    Put32(h + 44, 1);  // items
    Put32(h + 48, 9);  // total pages
    if (enciphered) {
        const QByteArray lockedKey = sfstest::ReferenceEncipher(password, masterKey);
        memcpy(h + 52, lockedKey.constData(), 32);
        Put32(h + 52 + 64, BitwiseCrc16(masterKey));
        h[224] = 1;
    }
    Put32(h + 8, XorWords(h + 12, 244));
    return file;
}
}  // namespace

TEST(ContainerGolden, ReadsAContainerBuiltFromTheTables) {
    for (const QByteArray& password : {QByteArray(), QByteArray("contrase\xF1" "a")}) {
        const qint64 time = 133000000000000000LL;  // 2022-06-19
        SingleFileSystem fs(password);
        fs.LoadFromStream(BuildByHand(password, time));
        EXPECT_TRUE(fs.PasswordMatches());
        ASSERT_TRUE(fs.FileExists("HOLA.TXT"));
        const QList<SfsSearchRecord> list = fs.List();
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].size, kContent.size());
        EXPECT_EQ(list[0].lastWrite, QDateTime::fromMSecsSinceEpoch((time - 116444736000000000LL) / 10000, Qt::UTC));
        EXPECT_EQ(fs.ReadFile("hola.txt"), kContent);
        // Writing into it keeps it readable by the same rules.
        fs.WriteFile("otro.txt", QByteArray(9000, 'q'));
        SingleFileSystem again(password);
        again.LoadFromStream(fs.SaveToBytes());
        EXPECT_EQ(again.ReadFile("otro.txt"), QByteArray(9000, 'q'));
        EXPECT_EQ(again.ReadFile("hola.txt"), kContent);
    }
}

TEST(ContainerGolden, WritesTheSameBytesAsTheTables) {
    SingleFileSystem fs("");
    fs.WriteFile("hola.txt", kContent);
    const QByteArray ours = fs.SaveToBytes();
    sfstest::RawContainer raw{ours};
    qint64 time;
    memcpy(&time, raw.Page(4) + 32 + 20, 8);
    const QByteArray golden = BuildByHand("", time);
    ASSERT_EQ(ours.size(), golden.size());
    // Only the creation and access times may differ (they are taken from the clock separately).
    QByteArray oursDir = ours.mid(280 + 4 * P, P), goldenDir = golden.mid(280 + 4 * P, P);
    oursDir.replace(4, 4, QByteArray(4, '\0'));
    goldenDir.replace(4, 4, QByteArray(4, '\0'));
    oursDir.replace(32 + 12, 24, QByteArray(24, '\0'));
    goldenDir.replace(32 + 12, 24, QByteArray(24, '\0'));
    EXPECT_EQ(oursDir, goldenDir);
    EXPECT_EQ(raw.PageHeaderOf(4).checksum, XorWords(raw.Page(4) + 32, 7 * 512));
    for (int p = 0; p < 9; ++p) {
        if (p != 4) {
            EXPECT_EQ(ours.mid(280 + p * P, P), golden.mid(280 + p * P, P)) << "page " << p;
        }
    }
    EXPECT_EQ(ours.left(280), golden.left(280));
}
