#include "items/ItemText.h"

#include "base/TextUtils.h"

namespace veldan {

QByteArray StreamToText(const MemoryStream& stream) { return stream.bytes(); }

void TextToStream(const QByteArray& text, MemoryStream& stream) { stream.assign(text); }

QByteArray NormalizeItemText(const QByteArray& text) {
    // The order matters: "&#x1F;" must go before byte 31 so that a reference is not half-removed.
    static const std::pair<QByteArray, QByteArray> kSteps[] = {
        {QByteArray("\t"), QByteArray()},
        {QByteArray("\n"), QByteArray()},
        {QByteArray("\r"), QByteArray()},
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
    QByteArray result = text;
    for (const auto& [from, to] : kSteps) result = ReplaceAll(result, from, to);
    return result;
}

}  // namespace veldan
