#pragma once

#include <QString>

namespace veldan::demo {

// The pictures that the demo items name, into the authoring folder's `mediaDir`:
//   FondoReactivo.png                 item background, 620 by 540 (the visible part of the item)
//   FondoLectura.png                  the same with a tinted sheet for a reading passage
//   Marca.png, MarcaSeleccion.png     option marks, unselected and selected
//   Figura_*.png                      option pictures of the symmetry item
//   Grafica_*.png                     option pictures of the growth item, and the two reference
//                                     pictures (Grafica_recta.png, Grafica_barras.png)
void RenderItemMedia(const QString& mediaDir);

}  // namespace veldan::demo
