#include "items/LayoutBlock.h"

#include "items/ColorUtils.h"
#include "items/XmlUtils.h"

namespace veldan {

bool ReadFlag(const QByteArray& path, const pugi::xml_document& document) {
    return ReadInt(path, document) == 1;
}

LayoutBlock ReadLayoutBlock(const pugi::xml_document& document, const QByteArray& blockName) {
    const QByteArray prefix = "pantalla/" + blockName + "/";
    LayoutBlock block;
    block.x = ReadInt(prefix + "x", document);
    block.y = ReadInt(prefix + "y", document);
    block.w = ReadInt(prefix + "w", document);
    block.h = ReadInt(prefix + "h", document);
    block.fontName = ReadText(prefix + "FontName", document);
    block.fontColor = ColorFromText(ReadText(prefix + "FontColor", document));
    block.fontSize = ReadInt(prefix + "FontSize", document);
    block.fontBold = ReadFlag(prefix + "FontBold", document);
    block.fontItalic = ReadFlag(prefix + "FontItalic", document);
    block.fontUnderline = ReadFlag(prefix + "FontUnderline", document);
    return block;
}

}  // namespace veldan
