#pragma once

#include <QByteArray>

namespace veldan {

// The countdown of an exam with a time limit, in the exam clock's units (59,940 ms a minute).
// The time allowed is the programme's limit plus the ticket's extra minutes; without a limit the
// countdown is inactive and the exam runs as it always did.
//
// Warnings fall due when the time left first reaches 10, 5 and 1 minutes; a threshold at or
// above the time allowed is never warned (a 5-minute exam starts without a "10 minutes" warning).
// After a restart that already passed thresholds, the first check warns once, with the minutes
// actually left.
class ExamCountdown {
public:
    static constexpr int kWarningMinutes[] = {10, 5, 1};

    ExamCountdown() = default;
    ExamCountdown(int limitMinutes, int extraMinutes);

    bool Active() const { return allowedMinutes_ > 0; }
    int AllowedMinutes() const { return allowedMinutes_; }
    quint32 AllowedMs() const;
    // Exam milliseconds left at `elapsedMs`; 0 once the time is up.
    quint32 RemainingMs(quint32 elapsedMs) const;
    bool Expired(quint32 elapsedMs) const { return Active() && RemainingMs(elapsedMs) == 0; }
    // The whole minutes left (rounded up) when a warning falls due at `elapsedMs`, else 0. Each
    // threshold is warned at most once.
    int TakeWarning(quint32 elapsedMs);

    // "MM:SS" of a time left, "H:MM:SS" from an hour on; seconds are rounded up, so the text
    // reads "00:00" only when the time is up.
    static QByteArray RemainingText(quint32 remainingMs);

private:
    int allowedMinutes_ = 0;
    int warnedDownTo_ = 0;  // the lowest threshold warned so far (0: none)
};

}  // namespace veldan
