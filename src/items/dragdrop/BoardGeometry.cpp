/*
 * Collects stateless helpers for board-like items: hit tests on rectangles, division that rounds
 * down, checked reading of layout numbers, and reading and writing of delimited answer fields.
 * Layout numbers or slot entries outside their range raise FormatError, whereas ClampedRect pulls
 * its values into range.
 */
#include "items/dragdrop/BoardGeometry.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

constexpr int kLayoutLimit = 1'000'000;
// Two values at this limit add up to 1,000,000,000, which still fits an int, so position plus size
// cannot overflow.
constexpr qint64 kCoordinateLimit = 500'000'000;
constexpr int kFivePointReach = 25;

qint64 Clamp(qint64 value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

}  // namespace

QPoint DropCentre(const QRect& rect) { return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2}; }

// Both far edges count as inside: x 10 with width 20 accepts 10 to 30, where QRect::contains stops
// at 29. The sums are 64-bit so that large rectangles do not overflow.
bool ContainsWithEdges(const QRect& rect, QPoint point) {
    const qint64 right = qint64(rect.x()) + rect.width();
    const qint64 bottom = qint64(rect.y()) + rect.height();
    return point.x() >= rect.x() && point.x() <= right && point.y() >= rect.y() && point.y() <= bottom;
}

// Tests the corners and the middle of a 25-pixel square whose top left is the point. Integer
// division puts the middle at +12, and one hit is enough.
bool FivePointHit(const QRect& rect, QPoint point) {
    const int x = point.x();
    const int y = point.y();
    const int reach = kFivePointReach;
    const int half = kFivePointReach / 2;
    return ContainsWithEdges(rect, {x, y}) || ContainsWithEdges(rect, {x + reach, y}) ||
           ContainsWithEdges(rect, {x + half, y + half}) || ContainsWithEdges(rect, {x, y + reach}) ||
           ContainsWithEdges(rect, {x + reach, y + reach});
}

// C++ division rounds towards zero, so a remainder with differing signs needs one less: -7 / 3
// gives -2 and becomes -3. The divisor must not be 0.
int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && ((value < 0) != (divisor < 0))) ? quotient - 1 : quotient;
}

// The result takes the divisor's sign: -7 and 3 give -7 + 9 = 2.
int FloorMod(int value, int divisor) { return value - FloorDiv(value, divisor) * divisor; }

QRect ClampedRect(qint64 left, qint64 top, qint64 width, qint64 height) {
    return QRect(int(Clamp(left)), int(Clamp(top)), int(Clamp(width)), int(Clamp(height)));
}

int ReadLayoutNumber(const QByteArray& path, const pugi::xml_document& document) {
    const int value = ReadInt(path, document);
    if (value < -kLayoutLimit || value > kLayoutLimit)
        throw FormatError("item document: " + path.toStdString() + " is out of range");
    return value;
}

int ReadColumnCount(const QByteArray& path, const pugi::xml_document& document) {
    const int columns = ReadLayoutNumber(path, document);
    if (columns < 1) throw FormatError("item document: " + path.toStdString() + " must be at least 1");
    return columns;
}

void CheckIntegerKeys(const pugi::xml_document& document, const QByteArray& block,
                      std::initializer_list<const char*> keys) {
    // The values read here are discarded; the calls are made so that a key that does not convert
    // fails now.
    ReadLayoutBlock(document, block);
    for (const char* key : keys) ReadInt("pantalla/" + block + "/" + key, document);
}

QList<pugi::xml_node> ChildElements(pugi::xml_node parent) {
    QList<pugi::xml_node> children;
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) children.append(child);
    return children;
}

// Only the number of identity fields matters, their content is not compared. With "|" as
// delimiter, identity a|b and record a|b|3|-1 leave 3 and -1.
QByteArrayList FieldsAfterIdentity(const QByteArray& record, const QByteArray& identity,
                                   const QByteArray& delimiter) {
    const qsizetype identityFields = SplitFields(identity, delimiter).size();
    return SplitFields(record, delimiter).mid(identityFields);
}

int ParseSlotEntry(const QByteArray& text, int elementCount) {
    const std::optional<int> value = ParseInt(text);
    // With 5 elements, -1 to 4 pass. Surrounding blanks are refused even if the number itself is
    // valid.
    if (!value || (*value != -1 && (*value < 0 || *value >= elementCount)) || text.trimmed() != text)
        throw FormatError("stored answer: slot entry \"" + text.toStdString() + "\" names no element of the item");
    return *value;
}

QByteArray SlotFieldsText(const QList<int>& entries, const QByteArray& delimiter) {
    QByteArray text;
    // The delimiter precedes every entry, so the result can be appended directly to other fields:
    // 3 and -1 give |3|-1.
    for (int entry : entries) text += delimiter + QByteArray::number(entry);
    return text;
}

QByteArray QuotedListText(const QList<QByteArray>& items, char delimiter) {
    // A single empty item is written as a pair of quotes, because an empty list already yields
    // empty text.
    if (items.size() == 1 && items.first().isEmpty()) return "\"\"";
    QByteArray text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QByteArray& item = items.at(i);
        const bool quoted = std::any_of(item.begin(), item.end(), [delimiter](char c) {
            return (c >= 1 && c <= ' ') || c == '"' || c == delimiter;
        });
        if (i > 0) text += delimiter;
        if (quoted) {
            QByteArray inner = item;
            // Inner quotes are doubled before the outer pair is added, so the closing quote stays
            // recognisable.
            inner.replace("\"", "\"\"");
            text += '"' + inner + '"';
        } else {
            text += item;
        }
    }
    return text;
}

}  // namespace veldan
