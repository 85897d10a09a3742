#include "base/TextUtils.h"

#include <array>
#include <cstring>

namespace veldan {

QByteArray ReplaceAll(const QByteArray& text, const QByteArray& oldText, const QByteArray& newText) {
    if (oldText.isEmpty()) return text;
    // memmem rather than QByteArray::indexOf: item documents go through a dozen of these on every
    // load and save, and most patterns do not occur at all, so the search is what costs.
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    const auto find = [&](const char* from) {
        return static_cast<const char*>(memmem(from, std::size_t(end - from), oldText.constData(), std::size_t(oldText.size())));
    };
    const char* at = find(begin);
    if (!at) return text;
    QByteArray out;
    out.reserve(text.size());
    const char* from = begin;
    for (; at; at = find(from)) {
        out.append(from, at - from);
        out.append(newText);
        from = at + oldText.size();
    }
    out.append(from, end - from);
    return out;
}

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which
// decode to the C1 control of the same number, as Windows does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString DecodeCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = static_cast<quint8>(bytes[i]);
        const char16_t mapped = (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : 0;
        dst[i] = QChar(mapped ? mapped : char16_t(b));
    }
    return out;
}

QByteArray EncodeCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            const char16_t code = kHighControls[i] ? kHighControls[i] : char16_t(0x80 + i);
            if (code == u) byte = static_cast<char>(0x80 + i);
        }
        out.append(byte);
    }
    return out;
}

}  // namespace veldan
