#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "skin/SkinDefinition.h"

class QPainter;

namespace veldan {

// Looks of a hot area's text: its normal, pressed (or on) and hover colour.
enum class AreaLook { Normal = 0, Pressed = 1, Hover = 2 };

// The font of a skin text: `size` points at 96 pixels per inch, whatever the screen's density.
QFont SkinFont(const QString& family, int pointSize, quint8 style);

// Draws the texts of `area` on one line, centred in `rect`, cut with an ellipsis when too long,
// with a transparent background.
// An area that is not valid shows its TEXTO engraved (white, then black one pixel up and left);
// TEXTO2 is not drawn. A valid area uses COLOR_ARR, COLOR_ABJ or COLOR_ON by `look`; with TEXTO2
// set, TEXTO takes the left ANCHO_MAX pixels and TEXTO2 the rest.
void DrawAreaText(QPainter& painter, AreaLook look, const SkinHotArea& area, const QRect& rect, bool valid);

// Draws TITULO starting at (X, Y), clipped to MoveRegion (nothing when no region was given).
void DrawTitle(QPainter& painter, const SkinTitle& title);

}  // namespace veldan
