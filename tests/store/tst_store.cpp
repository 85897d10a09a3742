#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <future>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PackageFixture.h"
#include "data/MediaCipher.h"
#include "base/BackgroundFileReplacer.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"

using namespace veldan;
using veldan::testing::kPassword;
using veldan::testing::MakePackage;

namespace {

// The exam information of the results file at `path`, as a fresh reader sees it (none when it
// does not open).
QByteArrayList ExamInfoOnDisk(const QString& path) {
    PackageStore reader;
    return reader.OpenPackage(ReadWholeFile(path), kPassword) ? reader.ExamInfo() : QByteArrayList{};
}

class Store : public ::testing::Test {
protected:
    Store() : store_([this](const QString& m) { messages_.append(m); }, [] { return QTime(9, 5, 31); }) {}

    void Open(const QByteArrayList& table, bool withSideFiles = true) {
        ASSERT_TRUE(store_.OpenPackage(MakePackage(table, withSideFiles), kPassword));
    }
    // The package as a fresh reader sees it after the store wrote it.
    std::unique_ptr<PackageStore> Reopen() {
        auto again = std::make_unique<PackageStore>();
        EXPECT_TRUE(again->OpenPackage(store_.ItemContainer()->SaveToBytes(), kPassword));
        return again;
    }

    QStringList messages_;
    PackageStore store_;
};

TEST_F(Store, ItemFieldsReadWithTheirDefaults) {
    Open({"R1.xml|1|x|S|3|2", "R2.xml|12|", "R3.xml|1|y|N|0|", "R4.xml|abc|z|N|"});
    EXPECT_EQ(store_.ItemCount(), 4);
    EXPECT_EQ(store_.ItemName(1), "R1.xml");
    EXPECT_EQ(store_.ItemType(2), 12);
    EXPECT_EQ(store_.ItemInstruction(1), 3);
    EXPECT_EQ(store_.ItemState(1), "2");
    EXPECT_EQ(store_.ItemState(3), "0");        // field 6 empty
    EXPECT_EQ(store_.ItemState(2), "0");        // field 6 missing
    EXPECT_EQ(store_.ItemField(2, 4), "0");     // the line has fewer fields
    EXPECT_EQ(store_.ItemField(9, 1), "");      // no such line
    EXPECT_THROW(store_.ItemType(4), FormatError);
    EXPECT_THROW(store_.ItemInstruction(2), FormatError);  // missing field 5
    EXPECT_THROW(store_.ItemType(9), FormatError);
}

TEST_F(Store, WithoutAPackageReadersAreEmptyAndWritersRefuse) {
    MemoryStream doc(QByteArray("<datos/>"));
    EXPECT_EQ(store_.ItemCount(), 0);
    EXPECT_EQ(store_.ItemName(1), "");
    EXPECT_EQ(store_.ItemType(1), 0);
    EXPECT_FALSE(store_.MarkItem(1, "2"));
    EXPECT_FALSE(store_.StoreItem(doc, 1));
    EXPECT_FALSE(store_.ReadItem(1, doc));
    EXPECT_FALSE(store_.ExportMedia(QDir::tempPath()));
    EXPECT_THROW(store_.WriteResults(QDir::temp().filePath("never.dat")), Error);
    // An empty container is no package.
    SingleFileSystem empty(kPassword);
    EXPECT_FALSE(store_.OpenPackage(empty.SaveToBytes(), kPassword));
    EXPECT_FALSE(store_.OpenPackage("not a container", kPassword));
}

TEST_F(Store, SetItemFieldPadsAndKeepsEmptyFieldsWhileMarkItemJoins) {
    Open({"X|1||N", "|1|a|N|0|1", "R3|1|a|N|0"});
    store_.SetItemField(1, 6, "1");
    EXPECT_EQ(store_.ItemTable()[0], "X|1||N|0|1");
    store_.SetItemField(2, 6, "2");
    EXPECT_EQ(store_.ItemTable()[1], "|1|a|N|0|2");  // the leading empty field stays

    ASSERT_TRUE(store_.MarkItem(2, "1"));
    EXPECT_EQ(store_.ItemTable()[1], "1|a|N|0|1");  // Join drops the leading empty field
    ASSERT_TRUE(store_.MarkItem(3, "2"));
    EXPECT_EQ(store_.ItemTable()[2], "R3|1|a|N|0");  // five fields: unchanged...
    EXPECT_EQ(Reopen()->ItemTable(), store_.ItemTable());  // ...but the table is written
}

TEST_F(Store, LogsAreIniTextsInTheirOrder) {
    Open({"R1|1|a|S|1|0"});
    store_.LogEvent("\"MSG09: Se cargó ficha local.\"");
    store_.LogVisit(1, "R1", "", "FISICA", "5;+;3;=", "SI", "VER;TIEMPO_VISTO=12;OCULTAR", 41);
    store_.LogTime(1, "R1", 10);
    store_.LogTime(1, "R1", 41);
    store_.LogGrade(1, "R1", 0.5);
    store_.SetExamInfo(3, "x");
    EXPECT_EQ(store_.EventLog(),
              (QByteArrayList{"[SECUENCIA_1]", "EVENTO=\"MSG09: Se cargó ficha local.\"", "HORA=09:05:31", "",
                              "[SECUENCIA_2]", "NUMREACTIVO=1", "NOMREACTIVO=R1", "TIEMPO=41",
                              "COMO_RESPONDER=VER;TIEMPO_VISTO=12;OCULTAR", "USA_CALCULADORA=SI",
                              "CALCULADORA=5;+;3;=", "FORMULARIO=FISICA", "GUIA=", "HORA=09:05:31", ""}));
    EXPECT_EQ(store_.Times(), (QByteArrayList{"[REACTIVO_1]", "TIEMPO=41", "NOMREACTIVO=R1", ""}));
    EXPECT_EQ(store_.Grades(), (QByteArrayList{"[REACTIVO_1]", "NOMREACTIVO=R1", "CALIFICACION=0.5", ""}));
    EXPECT_EQ(store_.ExamInfo(), (QByteArrayList{"DEMO", "", "x"}));
}

TEST_F(Store, EventsFillTheLowestFreeSequenceNumber) {
    SingleFileSystem container(kPassword);
    container.WriteFile("Reactivos.cfg", "R1|1\r\n");
    container.WriteFile("Secuencia.txt", "[SECUENCIA_1]\r\nEVENTO=a\r\n\r\n[SECUENCIA_3]\r\nEVENTO=c\r\n\r\n");
    ASSERT_TRUE(store_.OpenPackage(container.SaveToBytes(), kPassword));
    store_.LogEvent("b");
    store_.LogEvent("d");
    QByteArrayList sections;
    for (const QByteArray& line : store_.EventLog())
        if (line.startsWith('[')) sections.append(line);
    EXPECT_EQ(sections.join(' '), "[SECUENCIA_1] [SECUENCIA_3] [SECUENCIA_2] [SECUENCIA_4]");
}

TEST_F(Store, StoreItemWritesTheDocumentAndAllSideFiles) {
    Open({"R1|1|a|S|1|0", "R2|1|a|S|1|0"});
    store_.LogGrade(1, "R1", 1);
    MemoryStream doc(QByteArray("<datos><respuestas>b</respuestas></datos>"));
    doc.seek(5);  // a stream past its start is stored whole, silently
    ASSERT_TRUE(store_.StoreItem(doc, 1));
    EXPECT_TRUE(messages_.isEmpty());
    const auto again = Reopen();
    MemoryStream read;
    ASSERT_TRUE(again->ReadItem(1, read));
    EXPECT_EQ(read.bytes(), doc.bytes());
    EXPECT_EQ(read.position(), 0);
    EXPECT_EQ(again->Grades(), store_.Grades());

    MemoryStream empty;
    ASSERT_TRUE(store_.StoreItem(empty, 2));
    EXPECT_EQ(messages_, QStringList{QString::fromUtf8("Reactivo R2vacío, no se guardará")});
    Open({"R1|1|a|S|1|0", "Ma\x80na|1|a|S|1|0"});  // names are Windows-1252: 0x80 is the euro sign
    messages_.clear();
    ASSERT_TRUE(store_.StoreItem(empty, 2));
    EXPECT_EQ(messages_, QStringList{QString::fromUtf8("Reactivo Ma€navacío, no se guardará")});
    EXPECT_TRUE(Reopen()->ReadItem(2, read));  // the stored document is unchanged
}

TEST_F(Store, StoringNeedsEverySideFileAndTheDocument) {
    Open({"R1|1|a|S|1|0"}, /*withSideFiles=*/false);
    MemoryStream doc(QByteArray("<datos/>"));
    try {
        store_.StoreItem(doc, 1);
        FAIL() << "stored without side files";
    } catch (const Error& e) {
        EXPECT_TRUE(QByteArray(e.what()).startsWith("TSFSUserFileStream.Create - unable to open file ")) << e.what();
        EXPECT_TRUE(QByteArray(e.what()).contains("InfoExamen.txt")) << e.what();
    }
    EXPECT_EQ(store_.MissingSideFiles(), (QByteArrayList{"Tiempos.txt", "InfoExamen.txt", "InfoMaquina.txt",
                                                         "Secuencia.txt", "Califica.txt"}));
    // Put back, they make storing work again.
    EXPECT_EQ(store_.RepairSideFiles([](const QByteArray&) { return std::optional<double>(); }), QByteArrayList{});
    EXPECT_TRUE(store_.StoreItem(doc, 1));
    SingleFileSystem container(kPassword);
    container.WriteFile("Reactivos.cfg", "Falta|1\r\n");
    ASSERT_TRUE(store_.OpenPackage(container.SaveToBytes(), kPassword));
    MemoryStream read;
    EXPECT_FALSE(store_.ReadItem(1, read));
    EXPECT_THROW(store_.StoreItem(doc, 1), Error);
}

TEST_F(Store, WrongPasswordOpensButFindsNoItems) {
    const QByteArray package = MakePackage({"R1|1|a|S|1|0"});
    // Nothing in the package can be named with the wrong key, so there is nothing to open.
    EXPECT_FALSE(store_.OpenPackage(package, "otra clave") && store_.ItemCount() > 0);
}

TEST_F(Store, ExportMediaKeepsWholeFilesAndReplacesCutOnes) {
    SingleFileSystem media(kPassword);
    media.WriteFile("a.png", "nuevo");
    media.WriteFile("b.png", "b");
    media.WriteFile("c.png", "completo");
    ASSERT_TRUE(store_.OpenMedia(media.SaveToBytes(), kPassword));
    QTemporaryDir dir;
    WriteFileAtomically(dir.filePath("a.png"), "viejo");  // the same size: kept
    WriteFileAtomically(dir.filePath("c.png"), "");       // cut short by a full disk: written again
    ASSERT_TRUE(store_.ExportMedia(dir.path() + '/'));
    EXPECT_EQ(ReadWholeFile(dir.filePath("a.png")), "viejo");
    EXPECT_EQ(ReadWholeFile(dir.filePath("b.png")), "b");
    EXPECT_EQ(ReadWholeFile(dir.filePath("c.png")), "completo");
}

// Media names become paths on disk: the strict rule applies, and a name it refuses stops the
// export before anything is written.
TEST_F(Store, ExportMediaRefusesNamesThatAreNotSafeOnDisk) {
    for (const QByteArray& name : {QByteArray("a*b.png"), QByteArray("CON"), QByteArray("punto.")}) {
        SingleFileSystem media(kPassword);
        media.WriteFile("a.png", "a");
        media.WriteFile(name, "x");  // the container itself takes the name
        ASSERT_TRUE(store_.OpenMedia(media.SaveToBytes(), kPassword));
        QTemporaryDir dir;
        EXPECT_THROW(store_.ExportMedia(dir.path() + '/'), FormatError) << name.constData();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << name.constData();
    }
}

TEST_F(Store, WriteResultsReplacesTheFileWhole) {
    Open({"R1|1|a|S|1|0"});
    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    WriteFileAtomically(path, "older and much longer content that must not survive in any part");
    store_.SetExamInfo(2, "15");
    MemoryStream doc(QByteArray("<datos/>"));
    ASSERT_TRUE(store_.StoreItem(doc, 1));
    store_.WriteResults(path);
    PackageStore reader;
    ASSERT_TRUE(reader.OpenPackage(ReadWholeFile(path), kPassword));
    EXPECT_EQ(reader.ExamInfo(), (QByteArrayList{"DEMO", "15"}));
    // No temporary left behind; the spare holds the file it replaced.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"FA1.dat", "FA1.dat.anterior"}));
    EXPECT_EQ(ReadWholeFile(PackageStore::SparePath(path)),
              "older and much longer content that must not survive in any part");
}

// The results file is replaced through a spare that is reused in place: whatever the sizes in
// turn (growing, equal, shrinking), the file always reads back as the last bytes written, never
// as the spare's earlier content or a mix of both.
TEST(ReplaceThroughSpare, TheFileIsAlwaysTheLastContentWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    const QString spare = PackageStore::SparePath(path);
    const QList<QPair<int, char>> writes = {{5000, 'a'}, {5000, 'b'}, {9000, 'c'}, {9000, 'd'},
                                            {3000, 'e'}, {3000, 'f'}, {0, '-'},    {7000, 'g'}};
    QByteArray previous;
    for (const auto& [size, fill] : writes) {
        const QByteArray bytes(size, fill);
        ReplaceFileThroughSpare(path, spare, bytes);
        EXPECT_EQ(ReadWholeFile(path), bytes) << size << fill;
        if (!previous.isNull()) {
            EXPECT_EQ(ReadWholeFile(spare), previous) << size << fill;
        }
        previous = bytes;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"FA1.dat", "FA1.dat.anterior"}));
}

