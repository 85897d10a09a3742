/*
 * Finds and appends ticket records in a text file that is read afresh on each call. Lookup and
 * registration share one reader, which refuses a file that does not look like a registry, so
 * registration never rewrites such a file. Both leave the parsed record in record_, where
 * TicketField reads it.
 */
#include "data/TicketRegistry.h"

#include <QFileInfo>

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/TextLines.h"
#include "data/ScrambledFileChecks.h"
#include "data/TextScrambler.h"

namespace veldan {

QByteArrayList TicketRegistry::ReadLines(const QString& path) const {
    const QByteArrayList lines =
        scrambled ? ReadScrambledTextFile(path, fileKey_, constants_) : LinesFromText(ReadWholeFile(path));
    bool anyRecord = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto problem = TextLineProblem(lines[i]))
            throw FormatError(QStringLiteral("%1: line %2: %3").arg(path).arg(i + 1).arg(*problem).toStdString());
        // One sound record is enough to accept the file; unsound ones among the lines are
        // tolerated here.
        anyRecord = anyRecord || !RegistryRecordProblem(lines[i]);
    }
    if (!lines.isEmpty() && !anyRecord)
        throw FormatError(QStringLiteral("%1: no line is a ticket record").arg(path).toStdString());
    return lines;
}

TicketRegistry::Lookup TicketRegistry::FindTicket(const QByteArray& ticket, const QString& path) {
    if (!QFileInfo::exists(path)) return Lookup::NotFound;
    const QByteArrayList lines = ReadLines(path);
    for (const QByteArray& line : lines) {
        const qsizetype at = line.indexOf(delimiter);
        const QByteArray first = at >= 0 ? line.left(at) : QByteArray();
        if (first != ticket) continue;
        // Judged only after the ticket matches, and the search ends here even if a later record
        // has the same ticket.
        if (RegistryRecordProblem(line)) return Lookup::DamagedRecord;
        // record_ changes only on this path, so after the other results it still holds whatever
        // was parsed before.
        record_.Parse(line, delimiter);
        return Lookup::Found;
    }
    return Lookup::NotFound;
}

bool TicketRegistry::RegisterTicket(const QByteArray& record, const QString& path) {
    try {
        if (TextLineProblem(record) || RegistryRecordProblem(record) || !record_.Parse(record, delimiter)) return false;
        QByteArrayList lines = scrambled || QFileInfo::exists(path) ? ReadLines(path) : QByteArrayList();
        // The ticket is not looked up first; a second record for it would be stored, but
        // FindTicket stops at the earlier one.
        lines.append(record);
        if (scrambled) WriteScrambledTextFile(path, fileKey_, constants_, lines);
        else WriteFileAtomically(path, TextFromLines(lines));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace veldan
