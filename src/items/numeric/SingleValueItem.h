#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <pugixml.hpp>

#include "items/ItemModel.h"

namespace veldan {

// What the single-value item types (slope, range, sequence term, figure volume, chart value)
// share in their documents: number keys, HTML clean-up, the stored `Valores` and the tolerance
// test of their grading.

// `html` without any "<p>&nbsp;</p>" (the empty paragraphs that authoring tools leave behind).
QByteArray WithoutEmptyParagraphs(const QByteArray& html);

// A number key (decimal separator "."). Throws FormatError naming the path when the key is
// missing, empty or not a number.
double ReadNumberKey(const QByteArray& path, const pugi::xml_document& document);
// As ReadNumberKey, but a missing or empty key gives `fallback`; a text that is not a number
// still throws.
double ReadOptionalNumberKey(const QByteArray& path, const pugi::xml_document& document, double fallback);

// The values of the element children of `respuestas/Valores`, in order; nullopt when there is
// no `Valores` (the item starts unanswered).
std::optional<QList<QByteArray>> ReadStoredValues(pugi::xml_node respuestas);
// Appends `Valores` with one `valor` per value to the (emptied) `respuestas`.
void WriteStoredValues(pugi::xml_node respuestas, const QList<QByteArray>& values);

// The result of a one-part item: TOTAL 1; CORRECTAS and the score 1 when right, 0 otherwise;
// CALIFICACION in the general form ("1", "0").
GradeSummary OnePartSummary(bool correct);

// `text` without the characters up to and including space at both ends (control characters
// count as blanks, as they do for item authors' keys).
QByteArray TrimBlanks(const QByteArray& text);

// |value - centre| <= tolerance, both ends included. The ends are compared with a margin of a
// few units in the last place, so that 0.8 lies within 0.1 of 0.7 although 0.7 + 0.1 is
// 0.7999999999999999 in binary floating point.
bool WithinTolerance(double value, double centre, double tolerance);

}  // namespace veldan
