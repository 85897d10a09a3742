#pragma once

#include <QString>

namespace veldan::demo {

// The pictures of the demo items that work on areas of a picture, into the authoring folder
// `sourceDir`. The areas that the item documents outline are drawn here from the same numbers,
// so a polygon changed in a document must change here too. In media/:
//   Planta.png, Planta_*.png       a plant and its four parts (labels on areas)
//   Mapa_continentes.png           a simplified world map (labels on areas)
//   Ficha_inscripcion.png          a registration card (words on areas)
//   Sobre_carta.png                an envelope (words on areas)
//   Barra_chocolate.png            a chocolate bar of twelve pieces (fraction by marked areas)
//   Pizza.png                      a pizza of eight slices (fraction by marked areas)
//   FondoReactivo.jpg              the item background (FondoReactivo.png, drawn first) as JPEG
// In SKINS/, help on answering, by instruction number (ten times the item type):
//   Instruccion30.png (labels on areas), Instruccion180.png (words on areas),
//   Instruccion190.png (fractions by marked areas)
void RenderAreaItemMedia(const QString& sourceDir);

}  // namespace veldan::demo
