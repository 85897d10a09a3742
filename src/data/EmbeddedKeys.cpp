/*
 * Rebuilds the program's KeySet from constants linked into it, in two stages: XOR with a mask
 * gives the scrambler constants and the configuration key, and these then unscramble the remaining
 * values.
 */
#include "data/EmbeddedKeys.h"

#include "data/TextScrambler.h"

namespace veldan {

namespace embedded {
// Written by veldan-keygen into the build folder.
struct Blob {
    const unsigned char* bytes;
    int size;
};
extern const quint16 kMask;
extern const quint16 kMaskedMultiplier, kMaskedAddend, kMaskedConfigKey;
extern const Blob kPassword, kFileMultiplier, kFileAddend, kTicketKey, kMediaKey, kSealSection, kSealValue;
}  // namespace embedded

namespace {

QByteArray Reveal(const embedded::Blob& blob, quint16 key, ScramblerConstants constants) {
    return Unscramble(QByteArray(reinterpret_cast<const char*>(blob.bytes), blob.size), key, constants);
}

quint16 RevealNumber(const embedded::Blob& blob, quint16 key, ScramblerConstants constants) {
    // Text that is no decimal number gives 0, and the cast keeps the low 16 bits, so 65537 would
    // become 1.
    return static_cast<quint16>(Reveal(blob, key, constants).toUInt());
}

}  // namespace

KeySet EmbeddedKeys() {
    using namespace embedded;
    KeySet keys;
    // A second XOR with the same mask restores a value: 5 ^ 3 is 6, and 6 ^ 3 is 5. This comes
    // first because the Reveal calls below need the results.
    keys.stringScrambler = {static_cast<quint16>(kMaskedMultiplier ^ kMask), static_cast<quint16>(kMaskedAddend ^ kMask)};
    keys.configKey = static_cast<quint16>(kMaskedConfigKey ^ kMask);
    const auto c = keys.stringScrambler;
    keys.containerPassword = Reveal(kPassword, keys.configKey, c);
    keys.fileScrambler = {RevealNumber(kFileMultiplier, keys.configKey, c), RevealNumber(kFileAddend, keys.configKey, c)};
    keys.ticketFileKey = RevealNumber(kTicketKey, keys.configKey, c);
    keys.mediaKey = Reveal(kMediaKey, keys.configKey, c);
    keys.sealSection = Reveal(kSealSection, keys.configKey, c);
    keys.sealValue = Reveal(kSealValue, keys.configKey, c);
    return keys;
}

}  // namespace veldan
