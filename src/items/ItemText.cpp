#include "items/ItemText.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace veldan {

QByteArray StreamToText(const MemoryStream& stream) { return stream.bytes(); }

void TextToStream(const QByteArray& text, MemoryStream& stream) { stream.assign(text); }

QByteArray NormalizeItemText(const QByteArray& text) {
    // The order matters: "&#x1F;" must go before byte 31 so that a reference is not half-removed,
    // and a pattern that a later step creates is not replaced again.
    static const std::pair<QByteArray, QByteArray> kSteps[] = {
        {QByteArray("<a "), QByteArray("<A ")},
        {QByteArray("href"), QByteArray("HREF")},
        {QByteArray("</a>"), QByteArray("</A>")},
        {QByteArray("&ldquo;"), QByteArray("\"")},
        {QByteArray("&rdquo;"), QByteArray("\"")},
        {QByteArray("&#x1F;"), QByteArray()},
        {QByteArray("\x1F"), QByteArray()},
        {QByteArray("&#x1E;"), QByteArray()},
        {QByteArray("\x1E"), QByteArray()},
    };
    // Tab, LF and CR go first, in one pass: removing single bytes cannot make another of them.
    QByteArray result(text.size(), Qt::Uninitialized);
    char* const end = std::remove_copy_if(text.cbegin(), text.cend(), result.data(),
                                          [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    result.truncate(end - result.data());
    for (const auto& [from, to] : kSteps) result = ReplaceAll(result, from, to);
    return result;
}

}  // namespace veldan
