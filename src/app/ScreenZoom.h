#pragma once

#include <QSize>

namespace veldan {

// The exam is laid out on an 800 by 600 design. On a larger screen the whole exam (every window,
// frame, item form and dialog) is drawn larger by one uniform factor: Qt scales coordinates,
// text is drawn at the scaled size and every hit test, hot area and drag stays in design
// coordinates, so nothing else has to know about it.
inline constexpr QSize kDesignSize(800, 600);

// The factor that makes the design fill `screen` (logical pixels when nothing is scaled) as far as
// its aspect ratio allows, in hundredths and never past the screen's edge; 1 for an unknown
// screen. Kept between 0.5 and 4 so that a strange screen report cannot make the exam unusable.
double FitZoom(const QSize& screen);

// Chooses the scale factor for this process. Must run before the application object exists:
// Qt reads the factor once, when it connects to the display. `zoom` > 0 fixes the factor;
// 0 fits the primary screen, which needs a short look at the display first (a temporary
// application object). A factor the administrator set in QT_SCALE_FACTOR is kept when fitting.
// Returns the factor in force (1 when nothing is scaled).
double ApplyZoom(double zoom, int& argc, char** argv);

}  // namespace veldan
