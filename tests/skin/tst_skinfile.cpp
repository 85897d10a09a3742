/*
 * Checks how skin files are read, from splitting a line into fields and looking up ini values to
 * the finished SkinDefinition. Skin text is mostly built in memory, wrapped in a SkinIniFile and
 * passed to ReadSkinDefinition with a folder and a file name; only the picture lookup test creates
 * files. Table-driven tests come in pairs, where the _data slot fills rows and the slot of the
 * same name runs once for each row. The tests share no state, so their order doesn't matter. The
 * last one feeds randomly damaged text through the same path.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "base/Errors.h"
#include "skin/SkinFileReader.h"
#include "skin/SkinIniFile.h"
#include "skin/SplitList.h"

namespace veldan {

// Qt Test finds the tests through the meta-object, so each must be a private slot, and a _data
// slot must carry the exact name of its test plus the suffix.
class TestSkinFile : public QObject {
    Q_OBJECT
private slots:
    void splitList_data();
    void splitList();
    void iniReadsWithDefaults();
    void pictureNamesChainTheirDefaults_data();
    void pictureNamesChainTheirDefaults();
    void hotAreaEntries();
    void damagedEntriesAreRefused_data();
    void damagedEntriesAreRefused();
    void titleAndMoveRegion_data();
    void titleAndMoveRegion();
    void locatesPicturesWithoutRegardToCase();
    void damagedTextNeverCrashes();
};

void TestSkinFile::splitList_data()
{
    // Column names and types must agree with the QFETCH lines of the test, and each row must
    // supply its values in this order; Qt checks this only at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "A,1,2" << QStringList{"A", "1", "2"};
    QTest::newRow("blanks around commas") << "  BTN , 10 ,20,\t30 , 40" << QStringList{"BTN", "10", "20", "30", "40"};
    // Without the C++ escapes the text is "a, ""b""",2. Inside quotes a comma doesn't split and a
    // doubled quote stands for one, which leaves the fields a, "b" and 2.
    QTest::newRow("quoted with comma and quotes") << "\"a, \"\"b\"\"\",2" << QStringList{"a, \"b\"", "2"};
    QTest::newRow("blank ends an unquoted field") << "A B,C" << QStringList{"A", "B", "C"};
    QTest::newRow("empty field kept") << "A,,B" << QStringList{"A", "", "B"};
    // An empty field counts between commas but not after the last one: "A,,B" has three fields,
    // "A,B," has two.
    QTest::newRow("trailing comma adds nothing") << "A,B," << QStringList{"A", "B"};
    QTest::newRow("empty") << "   " << QStringList{};
    // A quote that is never closed takes the rest of the text as its field instead of failing.
    QTest::newRow("unterminated quote") << "\"abc" << QStringList{"abc"};
}

void TestSkinFile::splitList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitList(text), fields);
}

void TestSkinFile::iniReadsWithDefaults()
{
    // Names are matched in any case and blanks around keys and values are dropped. BITMAPINFO
    // appears twice on purpose. The literal is split after \xE1 because the c of "ctica" is a hex
    // digit and would join the escape.
    const SkinIniFile ini(
        "; comment\r\n[BitmapInfo]\r\n  maskbitmap = m.bmp \r\nCount=$1F\r\nBad=12x\r\nEmpty=\r\n"
        "[BITMAPINFO]\r\nMaskBitmap=second.bmp\r\nOther=1\r\n[Texto]\r\nTEXTO=Pr\xE1" "ctica\r\n");
    QVERIFY(ini.SectionExists("bitmapinfo"));
    QVERIFY(!ini.SectionExists("TITLEINFO"));
    QCOMPARE(ini.ReadString("BITMAPINFO", "MaskBitmap", "x"), QString("m.bmp"));
    QCOMPARE(ini.ReadInteger("BITMAPINFO", "COUNT", 0), 31);
    // Text that doesn't convert as a whole gives the default, so 12x is neither 12 nor an error.
    QCOMPARE(ini.ReadInteger("BITMAPINFO", "Bad", 7), 7);
    // A key with an empty value counts as missing.
    QCOMPARE(ini.ReadString("BITMAPINFO", "Empty", "def"), QString("def"));
    QCOMPARE(ini.ReadString("BITMAPINFO", "Other", "def"), QString("def"));  // second section ignored
    QCOMPARE(ini.ReadString("Texto", "TEXTO", ""), QString::fromUtf8("Práctica"));
    QCOMPARE(ini.ReadBool("Texto", "Missing", true), true);
    QCOMPARE(SkinIniFile("[A]\nB=0\n").ReadBool("A", "B", true), false);
}

// An absent name falls back to an earlier one in the order mask, up, down, hover, and an absent
// mask becomes ERROR. With only up and down given, hover takes d.bmp. In these rows hoverDrawing
// is true where MouseOnBitmap is given, even if it names the same picture as up.
void TestSkinFile::pictureNamesChainTheirDefaults_data()
{
    QTest::addColumn<QString>("bitmapInfo");
    QTest::addColumn<QStringList>("names");  // mask, up, down, on
    QTest::addColumn<bool>("hoverDrawing");
    QTest::newRow("nothing given") << "" << QStringList{"ERROR", "ERROR", "ERROR", "ERROR"} << false;
    QTest::newRow("mask only") << "MaskBitmap=m.bmp" << QStringList{"m.bmp", "m.bmp", "m.bmp", "m.bmp"} << false;
    QTest::newRow("up and down") << "MaskBitmap=m.bmp\nMouseUpBitmap=u.bmp\nMouseDownBitmap=d.bmp"
                                 << QStringList{"m.bmp", "u.bmp", "d.bmp", "d.bmp"} << false;
    QTest::newRow("all four") << "MaskBitmap=m.bmp\nMouseUpBitmap=u.bmp\nMouseDownBitmap=d.bmp\nMouseOnBitmap=o.bmp"
                              << QStringList{"m.bmp", "u.bmp", "d.bmp", "o.bmp"} << true;
    QTest::newRow("hover named like up") << "MaskBitmap=m.bmp\nMouseUpBitmap=u.bmp\nMouseDownBitmap=d.bmp\nMouseOnBitmap=u.bmp"
                                         << QStringList{"m.bmp", "u.bmp", "d.bmp", "u.bmp"} << true;
}

void TestSkinFile::pictureNamesChainTheirDefaults()
{
    QFETCH(QString, bitmapInfo);
    QFETCH(QStringList, names);
    QFETCH(bool, hoverDrawing);
    const SkinIniFile ini(("[BITMAPINFO]\n" + bitmapInfo + "\n").toLatin1());
    const SkinDefinition skin = ReadSkinDefinition(ini, "/skins/", "test.ini");
    // With no BitmapPath, names are placed in the folder passed as the second argument.
    QCOMPARE(QStringList({skin.maskPicture, skin.normalPicture, skin.pressedPicture, skin.hoverPicture}),
             QStringList({"/skins/" + names[0], "/skins/" + names[1], "/skins/" + names[2], "/skins/" + names[3]}));
    QCOMPARE(skin.hoverDrawing, hoverDrawing);

    // An absolute BitmapPath replaces the skin's folder, and its backslashes become slashes.
    const SkinDefinition withPath = ReadSkinDefinition(
        SkinIniFile(("[BITMAPINFO]\nBitmapPath=\\opt\\pics\\\n" + bitmapInfo + "\n").toLatin1()), "/skins/", "t.ini");
    QCOMPARE(withPath.maskPicture, "/opt/pics/" + names[0]);
    const SkinDefinition relative = ReadSkinDefinition(
        SkinIniFile(("[BITMAPINFO]\nBitmapPath=img\\\n" + bitmapInfo + "\n").toLatin1()), "/skins/", "t.ini");
    QCOMPARE(relative.maskPicture, "/skins/img/" + names[0]);
    // Pictures from resources keep their bare names, as no folder applies to them.
    const SkinDefinition builtIn = ReadSkinDefinition(
        SkinIniFile(("[BITMAPINFO]\nLoadFromResource=TRUE\n" + bitmapInfo + "\n").toLatin1()), "/skins/", "t.ini");
    QVERIFY(builtIn.fromResource);
    QCOMPARE(builtIn.maskPicture, names[0]);
}

void TestSkinFile::hotAreaEntries()
{
    // An entry holds id, x, y, width and height, and a toggle area adds kind, group and state,
    // eight fields in all. Entries 4 and 5 have six and nine fields, and entry 6 is left out. The
    // section named after an area's id supplies its text and looks.
    const SkinIniFile ini(
        "[HOTAREAINFO]\nCount=7\n"
        "1=PLAIN, 1, 2, 3, 4\n"
        "2=R, 10, 20, 30, 40, RADIO, 3, TRUE\n"
        "3=K, 0, 0, 5, 5, CHECK, 1, FALSE\n"
        "4=SIX, 1, 1, 1, 1, RADIO\n"
        "5=NINE, 1, 1, 1, 1, RADIO, 1, TRUE, x\n"
        "7=\"A, B\", $10, 0, 1, 1\n"
        "[PLAIN]\nTEXTO=Hola\nTEXTO2=mundo\nANCHO_MAX=20\nFONT=Arial Narrow\nSIZE=300\nESTILO=B, I,S\n"
        "COLOR_ARR=255\nCOLOR_ABJ=$FF00\nCOLOR_ON=x\nHINT=Ayuda\n");
    const SkinDefinition skin = ReadSkinDefinition(ini, "/", "t.ini");
    // Count sets the number of areas, not the entries found. Entry n lands at index n - 1.
    QCOMPARE(int(skin.areas.size()), 7);
    const SkinHotArea& plain = skin.areas[0];
    QCOMPARE(plain.id, QString("PLAIN"));
    QCOMPARE(plain.Rect(), QRect(1, 2, 3, 4));
    QCOMPARE(plain.kind, HotAreaKind::Plain);
    QVERIFY(!plain.toggle);
    QCOMPARE(plain.text, QString("Hola"));
    QCOMPARE(plain.text2, QString("mundo"));
    QCOMPARE(plain.maxWidth, 20);
    QCOMPARE(plain.font, QString("Arial Narrow"));
    // 300 doesn't fit a byte and wraps to 44.
    QCOMPARE(int(plain.size), 300 % 256);  // a byte, as stored
    // The S in ESTILO means strike-out, not underline.
    QCOMPARE(int(plain.style), kSkinBold | kSkinItalic | kSkinStrikeOut);
    QCOMPARE(plain.upColor, 255u);
    QCOMPARE(plain.downColor, 0xFF00u);
    QCOMPARE(plain.hoverColor, 65535u);  // does not convert: default
    QCOMPARE(plain.hint, QString("Ayuda"));

    QVERIFY(skin.areas[1].toggle);
    QCOMPARE(skin.areas[1].kind, HotAreaKind::Radio);
    QCOMPARE(skin.areas[1].group, 3);
    QVERIFY(skin.areas[1].on);
    QCOMPARE(skin.areas[2].kind, HotAreaKind::Check);
    QVERIFY(!skin.areas[2].on);
    for (int i : {3, 4}) {  // six and nine fields: plain areas
        QVERIFY(!skin.areas[std::size_t(i)].toggle);
        QCOMPARE(skin.areas[std::size_t(i)].kind, HotAreaKind::Plain);
    }
    // The gap is filled with a placeholder, so that entry 7 still lands at index 6.
    QCOMPARE(skin.areas[5].id, QString("NOT_DEFINED"));  // entry 6 is missing
    QCOMPARE(skin.areas[5].Rect(), QRect());
    QCOMPARE(skin.areas[6].id, QString("A, B"));
    // Coordinates accept the "$" form as well: $10 is 16.
    QCOMPARE(skin.areas[6].x, 16);
    // Defaults of an area without a section.
    QCOMPARE(skin.areas[1].font, QString("ARIAL"));
    QCOMPARE(int(skin.areas[1].size), 10);
    QCOMPARE(skin.areas[1].upColor, 65535u);
}

// Each entry breaks one rule: at least five fields, whole numbers for the coordinates, and a whole
// number for the group once all eight fields are present.
void TestSkinFile::damagedEntriesAreRefused_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("four fields") << QByteArray("A, 1, 2, 3");
    QTest::newRow("x not a number") << QByteArray("A, x, 2, 3, 4");
    QTest::newRow("height not a number") << QByteArray("A, 1, 2, 3, 4.5");
    QTest::newRow("group not a number") << QByteArray("A, 1, 2, 3, 4, RADIO, one, TRUE");
}

// Unlike a bad colour, which falls back to its default, a bad entry refuses the whole skin, since
// an area can't be placed without its numbers.
void TestSkinFile::damagedEntriesAreRefused()
{
    QFETCH(QByteArray, entry);
    const SkinIniFile ini("[HOTAREAINFO]\nCount=1\n1=" + entry + "\n");
    QVERIFY_THROWS_EXCEPTION(FormatError, ReadSkinDefinition(ini, "/", "t.ini"));
    // A count no skin can have is refused instead of read for minutes.
    QVERIFY_THROWS_EXCEPTION(FormatError, ReadSkinDefinition(SkinIniFile("[HOTAREAINFO]\nCount=2000000000\n"), "/", "t.ini"));
}

// Without a TITLEINFO section moveWithRegion stays true. Once the section exists, a MoveRegion
// that is missing or isn't exactly four numbers turns it off and leaves no region.
// MoveWithRegion=0 turns off only the flag and keeps the region.
void TestSkinFile::titleAndMoveRegion_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<bool>("moveWithRegion");
    QTest::addColumn<bool>("hasRegion");
    QTest::newRow("no section") << QByteArray() << true << false;
    QTest::newRow("commas") << QByteArray("[TITLEINFO]\nMoveRegion=1, 2, 30, 40\n") << true << true;
    QTest::newRow("blanks") << QByteArray("[TITLEINFO]\nMoveRegion=1 2 30 40\n") << true << true;
    QTest::newRow("three numbers") << QByteArray("[TITLEINFO]\nMoveRegion=1, 2, 30\n") << false << false;
    QTest::newRow("five numbers") << QByteArray("[TITLEINFO]\nMoveRegion=1,2,3,4,5\n") << false << false;
    QTest::newRow("not numbers") << QByteArray("[TITLEINFO]\nMoveRegion=a,b,c,d\n") << false << false;
    QTest::newRow("missing") << QByteArray("[TITLEINFO]\nTITULO=x\n") << false << false;
    QTest::newRow("switched off") << QByteArray("[TITLEINFO]\nMoveWithRegion=0\nMoveRegion=1,2,3,4\n") << false << true;
}

void TestSkinFile::titleAndMoveRegion()
{
    QFETCH(QByteArray, title);
    QFETCH(bool, moveWithRegion);
    QFETCH(bool, hasRegion);
    const SkinDefinition skin = ReadSkinDefinition(SkinIniFile(title), "/", "t.ini");
    QCOMPARE(skin.title.moveWithRegion, moveWithRegion);
    QCOMPARE(skin.title.hasMoveRegion, hasRegion);
    if (hasRegion) {
        QCOMPARE(skin.title.moveRegion.topLeft(), QPoint(1, 2));
        // QRect::right() and bottom() are the last pixels inside the rectangle, so this corner
        // still belongs to the region and one pixel further right doesn't. InMoveRegion looks at
        // the rectangle alone: the "switched off" row passes here too.
        QVERIFY(skin.title.InMoveRegion(skin.title.moveRegion.right(), skin.title.moveRegion.bottom()));
        QVERIFY(!skin.title.InMoveRegion(skin.title.moveRegion.right() + 1, 2));
    }
    // Doesn't depend on the row. The literal is split after \xED because the a of "Guía" is a hex
    // digit.
    const SkinDefinition full = ReadSkinDefinition(
        SkinIniFile("[TITLEINFO]\nX=5\nY=6\nFONT=Verdana\nSIZE=14\nCOLOR=$FF\nESTILO=I\nTITULO=Gu\xED" "a\n"), "/", "t.ini");
    QCOMPARE(full.title.x, 5);
    QCOMPARE(full.title.y, 6);
    QCOMPARE(full.title.font, QString("Verdana"));
    QCOMPARE(full.title.size, 14);
    QCOMPARE(full.title.color, 255u);
    QCOMPARE(int(full.title.style), int(kSkinItalic));
    QCOMPARE(full.title.text, QString::fromUtf8("Guía"));
}

void TestSkinFile::locatesPicturesWithoutRegardToCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkpath("Skins/Menu");
    QFile file(dir.filePath("Skins/Menu/Mask.BMP"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty file is enough, as the lookup goes by name and doesn't read the picture.
    file.close();
    QCOMPARE(LocateSkinFile(dir.filePath("Skins/Menu/Mask.BMP")), dir.filePath("Skins/Menu/Mask.BMP"));
    // The result carries the spelling found on disk, not the one asked for, so it can be opened
    // where file names are case-sensitive.
    QCOMPARE(LocateSkinFile(dir.filePath("skins/MENU/mask.bmp")), dir.filePath("Skins/Menu/Mask.BMP"));
    QVERIFY(LocateSkinFile(dir.filePath("skins/menu/other.bmp")).isEmpty());
    QVERIFY(LocateSkinFile(dir.filePath("skins/menu")).isEmpty());  // a folder is no picture
    QVERIFY(LocateSkinFile(QString()).isEmpty());
    // A picture that isn't found gives an empty path, but a missing skin file throws.
    QVERIFY_THROWS_EXCEPTION(FileError, ReadSkinFile(dir.filePath("missing.ini")));
}

void TestSkinFile::damagedTextNeverCrashes()
{
    // Skin files cut and scrambled at random: each either reads or fails with a veldan::Error.
    const QByteArray valid =
        "[BITMAPINFO]\nMaskBitmap=m.png\n[TITLEINFO]\nMoveRegion=1,2,3,4\nTITULO=T\n[HOTAREAINFO]\nCount=3\n"
        "1=A, 1, 2, 3, 4\n2=\"B\"\"x\", 1, 2, 3, 4, RADIO, 1, TRUE\n3=C,1,2,3,4,5,6\n[A]\nTEXTO=x\nSIZE=$FF\n";
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    QRandomGenerator random(1234);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        // bounded() excludes its upper limit; the + 1 lets the whole text through uncut, and 0
        // gives an empty file.
        QByteArray text = valid.left(random.bounded(valid.size() + 1));
        // Changes zero to three bytes. The check for empty text is needed because there is no
        // position to pick in it.
        for (int flips = random.bounded(4); flips > 0 && !text.isEmpty(); --flips)
            text[random.bounded(text.size())] = char(random.bounded(256));
        try {
            ReadSkinDefinition(SkinIniFile(text), "/", "t.ini");
        } catch (const Error&) {
            // Only veldan::Error is an accepted refusal; another exception type leaves the loop
            // and fails the test.
            ++failures;
        }
    }
    // Shows that the damage really reached the refusing code; if each round read cleanly, the loop
    // would prove little.
    QVERIFY(failures > 0);
}

}  // namespace veldan

// Runs with a QCoreApplication only, so these tests need no display and must not create widgets.
QTEST_GUILESS_MAIN(veldan::TestSkinFile)
#include "tst_skinfile.moc"
