#pragma once

#include <QByteArray>
#include <pugixml.hpp>

namespace veldan {

// Reading functions over the item document tree. Every item model and item form reads its keys
// through these, so element names are matched the same way everywhere:
//   - names compare case-insensitively over ASCII letters ("Pantalla" finds "pantalla");
//   - with two children of the same name the first one, in document order, wins;
//   - a missing element is never an error: texts come back empty, numbers 0.
// Texts are the document's own bytes (Windows-1252 in practice), with entities already decoded.

// The first child element of `element` whose name equals `name` (ASCII case-insensitive); an
// empty node when none matches or `element` is empty.
pugi::xml_node FindChild(const QByteArray& name, pugi::xml_node element);

// The element reached from `element` along a "/"-separated path, one FindChild per step. A
// trailing "/" is ignored; an empty step ("a//b") or any missing step gives an empty node.
pugi::xml_node FindElement(const QByteArray& path, pugi::xml_node element);

// The value of an element: its own text when that is not empty, otherwise the value of its first
// child (a CDATA section's text, joined with the CDATA sections right after it, or a child
// element's own text). Empty for an empty node.
QByteArray ElementValue(pugi::xml_node element);

// ReadText: the value of the element at `path` below `element`; empty when it is missing.
// The document overload starts below the document element (`datos`), whatever its name.
QByteArray ReadText(const QByteArray& path, pugi::xml_node element);
QByteArray ReadText(const QByteArray& path, const pugi::xml_document& document);

// ReadInt: 0 when the element is missing or its text empty; otherwise the text as an integer
// (decimal with an optional sign, or "$" and hexadecimal digits). Throws FormatError naming the
// path when the text is not an integer.
int ReadInt(const QByteArray& path, pugi::xml_node element);
int ReadInt(const QByteArray& path, const pugi::xml_document& document);

// ReadFixed: 0.0 when missing or empty; otherwise the number (decimal separator ".") rounded to
// `decimals` places through a fixed-point text, so 2.34567 with 3 decimals gives 2.346.
// `precision` is accepted for the callers' sake; the fixed text always carries 16 significant
// digits. Throws FormatError naming the path when the text is not a number.
double ReadFixed(const QByteArray& path, pugi::xml_node element, int precision, int decimals);
double ReadFixed(const QByteArray& path, const pugi::xml_document& document, int precision,
                 int decimals);

// Replaces the element's content by one text child holding `value` (written entity-encoded).
void SetElementText(pugi::xml_node element, const QByteArray& value);

// Appends a child element named `name` holding `value` and returns it.
pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, const QByteArray& value);

// Appends a child element named `name` whose content is one CDATA section holding `value`.
pugi::xml_node AppendCdataElement(pugi::xml_node parent, const char* name, const QByteArray& value);

// Removes every child node (elements, texts, CDATA sections) of `element`.
void RemoveAllChildren(pugi::xml_node element);

}  // namespace veldan
