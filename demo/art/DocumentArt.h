#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace veldan::demo {

// The four formulary pages, 495 pixels wide (the formulary shows them in a 512 by 216 area with a
// vertical scroll bar): FormularioMatematicas.png, FormularioFisica.png,
// FormularioEquivalencias.png, FormularioConstantes.png.
void RenderFormularyPages(const QString& skinsDir);

// Help on answering, 440 by 260, one per instruction number that the demo items use:
// Instruccion1.png (multiple choice), Instruccion2.png (multiple choice with reference material).
void RenderInstructionPictures(const QString& skinsDir);

// A reading sheet: a coloured heading band with `title`, then `html` (Qt rich text) on paper,
// `width` pixels wide and as tall as the text needs.
QImage RenderSheet(const QString& title, const QColor& accent, const QString& html, int width);

}  // namespace veldan::demo
