/*
 * Looks up and appends ticket records in a text file, scrambled or plain as Scrambled says. Both
 * methods parse into record_, and a registration reads the whole file, adds one line and writes
 * everything back.
 */
#include "data/Fichas.h"

#include <QFileInfo>

#include "data/FileIo.h"
#include "data/SimpleCrypt.h"
#include "data/TextLines.h"

namespace veldan {

bool TFichas::FindTicket(const QByteArray& ticket, const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    const QByteArrayList lines =
        Scrambled ? ReadScrambledTextFile(path, fileKey_, constants_) : LinesFromText(ReadWholeFile(path));
    for (const QByteArray& line : lines) {
        const qsizetype at = line.indexOf(Delimitador);
        const QByteArray first = at >= 0 ? line.left(at) : QByteArray();
        // The first line whose leading field equals the ticket decides the result: if it does not
        // parse, later lines are not tried.
        if (first == ticket) return record_.Parse(line, Delimitador);
    }
    return false;
}

bool TFichas::RegisterTicket(const QByteArray& record, const QString& path) {
    try {
        // Parsing comes first so that a malformed record is not written to the file.
        if (!record_.Parse(record, Delimitador)) return false;
        if (Scrambled) {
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
