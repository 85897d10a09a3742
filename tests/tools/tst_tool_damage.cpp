// The data tool under bad input: damaged and forged containers, broken authoring folders, full
// disks. Every failure is said (status 1, the file, the member where there is one, the cause,
// once) and nothing is written on a lie.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "../items/ChoiceFixture.h"
#include "ToolTestKit.h"
#include "base/FileIo.h"
#include "base/TextLines.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using namespace veldan::tooltest;

namespace {

// Returns int so that results compare directly with plain literals in the EXPECT lines.
int Count(const QByteArray& text, const QByteArray& what) { return int(text.count(what)); }

// Stands in for a full disk by capping the size of a file the tool may write. Files below the cap
// still succeed, so each caller picks a cap that its small files fit under and its large one does
// not. The tests recognise the failure by the text "File too large".
RunOptions FullDiskAfter(int kb) {
    RunOptions options;
    options.fileSizeLimitKb = kb;
    return options;
}

// Needed only where relative paths are under test; the other tests hand the tool full paths from
// Path().
RunOptions InFolder(const QString& folder) {
    RunOptions options;
    options.workingFolder = folder;
    return options;
}

// A plain (unenciphered) container of three files; "comprimido.txt" is compressed.
QByteArray PlainContainer() {
    SingleFileSystem fs("");
    // The capital marker at the start gives FlipByteAt a text to find in the saved bytes, which
    // works because the container is plain. With 9005 bytes this member stays under the 100 KB cap
    // used by the extract test, while the 200005 bytes of the next one do not.
    fs.WriteFile("alfa.txt", "ALFA-" + QByteArray(9000, 'a'));
    fs.WriteFile("beta.txt", "BETA-" + QByteArray(200000, 'b'));
    // The true block count is 2. SetBlockCount forges it to 7 (too many) and to 1 (too few), so
    // the content must stay large enough to need more than one block.
    fs.CreateFile("comprimido.txt", 1)->Write(QByteArray(700000, 'c'));  // two blocks
    return fs.SaveToBytes();
}

// A results file of two type 1 items: R1 answered right but stored with grade 0 (an answer key
// corrected afterwards), R2 answered wrong, graded -0.25 and unchanged by a re-grade.
QByteArray PlainResults() {
    // The second of five options is marked, which is the right answer to the default document.
    const QByteArray right = veldan::test::ChoiceDocument(
        {}, "<respuestas><opciones><opcion>0</opcion><opcion>1</opcion><opcion>0</opcion><opcion>0</opcion>"
            "<opcion>0</opcion></opciones></respuestas>");
    // Moves the mark from the second option to the first: 0,1,0,0,0 becomes 1,0,0,0,0. The copy is
    // needed because replace() edits in place and "right" is still written below.
    const QByteArray wrong = QByteArray(right).replace("<opcion>0</opcion><opcion>1</opcion>",
                                                       "<opcion>1</opcion><opcion>0</opcion>");
    SingleFileSystem fs("");
    fs.WriteFile("Reactivos.cfg", "R1.xml|1|a|N|0|1\r\nR2.xml|1|a|N|0|1\r\n");
    // The mark behind the document is a text that occurs in this member alone, so a test can
    // damage one answer without touching the other.
    fs.WriteFile("R1.xml", right + "<!-- R1-MARK -->");
    fs.WriteFile("R2.xml", wrong + "<!-- R2-MARK -->");
    fs.WriteFile("InfoExamen.txt", "A001\r\n12\r\n");
    fs.WriteFile("InfoMaquina.txt", "");
    fs.WriteFile("Tiempos.txt", "[REACTIVO_1]\r\nTIEMPO=30\r\nNOMREACTIVO=R1.xml\r\n");
    // NUMREACTIVO=1 occurs in this member and in no other, and the report test relies on that to
    // damage only the log. The log is also where the report gets its seconds and its finish from.
    fs.WriteFile("Secuencia.txt", "[SECUENCIA_1]\r\nNUMREACTIVO=1\r\nNOMREACTIVO=R1.xml\r\nTIEMPO=30\r\nHORA=10:00:00\r\n"
                                  "[SECUENCIA_2]\r\nEVENTO=\"MSG08: fin\"\r\nHORA=10:01:00\r\n");
    // R1's stored 0 disagrees with its right answer, so a re-grade must turn it into 1; R2's -0.25
    // already agrees. A test that needs exactly one changed grade depends on this pair.
    fs.WriteFile("Califica.txt", "[REACTIVO_1]\r\nNOMREACTIVO=R1.xml\r\nCALIFICACION=0\r\n"
                                 "[REACTIVO_2]\r\nNOMREACTIVO=R2.xml\r\nCALIFICACION=-0.25\r\n");
    // Stored long ago, so that a time rewritten now shows.
    constexpr qint64 k2020 = 132223104000000000;  // 2020-01-01 00:00:00 UTC as a platform file time
    // Must come after the last WriteFile, so that each of the members is present and gets the old
    // time. A file time counts 100 ns steps from 1601: 13222310400 seconds to 2020, times ten
    // million.
    for (const SfsSearchRecord& r : fs.List()) fs.SetFileTimes(r.name, {k2020, k2020, k2020});
    return fs.SaveToBytes();
}

// GoogleTest builds a new fixture object for each test, so every test has its own temporary folder
// and key file and may reuse names such as c.dat or out without meeting another test's files.
class ToolDamage : public ::testing::Test {
protected:
    // The key file lives inside dir_, so folder listings of dir_ contain it too; tests therefore
    // filter by name or use a separate folder when they check that nothing was left.
    void SetUp() override { keys_ = PlainKeyFile(dir_); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Puts the key option ahead of the command, so callers pass only the command and its
    // arguments.
    ToolRun Run(const QStringList& args, const RunOptions& options = {}) const {
        return Tool(QStringList{"--keys", keys_} + args, options);
    }
    // Hands back the full path so that the result can go straight into an argument list. An
    // existing file of that name is replaced, which the table loops use.
    QString Write(const QString& name, const QByteArray& bytes) const {
        Put(Path(name), bytes);
        return Path(name);
    }

    // Declared before keys_ and removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
    QString keys_;
};

// Runs one table of damaged containers through ls, cat and extract. Each row gives a command and
// the pieces its message must contain; the loop adds the checks common to the rows: status 1, the
// "veldan-tool command: file: " prefix, a single line, and no file left for the bad member.
TEST_F(ToolDamage, ReadingCommandsNameTheFileTheMemberAndTheCauseOnce) {
    const QByteArray good = PlainContainer();
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList command;  // FILE is appended first, then these
        // Pieces of the message, each looked for on its own, so the wording between them may
        // change.
        QList<QByteArray> said;
        QString absent = {};  // for extract: the file that must not be there
    };
    // A cut file or a foreign one already fails in ls, but a flipped data byte shows only when
    // that member is read, hence cat. ALFA.TXT is as long as the beta.txt it replaces and differs
    // from alfa.txt only in case, so the clash proves that names are compared without regard to
    // case.
    const Case cases[] = {
        {"truncated", good.left(good.size() - 5000), {"ls"}, {"damaged container: ", "page file holds"}},
        {"not a container", QByteArray(3000, 'j'), {"ls"}, {"damaged container: ", "not SFS file"}},
        {"flipped byte in a member", FlipByteAt(good, "BETA-"), {"cat", "beta.txt"},
         {"file 'beta.txt': damaged container: ", "checksum of data page"}},
        {"forged block count", SetBlockCount(good, 7), {"cat", "comprimido.txt"},
         {"file 'comprimido.txt': damaged container: ", "announces 7 blocks"}},
        {"block count cut to one", SetBlockCount(good, 1), {"extract", "out"},
         {"file 'comprimido.txt': damaged container: ", "ends its 1 blocks"}, "comprimido.txt"},
        {"no such member", good, {"cat", "gamma.txt"}, {"no file named 'gamma.txt'"}},
        {"two members of one name", ReplaceName(good, "beta.txt", "ALFA.TXT"), {"extract", "out"},
         {"two files named 'ALFA.TXT'"}, "alfa.txt"},
    };
    for (const Case& c : cases) {
        // An empty array here means the damage could not be prepared, and the row would then test
        // nothing.
        ASSERT_FALSE(c.bytes.isEmpty()) << c.what;
        const QString file = Write("c.dat", c.bytes);
        // Two rows extract into the same folder; without this, files of the earlier row would be
        // counted against the later one.
        QDir(Path("out")).removeRecursively();
        // Builds command, file, rest: {"cat", "beta.txt"} becomes cat, c.dat, beta.txt. The word
        // "out" is a placeholder that is then swapped for the full path, so that nothing lands in
        // the current folder.
        QStringList args{c.command.first(), file};
        args += c.command.mid(1);
        if (args.last() == "out") args.last() = Path("out");
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_TRUE(run.err.startsWith("veldan-tool " + c.command.first().toLatin1() + ": " + file.toUtf8() + ": "))
            << c.what << ": " << run.err.constData();
        for (const QByteArray& s : c.said) EXPECT_TRUE(run.err.contains(s)) << c.what << ": " << run.err.constData();
        // At most one, not exactly one: the rows for a missing member and for a doubled name speak
        // of no damage at all. Two would mean that nested errors each added the same words.
        EXPECT_LE(Count(run.err, "damaged container"), 1) << c.what << ": " << run.err.constData();
        // One newline means one message, so a failure that is reported at two levels is caught
        // here.
        EXPECT_EQ(Count(run.err, "\n"), 1) << c.what << ": one line\n" << run.err.constData();
        if (args.first() == "extract") {
            const QStringList written = FilesUnder(Path("out"));
            EXPECT_FALSE(written.contains(c.absent)) << c.what;
            // Temporary files are recognised by the leading dot of their name.
            EXPECT_TRUE(written.filter(QRegularExpression("^\\.")).isEmpty()) << c.what << ": no temporary file left";
        }
    }
    // The undamaged members of a damaged container still read.
    const QString flipped = Write("c.dat", FlipByteAt(good, "BETA-"));
    EXPECT_EQ(Run({"cat", flipped, "alfa.txt"}).out, "ALFA-" + QByteArray(9000, 'a'));

