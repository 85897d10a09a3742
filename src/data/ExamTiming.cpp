/*
 * Keeps an exam's limit, extra minutes, elapsed time and finish reason as KEY=value lines in a
 * file of the store's item container, and reads them back.
 */
#include "data/ExamTiming.h"

#include <algorithm>

#include "base/NumberText.h"
#include "base/TextLines.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

QByteArray ExamTiming::ToText() const {
    QByteArrayList lines = {"LIMITE_MINUTOS=" + QByteArray::number(limitMinutes),
                            "MINUTOS_EXTRA=" + QByteArray::number(extraMinutes)};
    // Left out while unset, so reading back can tell "not recorded" from 0.
    if (elapsedMs) lines.append("TRANSCURRIDO_MS=" + QByteArray::number(*elapsedMs));
    if (!finishReason.isEmpty()) lines.append("TERMINO=" + finishReason);
    return TextFromLines(lines);
}

ExamTiming ExamTiming::FromText(const QByteArray& text) {
    ExamTiming timing;
    for (const QByteArray& line : LinesFromText(text)) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == "LIMITE_MINUTOS") {
            // "-5" and text that is no number both give 0.
            timing.limitMinutes = std::max(0, ParseIntOr(value, 0));
        } else if (key == "MINUTOS_EXTRA") {
            timing.extraMinutes = std::max(0, ParseIntOr(value, 0));
        } else if (key == "TRANSCURRIDO_MS") {
            bool ok = false;
            // A negative number or one above 4294967295 fails to convert, and the line is then
            // ignored.
            const quint32 ms = value.toUInt(&ok);
            if (ok) timing.elapsedMs = ms;
        } else if (key == "TERMINO") {
            timing.finishReason = value;
        }
    }
    return timing;
}

std::optional<ExamTiming> ReadExamTiming(const PackageStore& store) {
    // A missing container and a missing file give the same empty result.
    SingleFileSystem* container = store.ItemContainer();
    if (!container || !container->FileExists(ExamTiming::kFileName)) return std::nullopt;
    return ExamTiming::FromText(container->ReadFile(ExamTiming::kFileName));
}

void WriteExamTiming(const PackageStore& store, const ExamTiming& timing) {
    // Without an item container nothing is written, and the caller is not told.
    if (SingleFileSystem* container = store.ItemContainer()) container->WriteFile(ExamTiming::kFileName, timing.ToText());
}

}  // namespace veldan
