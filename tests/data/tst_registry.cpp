#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/Errors.h"
#include "data/TicketRegistry.h"
#include "data/ProgrammeList.h"
#include "data/TextScrambler.h"

using namespace veldan;

namespace {

const ScramblerConstants kFile{33613, 11093};
const quint16 kKey = 27183;

class Registry : public ::testing::Test {
protected:
    QString Write(const char* name, const QByteArrayList& lines) {
        const QString path = dir_.filePath(name);
        WriteScrambledTextFile(path, kKey, kFile, lines);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(Registry, FirstMatchingTicketWinsAndCaseCounts) {
    const QString path = Write("Veldan1.dat", {"A1,ANA,ING,1,01/02/2026,0", "B2,LUIS,MED,2,01/02/2026,0",
                                               "A1,OTRA,MED,2,02/02/2026,0", "sinComa"});
    TicketRegistry fichas(kKey, kFile);
    ASSERT_EQ(fichas.FindTicket("A1", path), TicketRegistry::Lookup::Found);
    EXPECT_EQ(fichas.TicketField(2), "ANA");
    EXPECT_EQ(fichas.TicketField(4), "1");
    EXPECT_EQ(fichas.FindTicket("a1", path), TicketRegistry::Lookup::NotFound);
    // A line without "," has an empty first field.
    EXPECT_EQ(fichas.FindTicket("sinComa", path), TicketRegistry::Lookup::NotFound);
    EXPECT_EQ(fichas.FindTicket("A1", dir_.filePath("none.dat")), TicketRegistry::Lookup::NotFound);
}

// A record split by a comma in the name concerns its own ticket only; a file whose text is not a
// registry (damaged, or read with another key) is an error, never "unknown ticket".
TEST_F(Registry, DamagedRecordsAndDamagedFiles) {
    const QString path = Write("Veldan1.dat", {"A1,P\xC9REZ, JUAN,ING,1,01/02/2026,0", "B2,LUIS,MED,2,01/02/2026,0"});
    TicketRegistry fichas(kKey, kFile);
    EXPECT_EQ(fichas.FindTicket("A1", path), TicketRegistry::Lookup::DamagedRecord);
    EXPECT_EQ(fichas.FindTicket("B2", path), TicketRegistry::Lookup::Found);
    EXPECT_EQ(fichas.FindTicket("C3", path), TicketRegistry::Lookup::NotFound);

    TicketRegistry otherKey(kKey + 1, kFile);
    EXPECT_THROW(otherKey.FindTicket("B2", path), FormatError);
    const QString programmes = Write("Veldan2.dat", {"ING,Ingenieria,1", "MED,Medicina,2"});
    EXPECT_THROW(fichas.FindTicket("ING", programmes), FormatError);
    // Nothing is appended to a file that does not read as a registry.
    EXPECT_FALSE(otherKey.RegisterTicket("C3,EVA,ING,1,16/12/2026,0", path));
}

TEST_F(Registry, RegisteringAppendsAndFindsTheNewRecord) {
    const QString path = Write("Veldan1.dat", {"A1,ANA,ING,1,01/02/2026,0"});
    TicketRegistry fichas(kKey, kFile);
    ASSERT_TRUE(fichas.RegisterTicket("C3,EVA,ING,1,16/12/2026,0", path));
    EXPECT_EQ(ReadScrambledTextFile(path, kKey, kFile).size(), 2);
    ASSERT_EQ(fichas.FindTicket("C3", path), TicketRegistry::Lookup::Found);
    EXPECT_EQ(fichas.TicketField(5), "16/12/2026");

    EXPECT_FALSE(fichas.RegisterTicket("", path));
    // A record the registry could not read back is never written.
    EXPECT_FALSE(fichas.RegisterTicket("D4,P\xC9REZ, JUAN,ING,1,16/12/2026,0", path));
    EXPECT_EQ(ReadScrambledTextFile(path, kKey, kFile).size(), 2);
    // A scrambled registry must exist; a plain one may start empty.
    EXPECT_FALSE(fichas.RegisterTicket("D4,X,ING,1,16/12/2026,0", dir_.filePath("missing.dat")));
    fichas.scrambled = false;
    ASSERT_TRUE(fichas.RegisterTicket("D4,X,ING,1,16/12/2026,0", dir_.filePath("plain.txt")));
    EXPECT_EQ(fichas.FindTicket("D4", dir_.filePath("plain.txt")), TicketRegistry::Lookup::Found);
}

TEST_F(Registry, ProgrammeLines) {
    const QString path = Write("Veldan2.dat", {"ING,Ingenier\xED" "a,1", "MED,Medicina,2,ignorado,x"});
    ProgrammeList lista(kKey, kFile);
    lista.LoadProgrammes(path);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.ProgrammeCode(0), "ING");
    EXPECT_EQ(lista.ProgrammeName(0), "Ingenier\xED" "a");
    EXPECT_EQ(lista.ProgrammeNumber(1), "2");
    EXPECT_EQ(lista.ProgrammeName(2), "");
    // A damaged list (or one read with another key) is refused and the loaded one stays.
    EXPECT_THROW(lista.LoadProgrammes(Write("bad.dat", {"ING,Ingenier\xED" "a,1", "SOLO"})), FormatError);
    ProgrammeList otherKey(kKey + 1, kFile);
    EXPECT_THROW(otherKey.LoadProgrammes(path), FormatError);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.ProgrammeCode(7), "");
    EXPECT_THROW(lista.LoadProgrammes(dir_.filePath("none.dat")), FileError);
}

}  // namespace
