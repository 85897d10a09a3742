#pragma once

#include <QString>

namespace veldan::demo {

// The pictures of the demo items that work on a text (fill in or list, ordering statements,
// selecting phrases, signs at marked places), into the authoring folder `sourceDir`. In media/:
//   Menu_signos.png    the paper strip behind the menu of signs (64 by 218, the menu's size)
// In SKINS/, help on answering, by instruction number (ten times the item type):
//   Instruccion120.png, Instruccion60.png, Instruccion160.png, Instruccion40.png
void RenderTextItemMedia(const QString& sourceDir);

}  // namespace veldan::demo
