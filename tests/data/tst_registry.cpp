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
    ASSERT_TRUE(fichas.FindTicket("A1", path));
    EXPECT_EQ(fichas.TicketField(2), "ANA");
    EXPECT_EQ(fichas.TicketField(4), "1");
    EXPECT_FALSE(fichas.FindTicket("a1", path));
    EXPECT_FALSE(fichas.FindTicket("sinComa", path));  // a line without "," has an empty first field
    EXPECT_FALSE(fichas.FindTicket("A1", dir_.filePath("none.dat")));
}

TEST_F(Registry, RegisteringAppendsAndFindsTheNewRecord) {
    const QString path = Write("Veldan1.dat", {"A1,ANA,ING,1,01/02/2026,0"});
    TicketRegistry fichas(kKey, kFile);
    ASSERT_TRUE(fichas.RegisterTicket("C3,EVA,ING,1,16/12/2026,0", path));
    EXPECT_EQ(ReadScrambledTextFile(path, kKey, kFile).size(), 2);
    ASSERT_TRUE(fichas.FindTicket("C3", path));
    EXPECT_EQ(fichas.TicketField(5), "16/12/2026");

    EXPECT_FALSE(fichas.RegisterTicket("", path));
    // A scrambled registry must exist; a plain one may start empty.
    EXPECT_FALSE(fichas.RegisterTicket("D4,X,ING,1,16/12/2026,0", dir_.filePath("missing.dat")));
    fichas.scrambled = false;
    ASSERT_TRUE(fichas.RegisterTicket("D4,X,ING,1,16/12/2026,0", dir_.filePath("plain.txt")));
    EXPECT_TRUE(fichas.FindTicket("D4", dir_.filePath("plain.txt")));
}

TEST_F(Registry, ProgrammeLines) {
    const QString path = Write("Veldan2.dat", {"ING,Ingenier\xED" "a,1", "MED,Medicina,2,ignorado,x", "SOLO"});
    ProgrammeList lista(kKey, kFile);
    lista.LoadProgrammes(path);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.ProgrammeCode(0), "ING");
    EXPECT_EQ(lista.ProgrammeName(0), "Ingenier\xED" "a");
    EXPECT_EQ(lista.ProgrammeNumber(1), "2");
    EXPECT_EQ(lista.ProgrammeName(2), "");
    EXPECT_EQ(lista.ProgrammeCode(7), "");
    EXPECT_THROW(lista.LoadProgrammes(dir_.filePath("none.dat")), FileError);
}

}  // namespace
