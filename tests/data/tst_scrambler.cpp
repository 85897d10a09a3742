#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/Errors.h"
#include "data/ConfigurationFile.h"
#include "data/TextScrambler.h"

using namespace veldan;

namespace {

const ScramblerConstants kConstants{52845, 22719};
const quint16 kKey = 40351;

TEST(Scrambler, InverseGivesThePlainTextBack) {
    const QByteArray plain("Contrase\xF1" "a de prueba 123");
    const QByteArray scrambled = Scramble(plain, kKey, kConstants);
    EXPECT_NE(scrambled, plain);
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_EQ(Unscramble(scrambled, kKey, kConstants), plain);
    // The key follows the scrambled byte, so the scrambler is not its own inverse.
    EXPECT_NE(Unscramble(plain, kKey, kConstants), scrambled);
}

TEST(ScrambledTextFile, TwoOneLetterLinesGiveFourBytes) {
    const QByteArray bytes = ScrambleLines({"A", "B"}, kKey, kConstants);
    EXPECT_EQ(bytes.size(), 4);
    EXPECT_EQ(UnscrambleLines(bytes, kKey, kConstants), (QByteArrayList{"A", "B"}));
    EXPECT_TRUE(ScrambleLines({}, kKey, kConstants).isEmpty());
}

TEST(ScrambledTextFile, LineBreakRules) {
    struct {
        QByteArray plain;
        QByteArrayList lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nb", {"a", "b"}},          // a line feed alone ends a line
        {"a\r\nb\r\n", {"a", "b"}},    // no empty last line
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb", {"ab"}},              // carriage returns vanish wherever they stand
    };
    for (const auto& c : cases) {
        // Scramble the raw stream as one "line" so that its own breaks are kept.
        const QByteArray bytes = Scramble(c.plain, kKey, kConstants);
        EXPECT_EQ(UnscrambleLines(bytes, kKey, kConstants), c.lines) << c.plain.constData();
    }
}

TEST(ScrambledTextFile, FileRoundTripAndMissingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Veldan1.dat");
    const QByteArrayList lines{"A001,Ana L\xF3pez,1,2026-01-02", "B002,Luis,2,2026-01-03"};
    WriteScrambledTextFile(path, kKey, kConstants, lines);
    EXPECT_EQ(ReadScrambledTextFile(path, kKey, kConstants), lines);
    EXPECT_THROW(ReadScrambledTextFile(dir.filePath("none.dat"), kKey, kConstants), FileError);
    // Another key reads garbage, never a crash.
    EXPECT_NE(ReadScrambledTextFile(path, kKey + 1, kConstants), lines);
}

TEST(ConfigurationFile, ReadRules) {
    const ConfigurationFile ini(QByteArrayList{
        "[CONFIGURACION]",
        "INSTITUCION=Instituto",
        "SPACED = x",
        "lower=y",
        "FORMULA=a=b",
        "EMPTY=",
        "[interface]",
        "TITULO=<b>T</b>",
        "[OTRA]",
        "SOLO=z",
    });
    struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"CONFIGURACION", "INSTITUCION", "Instituto"},
        {"configuracion", "institucion", "Instituto"},  // both asked in upper case
        {"CONFIGURACION", "SPACED", "def"},             // spaces around "=" hide the key
        {"CONFIGURACION", "LOWER", "def"},              // key names in the file must be upper case
        {"CONFIGURACION", "FORMULA", "a=b"},            // the value keeps later "="
        {"CONFIGURACION", "EMPTY", "def"},              // an empty value reads as the default
        {"INTERFACE", "TITULO", "<b>T</b>"},            // a lower-case section line is found
        {"CONFIGURACION", "SOLO", "def"},               // the section ends first
        {"FALTA", "X", "def"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), QByteArray(c.expected)) << c.key;
}

TEST(ConfigurationFile, MissingOrGarbageFileGivesDefaults) {
    QTemporaryDir dir;
    const ConfigurationFile missing(dir.filePath("Veldan0.dat"), kKey, kConstants);
    EXPECT_EQ(missing.ReadString("CONFIGURACION", "INSTITUCION", "d"), "d");

    QFile garbage(dir.filePath("g.dat"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    for (int i = 0; i < 5000; ++i) garbage.putChar(static_cast<char>(i * 37));
    garbage.close();
    const ConfigurationFile ini(garbage.fileName(), kKey, kConstants);
    EXPECT_EQ(ini.ReadString("CONFIGURACION", "INSTITUCION", "d"), "d");
}

}  // namespace
