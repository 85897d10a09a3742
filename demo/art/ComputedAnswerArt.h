#pragma once

#include <QString>

namespace veldan::demo {

// The reference pictures of the demo's computed-answer items, into the authoring folder's
// `mediaDir`:
//   Patio_escuela.png    a rectangular school yard, 24 m by 15 m, with its lawn and fence
//   Taza_medidora.png    a measuring cup filled to 3/4
void RenderComputedAnswerMedia(const QString& mediaDir);

}  // namespace veldan::demo
