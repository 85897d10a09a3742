#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// The text is kept between calls and patched: after every kind of change, asked for or not in
// between, it must be the text of the lines.
TEST(IniText, KeptTextFollowsEveryChange) {
    IniText ini(QByteArrayList{"[A]", "K=1", "", "[B]", "K=2", "", "[C]", "K=3"});
    const std::vector<std::function<void()>> changes = {
        [&] { ini.WriteString("B", "K", "a longer value than before"); },  // the sections after it move
        [&] { ini.WriteString("A", "K", ""); },                             // shorter
        [&] { ini.WriteString("C", "NUEVA", "x"); },                        // a key added to the last section
        [&] { ini.WriteString("D", "K", "4"); },                            // a new section
        [&] {  // several sections at once, out of order, and a new one among them
            ini.WriteString("C", "K", "33");
            ini.WriteString("E", "K", "5");
            ini.WriteString("a", "k", "11");
            ini.WriteString("b", "OTRA", "y");
        },
        [&] { ini.WriteString("B", "K", "a longer value than before"); },  // the same value again
    };
    EXPECT_EQ(ini.Text(), TextFromLines(ini.Lines()));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        if (i % 2 == 0) {
            EXPECT_EQ(ini.Text(), TextFromLines(ini.Lines())) << "after change " << i;
        }
    }
    EXPECT_EQ(ini.Text(), TextFromLines(ini.Lines()));
    EXPECT_EQ(ini.Text(), IniText(ini.Lines()).Text());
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
