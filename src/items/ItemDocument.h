#pragma once

#include <QByteArray>
#include <pugixml.hpp>

namespace veldan {

// Parsing and writing item documents byte-exactly.
//
// Item documents are byte strings in the encoding their XML declaration names: Windows-1252 in
// practice, UTF-8 when declared so. The tree keeps the document's own bytes: every byte above 127
// passes a parse and a write unchanged, CDATA sections stay CDATA sections, and the declaration
// node is kept. Entity and character references in texts and attribute values are decoded on
// parsing into the document's encoding ("&#233;" becomes byte E9 in a Windows-1252 document; a
// character the encoding cannot hold becomes "?"), and "&", "<", ">" (and '"' in attributes) are
// encoded again on writing.

// Parses `text` (already normalised) into `document`, replacing its content. Throws FormatError
// with the parser's description and byte offset when the text is not a well-formed document or
// has no document element.
void ParseItemDocument(const QByteArray& text, pugi::xml_document& document);

// Writes the whole document with its XML declaration (one declaring Windows-1252 is added when
// the document has none) and two-space indentation, then normalises the text
// (NormalizeItemText), which leaves one line whose indentation spaces stay between elements.
// Throws FormatError when the normalised text would no longer parse (a document with an element
// named "a": the normalisation rewrites "</a>"), so a stored document always loads again.
QByteArray SerializeItemDocument(pugi::xml_document& document);

// One element as XML text with two-space indentation and line breaks, not normalised: the form
// in which a grade record is handed to the shell and printed by the data tool.
QByteArray SerializeElement(pugi::xml_node element);

// True when the document's declaration names UTF-8; such documents decode references to UTF-8.
bool DeclaresUtf8(const pugi::xml_document& document);

}  // namespace veldan