// A spare that is a link to another file is replaced, never written through; a failed write
// leaves the file as it was and removes the spare.
TEST(ReplaceThroughSpare, NeverWritesThroughALinkAndFailsCleanly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    const QString spare = PackageStore::SparePath(path);
    const QString other = dir.filePath("other.txt");
    for (const bool symbolic : {true, false}) {
        WriteFileAtomically(other, "someone else's file");
        QFile::remove(spare);
        ASSERT_TRUE(symbolic ? QFile::link(other, spare)
                             : ::link(QFile::encodeName(other).constData(), QFile::encodeName(spare).constData()) == 0);
        ReplaceFileThroughSpare(path, spare, "results");
        EXPECT_EQ(ReadWholeFile(path), "results") << symbolic;
        EXPECT_EQ(ReadWholeFile(other), "someone else's file") << symbolic;
    }

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small{1000, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(ReplaceFileThroughSpare(path, spare, QByteArray(5000, 'x')), FileWriteError);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ReadWholeFile(path), "results");
    EXPECT_FALSE(QFileInfo::exists(spare));
}

// A write that fails names its cause and leaves the previous results file and no temporary file.
TEST_F(Store, WriteResultsFailureKeepsTheOldFileAndSaysWhy) {
    Open({"R1|1|a|S|1|0"});
    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    WriteFileAtomically(path, "previous");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small{1000, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    try {
        store_.WriteResults(path);
        ADD_FAILURE() << "written past the file-size limit";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.failure(), WriteFailure::NoSpace) << e.what();
        EXPECT_TRUE(QByteArray(e.what()).contains("FA1.dat")) << e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ReadWholeFile(path), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"FA1.dat"});
    EXPECT_THROW(store_.WriteResults(dir.filePath("no/such/folder/FA1.dat")), FileWriteError);
}

