#include "items/ItemText.h"

#include <string_view>

namespace veldan {
namespace {

bool EndsWith(const QByteArray& text, std::string_view tail) {
    return text.size() >= qsizetype(tail.size()) &&
           std::string_view(text.constData() + text.size() - tail.size(), tail.size()) == tail;
}

// Rewrites the end of `out` once the byte just appended completes one of the patterns. A removal
// or a replacement leaves an end that was already checked when it was written (no replacement
// ends in a byte that completes a pattern), so one look per byte suffices.
void RewriteTail(QByteArray& out) {
    switch (out.back()) {
        case '\x1F':
        case '\x1E':
            out.chop(1);
            return;
        case ';':
            if (EndsWith(out, "&#x1F;") || EndsWith(out, "&#x1E;")) out.chop(6);
            else if (EndsWith(out, "&ldquo;") || EndsWith(out, "&rdquo;")) out.replace(out.size() - 7, 7, "\"");
            return;
        case ' ':
            if (EndsWith(out, "<a ")) out[out.size() - 2] = 'A';
            return;
        case 'f':
            if (EndsWith(out, "href")) out.replace(out.size() - 4, 4, "HREF");
            return;
        case '>':
            if (EndsWith(out, "</a>")) out[out.size() - 2] = 'A';
            return;
        default:
            return;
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
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        out.append(c);
        RewriteTail(out);
    }
    return out;
}

}  // namespace veldan
