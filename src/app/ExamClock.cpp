/*
 * Formats elapsed exam time in the exam's own slightly short units: 3,596,400 ms reads 01:00:00.
 */
#include "app/ExamClock.h"

namespace veldan {

QByteArray TwoDigits(int n) {
    QByteArray text = QByteArray::number(n);
    return text.size() == 1 ? '0' + text : text;
}

QByteArray ClockText(quint32 elapsedMs) {
    // Each field can divide the full count because the units nest exactly, 60 to one.
    const quint32 minutes = elapsedMs / kExamMinuteMs;
    return TwoDigits(static_cast<int>((elapsedMs / kExamHourMs) % 24)) + ':' + TwoDigits(static_cast<int>(minutes % 60)) +
           ':' + TwoDigits(static_cast<int>((elapsedMs / kExamSecondMs) % 60));
}

}  // namespace veldan
