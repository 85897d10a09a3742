/*
 * Turns an authoring folder into an installation folder through InstallationBuilder; a
 * BuildError's problems go to stderr one per line, and the exit status becomes 1.
 */
#include <cstdio>

#include "AuthoringChecks.h"
#include "ToolContext.h"
#include "data/InstallationBuilder.h"

namespace veldan::tool {

int RunBuild(const ToolContext& context) {
    if (context.args.size() != 2) throw UsageError("expected SRC and OUT");
    try {
        InstallationBuilder(context.keys(), ClientAuthoringChecks()).Build(context.args[0], context.args[1]);
    } catch (const BuildError& e) {
        // Each problem is prefixed with SRC, so the printed text starts from the folder the user
        // named.
        for (const BuildProblem& p : e.Problems())
            std::fprintf(stderr, "%s\n", qPrintable(QString(context.args[0] + '/' + p.ToString())));
        std::fprintf(stderr, "veldan-tool build: %zu problem(s); nothing was written\n", e.Problems().size());
        return 1;
    }
    std::printf("installation written to %s\n", qPrintable(context.args[1]));
    return 0;
}

}  // namespace veldan::tool
