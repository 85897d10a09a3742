#include "data/ProgrammeList.h"

#include "base/Errors.h"
#include "data/ScrambledFileChecks.h"
#include "data/TextScrambler.h"

namespace veldan {

namespace {
// Splits `text` at its first "," into the part before and the part after; without a "," the whole
// text is the part before and the rest is empty.
std::pair<QByteArray, QByteArray> CutAtComma(const QByteArray& text) {
    const qsizetype at = text.indexOf(',');
    if (at < 0) return {text, {}};
    return {text.left(at), text.mid(at + 1)};
}
}  // namespace

void ProgrammeList::LoadProgrammes(const QString& path) {
    QByteArrayList lines = ReadScrambledTextFile(path, fileKey_, constants_);
    if (const auto problem = ProgrammeListProblem(lines))
        throw FormatError(QStringLiteral("%1: %2").arg(path, *problem).toStdString());
    lines_ = std::move(lines);
    codes_.clear();
    names_.clear();
    numbers_.clear();
    for (const QByteArray& line : lines_) {
        const auto [code, rest] = CutAtComma(line);
        const auto [name, afterName] = CutAtComma(rest);
        const auto [number, ignored] = CutAtComma(afterName);
        codes_.append(code);
        names_.append(name);
        numbers_.append(number);
    }
}

}  // namespace veldan
