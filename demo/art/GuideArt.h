#pragma once

#include <QString>

namespace veldan::demo {

// The guide slide show, Diapositiva1.jpg to Diapositiva5.jpg (760 by 430) in `guideDir`: the
// screen, moving between items, answering, the tools, finishing.
void RenderGuideSlides(const QString& guideDir);

}  // namespace veldan::demo