    // Another institution's keys are said as such.
    SingleFileSystem other("otra clave");
    other.WriteFile("a.txt", "a");
    const QString foreign = Write("otra.dat", other.SaveToBytes());
    const ToolRun ls = Run({"ls", foreign});
    EXPECT_EQ(ls.status, 1);
    EXPECT_TRUE(ls.err.contains(foreign.toUtf8() + ": the key set's password does not open this container"))
        << ls.err.constData();
}

// Covers the three ways an extraction stops short: a member that fails to read, a file that does
// not fit, and a target folder that cannot exist. A complete run at the end shows that the same
// container extracts in full when nothing is in the way.
TEST_F(ToolDamage, ExtractLeavesOnlyWholeFiles) {
    const QString good = Write("c.dat", PlainContainer());
    // A member that does not read: the others are written, it is not (no 0-byte file).
    const QString flipped = Write("f.dat", FlipByteAt(PlainContainer(), "BETA-"));
    const ToolRun damaged = Run({"extract", flipped, Path("out1")});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_FALSE(QFileInfo::exists(Path("out1/beta.txt")));
    EXPECT_FALSE(FilesUnder(Path("out1")).join(' ').contains("export")) << "no temporary file left";
    // A full disk: the file that did not fit is named with the cause, and not left behind.
    const ToolRun full = Run({"extract", good, Path("out2")}, FullDiskAfter(100));
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains("File too large")) << full.err.constData();
    EXPECT_TRUE(full.err.contains("/out2/")) << full.err.constData();
    // Makes no demand on alfa.txt: the test holds whether the tool goes on or stops after the
    // first file that does not fit.
    for (const QString& f : FilesUnder(Path("out2"))) {
        EXPECT_FALSE(f.startsWith('.')) << f.toStdString();
        EXPECT_NE(f, "beta.txt");
        EXPECT_NE(f, "comprimido.txt");
    }
    // A folder that cannot be made.
    Write("archivo", "x");
    // "archivo" was just written as a regular file, so no folder can be made beneath it.
    const ToolRun blocked = Run({"extract", good, Path("archivo/sub")});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_TRUE(blocked.err.contains("archivo/sub")) << blocked.err.constData();
    ASSERT_EQ(Run({"extract", good, Path("out3")}).status, 0);
    EXPECT_EQ(FilesUnder(Path("out3")), (QStringList{"alfa.txt", "beta.txt", "comprimido.txt"}));
    // Comparing the content, not just the name, shows that both compressed blocks were unpacked
    // and joined.
    EXPECT_EQ(ReadWholeFile(Path("out3/comprimido.txt")), QByteArray(700000, 'c'));
}

