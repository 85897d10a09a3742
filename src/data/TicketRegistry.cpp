#include "data/TicketRegistry.h"

#include <QFileInfo>

#include "base/FileIo.h"
#include "data/TextScrambler.h"
#include "base/TextLines.h"

namespace veldan {

bool TicketRegistry::FindTicket(const QByteArray& ticket, const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    const QByteArrayList lines =
        scrambled ? ReadScrambledTextFile(path, fileKey_, constants_) : LinesFromText(ReadWholeFile(path));
    for (const QByteArray& line : lines) {
        const qsizetype at = line.indexOf(delimiter);
        const QByteArray first = at >= 0 ? line.left(at) : QByteArray();
        if (first == ticket) return record_.Parse(line, delimiter);
    }
    return false;
}

bool TicketRegistry::RegisterTicket(const QByteArray& record, const QString& path) {
    try {
        if (!record_.Parse(record, delimiter)) return false;
        if (scrambled) {
            QByteArrayList lines = ReadScrambledTextFile(path, fileKey_, constants_);
            lines.append(record);
            WriteScrambledTextFile(path, fileKey_, constants_, lines);
        } else {
            QByteArrayList lines = QFileInfo::exists(path) ? LinesFromText(ReadWholeFile(path)) : QByteArrayList();
            lines.append(record);
            WriteFileAtomically(path, TextFromLines(lines));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace veldan
