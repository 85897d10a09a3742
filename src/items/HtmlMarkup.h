#pragma once

#include <QByteArray>
#include <QString>

namespace veldan {

// The HTML mini-markup of item texts, turned into the rich text that Qt draws.
//
// Item texts use: <P ALIGN=...>, <BR>, <B>, <I>, <U>, <S>, <SUP>, <SUB>, <A HREF=...>,
// <IMG SRC=... [WIDTH HEIGHT]>, and <FONT COLOR=... SIZE=... FACE=... BGCOLOR=...> where SIZE is
// in points and colours are "#RRGGBB", "$BBGGRR" colour numbers or names ("clRed", "red").
// <FONT> becomes a styled <span> (Qt's own <font size> means something else and it knows no
// BGCOLOR); everything else passes as it is, tag names in any case. The text is decoded from
// Windows-1252.
QString ItemHtmlToRichText(const QByteArray& markup);

// A colour of the markup as "#RRGGBB"; empty when it is not a colour.
QString MarkupColorToHtml(const QString& value);

}  // namespace veldan
