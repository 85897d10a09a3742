/*
 * Runs the data tool as a user would and checks exit status, messages and written files. The build
 * tests start from MakeSource(), change a few inputs, and read the result back through the library
 * classes with EmbeddedKeys(), so tool and client code must agree on the formats. Other tests make
 * their own containers and take them through report, ls, cat, pack, extract, grade and regrade.
 * The status is 0 for success, 1 for bad or unreadable data and 2 for wrong use. Each test works
 * in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "data/MediaCipher.h"
#include "../items/ChoiceFixture.h"
#include "data/EmbeddedKeys.h"
#include "base/TextLines.h"
#include "base/FileIo.h"
#include "data/InstallationBuilder.h"
#include "data/ConfigurationFile.h"
#include "data/ExamTiming.h"
#include "data/PackageStore.h"
#include "data/TextScrambler.h"
#include "data/container/SingleFileSystem.h"
#include "ToolTestKit.h"

using namespace veldan;
using namespace veldan::tooltest;

namespace {

// Follows one exam from the authoring folder to the reports: build, open as the client does, log
// some activity, write the results, then read them with the tool.
TEST(Tool, BuildMakesAnInstallationTheClientCanRead) {
    QTemporaryDir dir;
    const QString src = MakeSource(dir);
    const QString out = dir.filePath("out");
    const ToolRun build = Tool({"build", src, out});
    ASSERT_EQ(build.status, 0) << build.err.constData();

    const KeySet keys = EmbeddedKeys();
    const ConfigurationFile config(out + "/Veldan0.dat", keys.configKey, keys.fileScrambler);
    EXPECT_EQ(config.ReadString(keys.sealSection, "SELLO", "A"), keys.sealValue);
    EXPECT_EQ(config.ReadString("CONFIGURACION", "INSTITUCION", ""), "Instituto Demo");
    // The source is UTF-8, but the built list holds one byte per letter: Ó has become 0xD3, its
    // Windows-1252 code.
    EXPECT_EQ(ReadScrambledTextFile(out + "/Veldan1.dat", keys.ticketFileKey, keys.fileScrambler),
              QByteArrayList{"A001,ANA L\xD3PEZ,ING,1,01/12/2026,0"});
    EXPECT_EQ(ReadScrambledTextFile(out + "/Veldan2.dat", keys.ticketFileKey, keys.fileScrambler).size(), 2);
    EXPECT_TRUE(QFile::exists(out + "/SKINS/Guia/Diapositiva1.jpg"));

    PackageStore media;
    ASSERT_TRUE(media.OpenMedia(ReadWholeFile(out + "/Veldan3.dat"), keys.containerPassword));
    // Media stays enciphered inside the container, so the stored bytes are compared with the same
    // text enciphered here.
    EXPECT_EQ(media.MediaContainer()->ReadFile("fondo.png"), EncipherMedia("not really a picture", keys.mediaKey));

    // The package: open, answer, log, write the results and report them.
    PackageStore store;
    ASSERT_TRUE(store.OpenPackage(ReadWholeFile(out + "/Veldan4.dat"), keys.containerPassword));
    ASSERT_EQ(store.ItemCount(), 2);
    MemoryStream doc;
    // Items count from 1 in the order of Reactivos.cfg, so this is R1.xml, the document with the
    // 0xE1 byte.
    ASSERT_TRUE(store.ReadItem(1, doc));
    EXPECT_TRUE(doc.bytes().contains("<p>\xE1</p>"));  // Windows-1252 bytes kept
    store.SetExamInfo(1, "A001");
    store.SetExamInfo(2, "12");
    // Only item 1 is marked in field 6. Item 2 gets a grade but no mark and no visit, and the two
    // rows below must show that difference.
    store.SetItemField(1, 6, "1");
    store.LogVisit(1, "R1.xml", "", "", "5;+;3;=", "SI", "", 30);
    store.LogVisit(1, "R1.xml", "", "MATEMATICAS", "", "SI", "", 12);
    store.LogTime(1, "R1.xml", 12);
    store.LogGrade(1, "R1.xml", 1);
    store.LogGrade(2, "R2.xml", 0.5);
    store.LogEvent("\"MSG08: Examen finalizado\"");
    // Stored after the logging calls, since the logs are written along with the document.
    ASSERT_TRUE(store.StoreItem(doc, 1));
    const QString results = dir.filePath("FA001.dat");
    store.WriteResults(results);

    const ToolRun csv = Tool({"report", "--format", "csv", results});
    ASSERT_EQ(csv.status, 0) << csv.err.constData();
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    // One heading line and one row per item.
    ASSERT_EQ(rows.size(), 3);
    // The two visits to item 1 add up to 30 + 12 = 42 seconds. The last three fields stay empty
    // because no time limit was recorded.
    EXPECT_EQ(rows[1], results.toUtf8() + ",A001,1,R1.xml,1,1,1,42,2,1,1,0,0,,,");
    EXPECT_EQ(rows[2], results.toUtf8() + ",A001,2,R2.xml,1,0,0.5,0,0,0,0,0,0,,,");

    const ToolRun json = Tool({"report", "--format", "json", results});
    const QJsonObject file = QJsonDocument::fromJson(json.out).array().at(0).toObject();
    EXPECT_EQ(file["ticket"].toString(), "A001");
    // 1 for item 1 and 0.5 for item 2.
    EXPECT_DOUBLE_EQ(file["total"].toDouble(), 1.5);
    // The closing event logged above, with MSG08, is what marks the exam as finished.
    EXPECT_TRUE(file["finished"].toBool());

    const ToolRun ls = Tool({"ls", results});
    EXPECT_TRUE(ls.out.contains("Reactivos.cfg")) << ls.out.constData();
    EXPECT_EQ(Tool({"cat", results, "InfoExamen.txt"}).out, "A001\r\n12\r\n");
    EXPECT_TRUE(Tool({"decode", out + "/Veldan0.dat"}).out.contains("INSTITUCION=Instituto Demo"));
}

// Puts faults in several files at once, because the build has to go on after the first problem and
// list them all in one run.
TEST(Tool, BrokenAuthoringFolderReportsEveryProblemAndWritesNothing) {
    QTemporaryDir dir;
    const QString src = MakeSource(dir);
    // Each line is wrong in its own way, and the third in two: its document is missing and field 5
    // is not a number. Lines and fields count from 1 in the messages.
    Put(src + "/packages/1/Reactivos.cfg", "R1.xml|x|a|S|1|0\n../evil.xml|1|a|N|0|0\nFalta.xml|1|a|N|y|0\n");
    Put(src + "/packages/2/M1.xml", "<datos><sin cerrar></datos>");
    QFile::remove(src + "/SKINS/skin_reloj.ini");
    const QString out = dir.filePath("out");
    const ToolRun build = Tool({"build", src, out});
    EXPECT_EQ(build.status, 1);
    for (const char* expected : {"packages/1/Reactivos.cfg:1: field 2 (type) is not an integer",
                                 "packages/1/Reactivos.cfg:2: item name \"../evil.xml\" is not a safe file name",
                                 "packages/1/Reactivos.cfg:3: item document packages/1/Falta.xml is missing",
                                 "packages/1/Reactivos.cfg:3: field 5 (instruction) is not an integer",
                                 "packages/2/M1.xml: not well-formed XML", "SKINS/skin_reloj.ini: missing skin file"})
        EXPECT_TRUE(build.err.contains(expected)) << expected << "\n" << build.err.constData();
    // Not even the empty folder may be there after a failed build.
    EXPECT_FALSE(QFileInfo::exists(out));
}

// Follows the time limits from the authoring files into the built configuration, and then a
// recorded timing from a results file into the three report formats.
TEST(Tool, TimeLimitsAndExtraMinutesAreBuiltAndReported) {
    const KeySet keys = EmbeddedKeys();
    QTemporaryDir dir;
    const QString src = MakeSource(dir);
    // The fourth field is optional: ING gets 90 minutes and MED no limit. The configuration files
    // the limit under the programme's third field, so ING's is found under "1".
    Put(src + "/programmes.txt", "ING,Ingeniería,1,90\nMED,Medicina,2\n");
    // The odd spelling is on purpose: the ticket a001 must be found as A001, and the space before
    // 30 must be dropped.
    Put(src + "/extra_minutes.txt", "a001,15\nB7, 30\n");
    const QString out = dir.filePath("out");
    const ToolRun build = Tool({"build", src, out});
    ASSERT_EQ(build.status, 0) << build.err.constData();
    const ConfigurationFile config(ReadScrambledTextFile(out + "/Veldan0.dat", keys.configKey, keys.fileScrambler));
    EXPECT_EQ(config.ReadString("TIEMPO_LIMITE", "1", {}), "90");
    // Getting the default back proves that the entry is absent, not that it is there with a zero.
    EXPECT_EQ(config.ReadString("TIEMPO_LIMITE", "2", "-"), "-");  // no limit
    EXPECT_EQ(config.ReadString("TIEMPO_EXTRA", "A001", {}), "15");
    EXPECT_EQ(config.ReadString("TIEMPO_EXTRA", "B7", {}), "30");
    EXPECT_EQ(config.ReadString(keys.sealSection, "SELLO", {}), keys.sealValue);
    // The programme list keeps its three fields.
    EXPECT_EQ(ReadScrambledTextFile(out + "/Veldan2.dat", keys.ticketFileKey, keys.fileScrambler),
              (QByteArrayList{"ING,Ingenier\xED" "a,1", "MED,Medicina,2"}));

    // A results file that recorded a limit: every report format shows it.
    PackageStore store;
    ASSERT_TRUE(store.OpenPackage(ReadWholeFile(out + "/Veldan4.dat"), keys.containerPassword));
    store.SetExamInfo(1, "A001");
    WriteExamTiming(store, ExamTiming{90, 15, 5000, "time"});
    // No answer is stored in this test, so the lists are stored by a call of their own before the
    // results are written.
    ASSERT_TRUE(store.StoreLists());
    const QString results = dir.filePath("FA001.dat");
    store.WriteResults(results);
    EXPECT_TRUE(Tool({"report", results}).out.contains("limit 90 + 15 extra minutes  ended by time"));
    // The grade field is empty because no grade was logged, and the last three fields now hold the
    // timing.
    EXPECT_TRUE(Tool({"report", "--format", "csv", results}).out.contains(",R1.xml,1,0,,0,0,0,0,0,0,90,15,time\n"));
    const QJsonObject file =
        QJsonDocument::fromJson(Tool({"report", "--format", "json", results}).out).array().at(0).toObject();
    EXPECT_EQ(file["limitMinutes"].toInt(), 90);
    EXPECT_EQ(file["extraMinutes"].toInt(), 15);
    EXPECT_EQ(file["finishedBy"].toString(), "time");
}

TEST(Tool, BadTimeLimitsAreProblems) {
    QTemporaryDir dir;
    const QString src = MakeSource(dir);
    // Minutes must lie between 1 and 1440, one day. The first line gives 0, just below the range,
    // and the second gives words.
    Put(src + "/programmes.txt", "ING,Ingeniería,1,0\nMED,Medicina,2,una hora\n");
    Put(src + "/extra_minutes.txt", "A001,5\nA001,6\nB2,\nB3,1441\n../X,5\n");
    // The build makes this section itself, so one written by hand in config.ini is a conflict and
    // not something to merge.
    Put(src + "/config.ini", ReadWholeFile(src + "/config.ini") + "[TIEMPO_EXTRA]\nA001=60\n");
    const ToolRun build = Tool({"build", src, dir.filePath("out")});
    EXPECT_EQ(build.status, 1);
    for (const char* expected :
         {"programmes.txt:1: the fourth field (time limit) must be minutes from 1 to 1440",
          "programmes.txt:2: the fourth field (time limit) must be minutes from 1 to 1440",
          "extra_minutes.txt:2: ticket given twice", "extra_minutes.txt:3: expected ticket,minutes",
          "extra_minutes.txt:4: expected ticket,minutes", "extra_minutes.txt:5: \"../X\" cannot be a ticket",
          "config.ini: [TIEMPO_EXTRA] is built from programmes.txt and extra_minutes.txt"})
        EXPECT_TRUE(build.err.contains(expected)) << expected << "\n" << build.err.constData();
}

// Keeps the two kinds of failure apart: wrong use gives 2, a file that cannot be read gives 1.
// Asking for help is a success.
TEST(Tool, WrongUseAndUnreadableFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(Tool({}).status, 2);
    EXPECT_EQ(Tool({"--help"}).status, 0);
    EXPECT_EQ(Tool({"nonsense"}).status, 2);
    EXPECT_EQ(Tool({"report", "--help"}).status, 0);
    // There is no file x, yet the status is 2 and not 1, so the format is judged before the file
    // is.
    EXPECT_EQ(Tool({"report", "--format", "xml", "x"}).status, 2);
    Put(dir.filePath("junk.dat"), QByteArray(2000, 'j'));
    const ToolRun junk = Tool({"report", dir.filePath("junk.dat")});
    EXPECT_EQ(junk.status, 1);
    // The message begins with the path, which tells the user which of several files is meant.
    EXPECT_TRUE(junk.err.contains(dir.filePath("junk.dat").toUtf8() + ": damaged container: ")) << junk.err.constData();

    // A container made with other keys is refused as such, not listed as garbage.
    SingleFileSystem other("otra clave");
    other.WriteFile("a.txt", "a");
    Put(dir.filePath("other.dat"), other.SaveToBytes());
    const ToolRun ls = Tool({"ls", dir.filePath("other.dat")});
    EXPECT_EQ(ls.status, 1);
    EXPECT_TRUE(ls.err.contains("password does not open this container")) << ls.err.constData();
}

TEST(Tool, PackAndExtractRoundTrip) {
    QTemporaryDir dir;
    Put(dir.filePath("in/a.txt"), "alfa");
    Put(dir.filePath("in/b.bin"), QByteArray(100000, 'b'));
    // Each mode gets its own container and target folder, so files left by one mode cannot satisfy
    // the checks of the next. The 100000 bytes of b.bin need many pages, while a.txt fits in one.
    for (const char* mode : {"0", "2", "3", "4", "6", "9"}) {
        const QString pack = dir.filePath(QStringLiteral("p%1.dat").arg(mode));
        ASSERT_EQ(Tool({"pack", pack, "--mode", mode, dir.filePath("in/a.txt"), dir.filePath("in/b.bin")}).status, 0);
        const QString target = dir.filePath(QStringLiteral("out%1").arg(mode));
        ASSERT_EQ(Tool({"extract", pack, target}).status, 0);
        // The files were packed from in/ but come out directly under the target: only the file
        // name is kept.
        EXPECT_EQ(ReadWholeFile(target + "/a.txt"), "alfa");
        EXPECT_EQ(ReadWholeFile(target + "/b.bin"), QByteArray(100000, 'b'));
    }
}

TEST(Tool, ExtractAndCatGiveBackEveryFileOfALargeContainer) {
    // Several MB in files that span many pages and several read pieces, end inside a page, are
    // empty or tiny, stored and compressed in many blocks: extract and cat go through them piece
    // by piece and must give back every byte.
    QTemporaryDir dir;
    QStringList inputs;
    QList<QByteArray> contents;
    quint32 x = 12345;
    // A linear congruential generator with a fixed start, so each run makes the same files. `x` is
    // captured by reference and carries on from call to call, which makes the files differ. The
    // top byte is used because the low bits of such a generator repeat quickly.
    auto noise = [&x](qint64 size) {
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        for (char& c : bytes) c = char((x = x * 1103515245u + 12345u) >> 24);
        return bytes;
    };
    for (int i = 0; i < 24; ++i) {
        // File 0 is empty and file 1 has one byte. Files 6, 12 and 18 are large (file 6 has
        // 2500000 + 6 · 4093 = 2524558 bytes), and the others grow from 74022 bytes by 17011 per
        // step.
        const qint64 size = i == 0 ? 0 : i == 1 ? 1 : i % 6 == 0 ? 2'500'000 + i * 4093 : 40'000 + i * 17'011;
        QByteArray content = noise(size);
        // A long run of one letter followed by 1000 bytes of noise, for every fourth file from f3
        // on.
        if (i % 4 == 3) content = QByteArray(qsizetype(size), char('a' + i)) + noise(1000);  // compressible
        inputs << dir.filePath(QStringLiteral("in/f%1.bin").arg(i));
        Put(inputs.last(), content);
        contents << content;
    }
    for (const char* mode : {"0", "2"}) {
        const QString pack = dir.filePath(QStringLiteral("p%1.dat").arg(mode));
        ASSERT_EQ(Tool(QStringList{"pack", pack, "--mode", mode} + inputs).status, 0);
        const QString target = dir.filePath(QStringLiteral("out%1").arg(mode));
        ASSERT_EQ(Tool({"extract", pack, target}).status, 0);
        // The count would show files too many or missing, the empty one included; the loop then
        // compares the contents.
        EXPECT_EQ(FilesUnder(target).size(), inputs.size());
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of binary data.
        for (int i = 0; i < inputs.size(); ++i)
            EXPECT_TRUE(ReadWholeFile(target + QStringLiteral("/f%1.bin").arg(i)) == contents[i]) << mode << " f" << i;
        // f6.bin is one of the large files, so its contents must pass through standard output
        // unchanged and with nothing added.
        const ToolRun cat = Tool({"cat", pack, "f6.bin"});
        EXPECT_EQ(cat.status, 0);
        EXPECT_TRUE(cat.out == contents[6]) << mode;
    }
}

TEST(Tool, GradeAndRegrade) {
    QTemporaryDir dir;
    // The five flags stand for a to d and "No sé". The second one is set, and option 2 is the key,
    // so the grade must be 1.
    const QByteArray answered = veldan::test::ChoiceDocument(
        {}, "<respuestas><opciones><opcion>0</opcion><opcion>1</opcion><opcion>0</opcion><opcion>0</opcion><opcion>0</opcion>"
        "</opciones></respuestas>");
    Put(dir.filePath("r1.xml"), answered);
    const ToolRun grade = Tool({"grade", dir.filePath("r1.xml")});
    ASSERT_EQ(grade.status, 0) << grade.err.constData();
    EXPECT_TRUE(grade.out.contains("<CALIFICA>")) << grade.out.constData();
    // The grade stands alone on the last line, after the graded document.
    EXPECT_TRUE(grade.out.endsWith("\n1\n")) << grade.out.constData();

    // Works on a copy because replace() changes the array in place and `answered` is needed again
    // below. Type 9 has no item model, so the tool must refuse it rather than give a grade.
    Put(dir.filePath("t9.xml"), QByteArray(answered).replace("<tipo_reactivo>1<", "<tipo_reactivo>9<"));
    const ToolRun unknown = Tool({"grade", dir.filePath("t9.xml")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("no model")) << unknown.err.constData();
    Put(dir.filePath("broken.xml"), "<datos><sin cerrar>");
    EXPECT_EQ(Tool({"grade", dir.filePath("broken.xml")}).status, 1);

    // A results file whose stored grade is out of date (an answer key corrected afterwards).
    const KeySet keys = EmbeddedKeys();
    // Written member by member and not through PackageStore, so that a grade which disagrees with
    // the stored answer can be planted.
    SingleFileSystem results(keys.containerPassword);
    results.WriteFile("Reactivos.cfg", "R1.xml|1|a|N|0|1\r\nR2.xml|1|a|N|0|0\r\n");
    results.WriteFile("R1.xml", answered);
    results.WriteFile("R2.xml", veldan::test::ChoiceDocument());
    // R1 has a stored grade of 0 although its answer is worth 1, and R2 has no stored grade at
    // all.
    results.WriteFile("Califica.txt", TextFromLines({"[REACTIVO_1]", "NOMREACTIVO=R1.xml", "CALIFICACION=0", ""}));
    for (const char* side : {"InfoExamen.txt", "InfoMaquina.txt", "Tiempos.txt", "Secuencia.txt"}) results.WriteFile(side, "");
    const QString path = dir.filePath("FA001.dat");
    Put(path, results.SaveToBytes());

    // Without --write the command only lists stored and new grades; the dash for R2 means that
    // nothing was stored.
    const ToolRun dry = Tool({"regrade", path});
    ASSERT_EQ(dry.status, 0) << dry.err.constData();
    EXPECT_TRUE(dry.out.contains("1 R1.xml  stored 0  new 1")) << dry.out.constData();
    EXPECT_TRUE(dry.out.contains("2 R2.xml  stored -  new 0")) << dry.out.constData();
    EXPECT_TRUE(Tool({"report", "--format", "csv", path}).out.contains(",R1.xml,1,1,0,")) ;  // unchanged by a dry run

    // Now the file itself changes: R1's grade goes from 0 to 1.
    ASSERT_EQ(Tool({"regrade", "--write", path}).status, 0);
    const ToolRun after = Tool({"report", "--format", "csv", path});
    EXPECT_TRUE(after.out.contains(",R1.xml,1,1,1,")) << after.out.constData();
    EXPECT_TRUE(after.out.contains(",R2.xml,1,0,,")) << after.out.constData();  // never graded stays ungraded
}

}  // namespace
