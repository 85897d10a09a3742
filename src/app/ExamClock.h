#pragma once

#include <QByteArray>

namespace veldan {

// The exam's time units: 999 ms make a second, 59,940 ms a minute, 3,596,400 ms an hour.
constexpr quint32 kExamSecondMs = 999;
constexpr quint32 kExamMinuteMs = 59940;
constexpr quint32 kExamHourMs = 3596400;

// The decimal text of n with a "0" in front when it has one character.
QByteArray TwoDigits(int n);
// "HH:MM:SS" of an elapsed count of milliseconds; hours wrap at 24.
QByteArray ClockText(quint32 elapsedMs);

}  // namespace veldan
