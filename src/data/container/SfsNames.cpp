/*
 * Compares, matches and prints the byte-string names of container entries and converts their file
 * times. A 256-entry fold table built at compile time backs the comparisons, so that NamesEqual,
 * FoldedName and WildcardMatch agree on which letters are the same. The functions share no
 * changing state and can be called in any order.
 */
#include "data/container/SfsNames.h"

#include <QDateTime>
#include <array>

#include "base/TextUtils.h"

namespace veldan::sfs {

namespace {
constexpr std::array<quint8, 256> MakeFoldTable() {
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = quint8(i);
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = quint8(c + 32);
    // Capitals C0 to DE lie 32 below their small letters, as 0xC9 folds to 0xE9. D7 is skipped
    // because it and F7 are the multiplication and division signs, not a letter pair.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) table[c] = quint8(c + 32);
    }
    // These pairs break the distance of 32: 8A, 8C and 8E lie 16 below their small forms, and 9F
    // has its own at FF.
    table[0x8A] = 0x9A;
    table[0x8C] = 0x9C;
    table[0x8E] = 0x9E;
    table[0x9F] = 0xFF;
    return table;
}
constexpr std::array<quint8, 256> kFold = MakeFoldTable();
constexpr qint64 kUnixEpochAsFileTime = 116444736000000000LL;
}  // namespace

quint8 FoldCase(quint8 byte) { return kFold[byte]; }

bool NamesEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (kFold[quint8(a[i])] != kFold[quint8(b[i])]) return false;
    }
    return true;
}

QByteArray FoldedName(const QByteArray& name) {
    QByteArray folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) folded[i] = char(kFold[quint8(name[i])]);
    return folded;
}

QString EscapedName(const QByteArray& name) {
    QString out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const quint8 c = quint8(name[i]);
        const bool escaped = c < 0x20 || c == 0x7F || c == '\\' || c == 0x81 || c == 0x8D || c == 0x8F ||
                             c == 0x90 || c == 0x9D;
        if (!escaped) continue;
        out += DecodeCp1252(name.mid(from, i - from));
        out += c == '\\' ? QStringLiteral("\\\\") : QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        from = i + 1;
    }
    return out + DecodeCp1252(name.mid(from));
}

// A mismatch after a star returns to it and lets it swallow one more byte: for "a*c" on "abcc" the
// star takes "b", then "bc", and the last "c" ends both.
bool WildcardMatch(const QByteArray& pattern, const QByteArray& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative glob with one backtrack point: linear in practice, never exponential.
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || kFold[quint8(pattern[p])] == kFold[quint8(name[n])])) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool IsSafeFileName(const QByteArray& name) {
    if (name.isEmpty() || name.size() > 259 || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || quint8(c) < 0x20) return false;
    }
    return true;
}

qint64 FileTimeNow() {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Rounds down to an even second, then turns milliseconds into 100 ns units: 5999 ms counts as
    // 4000 ms, or 40000000 units past 1970.
    return (ms - ms % 2000) * 10000 + kUnixEpochAsFileTime;
}

QDateTime FileTimeToDateTime(qint64 fileTime) {
    // Years 1601..9999 only; anything else is garbage from a damaged item.
    constexpr qint64 kYear10000 = 2650467744000000000LL;
    if (fileTime < 0 || fileTime >= kYear10000) return {};
    return QDateTime::fromMSecsSinceEpoch((fileTime - kUnixEpochAsFileTime) / 10000, Qt::UTC);
}

}  // namespace veldan::sfs
