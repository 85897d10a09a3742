/*
 * Decides whether a byte string may serve as a file name, going from length and ending through
 * single characters to device names and the UTF-8 length.
 */
#include "base/SafeFileName.h"

#include "base/TextUtils.h"

namespace veldan {

namespace {

bool IsDeviceName(const QByteArray& name) {
    // The first dot ends the stem, so "nul.tar.gz" is refused like "NUL".
    const qsizetype dot = name.indexOf('.');
    const QByteArray stem = (dot < 0 ? name : name.left(dot)).toUpper();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.startsWith("COM") || stem.startsWith("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsSafeFileName(const QByteArray& name) {
    // Folder separators are refused below, so "." and ".." alone are the only ways to climb.
    if (name.isEmpty() || name.size() > 255 || name == "." || name == "..") return false;
    if (name.endsWith('.') || name.endsWith(' ')) return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127 || ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == '"' ||
            ch == '<' || ch == '>' || ch == '|')
            return false;
    }
    if (IsDeviceName(name)) return false;
    // One byte can become three: 86 euro signs are 86 bytes here but 258 in UTF-8, so they fail.
    return DecodeCp1252(name).toUtf8().size() <= 255;
}

}  // namespace veldan
