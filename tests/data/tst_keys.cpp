/*
 * Checks that the keys built into the program match the demo key file, that the key file parser
 * reports mistakes precisely, and that the text keys cannot be read in the generated source. The
 * parser is tested on small texts made from one valid file by a single change each. The other two
 * tests depend on paths set by the build, so they need the source tree and the generated file in
 * place.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "data/EmbeddedKeys.h"
#include "base/Errors.h"
#include "data/KeySet.h"

using namespace veldan;

namespace {

// The sets are compared field by field, so a field added to KeySet needs a line here to be
// covered.
TEST(Keys, EmbeddedSetEqualsTheDemoKeyFile) {
    const KeySet file = LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys"));
    const KeySet embedded = EmbeddedKeys();
    EXPECT_EQ(embedded.containerPassword, file.containerPassword);
    EXPECT_EQ(embedded.stringScrambler.multiplier, file.stringScrambler.multiplier);
    EXPECT_EQ(embedded.stringScrambler.addend, file.stringScrambler.addend);
    EXPECT_EQ(embedded.fileScrambler.multiplier, file.fileScrambler.multiplier);
    EXPECT_EQ(embedded.fileScrambler.addend, file.fileScrambler.addend);
    EXPECT_EQ(embedded.configKey, file.configKey);
    EXPECT_EQ(embedded.ticketFileKey, file.ticketFileKey);
    EXPECT_EQ(embedded.mediaKey, file.mediaKey);
    EXPECT_EQ(embedded.sealSection, file.sealSection);
    EXPECT_EQ(embedded.sealValue, file.sealValue);
}

TEST(Keys, ProblemsNameTheLine) {
    const QByteArray complete =
        "[container]\npassword=p\n[scrambler]\nstring_multiplier=1\nstring_addend=2\nfile_multiplier=3\n"
        "file_addend=4\nconfig_key=5\n[tickets]\nfile_key=6\n[media]\nkey=m\n[seal]\nsection=s\nvalue=v\n";
    EXPECT_NO_THROW(ParseKeyFile(complete, "k"));
    struct {
        QByteArray text;
        const char* message;
    } cases[] = {
        {QByteArray(complete).replace("config_key=5", "config_key=70000"), "k:8: expected a number"},
        {QByteArray(complete).replace("key=m", "kye=m"), "k:12: unknown entry media/kye"},
        {QByteArray(complete).replace("value=v\n", ""), "k: missing entry seal/value"},
        {complete + "[seal]\nvalue=w\n", "k:17: seal/value given twice"},
        {QByteArray(complete).replace("password=p", "password=" + QByteArray(33, 'x')), "k:2: the container"},
    };
    for (const auto& c : cases) {
        try {
            ParseKeyFile(c.text, "k");
            // Reached only when the parser did not throw.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const FormatError& e) {
            // Only the beginning is compared, so the rest of a message can be reworded freely.
            EXPECT_TRUE(QByteArray(e.what()).startsWith(c.message)) << e.what();
        }
    }
}

TEST(Keys, NoKeyValueInTheGeneratedSource) {
    QFile generated(QStringLiteral(VELDAN_BINARY_DIR_KEYS "/EmbeddedKeysData.cpp"));
    ASSERT_TRUE(generated.open(QIODevice::ReadOnly));
    const QByteArray source = generated.readAll();
    const KeySet keys = EmbeddedKeys();
    // An empty value would count as contained and fail the test.
    for (const QByteArray& secret : {keys.containerPassword, keys.mediaKey, keys.sealSection, keys.sealValue})
        EXPECT_FALSE(source.contains(secret));
}

}  // namespace
