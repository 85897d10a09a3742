#include <QFileInfo>

#include "ToolContext.h"
#include "data/TextScrambler.h"
#include "base/TextUtils.h"

namespace veldan::tool {

int RunDecode(const ToolContext& context) {
    QStringList args = context.args;
    QString as = TakeOption(args, "--as");
    if (args.size() != 1) throw UsageError("expected FILE");
    if (as.isEmpty())
        as = QFileInfo(args[0]).fileName().compare("Veldan0.dat", Qt::CaseInsensitive) == 0 ? "config" : "tickets";
    if (as != "config" && as != "tickets") throw UsageError("--as is config or tickets");
    const KeySet keys = context.keys();
    const quint16 key = as == "config" ? keys.configKey : keys.ticketFileKey;
    QByteArray out;
    for (const QByteArray& line : ReadScrambledTextFile(args[0], key, keys.fileScrambler))
        out += DecodeCp1252(line).toUtf8() + '\n';
    Print(out);
    return 0;
}

}  // namespace veldan::tool