TEST_F(ToolDamage, LsEscapesControlCharactersOfNames) {
    // The new name has eight bytes like the old one. It carries a line feed, which would split the
    // listing, and an escape sequence, which a terminal would act on.
    const QString file = Write("c.dat", ReplaceName(PlainContainer(), "alfa.txt", "al\nfa\x1b[m"));
    const ToolRun ls = Run({"ls", file});
    EXPECT_EQ(ls.status, 0) << ls.err.constData();
    // Three members, three lines; a line feed printed raw would make it four.
    EXPECT_EQ(Count(ls.out, "\n"), 3) << ls.out.constData();
    // Only the control bytes are escaped: the line feed becomes \x0a and the escape byte \x1b,
    // while the printable "[m" stays as it is.
    EXPECT_TRUE(ls.out.contains("al\\x0afa\\x1b[m\n")) << ls.out.constData();
}

// Tries three failures with no container in place, then one over an existing container. The first
// group must leave no file, the second must leave the old bytes untouched.
TEST_F(ToolDamage, PackWritesAWholeContainerOrNothing) {
    // 300000 bytes, well over the 64 KB cap, while b.txt is a single byte that always fits.
    const QString a = Write("in/a.txt", QByteArray(300000, 'a'));
    const QString b = Write("in/b.txt", "b");
    // Another folder and another case, yet the same member name, because the container keeps only
    // the last part of the path and ignores case.
    const QString otherA = Write("otro/A.TXT", "otra");
    struct Case {
        const char* what;
        QStringList files;
        RunOptions options;
        QByteArray said;
    };
    const Case cases[] = {
        {"full disk", {a, b}, FullDiskAfter(64), "File too large"},
        {"two files of one name", {a, otherA}, {}, "would both be 'A.TXT' in the container"},
        {"missing input", {a, Path("in/falta.txt")}, {}, "falta.txt"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(QStringList{"pack", Path("p.dat")} + c.files, c.options);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_TRUE(run.err.contains(c.said)) << c.what << ": " << run.err.constData();
        // The filter matches any path containing "p.dat", so a temporary file whose name is built
        // around the target's is caught as well.
        EXPECT_EQ(FilesUnder(dir_.path()).filter("p.dat").size(), 0) << c.what << ": nothing, not even a temporary file";
    }
    // Over an existing container, a failure leaves the old one.
    ASSERT_EQ(Run({"pack", Path("p.dat"), b}).status, 0);
    const QByteArray before = ReadWholeFile(Path("p.dat"));
    EXPECT_EQ(Run({"pack", Path("p.dat"), a, b}, FullDiskAfter(64)).status, 1);
    EXPECT_EQ(ReadWholeFile(Path("p.dat")), before);
}

// Follows one results file in three states, sound, with damaged grades and with a damaged log,
// through the table, CSV and JSON formats. A value that could not be read must never appear as 0
// or blank, because 0 is a real grade.
TEST_F(ToolDamage, ReportShowsWhatDoesNotReadAsUnreadable) {
    const QString good = Write("FA001.dat", PlainResults());
    const ToolRun sound = Run({"report", "--format", "csv", good});
    ASSERT_EQ(sound.status, 0) << sound.err.constData();
    // The reference row for the damaged ones below. After "1,1," comes the stored grade 0, then
    // the seconds 30 and five more figures.
    EXPECT_TRUE(sound.out.contains(",A001,1,R1.xml,1,1,0,30,1,0,0,0,0")) << sound.out.constData();

    // Each flipped text belongs to one side file only: this one to Califica.txt, the next to
    // Secuencia.txt. The items themselves stay readable in both.
    const QString grades = Write("FA002.dat", FlipByteAt(PlainResults(), "CALIFICACION=0\r\n[REACTIVO_2]"));
    const QString log = Write("FA003.dat", FlipByteAt(PlainResults(), "NUMREACTIVO=1"));
    // One run over a sound file and two damaged ones: the sound one is still reported, but the
    // status of the whole run is 1.
    const ToolRun table = Run({"report", good, grades, log});
    EXPECT_EQ(table.status, 1);
    EXPECT_TRUE(table.out.contains("total unreadable")) << table.out.constData();
    EXPECT_TRUE(table.out.contains("UNREADABLE Califica.txt: file 'Califica.txt': damaged container: checksum"))
        << table.out.constData();
    EXPECT_TRUE(table.out.contains("finish unreadable")) << table.out.constData();
    // Each of the two damaged containers has one unreadable side file, which makes 2 with 2; none
    // counts as unread, since both still open.
    EXPECT_TRUE(table.err.contains("3 results file(s): 0 could not be read, 2 with 2 unreadable side file(s)"))
        << table.err.constData();

    const ToolRun csv = Run({"report", "--format", "csv", grades, log});
    EXPECT_EQ(csv.status, 1);
    // With the grades damaged only the grade changes to "unreadable"; the log figures stay as in
    // the sound row.
    EXPECT_TRUE(csv.out.contains(",A001,1,R1.xml,1,1,unreadable,30,1,0,0,0,0")) << csv.out.constData();
    // With the log damaged it is the other way round: the grade 0 survives and the six figures
    // behind it are unreadable.
    EXPECT_TRUE(csv.out.contains(",A001,1,R1.xml,1,1,0,unreadable,unreadable,unreadable,unreadable,unreadable,unreadable"))
        << csv.out.constData();

    const ToolRun json = Run({"report", "--format", "json", "--lenient", grades});
    EXPECT_EQ(json.status, 0) << "--lenient accepts unreadable side files";
    const QJsonObject file = QJsonDocument::fromJson(json.out).array().at(0).toObject();
    // JSON says null for an unreadable value, so a program reading it cannot take it for a zero.
    EXPECT_TRUE(file["total"].isNull());
    EXPECT_TRUE(file["items"].toArray().at(0).toObject()["grade"].isNull());
    EXPECT_EQ(file["items"].toArray().at(0).toObject()["seconds"].toInt(), 30);
    EXPECT_EQ(file["unreadable"].toArray().at(0).toObject()["file"].toString(), "Califica.txt");

    // Here the container itself is cut short, not a side file, so there is nothing to be lenient
    // about.
    const QString truncated = Write("FA004.dat", PlainResults().left(3000));
    const ToolRun cut = Run({"report", "--lenient", truncated});
    EXPECT_EQ(cut.status, 1) << "a file that does not open is a failure even when lenient";
    EXPECT_TRUE(cut.err.contains(truncated.toUtf8() + ": damaged container: ")) << cut.err.constData();
    // The message must stop at the container damage and not go on to complain about a package.
    EXPECT_FALSE(cut.err.contains("package")) << cut.err.constData();
}

// Checks by bytes and by member times that regrade touches a file only when asked to, only where a
// grade differs, and not at all when an item fails to read, unless --partial is given.
TEST_F(ToolDamage, RegradeRewritesOnlyWhatChangedAndNothingOnAFailure) {
    const QString path = Write("FA001.dat", PlainResults());
    // Taken before any write, to compare times member by member afterwards.
    const QByteArray listed = Run({"ls", path}).out;
    // A dry run writes nothing.
    const QByteArray original = ReadWholeFile(path);
    ASSERT_EQ(Run({"regrade", path}).status, 0);
    EXPECT_EQ(ReadWholeFile(path), original);

    const ToolRun written = Run({"regrade", "--write", path});
    ASSERT_EQ(written.status, 0) << written.err.constData();
    EXPECT_TRUE(written.out.contains("1 R1.xml  stored 0  new 1  changed")) << written.out.constData();
    // The newline right after the new grade proves that the word "changed" is missing for R2.
    EXPECT_TRUE(written.out.contains("2 R2.xml  stored -0.25  new -0.25\n")) << written.out.constData();
    EXPECT_TRUE(Run({"cat", path, "Califica.txt"}).out.contains("CALIFICACION=1"));
    // Every member but the grade list keeps its times: the re-graded answer too.
    const QList<QByteArray> before = listed.split('\n'), after = Run({"ls", path}).out.split('\n');
    // Fatal on purpose: the loop below indexes both lists with one counter.
    ASSERT_EQ(before.size(), after.size());
    for (int i = 0; i < before.size(); ++i) {
        // Only the time is compared for this member, because its listing line may otherwise differ
        // once the answer has been graded anew.
        if (before[i].contains("R1.xml")) {
            EXPECT_TRUE(after[i].contains("2020-01-01 00:00:00")) << "time kept";
        } else if (before[i].contains("Califica.txt")) {
            EXPECT_FALSE(after[i].contains("2020-01-01")) << "grades changed now";
        } else {
            // The remaining members must keep their whole line, not just their time.
            EXPECT_EQ(before[i], after[i]);
        }
    }
    const QByteArray rewritten = ReadWholeFile(path);
    ASSERT_EQ(Run({"regrade", "--write", path}).status, 0);
    EXPECT_EQ(ReadWholeFile(path), rewritten) << "nothing changed the second time: nothing written";

    // One item that does not read: nothing written, unless --partial.
    const QString damaged = Write("FA002.dat", FlipByteAt(PlainResults(), "R2-MARK"));
    const QByteArray damagedBefore = ReadWholeFile(damaged);
    const ToolRun refused = Run({"regrade", "--write", damaged});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.contains("2 R2.xml  stored -0.25  error: file 'R2.xml': damaged container")) << refused.out.constData();
    EXPECT_TRUE(refused.err.contains("nothing was written")) << refused.err.constData();
    EXPECT_EQ(ReadWholeFile(damaged), damagedBefore);
    // Writes the new grade of R1 but still ends with status 1, so that a script notices the item
    // that was left out.
    const ToolRun partial = Run({"regrade", "--write", "--partial", damaged});
    EXPECT_EQ(partial.status, 1);
    EXPECT_TRUE(Run({"cat", damaged, "Califica.txt"}).out.contains("CALIFICACION=1"));
}

