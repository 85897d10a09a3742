#pragma once

#include <QImage>
#include <QRegion>
#include <QtGlobal>

namespace veldan {

// The shape of a skin: the set of mask pixels that are not transparent.
// A pixel is transparent when each of its red, green and blue values lies between the key
// colour's value and that value plus the tolerance's value for the channel (capped at 255); both
// are colour numbers (red in the low byte). Each row's runs of opaque pixels become one-pixel-high
// rectangles, united into the result in blocks of 2000 rectangles so that large masks need no
// huge allocation. An all-transparent or empty mask gives an empty region.
QRegion BuildRegion(const QImage& mask, quint32 keyColor, quint32 tolerance);

}  // namespace veldan
