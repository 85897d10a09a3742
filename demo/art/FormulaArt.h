#pragma once

#include <QString>

namespace veldan::demo {

// The graph pictures of the demo's formula items, into the authoring folder's `mediaDir`:
//   Grafica_parabola_menos4.png, Grafica_parabola_mas4.png   y = x^2 - 4 and y = x^2 + 4
//   Grafica_recta_2x1.png                                      y = 2x + 1 with its grid points
//   Grafica_recta_3x2.png                                      y = 3x - 2 with its grid points
void RenderFormulaMedia(const QString& mediaDir);

}  // namespace veldan::demo
