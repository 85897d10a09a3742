/*
 * Summarises results files on stdout and their troubles on stderr. Each path is read on its own;
 * the summaries that could be read are formatted together, and the side files that could not be
 * read are listed after that. The exit status is worked out last from both kinds of trouble.
 */
#include <cstdio>

#include "ToolContext.h"
#include "data/ResultsReport.h"

namespace veldan::tool {

int RunReport(const ToolContext& context) {
    QStringList args = context.args;
    const QString formatName = TakeOption(args, "--format", "table");
    const bool lenient = TakeFlag(args, "--lenient");
    ReportFormat format;
    if (formatName == "table") format = ReportFormat::Table;
    else if (formatName == "csv") format = ReportFormat::Csv;
    else if (formatName == "json") format = ReportFormat::Json;
    else throw UsageError("--format is table, csv or json");
    if (args.isEmpty()) throw UsageError("expected at least one RESULTS file");

    const QByteArray password = context.keys().containerPassword;
    std::vector<ResultsSummary> results;
    results.reserve(static_cast<size_t>(args.size()));
    int failures = 0;
    for (const QString& path : args) {
        try {
            results.push_back(ReadResults(path, password));
        } catch (const std::exception& e) {
            // One unreadable file must not hide the others: report it and go on.
            std::fprintf(stderr, "veldan-tool report: %s\n", e.what());
            ++failures;
        }
    }
    // Printed even when some files failed, with the summaries that were read, in the order of the
    // arguments.
    Print(FormatReport(results, format));

    // Counts files, while sideFiles counts the parts inside them: of 3 arguments, if 1 throws and
    // another has 2 bad side files, the message says 3 files, 1 could not be read, 1 with 2
    // unreadable side files.
    int damaged = 0;
    std::size_t sideFiles = 0;
    for (const ResultsSummary& r : results) {
        damaged += r.unreadable.empty() ? 0 : 1;
        sideFiles += r.unreadable.size();
        for (const UnreadableSideFile& u : r.unreadable)
            std::fprintf(stderr, "veldan-tool report: %s: %s does not read: %s\n", qPrintable(r.file), u.name.constData(),
                         qPrintable(u.cause));
    }
    if (failures > 0 || damaged > 0) {
        std::fprintf(stderr, "veldan-tool report: %lld results file(s): %d could not be read, %d with %zu unreadable "
                             "side file(s)%s\n",
                     static_cast<long long>(args.size()), failures, damaged, sideFiles,
                     damaged > 0 && lenient ? " (accepted: --lenient)" : "");
    }
    // --lenient excuses only unreadable side files; a results file that could not be read at all
    // still gives 1.
    return failures > 0 || (damaged > 0 && !lenient) ? 1 : 0;
}

}  // namespace veldan::tool
