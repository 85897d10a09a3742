#include "items/ItemDocument.h"

#include <QString>
#include <cctype>
#include <optional>

#include "base/Errors.h"
#include "base/TextUtils.h"
#include "items/ItemText.h"

namespace veldan {
namespace {

// The parser keeps the bytes as they are (no transcoding, no validation) when told the input is
// UTF-8 in pugixml's char mode; references are left alone and decoded by DecodeReferences, which
// knows the document's real encoding.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_declaration) & ~pugi::parse_escapes;

// The longest reference we look at: "&#x10FFFF;" and the named ones fit.
constexpr qsizetype kMaxReferenceLength = 12;

QByteArray EncodeCodePoint(char32_t codePoint, bool utf8) {
    const QString text = QString::fromUcs4(&codePoint, 1);
    return utf8 ? text.toUtf8() : EncodeCp1252(text);
}

// The bytes of one reference body (between "&" and ";"), or nothing when it is not one we know.
std::optional<QByteArray> DecodeReference(const QByteArray& body, bool utf8) {
    if (body == "lt") return QByteArray("<");
    if (body == "gt") return QByteArray(">");
    if (body == "amp") return QByteArray("&");
    if (body == "quot") return QByteArray("\"");
    if (body == "apos") return QByteArray("'");
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const QByteArray digits = body.mid(hex ? 2 : 1);
    if (digits.isEmpty()) return std::nullopt;
    for (char c : digits) {
        const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
        if (!ok) return std::nullopt;
    }
    bool converted = false;
    const uint codePoint = digits.toUInt(&converted, hex ? 16 : 10);
    if (!converted || codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return EncodeCodePoint(char32_t(codePoint), utf8);
}

QByteArray DecodeReferences(const char* raw, bool utf8) {
    const QByteArray text(raw);
    if (!text.contains('&')) return text;
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf('&', i);
        if (amp < 0) break;
        out += text.mid(i, amp - i);
        const qsizetype semicolon = text.indexOf(';', amp + 1);
        std::optional<QByteArray> decoded;
        if (semicolon > amp && semicolon - amp <= kMaxReferenceLength)
            decoded = DecodeReference(text.mid(amp + 1, semicolon - amp - 1), utf8);
        if (decoded) {
            out += *decoded;
            i = semicolon + 1;
        } else {
            out += '&';  // not a reference we know: the text keeps it as written
            i = amp + 1;
        }
    }
    out += text.mid(i);
    return out;
}

void DecodeNode(pugi::xml_node node, bool utf8) {
    for (pugi::xml_attribute attribute : node.attributes())
        attribute.set_value(DecodeReferences(attribute.value(), utf8).constData());
    if (node.type() == pugi::node_pcdata) node.set_value(DecodeReferences(node.value(), utf8).constData());
}

// Visits every node in document order without recursion: documents come from outside and may
// nest deeper than the stack allows.
void DecodeTree(pugi::xml_document& document, bool utf8) {
    pugi::xml_node node = document.first_child();
    while (node) {
        DecodeNode(node, utf8);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != document && !node.next_sibling()) node = node.parent();
        node = (node && node != document) ? node.next_sibling() : pugi::xml_node();
    }
}

pugi::xml_node Declaration(const pugi::xml_document& document) {
    for (pugi::xml_node child : document.children())
        if (child.type() == pugi::node_declaration) return child;
    return {};
}

struct ByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

}  // namespace

bool DeclaresUtf8(const pugi::xml_document& document) {
    const QByteArray encoding = QByteArray(Declaration(document).attribute("encoding").value()).toLower();
    return encoding == "utf-8" || encoding == "utf8";
}

void ParseItemDocument(const QByteArray& text, pugi::xml_document& document) {
    const pugi::xml_parse_result result =
        document.load_buffer(text.constData(), size_t(text.size()), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        document.reset();
        throw FormatError(std::string("item document: ") + result.description() + " at byte " +
                          std::to_string(result.offset));
    }
    if (!document.document_element()) {
        document.reset();
        throw FormatError("item document: no document element");
    }
    DecodeTree(document, DeclaresUtf8(document));
}

QByteArray SerializeItemDocument(pugi::xml_document& document) {
    if (!Declaration(document)) {
        pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "Windows-1252";
    }
    ByteWriter writer;
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    QByteArray text = NormalizeItemText(writer.bytes);
    // The normalisation edits markup blindly ("</a>" becomes "</A>"), which can break a document
    // that uses such names for its own elements. Storing that would lose the item on its next
    // load, so it is refused here instead.
    pugi::xml_document check;
    if (!check.load_buffer(text.constData(), size_t(text.size()), kParseOptions, pugi::encoding_utf8))
        throw FormatError("item document: the stored form of this document would not load again");
    return text;
}

QByteArray SerializeElement(pugi::xml_node element) {
    ByteWriter writer;
    element.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.bytes;
}

}  // namespace veldan
