#pragma once

#include <QByteArray>
#include <optional>

namespace veldan {

class PackageStore;

// The time limit of an exam as its results file records it: the file "Cronometro.txt" in the item
// container, one KEY=value line each (Windows-1252, CR LF):
//   LIMITE_MINUTOS   the programme's limit in exam minutes
//   MINUTOS_EXTRA    the ticket's extra minutes (0 when none)
//   TRANSCURRIDO_MS  exam milliseconds elapsed, rewritten every few seconds while the clock runs
//   TERMINO          how the exam ended: "time" or "candidate"; absent while it runs
// Only exams with a limit have the file; a results file without it is an exam without a limit,
// and nothing that older results files hold changes.
struct ExamTiming {
    static inline const QByteArray kFileName = "Cronometro.txt";
    static inline const QByteArray kFinishedByTime = "time";
    static inline const QByteArray kFinishedByCandidate = "candidate";

    int limitMinutes = 0;
    int extraMinutes = 0;
    std::optional<quint32> elapsedMs;
    QByteArray finishReason;

    QByteArray ToText() const;
    // Unknown keys are skipped; a value that is not a number reads as absent (0, no elapsed time).
    static ExamTiming FromText(const QByteArray& text);
};

// The timing file of the store's item container; nothing when the container has none (or there is
// no package). Container errors (a damaged file) pass on.
std::optional<ExamTiming> ReadExamTiming(const PackageStore& store);
// Writes the timing file into the store's item container (WriteResults then writes it to disk).
// Container errors pass on; nothing without a package.
void WriteExamTiming(const PackageStore& store, const ExamTiming& timing);

}  // namespace veldan