// Each case breaks a good authoring folder in one way; build must refuse it with the file, the
// line where there is one, and the reason, and write nothing.
TEST_F(ToolDamage, BuildRefusesBrokenAuthoringFoldersAndWritesNothing) {
    struct Case {
        const char* what;
        // Receives the path of a fresh, sound source folder and spoils one thing in it.
        std::function<void(const QString& src)> damage;
        // The path in it is relative to the source folder; the loop puts the folder and a slash in
        // front.
        QByteArray said;
    };
    // Replaces the whole item table of package 1, so a row must list every item it wants to keep.
    // The other helper replaces one document and leaves the table sound.
    const auto table = [](const QString& src, const QByteArray& lines) { Put(src + "/packages/1/Reactivos.cfg", lines); };
    const auto doc = [](const QString& src, const QByteArray& bytes) { Put(src + "/packages/1/R2.xml", bytes); };
    // Several rows sit just past a limit: 181 items against 180, or 31/02/2026, which has the
    // right form but is no date. The comma row shows why the field count matters: "JUAN,ING"
    // splits in two and gives 7 fields, not 6. Items and tickets listed twice differ in case, so
    // those comparisons ignore it.
    const Case cases[] = {
        {"item named like a side file",
         [&](const QString& s) { table(s, "R1.xml|1|a|S|1|0\nCalifica.txt|1|a|N|0|0\n"); Put(s + "/packages/1/Califica.txt", "x"); },
         "packages/1/Reactivos.cfg:2: item name Califica.txt is the name of a file of the package itself"},
        {"item listed twice", [&](const QString& s) { table(s, "R1.xml|1|a|S|1|0\nr1.XML|1|a|N|0|0\n"); },
         "packages/1/Reactivos.cfg:2: item r1.XML is listed twice (also line 1)"},
        {"more items than the grid's buttons",
         [&](const QString& s) { table(s, QByteArray("R1.xml|1|a|S|1|0\n").repeated(181)); },
         "packages/1/Reactivos.cfg: 181 items; a package holds at most 180 (the grid has 180 buttons)"},
        {"calculator field", [&](const QString& s) { table(s, "R1.xml|1|a|X|1|0\nR2.xml|1|a|N|0|0\n"); },
         "packages/1/Reactivos.cfg:1: field 4 (calculator) is \"X\"; it must be S or N"},
        {"type that does not exist", [&](const QString& s) { table(s, "R1.xml|1|a|S|1|0\nR2.xml|2|a|N|0|0\n"); },
         "packages/1/R2.xml: type 2 does not exist"},
        {"tipo_reactivo not a number",
         [&](const QString& s) { doc(s, veldan::test::ChoiceDocument().replace("<tipo_reactivo>1<", "<tipo_reactivo>uno<")); },
         "packages/1/R2.xml: tipo_reactivo \"uno\" is not a number"},
        {"choice item without options", [&](const QString& s) { doc(s, veldan::test::ChoiceDocument(" ")); },
         "packages/1/R2.xml: has no options to choose from"},
        {"document too short", [&](const QString& s) { doc(s, "<datos/>"); }, "packages/1/R2.xml: too short"},
        {"document whose answer cannot be stored",
         [&](const QString& s) { doc(s, veldan::test::ChoiceDocument().replace("<respuestas></respuestas>", "")); },
         "packages/1/R2.xml: an answer to it cannot be stored"},
        {"picture an item names is missing",
         [&](const QString& s) { doc(s, veldan::test::ChoiceDocument({}, "<respuestas></respuestas>", {}, "<arch_imagen>falta.png</arch_imagen>")); },
         "packages/1/R2.xml: arch_imagen names the media file falta.png, which is not in media/"},
        {"media folder missing", [&](const QString& s) { QDir(s + "/media").removeRecursively(); }, "media: missing"},
        {"skin picture missing", [&](const QString& s) { QFile::remove(s + "/SKINS/skin_reloj_m.png"); },
         "SKINS/skin_reloj.ini: MaskBitmap names the picture"},
        {"unreadable skin file",
         [&](const QString& s) { Put(s + "/SKINS/skin_ayuda.ini", "[BITMAPINFO]\nMaskBitmap=skin_ayuda_m.png\n[HOTAREAINFO]\nCount=1\n1=SOLO,1\n"); },
         "SKINS/skin_ayuda.ini: does not read"},
        {"ticket given twice", [&](const QString& s) { Put(s + "/tickets.txt", "A001,ANA,ING,1,01/12/2026,0\na001,EVA,ING,1,01/12/2026,0\n"); },
         "tickets.txt:2: ticket a001 is given twice (also line 1)"},
        {"bad date", [&](const QString& s) { Put(s + "/tickets.txt", "A001,ANA,ING,1,31/02/2026,0\n"); },
         "tickets.txt:1: the registration date \"31/02/2026\" is not a date dd/mm/yyyy"},
        {"comma in a name", [&](const QString& s) { Put(s + "/tickets.txt", "A001,JUAN,ING,ING,1,01/12/2026,0\n"); },
         "tickets.txt:1: 7 fields, a ticket record has 6"},
    };
    for (const Case& c : cases) {
        // A folder of its own for each row, because the damage is never undone.
        QTemporaryDir dir;
        const QString src = MakeSource(dir);
        c.damage(src);
        const QString out = dir.filePath("out");
        const ToolRun build = Run({"build", src, out});
        EXPECT_EQ(build.status, 1) << c.what;
        EXPECT_TRUE(build.err.contains(src.toUtf8() + '/' + c.said)) << c.what << "\n" << build.err.constData();
        EXPECT_TRUE(build.err.contains("nothing was written")) << c.what;
        EXPECT_FALSE(build.out.contains("installation written")) << c.what;
        // Hidden entries are listed too, so a half-built folder under a temporary name fails the
        // test as surely as a leftover "out".
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"src"}) << c.what;
    }
}

