/*
 * Turns bytes and lines into their scrambled form and back with a running key. The line functions
 * treat the whole file as one stream, so line breaks advance the key like other bytes, and the
 * file functions only add reading and writing.
 */
#include "data/TextScrambler.h"

#include "base/FileIo.h"

namespace veldan {

namespace {

// One step of the running key after a scrambled byte went by. Computed in unsigned 32 bits: the
// product of two 16-bit values overflows a signed int, and only the low 16 bits count.
inline quint16 NextKey(quint16 key, quint8 scrambledByte, ScramblerConstants c) {
    // The sum reaches 65790 at most. Its product may wrap at 32 bits, which is defined for
    // unsigned values and leaves the low 16 bits right.
    const quint32 sum = quint32(key) + quint32(scrambledByte);
    return static_cast<quint16>(sum * quint32(c.multiplier) + quint32(c.addend));
}

// Scrambles `plain` onto the end of `out`, advancing `key`.
void ScrambleInto(QByteArray& out, const QByteArray& plain, quint16& key, ScramblerConstants c) {
    for (const char ch : plain) {
        // With key 0x1234, "A" (0x41) becomes 0x41 XOR 0x12 = 0x53. With multiplier 3 and addend 5
        // the next key is (0x1234 + 0x53) * 3 + 5 = 0x379A.
        const quint8 s = static_cast<quint8>(ch) ^ static_cast<quint8>(key >> 8);
        out.append(static_cast<char>(s));
        key = NextKey(key, s, c);
    }
}

}  // namespace

QByteArray Unscramble(const QByteArray& scrambled, quint16 key, ScramblerConstants constants) {
    QByteArray result(scrambled.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const quint8 c = static_cast<quint8>(scrambled[i]);
        result[i] = static_cast<char>(c ^ static_cast<quint8>(key >> 8));
        key = NextKey(key, c, constants);
    }
    return result;
}

QByteArray Scramble(const QByteArray& plain, quint16 key, ScramblerConstants constants) {
    QByteArray result;
    result.reserve(plain.size());
    ScrambleInto(result, plain, key, constants);
    return result;
}

QByteArrayList UnscrambleLines(const QByteArray& fileBytes, quint16 key, ScramblerConstants constants) {
    QByteArrayList lines;
    QByteArray current;
    for (const char ch : fileBytes) {
        const quint8 c = static_cast<quint8>(ch);
        const quint8 p = c ^ static_cast<quint8>(key >> 8);
        // Line ends are sought in the unscrambled byte; a raw 0x0A in the file may stand for
        // another character.
        if (p == '\n') {
            lines.append(current);
            current.clear();
        } else if (p != '\r') {
            current.append(static_cast<char>(p));
        }
        // The key must advance for dropped CR and LF bytes too, or everything after the first line
        // break would come out wrong.
        key = NextKey(key, c, constants);
    }
    // Keeps a last line that has no LF. An empty last line is lost on a round trip: "A" and "" are
    // written as "A" CR LF and read back as "A" alone.
    if (!current.isEmpty()) lines.append(current);
    return lines;
}

QByteArray ScrambleLines(const QByteArrayList& lines, quint16 key, ScramblerConstants constants) {
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) ScrambleInto(out, QByteArrayLiteral("\r\n"), key, constants);
        ScrambleInto(out, lines[i], key, constants);
    }
    return out;
}

QByteArrayList ReadScrambledTextFile(const QString& path, quint16 key, ScramblerConstants constants) {
    return UnscrambleLines(ReadWholeFile(path), key, constants);
}

void WriteScrambledTextFile(const QString& path, quint16 key, ScramblerConstants constants,
                            const QByteArrayList& lines) {
    WriteFileAtomically(path, ScrambleLines(lines, key, constants));
}

}  // namespace veldan
