#include <gtest/gtest.h>

#include "data/IniText.h"
#include "base/TextLines.h"

using namespace veldan;

namespace {

TEST(IniText, KeepsOrderReplacesInPlaceAndEndsSectionsWithAnEmptyLine) {
    IniText ini(QByteArrayList{"; comment", "stray=1", "[REACTIVO_2]", "TIEMPO=5", "NOMREACTIVO=R2", "",
                               "[REACTIVO_1]", "TIEMPO=3"});
    ini.WriteString("reactivo_2", "tiempo", "9");
    ini.WriteString("REACTIVO_1", "NOMREACTIVO", "R1");
    ini.WriteString("REACTIVO_3", "TIEMPO", "1");
    EXPECT_EQ(ini.Lines(), (QByteArrayList{"[REACTIVO_2]", "TIEMPO=9", "NOMREACTIVO=R2", "", "[REACTIVO_1]",
                                           "TIEMPO=3", "NOMREACTIVO=R1", "", "[REACTIVO_3]", "TIEMPO=1", ""}));
    EXPECT_EQ(ini.ReadString("REACTIVO_1", "TIEMPO", "x"), "3");
    EXPECT_EQ(ini.ReadString("REACTIVO_9", "TIEMPO", "x"), "x");
    EXPECT_TRUE(IniText().Lines().isEmpty());
    EXPECT_EQ(ini.Text(), TextFromLines(ini.Lines()));
}

TEST(IniText, ValuesKeepEqualsSignsAndLeadingSpaces) {
    IniText ini(QByteArrayList{"[S]", "COMO_RESPONDER=VER;TIEMPO_VISTO=12;OCULTAR", "A= x"});
    EXPECT_EQ(ini.ReadString("S", "COMO_RESPONDER", ""), "VER;TIEMPO_VISTO=12;OCULTAR");
    EXPECT_EQ(ini.ReadString("S", "A", ""), " x");
}

TEST(TextLines, LineEnds) {
    EXPECT_EQ(LinesFromText("a\r\nb\r\n"), (QByteArrayList{"a", "b"}));
    EXPECT_EQ(LinesFromText("a\nb\rc"), (QByteArrayList{"a", "b", "c"}));
    EXPECT_EQ(LinesFromText("a\r\n\r\nb"), (QByteArrayList{"a", "", "b"}));
    EXPECT_EQ(LinesFromText("a\n\nb"), (QByteArrayList{"a", "", "b"}));
    EXPECT_TRUE(LinesFromText("").isEmpty());
    EXPECT_EQ(TextFromLines({"a", ""}), "a\r\n\r\n");
}

}  // namespace