// Fails a build first with no installation in place, then over an existing one. In the second case
// the old installation must survive the failure, and files that did not come from the build must
// survive the later success.
TEST_F(ToolDamage, BuildToAFullDiskLeavesNoInstallation) {
    const QString src = MakeSource(dir_);
    // 400000 bytes against a cap of 200 KB. Media files go into Veldan3.dat, so that is the file
    // the message has to name.
    Put(src + "/media/grande.png", QByteArray(400000, 'g'));
    const ToolRun full = Run({"build", src, Path("out")}, FullDiskAfter(200));
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains("Veldan3.dat")) << full.err.constData();
    EXPECT_TRUE(full.err.contains("File too large")) << full.err.constData();
    EXPECT_FALSE(full.out.contains("installation written"));
    EXPECT_FALSE(QFileInfo::exists(Path("out")));
    // Looks for a hidden work folder by a fragment of its name.
    EXPECT_FALSE(QDir(dir_.path()).entryList(QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot).join(' ').contains("building"));

    // Over an earlier installation: it stays as it was, the client's files beside it too.
    ASSERT_EQ(Run({"build", src, Path("out")}).status, 0);
    // A file that the build does not produce, to show that replacing an installation does not
    // clear the folder.
    Put(Path("out/veldan"), "the client");
    const QStringList before = FilesUnder(Path("out"));
    const QByteArray media = ReadWholeFile(Path("out/Veldan3.dat"));
    // New content, so that the next successful build must change Veldan3.dat; the last check of
    // the test depends on it.
    Put(src + "/media/otra.png", QByteArray(400000, 'o'));
    EXPECT_EQ(Run({"build", src, Path("out")}, FullDiskAfter(200)).status, 1);
    EXPECT_EQ(FilesUnder(Path("out")), before);
    EXPECT_EQ(ReadWholeFile(Path("out/Veldan3.dat")), media);
    ASSERT_EQ(Run({"build", src, Path("out")}).status, 0);
    EXPECT_EQ(ReadWholeFile(Path("out/veldan")), "the client");
    EXPECT_NE(ReadWholeFile(Path("out/Veldan3.dat")), media);
}

