// Checksums, the page cipher, names and the space-map geometry.
#include <gtest/gtest.h>

#include "SfsTestUtil.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsCipher.h"
#include "data/container/SfsFormat.h"
#include "data/container/SfsNames.h"

using namespace veldan;
using namespace veldan::sfs;

// The words are 1, 2, 4 and 8 in little-endian order, each with a bit of its own, so the result
// shows which were counted: 12 bytes give 1^2^4 = 7 and 19 bytes give 15. Fewer than four bytes
// hold no whole word and give 0.
TEST(SfsChecksum, XorDwordIgnoresTrailingBytes) {
    const unsigned char bytes[] = {1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(XorDwordChecksum(bytes, 0), 0u);
    EXPECT_EQ(XorDwordChecksum(bytes, 3), 0u);
    EXPECT_EQ(XorDwordChecksum(bytes, 4), 1u);
    EXPECT_EQ(XorDwordChecksum(bytes, 12), 7u);   // odd word count: the tail word path
    EXPECT_EQ(XorDwordChecksum(bytes, 19), 15u);  // 3 trailing bytes do not count
    QByteArray big(4064, '\0');
    for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7 + 3);
    // 4064 bytes are 1016 words, the data area of a default page, checked against the plain word
    // loop of the test helper.
    EXPECT_EQ(XorDwordChecksum(big.constData(), 4064), sfstest::XorWords(big.constData(), 4064));
}

TEST(SfsChecksum, Crc16IsArc) {
    EXPECT_EQ(Crc16("123456789", 9), 0xBB3D);  // the CRC-16/ARC check value
    EXPECT_EQ(Crc16("", 0), 0);
    // The third argument carries on from an earlier result, so a text summed in two parts gives
    // the value of the whole.
    EXPECT_EQ(Crc16("6789", 4, Crc16("12345", 5)), 0xBB3D);
}

// The sizes lie on and around 16 and 32, and several leave a partial block at the end. Comparing
// with the reference matters because a round trip alone would also pass for a cipher that is
// consistent but does not follow the format.
TEST(SfsCipher, MatchesTheFormatDefinitionAtEverySize) {
    const QByteArray keyText("clave de prueba");
    const SfsCipher cipher(keyText);
    for (int size : {0, 1, 15, 16, 17, 31, 32, 33, 4064, 4096 + 5, 70000}) {
        QByteArray plain(size, '\0');
        for (int i = 0; i < size; ++i) plain[i] = char(i * 31 + size);
        QByteArray data = plain;
        cipher.Encipher(data.data(), std::size_t(size));
        EXPECT_EQ(data, sfstest::ReferenceEncipher(keyText, plain)) << "size " << size;
        // Deciphering works in place on the enciphered bytes and has to restore the length's last
        // odd bytes as well.
        cipher.Decipher(data.data(), std::size_t(size));
        EXPECT_EQ(data, plain) << "size " << size;
    }
}

// Each page is a chain of its own, so its bytes must not depend on its neighbours or on how many
// pages go in one call. The counts lie below, at and above eight, and 514 bytes leave 2 over after
// 32 blocks of 16.
TEST(SfsCipher, SideBySideChainsEqualOneByOne) {
    const QByteArray keyText("paginas");
    const SfsCipher cipher(keyText);
    for (std::size_t count : {1u, 7u, 8u, 9u, 20u}) {
        for (std::size_t size : {4064u, 514u}) {
            std::vector<QByteArray> pages(count);
            // The vector of pages has its final size before any pointer is taken; growing it later
            // could leave these pointers dangling.
            std::vector<void*> pointers;
            for (std::size_t i = 0; i < count; ++i) {
                // Every page has its own letter, so pages that were swapped or enciphered twice
                // would show.
                pages[i] = QByteArray(qsizetype(size), char('a' + i));
                pointers.push_back(pages[i].data());
            }
            cipher.EncipherEach(pointers.data(), count, size);
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(pages[i], sfstest::ReferenceEncipher(keyText, QByteArray(qsizetype(size), char('a' + i))))
                    << count << " pages of " << size << ", page " << i;
            }
        }
    }
}

TEST(SfsCipher, DifferentKeysGiveDifferentBytes) {
    QByteArray a(64, 'x'), b(64, 'x');
    SfsCipher(QByteArray("uno")).Encipher(a.data(), 64);
    SfsCipher(QByteArray("dos")).Encipher(b.data(), 64);
    EXPECT_NE(a, b);
    EXPECT_NE(a, QByteArray(64, 'x'));
}

