/*
 * Judges decoded lines and words the first problem found, or returns nothing. The registry,
 * programme list and configuration checks pass their lines to one shared loop, which stops at the
 * first bad line. Rules about the file as a whole, such as the required sections, stay outside
 * that loop. Nothing is kept between calls.
 */
#include "data/ScrambledFileChecks.h"

#include <QSet>

#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"

namespace veldan {

namespace {

// Prefixes a line's problem with its line number; the first problem wins.
template <typename Check>
std::optional<QString> FirstLineProblem(const QByteArrayList& lines, Check check) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The text test goes first, so a line with a control byte is reported as that byte and not
        // as, say, a wrong field count.
        if (auto problem = TextLineProblem(lines[i])) return QStringLiteral("line %1: %2").arg(i + 1).arg(*problem);
        if (auto problem = check(lines[i])) return QStringLiteral("line %1: %2").arg(i + 1).arg(*problem);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> TextLineProblem(const QByteArray& line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Unsigned on purpose: as a signed char, an accented letter such as 0xF1 would be negative
        // and fail the test below 32.
        const auto c = static_cast<quint8>(line[i]);
        if (c < 32 || c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return QStringLiteral("byte %1 is 0x%2, which text does not hold")
                .arg(i + 1)
                .arg(c, 2, 16, QLatin1Char('0'));
    }
    return std::nullopt;
}

std::optional<QString> RegistryRecordProblem(const QByteArray& line) {
    const QByteArrayList f = SplitFields(line, ",");
    if (f.size() != 6)
        return QStringLiteral("%1 fields, a ticket record has 6 (ticket,name,programme code,programme number,"
                              "dd/mm/yyyy,0)")
            .arg(f.size());
    if (f[0].isEmpty()) return QStringLiteral("the ticket is empty");
    return std::nullopt;
}

std::optional<QString> RegistryProblem(const QByteArrayList& lines) {
    return FirstLineProblem(lines, RegistryRecordProblem);
}

std::optional<QString> ProgrammeLineProblem(const QByteArray& line) {
    // The plain split keeps empty fields, so "A,,3" still has three and gets the message about its
    // name.
    const QByteArrayList f = line.split(',');
    if (f.size() < 3) return QStringLiteral("%1 fields, a programme line has 3 (code,name,number)").arg(f.size());
    if (f[0].isEmpty()) return QStringLiteral("the programme code is empty");
    if (f[1].isEmpty()) return QStringLiteral("the programme name is empty");
    const auto number = ParseInt(f[2]);
    if (!number || *number < 1) return QStringLiteral("the programme number is not an integer from 1");
    return std::nullopt;
}

std::optional<QString> ProgrammeListProblem(const QByteArrayList& lines) {
    // The loop finds no problem in an empty list, so that case is refused here.
    if (lines.isEmpty()) return QStringLiteral("no programme");
    return FirstLineProblem(lines, ProgrammeLineProblem);
}

std::optional<QString> ConfigurationProblem(const QByteArrayList& lines, const QByteArray& sealSection) {
    QSet<QByteArray> sections;
    // Besides judging the line, this collects section names, so the lines must arrive in file
    // order.
    const auto check = [&sections](const QByteArray& line) -> std::optional<QString> {
        // The line is not trimmed for the ";" test: with a space before the ";" it must pass as a
        // KEY=value line.
        if (line.trimmed().isEmpty() || line.startsWith(';')) return std::nullopt;
        if (line.startsWith('[')) {
            // The shortest section line is "[A]"; "[]" has two characters and is refused.
            if (!line.endsWith(']') || line.size() < 3) return QStringLiteral("a section line is not \"[NAME]\"");
            sections.insert(line.mid(1, line.size() - 2).toUpper());
            return std::nullopt;
        }
        // indexOf gives -1 without "=" and 0 for an empty key, as in "=5"; "KEY=" passes.
        if (line.indexOf('=') < 1) return QStringLiteral("neither a section nor a KEY=value line");
        if (sections.isEmpty()) return QStringLiteral("a value before the first section");
        return std::nullopt;
    };
    if (auto problem = FirstLineProblem(lines, check)) return problem;
    QByteArrayList wanted = {"CONFIGURACION", "INTERFACE"};
    if (!sealSection.isEmpty()) wanted.append(sealSection.toUpper());
    // Checked after the loop, once the set holds the sections of the whole file.
    for (const QByteArray& section : wanted)
        if (!sections.contains(section)) return QStringLiteral("the section [%1] is missing").arg(DecodeCp1252(section));
    return std::nullopt;
}

}  // namespace veldan
