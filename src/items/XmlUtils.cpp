/*
 * Reads and writes values in a pugixml tree by path. A read walks the path to an element, takes
 * that element's value as bytes and, for numbers, converts the text. A missing element travels
 * through these steps as an empty node and comes out as an empty text or zero, so callers need no
 * check of their own. The writing functions build the text and CDATA content that ElementValue
 * reads back.
 */
#include "items/XmlUtils.h"

#include "base/Errors.h"
#include "base/NumberText.h"

namespace veldan {
namespace {

// Bytes outside A to Z pass unchanged, so accented letters must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameNameIgnoringAsciiCase(const char* a, QByteArrayView b) {
    qsizetype i = 0;
    for (; a[i] != '\0'; ++i) {
        // The length is tested before b[i] is read, because a view into a path has no terminating
        // zero.
        if (i >= b.size() || AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    // A name that is only the start of the other must not match: "op" against "opInc" leaves the
    // loop at 2, not 5.
    return i == b.size();
}

// The own text of an element: its text children, joined. Whitespace between elements is not kept
// by the parser, so an element holding only elements has an empty own text.
QByteArray OwnText(pugi::xml_node element) {
    QByteArray text;
    for (pugi::xml_node child : element.children()) {
        // CDATA is left out here on purpose; ElementValue turns to it only when this text is
        // empty.
        if (child.type() == pugi::node_pcdata) text += child.value();
    }
    return text;
}

[[noreturn]] void ThrowConversion(const char* kind, const QByteArray& path, const QByteArray& text) {
    throw FormatError("item document: '" + text.left(40).toStdString() + "' at '" +
                      path.toStdString() + "' is not " + kind);
}

pugi::xml_node FindChildByView(QByteArrayView name, pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && SameNameIgnoringAsciiCase(child.name(), name))
            return child;
    }
    return {};
}

}  // namespace

pugi::xml_node FindChild(const QByteArray& name, pugi::xml_node element) { return FindChildByView(name, element); }

pugi::xml_node FindElement(const QByteArray& path, pugi::xml_node element) {
    // Forms read dozens of keys on every load: the steps are views into `path`, never copies.
    pugi::xml_node current = element;
    QByteArrayView rest(path);
    while (current) {
        const qsizetype slash = rest.indexOf('/');
        const QByteArrayView step = slash < 0 ? rest : rest.first(slash);
        // For "pantalla/x" the first step is "pantalla" and the rest "x". For "a/" the rest is
        // already empty, so the walk ends at "a".
        rest = slash < 0 ? QByteArrayView() : rest.sliced(slash + 1);
        // Without the test for an empty step, "a//b" would go on to compare names with an empty
        // view; the empty node ends the loop instead.
        current = step.isEmpty() ? pugi::xml_node() : FindChildByView(step, current);
        if (rest.isEmpty()) return current;
    }
    return {};
}

QByteArray ElementValue(pugi::xml_node element) {
    if (!element) return {};
    const QByteArray own = OwnText(element);
    if (!own.isEmpty()) return own;
    for (pugi::xml_node child : element.children()) {
        switch (child.type()) {
            case pugi::node_cdata: {
                // A value holding "]]>" is written as CDATA sections back to back (the writer
                // splits it there); together they are the one value.
                QByteArray value;
                // The join stops at the first sibling that is not CDATA, even a comment, so later
                // sections are not part of the value.
                for (pugi::xml_node part = child; part.type() == pugi::node_cdata; part = part.next_sibling())
                    value += part.value();
                return value;
            }
            case pugi::node_element:
                // Only the first child element counts, and only its own text: the search neither
                // goes deeper nor tries the next sibling.
                return OwnText(child);
            default:
                break;  // comments and processing instructions carry no value
        }
    }
    return {};
}

QByteArray ReadText(const QByteArray& path, pugi::xml_node element) {
    return ElementValue(FindElement(path, element));
}

QByteArray ReadText(const QByteArray& path, const pugi::xml_document& document) {
    return ReadText(path, document.document_element());
}

int ReadInt(const QByteArray& path, pugi::xml_node element) {
    const QByteArray text = ReadText(path, element);
    if (text.isEmpty()) return 0;
    const std::optional<int> value = ParseInt(text.trimmed());
    // The message quotes the text as it was before trimming, so stray blanks stay visible.
    if (!value) ThrowConversion("an integer", path, text);
    return *value;
}

int ReadInt(const QByteArray& path, const pugi::xml_document& document) {
    return ReadInt(path, document.document_element());
}

double ReadFixed(const QByteArray& path, pugi::xml_node element, int /*precision*/, int decimals) {
    const QByteArray text = ReadText(path, element);
    if (text.isEmpty()) return 0.0;
    const std::optional<double> value = ParseFloat(text);
    if (!value) ThrowConversion("a number", path, text);
    return ParseFloatOr(FormatFixed(*value, decimals), 0.0);
}

double ReadFixed(const QByteArray& path, const pugi::xml_document& document, int precision,
                 int decimals) {
    return ReadFixed(path, document.document_element(), precision, decimals);
}

// The first child is fetched anew each time, since removing a node ends its link to the next one.
void RemoveAllChildren(pugi::xml_node element) {
    while (pugi::xml_node child = element.first_child()) element.remove_child(child);
}

// An empty value leaves the element with no child at all, which reads back as empty. The value is
// passed as a C string, so it ends at its first zero byte.
void SetElementText(pugi::xml_node element, const QByteArray& value) {
    RemoveAllChildren(element);
    if (!value.isEmpty()) element.append_child(pugi::node_pcdata).set_value(value.constData());
}

pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, const QByteArray& value) {
    pugi::xml_node element = parent.append_child(name);
    SetElementText(element, value);
    return element;
}

pugi::xml_node AppendCdataElement(pugi::xml_node parent, const char* name, const QByteArray& value) {
    pugi::xml_node element = parent.append_child(name);
    // The section is added even for an empty value, unlike the text child in SetElementText.
    element.append_child(pugi::node_cdata).set_value(value.constData());
    return element;
}

}  // namespace veldan
