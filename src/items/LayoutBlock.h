#pragma once

#include <QByteArray>
#include <QRect>
#include <pugixml.hpp>

namespace veldan {

// A layout block: the child of `pantalla` that places one panel of an item form in the 800 by
// 600 design space and gives it a font. Missing keys read as 0 / empty / off, so an absent block
// places its panel at 0,0 with size 0 by 0.
struct LayoutBlock {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    QByteArray fontName;
    int fontColor = 0;  // colour number, red in the low byte
    int fontSize = 0;   // points
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;

    QRect bounds() const { return QRect(x, y, w, h); }
};

// Reads `pantalla/<blockName>` of the document. Throws FormatError when an integer key (x, y, w,
// h, FontSize, the style flags) holds a text that is not an integer.
LayoutBlock ReadLayoutBlock(const pugi::xml_document& document, const QByteArray& blockName);

// Reads a flag: the integer 1 means on; anything else, or a missing element, means off. A text
// that is not an integer throws FormatError, as for ReadInt.
bool ReadFlag(const QByteArray& path, const pugi::xml_document& document);

}  // namespace veldan
