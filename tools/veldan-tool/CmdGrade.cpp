// Headless grading: grade one item document; regrade every item of results files.
#include <QDir>
#include <cstdio>

#include "ToolContext.h"
#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/FileIo.h"
#include "base/NumberText.h"
#include "base/TextLines.h"
#include "base/TextUtils.h"
#include "data/IniText.h"
#include "data/PackageStore.h"
#include "data/container/DiskFileWriter.h"
#include "data/container/SingleFileSystem.h"
#include "items/ItemGrading.h"

namespace veldan::tool {

int RunGrade(const ToolContext& context) {
    QStringList args = context.args;
    const QString place = TakeOption(args, "--place");
    const QString typeText = TakeOption(args, "--type");
    if (args.size() != 1) throw UsageError("expected ITEM.xml");
    // No value here means either that --type was absent or that it was not a number; the next line
    // tells the two apart by the text, so "--type abc" is an error and not a silent fall back to
    // the document's own type.
    const std::optional<int> forcedType = typeText.isEmpty() ? std::nullopt : ParseInt(typeText.toLatin1());
    if (!typeText.isEmpty() && !forcedType) throw UsageError("--type needs a number");
    const QByteArray document = ReadWholeFile(args[0]);
    ItemGradeResult result;
    try {
        // The client takes the type from the item table; a lone document says it in tipo_reactivo.
        const int type = forcedType ? *forcedType : ItemTypeFromDocument(document);
        // A given folder is made absolute and ends in a slash, so "media" run from /work becomes
        // "/work/media/". Without --place the string stays empty and does not become the current
        // folder.
        result = GradeItemDocument(type, document, place.isEmpty() ? QString() : QDir(place).absolutePath() + '/');
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1: %2").arg(args[0], QString::fromUtf8(e.what())).toStdString());
    }
    Print(result.record);
    // The record may lack a final newline; adding one keeps the score alone on the last line.
    if (!result.record.endsWith('\n')) Print("\n");
    Print(FormatGeneral(result.score) + '\n');
    return 0;
}

namespace {

// One results file re-graded in memory. Only items the candidate was graded on get a new grade
// (unvisited ones stay ungraded), and only those whose grade changed are rewritten: the item
// document keeps the times at which its answer was stored.
struct Regrading {
    // Items that could not be graded, plus one if the grade list itself does not read.
    int failures = 0;
    // Items rewritten in the container in memory; nothing on disk has changed yet.
    int changed = 0;
};

// Works only on the container object it is given; RunRegrade decides whether that is saved. A file
// without a readable item table throws, since there is nothing to go through, while trouble with a
// single item is counted and the loop goes on.
Regrading RegradeFile(const QString& path, SingleFileSystem& container, const QString& place) {
    Regrading outcome;
    QByteArrayList table;
    try {
        if (!container.FileExists(PackageStore::kItemTable)) throw Error("no Reactivos.cfg: not a results file");
        table = LinesFromText(container.ReadFile(PackageStore::kItemTable));
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    // A grade list that does not read cannot be rewritten without losing the grades it holds.
    IniText grades;
    // Once false, every item shows "?" as its stored grade and none counts as graded, so the new
    // scores are still printed but nothing is rewritten. A missing grade list is no failure: the
    // list is then simply empty.
    bool gradesReadable = true;
    try {
        if (container.FileExists(PackageStore::kGrades))
            grades = IniText(LinesFromText(container.ReadFile(PackageStore::kGrades)));
    } catch (const Error& e) {
        gradesReadable = false;
        std::fprintf(stderr, "veldan-tool regrade: %s: %s\n", qPrintable(path), e.what());
        ++outcome.failures;
    }
    Print(path.toUtf8() + '\n');
    // Counts from 1 because the sections of the grade list do: table[0] belongs to REACTIVO_1.
    for (int n = 1; n <= table.size(); ++n) {
        const QByteArrayList fields = SplitFields(table[n - 1], "|");
        // value() gives an empty array for a field that is not there, so a short line does not
        // index out of range.
        const QByteArray name = fields.value(0);
        const QByteArray section = "REACTIVO_" + QByteArray::number(n);
        // The fallback "-" stands for an item without a grade, and the test for graded below
        // relies on it.
        const QByteArray stored = gradesReadable ? grades.ReadString(section, "CALIFICACION", "-") : "?";
        QByteArray line = "  " + QByteArray::number(n) + ' ' + DecodeCp1252(name).toUtf8() + "  stored " + stored;
        try {
            const auto type = ParseInt(fields.value(1));
            if (!type) throw Error("field 2 of Reactivos.cfg (the type) is not an integer");
            if (!container.FileExists(name)) throw Error("the item document is missing");
            const QByteArray document = container.ReadFile(name);
            const ItemGradeResult result = GradeItemDocument(*type, document, place);
            const QByteArray score = FormatGeneral(result.score);
            line += "  new " + score;
            const bool graded = gradesReadable && stored != "-";
            // A grade record in the document that disagrees is stale too; a document without one
            // is left as it is when the grade list is right.
            const QByteArray documentScore = StoredScoreText(document);
            // Both sides go through StoredScoreText, so the old and the new document are compared
            // in the same form.
            const bool documentStale = !documentScore.isEmpty() && documentScore != StoredScoreText(result.document);
            // Scores are compared as text. With "5" stored and "7" computed the item is rewritten;
            // with "-" stored it is left alone whatever the new score is; with equal scores only a
            // stale document causes a rewrite.
            if (graded && (score != stored || documentStale)) {
                // Must be read before WriteFile and set after it, or the document would carry the
                // time of the regrading.
                const SfsFileTimes times = container.FileTimes(name);
                container.WriteFile(name, result.document);
                container.SetFileTimes(name, times);
                grades.WriteString(section, "NOMREACTIVO", name);
                grades.WriteString(section, "CALIFICACION", score);
                ++outcome.changed;
                line += "  changed";
            }
        } catch (const std::exception& e) {
            // The error is added to what the line already holds, so the item's number, name and
            // stored grade are still shown.
            line += QByteArray("  error: ") + e.what();
            ++outcome.failures;
        }
        Print(line + '\n');
    }
    // A change requires a readable grade list, so this never replaces an unreadable one with the
    // empty object that stands in for it.
    if (outcome.changed > 0) container.WriteFile(PackageStore::kGrades, grades.Text());
    return outcome;
}

}  // namespace

// Without --write this is a dry run: the same grading and the same printed lines, but the changed
// container is dropped. Each file is handled on its own, so one that fails does not stop those
// after it.
int RunRegrade(const ToolContext& context) {
    QStringList args = context.args;
    const bool write = TakeFlag(args, "--write");
    const bool partial = TakeFlag(args, "--partial");
    const QString place = TakeOption(args, "--place");
    if (args.isEmpty()) throw UsageError("expected at least one RESULTS file");
    if (partial && !write) throw UsageError("--partial goes with --write");
    const QByteArray password = context.keys().containerPassword;
    int failedFiles = 0;
    for (const QString& path : args) {
        try {
            const auto container = SingleFileSystem::OpenFileForReading(path, password);
            const Regrading outcome = RegradeFile(path, *container, place);
            if (outcome.failures > 0) ++failedFiles;
            if (!write || outcome.changed == 0) continue;
            // With 3 grades changed and 1 item failed, nothing is saved by default; --partial
            // saves the 3. Either way the file has been counted as failed, so the exit status is
            // 1.
            if (outcome.failures > 0 && !partial) {
                std::fprintf(stderr,
                             "veldan-tool regrade: %s: %d item(s) could not be re-graded; nothing was written "
                             "(--partial writes the others)\n",
                             qPrintable(path), outcome.failures);
                continue;
            }
            // The new bytes are complete before the file on disk is touched, so an error while
            // saving to memory leaves the old results in place.
            ReplaceFile(path, container->SaveToBytes());
            std::fprintf(stderr, "veldan-tool regrade: %s: %d grade(s) written\n", qPrintable(path), outcome.changed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veldan-tool regrade: %s\n", e.what());
            ++failedFiles;
        }
    }
    return failedFiles > 0 ? 1 : 0;
}

}  // namespace veldan::tool
