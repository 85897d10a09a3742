#include "items/ItemText.h"

#include <cstring>
#include <string_view>

namespace veldan {
namespace {

// True when the `length` bytes at `text` end with `tail`.
bool EndsWith(const char* text, qsizetype length, std::string_view tail) {
    return length >= qsizetype(tail.size()) && std::string_view(text + length - tail.size(), tail.size()) == tail;
}

// Rewrites the end of the `length` bytes at `text` once the byte just written completes one of
// the patterns, and returns the new length (never longer). A removal or a replacement leaves an
// end that was already looked at when it was written (no replacement ends in a byte that
// completes a pattern), so one look per byte suffices.
qsizetype RewriteTail(char* text, qsizetype length) {
    switch (text[length - 1]) {
        case '\x1F':
        case '\x1E':
            return length - 1;
        case ';':
            if (EndsWith(text, length, "&#x1F;") || EndsWith(text, length, "&#x1E;")) return length - 6;
            if (EndsWith(text, length, "&ldquo;") || EndsWith(text, length, "&rdquo;")) {
                text[length - 7] = '"';
                return length - 6;
            }
            return length;
        case ' ':
            if (EndsWith(text, length, "<a ")) text[length - 2] = 'A';
            return length;
        case 'f':
            if (EndsWith(text, length, "href")) std::memcpy(text + length - 4, "HREF", 4);
            return length;
        case '>':
            if (EndsWith(text, length, "</a>")) text[length - 2] = 'A';
            return length;
        default:
            return length;
    }
}

}  // namespace

QByteArray StreamToText(const MemoryStream& stream) { return stream.bytes(); }

void TextToStream(const QByteArray& text, MemoryStream& stream) { stream.assign(text); }

QByteArray NormalizeItemText(const QByteArray& text) {
    // One pass that rewrites the output's end as each byte arrives. For a text in which the
    // steps, run one after another, leave none of their patterns behind (every real document),
    // this gives the very same bytes. Where a removal joins the pieces of a new pattern
    // ("&#&#x1E;x1E;", "&#x1E\x1E;", "hr&#x1F;ef"), the new one is rewritten too, so the
    // normalisation of a normalised text changes nothing: a document reads the same on every load
    // and a save after a reload stores the same texts as the save before it.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* const bytes = out.data();
    qsizetype length = 0;
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        bytes[length++] = c;
        length = RewriteTail(bytes, length);
    }
    out.truncate(length);
    return out;
}

}  // namespace veldan