TEST_F(ToolDamage, BuildFromRelativePaths) {
    MakeSource(dir_);
    // Both paths are relative to the working folder given to the tool, and "sub" does not exist
    // yet, so the build has to create it.
    const ToolRun build = Run({"build", "src", "sub/out"}, InFolder(dir_.path()));
    ASSERT_EQ(build.status, 0) << build.err.constData();
    EXPECT_TRUE(QFileInfo(Path("sub/out/SKINS/skin_reloj.ini")).isFile());
    EXPECT_TRUE(QFileInfo(Path("sub/out/SKINS/Guia/Diapositiva1.jpg")).isFile());
    // The copy must start at the contents of SKINS; a source path that is cut wrongly when
    // relative would show up as an extra "src" level.
    EXPECT_FALSE(QFileInfo::exists(Path("sub/out/SKINS/src")));
    // Other users must be able to read the installed folder; one left with owner-only rights fails
    // here.
    EXPECT_EQ(QFileInfo(Path("sub/out")).permissions() & QFile::ReadOther, QFile::ReadOther);
}

}  // namespace

// Decodes the files of two real installations and some that are no such files. Without --as the
// kind follows from the file name, and a name without a kind of its own, such as Veldan4.dat, is
// tried as a ticket registry. With --as the name does not matter, which allows a wrong key to be
// forced.
TEST_F(ToolDamage, DecodeRefusesWhatIsNoScrambledFileOfItsKind) {
    const QString src = MakeSource(dir_);
    ASSERT_EQ(Run({"build", src, Path("inst")}).status, 0);
    // The first installation is already built and keeps its tickets; only the second gets an empty
    // registry.
    Put(src + "/tickets.txt", "");
    ASSERT_EQ(Run({"build", src, Path("sin-fichas")}).status, 0);
    // Carries the name of a configuration file, so it is decoded as one although it holds nothing.
    Write("vacio/Veldan0.dat", "");
    Write("texto.txt", "Esto es un texto cualquiera,\ncon comas, y sin sentido alguno.\n");
    struct Case {
        const char* what;
        QStringList args;
        int status;
        // Looked for in the output when status is 0 and in the error text otherwise.
        QByteArray said;
    };
    // An empty registry is accepted while an empty configuration is refused: having no tickets is
    // a normal state. --raw skips the check of the kind, so even a package goes through.
    const Case cases[] = {
        {"configuration", {Path("inst/Veldan0.dat")}, 0, "INSTITUCION=Instituto Demo"},
        {"registry", {Path("inst/Veldan1.dat")}, 0, "A001,ANA L\xC3\x93PEZ,ING,1,01/12/2026,0"},
        {"programme list", {Path("inst/Veldan2.dat")}, 0, "MED,Medicina,2"},
        {"a registry without tickets is empty, not damaged", {Path("sin-fichas/Veldan1.dat")}, 0, ""},
        {"empty configuration", {Path("vacio/Veldan0.dat")}, 1, "does not decode to a configuration file"},
        {"a package", {Path("inst/Veldan4.dat")}, 1, "does not decode to a ticket registry"},
        {"a text file", {"--as", "programmes", Path("texto.txt")}, 1, "does not decode to a programme list"},
        {"the wrong key", {"--as", "config", Path("inst/Veldan2.dat")}, 1, "does not decode to a configuration file"},
        {"raw prints anything", {"--raw", Path("inst/Veldan4.dat")}, 0, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(QStringList{"decode"} + c.args);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err.constData();
        EXPECT_TRUE((c.status == 0 ? run.out : run.err).contains(c.said)) << c.what << ": " << run.out.constData()
                                                                         << run.err.constData();
        if (c.status != 0) {
            // A refused file must give no output at all, or undecoded bytes could end up in a
            // redirected file.
            EXPECT_TRUE(run.out.isEmpty()) << c.what;
            EXPECT_TRUE(run.err.contains(c.args.last().toUtf8() + ": ")) << c.what;
        }
    }
}
