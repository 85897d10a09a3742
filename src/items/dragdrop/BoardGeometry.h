#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QPoint>
#include <QRect>
#include <pugixml.hpp>

namespace veldan {

// Geometry and record helpers shared by the slot-board item types. Everything works in the form's
// 800 by 600 design coordinates.

// The point a dragged element box is dropped at when it covers `rect`: its left and top plus half
// its width and height, halves truncated.
QPoint DropCentre(const QRect& rect);

// True when `point` lies in `rect` with every edge included: left <= x <= left + width and
// top <= y <= top + height.
bool ContainsWithEdges(const QRect& rect, QPoint point);

// The five-point box test of a drop: true when any of (x, y), (x + 25, y), (x + 12, y + 12),
// (x, y + 25), (x + 25, y + 25) lies in `rect`, edges included. A drop whose centre lies just
// above and left of a box still hits it.
bool FivePointHit(const QRect& rect, QPoint point);

// Division and remainder rounding towards minus infinity (so slot 0 lies one row above slot 1).
int FloorDiv(int value, int divisor);
int FloorMod(int value, int divisor);

// A rectangle from 64-bit coordinates, each clamped to +-500,000,000 so that a damaged layout can
// neither overflow nor wrap around.
QRect ClampedRect(qint64 left, qint64 top, qint64 width, qint64 height);

// Layout numbers that place boxes and slots: ReadInt, limited to +-1,000,000 (the design space is
// 800 by 600). A value beyond that, or a text that is not an integer, throws FormatError.
int ReadLayoutNumber(const QByteArray& path, const pugi::xml_document& document);
// A column count of a slot or box grid: a layout number of at least 1; 0 or less throws
// FormatError.
int ReadColumnCount(const QByteArray& path, const pugi::xml_document& document);
// Reads the integer keys `keys` of `pantalla/<block>` (and its font keys) only to refuse a text
// that is not an integer, as the form will read them: throws FormatError.
void CheckIntegerKeys(const pugi::xml_document& document, const QByteArray& block,
                      std::initializer_list<const char*> keys);

// The child elements of `parent`, in document order (texts, comments and CDATA left out).
QList<pugi::xml_node> ChildElements(pugi::xml_node parent);

// Records: a record is the identity fields of its box followed by the box's slot fields, joined by
// one delimiter. The fields after the identity, found by splitting both with the delimiter (so a
// name that holds the delimiter, or a field the splitter drops, shifts nothing).
QByteArrayList FieldsAfterIdentity(const QByteArray& record, const QByteArray& identity,
                                   const QByteArray& delimiter);
// A slot field: "-1" for a free slot, or an element number from 0 to elementCount - 1. Anything
// else throws FormatError.
int ParseSlotEntry(const QByteArray& text, int elementCount);
// Slot entries as record text: each entry preceded by the delimiter.
QByteArray SlotFieldsText(const QList<int>& entries, const QByteArray& delimiter);

// A list as the grade records write it: the items joined by `delimiter`; an item that holds a
// blank or another control character, a double quote or the delimiter is written between double
// quotes with its inner double quotes doubled. A list of one empty item is written as "".
QByteArray QuotedListText(const QList<QByteArray>& items, char delimiter);

}  // namespace veldan
