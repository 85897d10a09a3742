// veldan-tool: authors installations and packages, reads and reports results. All logic lives
// in the libraries; this program parses arguments, calls them and maps errors to exit codes:
// 0 success, 1 failure (message on stderr), 2 wrong use.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "ToolContext.h"
#include "data/EmbeddedKeys.h"
#include "base/Errors.h"

using namespace veldan;
using namespace veldan::tool;

namespace {

void PrintHelp() {
    std::puts("usage: veldan-tool [--keys FILE] COMMAND [ARGS...]\n"
              "       veldan-tool COMMAND --help\n\n"
              "The key set is the one embedded when this program was built, or FILE.\n\ncommands:");
    for (const Command& c : Commands()) std::printf("  %-10s %s\n", c.name, c.summary);
}

const Command* Find(const QString& name) {
    for (const Command& c : Commands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file-size limit makes a write fail (and be reported) instead of killing the tool.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString keyFile;
    try {
        keyFile = TakeOption(args, "--keys");
    } catch (const UsageError& e) {
        std::fprintf(stderr, "veldan-tool: %s\n", e.what());
        return 2;
    }
    if (args.isEmpty() || args.first() == "--help" || args.first() == "-h") {
        PrintHelp();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const Command* command = Find(name);
    if (!command) {
        std::fprintf(stderr, "veldan-tool: unknown command '%s' (see veldan-tool --help)\n", qPrintable(name));
        return 2;
    }
    if (args.contains("--help") || args.contains("-h")) {
        std::printf("usage: veldan-tool %s %s\n\n%s\n", command->name, command->usage, command->summary);
        return 0;
    }
    ToolContext context{args, [keyFile] { return keyFile.isEmpty() ? EmbeddedKeys() : LoadKeyFile(keyFile); }};
    try {
        return command->run(context);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "veldan-tool %s: %s\nusage: veldan-tool %s %s\n", command->name, e.what(), command->name,
                     command->usage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veldan-tool %s: %s\n", command->name, e.what());
        return 1;
    }
}
