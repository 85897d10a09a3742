#pragma once

#include <QByteArray>

#include "base/MemoryStream.h"

namespace veldan {

// Item documents travel as byte strings in memory streams; these move them between the two and
// apply the one normalisation that every load and every save of a document goes through.

// The whole content of the stream, from its first byte, whatever its position.
QByteArray StreamToText(const MemoryStream& stream);

// Empties the stream, fills it with `text` and rewinds it to position 0.
void TextToStream(const QByteArray& text, MemoryStream& stream);

// The item text normalisation, applied to the whole document text after every load from a stream
// and after every save. In this order, every occurrence, left to right, case-sensitively:
// tab, LF and CR removed; "<a " -> "<A "; "href" -> "HREF"; "</a>" -> "</A>"; "&ldquo;" and
// "&rdquo;" -> '"'; "&#x1F;" and byte 31 removed; "&#x1E;" and byte 30 removed.
// The result is a document on one line (line breaks inside CDATA texts are lost as well).
// A pattern that a removal joins together ("&#&#x1E;x1E;" leaves "&#x1E;") is rewritten as well,
// so normalising a normalised text changes nothing: every load of a stored document reads the
// texts that the model saved.
QByteArray NormalizeItemText(const QByteArray& text);

}  // namespace veldan
