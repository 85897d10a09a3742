#pragma once

#include <QString>

namespace veldan::demo {

// The pictures of the single-value demo items (slope, range, sequence term, figure volume, chart
// value), drawn after RenderItemMedia, whose item background they build on:
//   media/FondoRespuesta.png   the item background with a dark answer strip at 20,430 (580 by 56),
//                              where the answer rows of these items sit in white type
//   media/Cuadricula.png       the slope grid, 352 by 352: 16 pixels a unit, origin in the middle
//   media/Escalera.png         a ladder against a wall, 260 by 240
//   media/Prisma.png           a rectangular box in oblique view, 300 by 290
//   media/Cilindro.png         a cylinder, 300 by 290
//   SKINS/Instruccion10.png    help on answering with a number
//   SKINS/Instruccion13.png    help on answering with a term of a sequence
// The dimension lines and labels of the two figures are drawn by the item form from the items'
// `Coordenadas`; these pictures hold only the solids.
void RenderSingleValueArt(const QString& mediaDir, const QString& skinsDir);

}  // namespace veldan::demo
