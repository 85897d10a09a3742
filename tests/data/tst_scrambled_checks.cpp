/*
 * Exercises the checks that decide whether an unscrambled file really is a registry, a programme
 * list or a configuration. Each check returns nothing for sound input and a description of the
 * problem otherwise, so a true result means refusal. Single lines are tested first, then whole
 * lists, where the message has to point at the bad line. The last test runs real scrambled data
 * through wrong keys and through the checks for other kinds of file.
 */
#include <gtest/gtest.h>

#include "data/ScrambledFileChecks.h"
#include "data/TextScrambler.h"

using namespace veldan;

namespace {

struct LineCase {
    const char* what;
    QByteArray line;
    bool sound;
};

// A record has exactly six fields. The comma in the second case splits the name in two and makes
// seven, which would shift every later field by one.
TEST(ScrambledFileChecks, RegistryRecords) {
    const LineCase cases[] = {
        {"a record as registered", "A1,ANA L\xD3PEZ,ING,1,16/12/2026,0", true},
        {"a comma in the name", "A1,P\xC9REZ, JUAN,ING,1,16/12/2026,0", false},
        {"a name that begins with #", "A1,#ANA,ING,1,16/12/2026,0", false},
        {"five fields", "A1,ANA,ING,1,16/12/2026", false},
        {"an empty ticket", ",ANA,ING,1,16/12/2026,0", false},
        {"seven fields", "A1,ANA,ING,1,16/12/2026,0,0", false},
        // Usable for a candidate whose results file exists: not the registry's business.
        {"a programme number that is not one", "A1,ANA,ING,uno,16/12/2026,0", true},
    };
    for (const LineCase& c : cases) EXPECT_EQ(!RegistryRecordProblem(c.line), c.sound) << c.what;
}

// Three fields are required and none may be empty or, for the number, zero. Unlike in a registry
// record, further fields do no harm.
TEST(ScrambledFileChecks, ProgrammeLines) {
    const LineCase cases[] = {
        {"a programme", "ING,Ingenier\xED" "a,1", true},
        {"text after a third comma is ignored", "MED,Medicina,2,ignorado", true},
        {"two fields", "ING,Ingenier\xED" "a", false},
        {"a number of 0", "ING,Ingenier\xED" "a,0", false},
        {"a number that is not one", "ING,Ingenier\xED" "a,x", false},
        {"an empty code", ",Ingenier\xED" "a,1", false},
        {"an empty name", "ING,,1", false},
    };
    for (const LineCase& c : cases) EXPECT_EQ(!ProgrammeLineProblem(c.line), c.sound) << c.what;
}

TEST(ScrambledFileChecks, WholeFilesNameTheFirstBadLine) {
    EXPECT_FALSE(RegistryProblem({}));  // a registry may start empty
    EXPECT_FALSE(RegistryProblem({"A1,ANA,ING,1,16/12/2026,0", "B2,LUIS,MED,2,01/02/2026,0"}));
    // The first line is sound and the second holds a control character, so the number in the
    // message counts from 1.
    const auto registry = RegistryProblem({"A1,ANA,ING,1,16/12/2026,0", "B2,LUIS\x01,MED,2,01/02/2026,0"});
    ASSERT_TRUE(registry);
    EXPECT_TRUE(registry->startsWith("line 2: ")) << registry->toStdString();

    EXPECT_TRUE(ProgrammeListProblem({}));  // nothing to choose from
    EXPECT_FALSE(ProgrammeListProblem({"ING,Ingenier\xED" "a,1"}));
    // Byte 0x90 has no character in Windows-1252, so it marks text that was damaged or read with a
    // wrong key.
    const auto programmes = ProgrammeListProblem({"ING,Ingenier\xED" "a,1", "MED\x90,Medicina,2"});
    ASSERT_TRUE(programmes);
    EXPECT_TRUE(programmes->startsWith("line 2: ")) << programmes->toStdString();
}

TEST(ScrambledFileChecks, Configuration) {
    const QByteArrayList sound = {"[CONFIGURACION]", "INSTITUCION=Instituto", "[INTERFACE]", "TITULO=<b>Examen</b>",
                                  "", "; a comment", "[SELLO_X]", "SELLO=abc"};
    EXPECT_FALSE(ConfigurationProblem(sound));
    // The second argument names one more section that must be present, whatever its case: sello_x
    // finds SELLO_X.
    EXPECT_FALSE(ConfigurationProblem(sound, "sello_x"));
    EXPECT_TRUE(ConfigurationProblem(sound, "OTRA"));
    EXPECT_TRUE(ConfigurationProblem({"[CONFIGURACION]", "INSTITUCION=X"}));  // no INTERFACE
    // An entry may not come before the first section.
    EXPECT_TRUE(ConfigurationProblem({"INSTITUCION=X", "[CONFIGURACION]", "[INTERFACE]"}));
    // Inside a section, a line that is not empty, a comment or a header needs an equals sign.
    EXPECT_TRUE(ConfigurationProblem({"[CONFIGURACION]", "sin igual", "[INTERFACE]"}));
    EXPECT_TRUE(ConfigurationProblem({"[CONFIGURACION", "[INTERFACE]"}));
}

// Whatever the key, random bytes, another kind of file or an empty one must not pass for the
// files the client reads.
TEST(ScrambledFileChecks, WrongKeyAndOtherFilesAreRefused) {
    const ScramblerConstants constants{33613, 11093};
    const QByteArrayList registry = {"A1,ANA,ING,1,16/12/2026,0", "B2,LUIS,MED,2,01/02/2026,0",
                                     "C3,EVA,ING,1,03/03/2026,0"};
    const QByteArray file = ScrambleLines(registry, 27183, constants);
    // The right key must give back an accepted registry, or the refusals below would prove
    // nothing.
    EXPECT_FALSE(RegistryProblem(UnscrambleLines(file, 27183, constants)));
    int refused = 0;
    for (quint16 key = 1; key < 200; ++key) {
        if (key == 27183) continue;
        if (RegistryProblem(UnscrambleLines(file, key, constants))) ++refused;
    }
    // Keys 1 to 199 make 199 attempts, and not one may pass. Scrambling is repeatable, so the
    // count does not vary between runs.
    EXPECT_EQ(refused, 199);
    // Read back with its own key, this is clean text of the wrong kind, so the refusals come from
    // its structure and not from garbled bytes.
    const QByteArray config = ScrambleLines({"[CONFIGURACION]", "INSTITUCION=X", "[INTERFACE]"}, 500, constants);
    EXPECT_TRUE(ProgrammeListProblem(UnscrambleLines(config, 500, constants)));
    EXPECT_TRUE(RegistryProblem(UnscrambleLines(config, 500, constants)));
    EXPECT_TRUE(ConfigurationProblem(UnscrambleLines(file, 500, constants)));
    EXPECT_TRUE(ConfigurationProblem({}));
}

}  // namespace
