/*
 * Prints a scrambled text file as plain UTF-8 lines. The kind of file, given by --as or else taken
 * from the file name, selects both the key for unscrambling and the check that the decoded lines
 * must pass. That check runs before anything is printed, so a refused file leaves stdout empty;
 * --raw skips it.
 */
#include <QFileInfo>

#include "ToolContext.h"
#include "base/Errors.h"
#include "base/TextUtils.h"
#include "data/ScrambledFileChecks.h"
#include "data/TextScrambler.h"

namespace veldan::tool {

namespace {
// The kind of scrambled file that an installation's file name says it is.
QString KindOf(const QString& path) {
    // The folder plays no part and case is ignored: backup/VELDAN0.DAT counts as config.
    const QString name = QFileInfo(path).fileName();
    if (name.compare("Veldan0.dat", Qt::CaseInsensitive) == 0) return "config";
    if (name.compare("Veldan2.dat", Qt::CaseInsensitive) == 0) return "programmes";
    return "tickets";
}
}  // namespace

int RunDecode(const ToolContext& context) {
    QStringList args = context.args;
    QString as = TakeOption(args, "--as");
    const bool raw = TakeFlag(args, "--raw");
    if (args.size() != 1) throw UsageError("expected FILE");
    if (as.isEmpty()) as = KindOf(args[0]);
    if (as != "config" && as != "tickets" && as != "programmes")
        throw UsageError("--as is config, tickets or programmes");
    const KeySet keys = context.keys();
    // Programme lists share the ticket key; only config has its own. A wrong --as between tickets
    // and programmes thus still unscrambles with the same key and differs only in the check.
    const quint16 key = as == "config" ? keys.configKey : keys.ticketFileKey;
    const QByteArrayList lines = ReadScrambledTextFile(args[0], key, keys.fileScrambler);
    // The files carry no checksum: a wrong key, a damaged file or another kind of file shows only
    // in what the decoded text looks like.
    if (!raw) {
        // A checker returns no value when the lines fit the kind, otherwise the text that goes
        // into the message below.
        const std::optional<QString> problem = as == "config"       ? ConfigurationProblem(lines, keys.sealSection)
                                               : as == "programmes" ? ProgrammeListProblem(lines)
                                                                    : RegistryProblem(lines);
        if (problem) {
            const QString kind = as == "config"       ? QStringLiteral("configuration file")
                                 : as == "programmes" ? QStringLiteral("programme list")
                                                      : QStringLiteral("ticket registry");
            throw Error(QStringLiteral("%1: does not decode to a %2 with this key set (%3); --raw prints it anyway")
                            .arg(args[0], kind, *problem)
                            .toStdString());
        }
    }
    QByteArray out;
    for (const QByteArray& line : lines) out += DecodeCp1252(line).toUtf8() + '\n';
    Print(out);
    return 0;
}

}  // namespace veldan::tool
