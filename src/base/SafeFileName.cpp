#include "base/SafeFileName.h"

namespace veldan {

bool IsSafeFileName(const QByteArray& name) {
    // Folder separators are refused below, so "." and ".." alone are the only ways to climb.
    if (name.isEmpty() || name == "." || name == "..") return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == '"' || ch == '<' ||
            ch == '>' || ch == '|')
            return false;
    }
    return true;
}

}  // namespace veldan
