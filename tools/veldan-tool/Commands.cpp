/*
 * Holds the table of commands and the small helpers that they share for arguments and output. The
 * main program looks a name up in the table, prints help from its texts and calls its function
 * with the remaining arguments. A command then takes its options out of a copy of those arguments,
 * and what is left over is positional.
 */
#include <cstdio>

#include "ToolContext.h"

namespace veldan::tool {

// Declared here and not in a header, so the signatures must match the definitions by hand; a
// mismatch shows up only at link time. A new command needs a declaration here and a row in the
// table.
int RunBuild(const ToolContext&);
int RunLs(const ToolContext&);
int RunCat(const ToolContext&);
int RunExtract(const ToolContext&);
int RunPack(const ToolContext&);
int RunDecode(const ToolContext&);
int RunReport(const ToolContext&);
int RunGrade(const ToolContext&);
int RunRegrade(const ToolContext&);
int RunAnalyse(const ToolContext&);

const std::vector<Command>& Commands() {
    // Built once, on the first call, and const afterwards, so the pointer to an element that main
    // keeps stays valid until the program ends.
    static const std::vector<Command> commands = {
        {"build", "SRC OUT", "Build an installation folder OUT from the authoring folder SRC (see the README).",
         RunBuild},
        {"ls", "FILE", "List the files of a container (package, media container or results file).", RunLs},
        {"cat", "FILE NAME", "Print one file of a container.", RunCat},
        {"extract", "FILE DIR", "Write every file of a container into DIR.", RunExtract},
        {"pack", "OUT [--mode N] FILE...", "Make a container from files (compression mode N, 0 by default).",
         RunPack},
        {"decode", "FILE [--as config|tickets|programmes] [--raw]",
         "Print the plain lines of a scrambled text file (Veldan0.dat is config, Veldan2.dat programmes, others "
         "tickets); a text that does not look like that kind of file is refused unless --raw.",
         RunDecode},
        {"report", "RESULTS... [--format table|csv|json] [--lenient]",
         "Per results file: the ticket, per item its state, grade, time, visits and tool use, and the total. "
         "Figures of a side file that does not read show as unreadable, and make the status 1 unless --lenient.",
         RunReport},
        {"grade", "ITEM.xml [--type N] [--place DIR]",
         "Grade one item document through the model of its type (tipo_reactivo, or N): prints the grade record and, "
         "last, the score.",
         RunGrade},
        {"regrade", "RESULTS... [--write [--partial]] [--place DIR]",
         "Re-grade every item of results files and print the stored and the new score; --write stores the grades "
         "that changed (atomically, keeping the answers' times), and nothing when an item fails unless --partial.",
         RunRegrade},
        {"analyse", "RESULTS... [--format table|csv|json|html] [--out FILE] | --merge PART.json...",
         "Item analysis over many results files (folders and globs expanded; files grouped by exam package): "
         "facility, discrimination, option tables, reliability; --merge combines JSON parts exactly.",
         RunAnalyse},
    };
    return commands;
}

// With args {"a", "--format", "csv"} and name "--format", at is 1, "csv" is returned and args
// becomes {"a"}. Callers must therefore take their options before they count or index what is
// left. A name in last place has no value and throws.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback) {
    const qsizetype at = args.indexOf(name);
    if (at < 0) return fallback;
    if (at + 1 >= args.size()) throw UsageError(("option " + name + " needs a value").toStdString());
    // Copied before the removal, which takes both the name and its value out of the list.
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

// Every occurrence is removed, so a repeated flag does not remain as a positional argument.
bool TakeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

// Written by length, so zero bytes inside a file printed by RunCat pass through, and no newline is
// added.
void Print(const QByteArray& text) { std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout); }

}  // namespace veldan::tool
