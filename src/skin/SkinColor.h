#pragma once

#include <QColor>
#include <QtGlobal>

namespace veldan {

// Skin files and the controls' colour properties hold colour numbers: 24 bits, red in the low
// byte, then green, then blue ($292929 is a dark grey, 65535 is yellow). The high byte is ignored.
inline QColor ColorFromNumber(quint32 number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

inline quint32 NumberFromColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

}  // namespace veldan
