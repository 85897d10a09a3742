/*
 * Works out the time left, the warnings due and the clock text from an elapsed time the caller
 * passes in; no clock is read here. The only state that changes is the lowest threshold warned, so
 * TakeWarning consumes a warning while the other methods can be called freely.
 */
#include "app/ExamCountdown.h"

#include <algorithm>

#include "app/ExamClock.h"

namespace veldan {

ExamCountdown::ExamCountdown(int limitMinutes, int extraMinutes)
    : allowedMinutes_(limitMinutes > 0 ? limitMinutes + std::max(0, extraMinutes) : 0) {
    // Thresholds the exam starts below are treated as warned already.
    for (const int threshold : kWarningMinutes)
        if (threshold >= allowedMinutes_) warnedDownTo_ = threshold;
}

quint32 ExamCountdown::AllowedMs() const { return static_cast<quint32>(allowedMinutes_) * kExamMinuteMs; }

quint32 ExamCountdown::RemainingMs(quint32 elapsedMs) const {
    return elapsedMs >= AllowedMs() ? 0 : AllowedMs() - elapsedMs;
}

int ExamCountdown::TakeWarning(quint32 elapsedMs) {
    if (!Active() || Expired(elapsedMs)) return 0;
    const quint32 left = RemainingMs(elapsedMs);
    int due = 0;
    // The thresholds descend, so the last match is the lowest one reached. With 3 minutes left and
    // nothing warned, 10 and then 5 match: 5 is recorded, 3 is returned, and only 1 can still fall
    // due.
    for (const int threshold : kWarningMinutes)
        if ((warnedDownTo_ == 0 || threshold < warnedDownTo_) && left <= static_cast<quint32>(threshold) * kExamMinuteMs)
            due = threshold;
    if (due == 0) return 0;
    warnedDownTo_ = due;
    return static_cast<int>((left + kExamMinuteMs - 1) / kExamMinuteMs);
}

QByteArray ExamCountdown::RemainingText(quint32 remainingMs) {
    const quint32 seconds = (remainingMs + kExamSecondMs - 1) / kExamSecondMs;
    const QByteArray minutesAndSeconds = TwoDigits(static_cast<int>(seconds / 60 % 60)) + ':' +
                                         TwoDigits(static_cast<int>(seconds % 60));
    if (seconds < 3600) return TwoDigits(static_cast<int>(seconds / 60)) + ':' + TwoDigits(static_cast<int>(seconds % 60));
    return QByteArray::number(seconds / 3600) + ':' + minutesAndSeconds;
}

}  // namespace veldan
