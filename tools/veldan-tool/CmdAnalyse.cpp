/*
 * Runs the analyse command: it gathers an analysis either from results files or, with --merge,
 * from JSON parts saved earlier, then formats it and prints or writes it. Both routes end in the
 * same result type, so the output, the skip report and the exit code are handled once. The exit
 * code is 1 only when no package came out of the input; skipped files alone still give 0.
 */
#include <QFile>
#include <cstdio>

#include "AnalysisFormats.h"
#include "ToolContext.h"
#include "base/Errors.h"
#include "base/FileIo.h"

namespace veldan::tool {

using namespace veldan::analysis;

int RunAnalyse(const ToolContext& context) {
    QStringList args = context.args;
    // The options are taken out of a copy of the arguments, and what remains is read as file
    // names.
    const QString formatName = TakeOption(args, "--format", "table");
    const QString outPath = TakeOption(args, "--out");
    const bool merge = TakeFlag(args, "--merge");
    AnalysisFormat format;
    // The format is settled before any file is read, so a mistyped name fails at once and not
    // after a long run.
    if (formatName == "table") format = AnalysisFormat::Table;
    else if (formatName == "csv") format = AnalysisFormat::Csv;
    else if (formatName == "json") format = AnalysisFormat::Json;
    else if (formatName == "html") format = AnalysisFormat::Html;
    else throw UsageError("--format is table, csv, json or html");
    if (args.isEmpty()) throw UsageError(merge ? "expected at least one PART.json" : "expected RESULTS files or folders");

    AnalysisResult result;
    if (merge) {
        std::vector<AnalysisResult> parts;
        for (const QString& path : args) {
            try {
                parts.push_back(AnalysisFromJson(ReadWholeFile(path)));
            } catch (const std::exception& e) {
                // The path is put in front of the message to show which part failed. One bad part
                // ends the whole merge, since a total lacking it would look complete.
                throw Error(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what())).toStdString());
            }
        }
        result = MergeAnalyses(parts);
    } else {
        // Only this route needs the container password; the parts of a merge are read as plain
        // JSON.
        result = AnalyseResults(ExpandResultsArguments(args), context.keys().containerPassword);
    }

    const QByteArray text = FormatAnalysis(result, format);
    if (outPath.isEmpty()) Print(text);
    else WriteFileAtomically(outPath, text);
    // The skip notes go to stderr, which keeps them out of a table, CSV or JSON written to the
    // --out file.
    for (const SkippedFile& s : result.skipped)
        std::fprintf(stderr, "veldan-tool analyse: skipped %s: %s\n", qPrintable(s.file), qPrintable(s.reason));
    if (!result.skipped.empty())
        std::fprintf(stderr, "veldan-tool analyse: %zu of %lld files skipped\n", result.skipped.size(),
                     static_cast<long long>(result.files));
    if (result.packages.empty()) {
        std::fprintf(stderr, "veldan-tool analyse: no results file could be read\n");
        return 1;
    }
    return 0;
}

}  // namespace veldan::tool
