// Headless grading: grade one item document; regrade every item of results files.
#include <QDir>
#include <cstdio>

#include "ToolContext.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "data/IniText.h"
#include "base/NumberText.h"
#include "data/PackageStore.h"
#include "data/ResultsReport.h"
#include "base/TextUtils.h"
#include "items/ItemGrading.h"

namespace veldan::tool {

int RunGrade(const ToolContext& context) {
    QStringList args = context.args;
    const QString place = TakeOption(args, "--place");
    const QString typeText = TakeOption(args, "--type");
    if (args.size() != 1) throw UsageError("expected ITEM.xml");
    const QByteArray document = ReadWholeFile(args[0]);
    // The client takes the type from the item table; a lone document says it in tipo_reactivo.
    const auto type = typeText.isEmpty() ? std::optional<int>(ItemTypeFromDocument(document)) : ParseInt(typeText.toLatin1());
    if (!type) throw UsageError("--type needs a number");
    const ItemGradeResult result = GradeItemDocument(*type, document,
                                                     place.isEmpty() ? QString() : QDir(place).absolutePath() + '/');
    Print(result.record);
    if (!result.record.endsWith('\n')) Print("\n");
    Print(FormatGeneral(result.score) + '\n');
    return 0;
}

int RunRegrade(const ToolContext& context) {
    QStringList args = context.args;
    const bool write = TakeFlag(args, "--write");
    const QString place = TakeOption(args, "--place");
    if (args.isEmpty()) throw UsageError("expected at least one RESULTS file");
    const QByteArray password = context.keys().containerPassword;
    int failures = 0;
    for (const QString& path : args) {
        PackageStore store;
        if (!OpenReadablePackage(store, ReadWholeFile(path), password)) {
            std::fprintf(stderr, "veldan-tool regrade: %s: wrong password or damaged package\n", qPrintable(path));
            ++failures;
            continue;
        }
        Print(path.toUtf8() + '\n');
        const IniText grades(store.Grades());
        bool changed = false;
        for (int n = 1; n <= store.ItemCount(); ++n) {
            const QByteArray name = store.ItemName(n);
            const QByteArray stored = grades.ReadString("REACTIVO_" + QByteArray::number(n), "CALIFICACION", "-");
            MemoryStream document;
            QByteArray line = "  " + QByteArray::number(n) + ' ' + DecodeCp1252(name).toUtf8() + "  stored " + stored;
            try {
                if (!store.ReadItem(n, document)) throw Error("the item document is missing");
                const ItemGradeResult result = GradeItemDocument(store.ItemType(n), document.bytes(), place);
                line += "  new " + FormatGeneral(result.score);
                // Only items the candidate was graded on get a new grade: unvisited ones stay ungraded.
                if (write && stored != "-") {
                    store.LogGrade(n, name, result.score);  // before StoreItem, which writes Califica.txt
                    MemoryStream regraded(result.document);
                    store.StoreItem(regraded, n);
                    changed = true;
                }
            } catch (const std::exception& e) {
                line += QByteArray("  error: ") + e.what();
                ++failures;
            }
            Print(line + '\n');
        }
        if (changed) store.WriteResults(path);
    }
    return failures ? 1 : 0;
}

}  // namespace veldan::tool
