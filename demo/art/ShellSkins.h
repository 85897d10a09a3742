#pragma once

#include <QString>

class QPainter;
class QSize;

namespace veldan::demo {

enum class Glyph;

// Draws the pictures of the ten skin files found in `skinsDir` (the hot areas come from the
// files themselves). Throws std::runtime_error when a skin file or one of its hot areas is
// missing or a picture cannot be written.
void RenderSmallSkins(const QString& skinsDir);  // clock, item counter, menu, finish, personal data
void RenderPanelSkins(const QString& skinsDir);  // guide, help on answering, formulary, calculator

// The body of a larger panel: raised surface with a title bar holding a glyph and a title.
void DrawPanelBody(QPainter& p, const QSize& size, const QString& title, Glyph glyph, int titleHeight = 52);

}  // namespace veldan::demo
