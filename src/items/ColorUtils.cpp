/*
 * Converts colour numbers from item text to HTML and Qt colours, dropping any bits above the low
 * 24.
 */
#include "items/ColorUtils.h"

#include "base/NumberText.h"

namespace veldan {

int ColorFromText(const QByteArray& text) { return ParseInt(text.trimmed()).value_or(0); }

QByteArray ColorToHtml(int color) {
    const auto value = static_cast<quint32>(color);
    // Padding keeps each component at two digits: 0x0005FF splits into FF, 5 and 0, giving
    // "#FF0500".
    return "#" + QByteArray::number(value & 0xFF, 16).rightJustified(2, '0').toUpper() +
           QByteArray::number((value >> 8) & 0xFF, 16).rightJustified(2, '0').toUpper() +
           QByteArray::number((value >> 16) & 0xFF, 16).rightJustified(2, '0').toUpper();
}

QColor ColorToQColor(int color) {
    const auto value = static_cast<quint32>(color);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace veldan
