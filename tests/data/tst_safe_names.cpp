// Two rules for file names, each defined once: the container's (a name a file may have inside a
// container: part of the file format) and the strict one for every name that becomes a path on
// disk (exported media, extracted files, the work folder, the results file of a ticket).
#include <gtest/gtest.h>

#include "base/SafeFileName.h"
#include "data/container/SfsNames.h"

using namespace veldan;

namespace {

struct NameCase {
    const char* what;
    QByteArray name;
    bool inContainer;  // the container takes it
    bool onDisk;       // the strict rule takes it
};

TEST(SafeFileNames, WhichRuleTakesWhichName) {
    const NameCase cases[] = {
        {"a plain name", "Reactivo_01.xml", true, true},
        {"Windows-1252 letters", "Lecci\xF3n \xD1" "and\xFA.png", true, true},
        {"a space inside", "Instituto Prueba", true, true},
        {"empty", "", false, false},
        {"dot", ".", false, false},
        {"dot dot", "..", false, false},
        {"a slash", "a/b.png", false, false},
        {"a backslash", "a\\b.png", false, false},
        {"a drive letter", "C:x.png", false, false},
        {"a control character", "a\x01.png", false, false},
        {"a wildcard", "a*b.png", true, false},
        {"a question mark", "a?.png", true, false},
        {"a double quote", "a\"b.png", true, false},
        {"angle brackets", "a<b>.png", true, false},
        {"a pipe", "a|b.png", true, false},
        {"a trailing dot", "punto.", true, false},
        {"a trailing space", "espacio ", true, false},
        {"a device name", "CON", true, false},
        {"a device name with an extension", "nul.txt", true, false},
        {"a numbered device", "com1.png", true, false},
        {"not a device", "COM10.png", true, true},
        {"256 bytes", QByteArray(256, 'a'), true, false},
        {"255 letters that need 510 bytes on disk", QByteArray(255, '\xF1'), true, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(sfs::IsSafeFileName(c.name), c.inContainer) << c.what;
        EXPECT_EQ(IsSafeFileName(c.name), c.onDisk) << c.what;
    }
}

}  // namespace
