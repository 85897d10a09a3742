#include "items/LayoutBlock.h"

#include "base/Errors.h"
#include "items/ColorUtils.h"
#include "items/XmlUtils.h"

namespace veldan {

bool ReadFlag(const QByteArray& path, const pugi::xml_document& document) {
    return ReadInt(path, document) == 1;
}

LayoutBlock ReadLayoutBlock(const pugi::xml_document& document, const QByteArray& blockName) {
    // The keys are read below the block, found once, rather than each from the document's top.
    const QByteArray path = "pantalla/" + blockName;
    const pugi::xml_node node = FindElement(path, document.document_element());
    const auto readInt = [&](const char* key) {
        try {
            return ReadInt(key, node);
        } catch (const FormatError&) {
            return ReadInt(path + '/' + key, document);  // throws again, naming the whole path
        }
    };
    LayoutBlock block;
    block.x = readInt("x");
    block.y = readInt("y");
    block.w = readInt("w");
    block.h = readInt("h");
    block.fontName = ReadText("FontName", node);
    block.fontColor = ColorFromText(ReadText("FontColor", node));
    block.fontSize = readInt("FontSize");
    block.fontBold = readInt("FontBold") == 1;
    block.fontItalic = readInt("FontItalic") == 1;
    block.fontUnderline = readInt("FontUnderline") == 1;
    return block;
}

}  // namespace veldan
