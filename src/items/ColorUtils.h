#pragma once

#include <QByteArray>
#include <QColor>

namespace veldan {

// Colour numbers of item documents: 24 bits, red in the low byte, then green, then blue. Written
// as "$" and six hexadecimal digits BBGGRR ("$2BC1FF" is red FF, green C1, blue 2B) or as a
// decimal number.

// The colour number of `text`; 0 (black) when the text is empty or not a number.
int ColorFromText(const QByteArray& text);

// "#RRGGBB" with upper-case digits: ColorToHtml(0x2BC1FF) == "#FFC12B".
QByteArray ColorToHtml(int color);

// The colour number as an opaque QColor, for painting.
QColor ColorToQColor(int color);

}  // namespace veldan