// The write that an item change begins runs while the store goes on changing: the file holds the
// bytes of the moment it began. A later write supersedes an earlier one whose outcome nobody
// collected; a failure is reported once.
TEST_F(Store, ABegunWriteHoldsItsOwnBytesAndReportsOnce) {
    Open({"R1|1|a|S|1|0"});
    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    store_.SetExamInfo(2, "15");
    MemoryStream doc(QByteArray("<datos/>"));
    ASSERT_TRUE(store_.StoreItem(doc, 1));
    store_.BeginWriteResults(path);
    store_.SetExamInfo(2, "16");
    ASSERT_TRUE(store_.StoreItem(doc, 1));
    store_.FinishWriteResults();
    EXPECT_EQ(ExamInfoOnDisk(path), (QByteArrayList{"DEMO", "15"}));

    const QString nowhere = dir.filePath("no/such/folder/FA1.dat");
    store_.BeginWriteResults(nowhere);
    store_.BeginWriteResults(path);
    EXPECT_NO_THROW(store_.FinishWriteResults());
    EXPECT_EQ(ExamInfoOnDisk(path), (QByteArrayList{"DEMO", "16"}));

    store_.BeginWriteResults(nowhere);
    EXPECT_THROW(store_.FinishWriteResults(), FileWriteError);
    EXPECT_NO_THROW(store_.FinishWriteResults());
    EXPECT_EQ(ExamInfoOnDisk(path), (QByteArrayList{"DEMO", "16"}));
}