// A question mark takes exactly one character, so "*?" refuses the empty name. In "R?a*.cfg"
// against "Rxbctivos.cfg" it takes the x, and then a meets b. "*.*" also takes names without a
// dot.
TEST(SfsNames, WildcardAndCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "Reactivos.cfg", true},  {"*.*", "sinpunto", true},     {"*", "x", true},
        {"*.txt", "Tiempos.TXT", true},  {"*.txt", "Tiempos.txt.bak", false},
        {"R?a*.cfg", "Reactivos.cfg", true}, {"R?a*.cfg", "Rxbctivos.cfg", false},
        {"a*b*c", "aXXbYYc", true},      {"a*b*c", "aXXbYY", false},   {"", "", true},
        {"\xC9xamen*", "\xE9XAMEN1.xml", true},  // É / é in Windows-1252
        {"*?", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
    EXPECT_TRUE(NamesEqual("Califica.TXT", "CALIFICA.txt"));
    EXPECT_TRUE(NamesEqual("\x8A\xD1", "\x9A\xF1"));  // Š Ñ / š ñ
    // These two codes differ by 0x20, as many upper and lower case letters do, so folding case by
    // that bit alone would make them equal.
    EXPECT_FALSE(NamesEqual("\xD7", "\xF7"));          // × and ÷ are no letter pair
    EXPECT_FALSE(NamesEqual("a", "ab"));
}

// Dots are refused only when they are the whole name or part of a path; separators, colons and
// control characters are refused anywhere. The longest accepted name has 259 bytes.
TEST(SfsNames, SafeFileNames) {
    for (const char* good : {"a.txt", "Reactivo 12.xml", "x..y", "...a"}) EXPECT_TRUE(IsSafeFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x", "..\\x", "/etc/x", "\\x", "C:x", "c:\\x", "a/b", "a\tb"}) {
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
    }
    EXPECT_TRUE(IsSafeFileName(QByteArray(259, 'a')));
    EXPECT_FALSE(IsSafeFileName(QByteArray(260, 'a')));
}

TEST(SfsNames, FileTimes) {
    const qint64 now = FileTimeNow();
    // The unit is 100 nanoseconds, so 20000000 units are 2 seconds.
    EXPECT_EQ(now % 20000000, 0);  // 2-second resolution
    const QDateTime back = FileTimeToDateTime(now);
    // Rounding can move the time by up to 2 seconds, and the clock may tick on between the calls.
    EXPECT_LE(qAbs(back.secsTo(QDateTime::currentDateTimeUtc())), 3);
    // This is the Unix epoch counted from the start of 1601.
    EXPECT_EQ(FileTimeToDateTime(116444736000000000LL).toMSecsSinceEpoch(), 0);
    EXPECT_FALSE(FileTimeToDateTime(-1).isValid());
    EXPECT_FALSE(FileTimeToDateTime(std::numeric_limits<qint64>::max()).isValid());
}

// The expected numbers follow from each other: 4096 - 32 = 4064 data bytes, seven items of 512
// make 3584, 4064 / 4 = 1016 map entries, 4064 * 8 = 32512 bits, and 8 bits for each extent give
// 4064 extents. A page of 544 leaves 512 bytes, just one item.
TEST(SfsFormat, GeometryOfTheDefaultPageSize) {
    const Geometry g = Geometry::ForPageSize(4096);
    EXPECT_EQ(g.dataSize, 4064);
    EXPECT_EQ(g.itemsPerDirPage, 7);
    EXPECT_EQ(g.UsedLength(kPageTypeDirectory), 3584);
    EXPECT_EQ(g.UsedLength(kPageTypeData), 4064);
    EXPECT_EQ(g.entriesPerMapPage, 1016);
    EXPECT_EQ(g.pfsBits, 32512);
    EXPECT_EQ(g.extentsPerPfs, 4064);
    EXPECT_EQ(g.gamBits, 32512);
    const Geometry small = Geometry::ForPageSize(544);
    EXPECT_EQ(small.itemsPerDirPage, 1);
    EXPECT_EQ(small.extentsPerPfs, 512);
    EXPECT_EQ(BlockSizeForMode(1), 524288u);
    EXPECT_EQ(BlockSizeForMode(5), 1572864u);
    // Block size does not grow with the mode: 8 gives 1 MiB, less than the 1.5 MiB of mode 5. Mode
    // 0 has no block size.
    EXPECT_EQ(BlockSizeForMode(8), 1048576u);
    EXPECT_EQ(BlockSizeForMode(0), 0u);
}
