#pragma once

#include <QString>

namespace veldan::demo {

// The pictures of the demo items in which element boxes are dragged into slotted boxes, into the
// authoring folder's `mediaDir` (RenderItemMedia must have run: FondoOrden.png is drawn over
// FondoReactivo.png):
//   CajaInicio.png, CajaCategoria.png          start area and category boxes (sorting)
//   FichaInicio.png, FichaCategoria.png        element boxes in the start area and in a category
//   Termometro.png                             reference picture of the states-of-matter item
//   FondoOrden.png, CajaNumeros.png,           background with the "menor -> mayor" arrow, start
//   CajaNumero.png, FichaNumero.png,           area, numbered box and number boxes (ordering)
//   FichaNumeroSel.png
//   CajaPalabras.png, CajaGrupo.png,           start area, group box and word box (word groups)
//   FichaPalabra.png
//   Ciclo_*.png                                the life-cycle stages drawn on the word boxes, and
//                                              the two animals drawn in the group boxes
void RenderSlotItemMedia(const QString& mediaDir);

// Help on answering, 440 by 260, in the skins folder: Instruccion5.png (sorting into categories),
// Instruccion14.png (ordering numbers), Instruccion17.png (word groups).
void RenderSlotInstructionPictures(const QString& skinsDir);

}  // namespace veldan::demo
