#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace veldan::demo {

// Pictures of the exam window outside the skins, into `skinsDir`:
//   FondoExamen.png    800 by 600 background of the exam window (the panel behind everything)
//   MallaBotones.png   the grid's strip of seven 20 by 12 button frames (140 by 12)
//   MallaFondo.png     the grid's background, 104 by 468 (5 columns, 36 rows of 20 by 12 + 1)
//   Foto.png           the candidate photo placeholder, 125 by 150
//   DialogoInicio.png  the start dialog's 500 by 450 picture; grey $484848 is its cut-away colour
void RenderShellPictures(const QString& skinsDir);

// One button of the grid strip in `cell`: frame 0 not visited, 1 not available, 2 focused,
// 3 visited, 4 current, 5 marked, 6 marked and current. Also used to explain the grid in the guide.
void DrawGridButton(QPainter& p, const QRectF& cell, int frame);

}  // namespace veldan::demo