// A write the disk holds up is still running when a short wait ends and over once the disk lets
// it go. Announcing a write changes only when the worker wakes; an announced write that never
// begins is harmless. A pipe in the spare's place (nothing reads it) is replaced, never waited on.
TEST_F(Store, AWriteHeldUpByTheDiskIsWaitedFor) {
    Open({"R1|1|a|S|1|0"});
    QTemporaryDir dir;
    const QString path = dir.filePath("FA1.dat");
    MemoryStream doc(QByteArray("<datos/>"));
    std::promise<void> release;
    BackgroundFileReplacer::SetHoldForTests([done = release.get_future().share()] { done.wait(); });
    store_.SetExamInfo(2, "15");
    ASSERT_TRUE(store_.StoreItem(doc, 1));
    store_.PrepareWriteResults();
    store_.BeginWriteResults(path);
    EXPECT_FALSE(store_.WaitForResultsWrite(std::chrono::milliseconds(50)));
    release.set_value();
    EXPECT_TRUE(store_.WaitForResultsWrite(std::chrono::minutes(1)));
    BackgroundFileReplacer::SetHoldForTests({});
    EXPECT_NO_THROW(store_.FinishWriteResults());
    EXPECT_EQ(ExamInfoOnDisk(path), (QByteArrayList{"DEMO", "15"}));

    const QByteArray spare = QFile::encodeName(PackageStore::SparePath(path));
    QFile::remove(QString::fromLocal8Bit(spare));
    ASSERT_EQ(::mkfifo(spare.constData(), 0600), 0);
    store_.PrepareWriteResults();  // announced, never begun
    store_.SetExamInfo(2, "16");
    ASSERT_TRUE(store_.StoreItem(doc, 1));
    store_.PrepareWriteResults();
    EXPECT_NO_THROW(store_.WriteResults(path));
    EXPECT_EQ(ExamInfoOnDisk(path), (QByteArrayList{"DEMO", "16"}));
    store_.PrepareWriteResults();  // and the store is destroyed with its worker awake
}

}  // namespace
