/*
 * Turns an AnalysisResult into JSON, CSV, plain text or HTML, and rebuilds one from the JSON.
 * FormatAnalysis picks the writer; the JSON, CSV and text writers walk the packages and ask
 * FiguresOfItem and FiguresOfTest for derived figures, so they hold no statistics of their own.
 * The JSON writer adds the raw sums next to the figures. AnalysisFromJson reads those sums back
 * and ignores the figures, which are derived afresh when the rebuilt result is formatted. What
 * SumsJson writes and PackageFromJson reads must therefore change together.
 */
#include "AnalysisFormats.h"

#include <QJsonArray>
#include <QJsonObject>

#include "AnalysisFigures.h"
#include "HtmlReport.h"
#include "base/Errors.h"

namespace veldan::analysis {
namespace {

// A figure that does not exist becomes JSON null, so a reader can tell it from a real 0.
QJsonValue Json(const std::optional<double>& value) { return value ? QJsonValue(*value) : QJsonValue(); }

// "flags" and "reasons" run in parallel: entry k of one explains entry k of the other. Counts are
// passed as double, which holds whole numbers exactly up to 2^53.
QJsonObject ItemJson(const ItemFigures& f) {
    QJsonArray flags, reasons;
    for (const ItemFlag flag : f.flags) {
        flags.append(FlagCode(flag));
        reasons.append(FlagReason(flag));
    }
    QJsonArray options;
    for (const OptionFigures& o : f.options)
        options.append(QJsonObject{{"label", o.label}, {"correct", o.correct}, {"chosen", double(o.chosen)},
                                   {"share", o.share}, {"rest_correlation", Json(o.restCorrelation)}});
    QJsonObject item{{"number", f.number},
                     {"name", f.name},
                     {"type", f.type},
                     {"seen", double(f.seen)},
                     {"answered", f.answered ? QJsonValue(double(*f.answered)) : QJsonValue()},
                     {"facility", Json(f.facility)},
                     {"sd", Json(f.deviation)},
                     {"discrimination", Json(f.discrimination)},
                     {"upper_lower_27", Json(f.upperLower)},
                     {"mean_seconds", Json(f.meanSeconds)},
                     {"mean_visits", Json(f.meanVisits)},
                     {"calculator_visits", double(f.calculator)},
                     {"formulary_visits", double(f.formulary)},
                     {"guide_visits", double(f.guide)},
                     {"help_visits", double(f.help)},
                     {"flags", flags},
                     {"reasons", reasons}};
    // The key is left out rather than written as an empty array, so its presence tells a reader
    // that the item has option rows.
    if (!options.isEmpty()) item.insert("options", options);
    return item;
}

QJsonObject TestJson(const TestFigures& t) {
    QJsonArray distribution;
    // Each entry is a pair [total, count]: three candidates with a total of 7.5 give [7.5, 3].
    for (const auto& [total, count] : t.distribution) distribution.append(QJsonArray{total, double(count)});
    return QJsonObject{{"candidates", double(t.candidates)}, {"finished", double(t.finished)},
                       {"items", t.items}, {"mean", Json(t.mean)}, {"median", Json(t.median)},
                       {"sd", Json(t.deviation)}, {"min", Json(t.minimum)}, {"max", Json(t.maximum)},
                       {"alpha", Json(t.alpha)}, {"alpha_kind", t.kr20 ? "KR-20" : "Cronbach"},
                       {"sem", Json(t.measurementError)}, {"distribution", distribution}};
}

// Writes what can be added across parts: counts and sums, where means or correlations of two parts
// could not simply be combined. Items stand in the order of the key's lines, and the reader pairs
// them by position alone. "answered" is a plain number here even when no answer was known, unlike
// the null in ItemJson.
QJsonObject SumsJson(const PackageAnalysis& package) {
    QJsonArray items;
    for (const ItemFacts& f : package.items) {
        QJsonArray options;
        for (const OptionSums& o : f.options) options.append(QJsonArray{double(o.chosen), o.restSum});
        items.append(QJsonObject{{"seen", double(f.seen)}, {"answered", double(f.answered)},
                                 {"answer_known", double(f.answerKnown)}, {"seconds", double(f.seconds)},
                                 {"visits", double(f.visits)}, {"calculator", double(f.calculator)},
                                 {"formulary", double(f.formulary)}, {"guide", double(f.guide)},
                                 {"help", double(f.help)}, {"correct_option", f.correctOption},
                                 {"options", options}});
    }
    // The key holds item names as raw Windows-1252 bytes, which a JSON string could not carry
    // unchanged. Base64 brings back the same bytes, and merging compares keys byte for byte.
    return QJsonObject{{"key_base64", QString::fromLatin1(package.key.toBase64())},
                       {"finished", double(package.finished)},
                       {"scores", package.scores.ToJson()},
                       {"items", items}};
}

// Each package carries its figures for people and other tools ("test", "items") and its sums for a
// later merge ("sums").
QByteArray Json(const AnalysisResult& result) {
    QJsonArray packages;
    for (const PackageAnalysis& package : result.packages) {
        QJsonArray items;
        for (int i = 0; i < int(package.items.size()); ++i) items.append(ItemJson(FiguresOfItem(package, i)));
        packages.append(QJsonObject{{"id", package.id}, {"test", TestJson(FiguresOfTest(package))},
                                    {"items", items}, {"sums", SumsJson(package)}});
    }
    QJsonArray skipped;
    for (const SkippedFile& s : result.skipped) skipped.append(QJsonObject{{"file", s.file}, {"reason", s.reason}});
    return QJsonDocument(QJsonObject{{"files", double(result.files)}, {"skipped", skipped}, {"packages", packages}})
        .toJson(QJsonDocument::Indented);
}

// A field is quoted only when it holds a comma, a quote or a line feed, and inner quotes are
// doubled: say "hi", ok becomes "say ""hi"", ok".
QByteArray CsvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n')) return bytes;
    return '"' + bytes.replace("\"", "\"\"") + '"';
}

// One row per item, with the package id repeated on each, so rows of several packages share one
// flat table. The 17 header names and the 17 entries of `fields` must keep the same order.
QByteArray Csv(const AnalysisResult& result) {
    QByteArray out =
        "package,item,name,type,seen,answered,facility,sd,discrimination,upper_lower_27,mean_seconds,mean_visits,"
        "calculator_visits,formulary_visits,guide_visits,help_visits,flags\n";
    for (const PackageAnalysis& package : result.packages) {
        for (int i = 0; i < int(package.items.size()); ++i) {
            const ItemFigures f = FiguresOfItem(package, i);
            QStringList flags;
            for (const ItemFlag flag : f.flags) flags.append(FlagCode(flag));
            // FigureText would write a dash for a missing figure; an empty cell keeps the column
            // numeric for spreadsheets. Six decimals are kept here against the default three.
            const auto empty = [](const std::optional<double>& v) { return v ? FigureText(v, 6) : QString(); };
            const QStringList fields = {
                package.id, QString::number(f.number), f.name, f.type, QString::number(f.seen),
                f.answered ? QString::number(*f.answered) : QString(), empty(f.facility), empty(f.deviation),
                empty(f.discrimination), empty(f.upperLower), empty(f.meanSeconds), empty(f.meanVisits),
                QString::number(f.calculator), QString::number(f.formulary), QString::number(f.guide),
                QString::number(f.help), flags.join(' ')};
            // The comma goes before each field except the first, so no row ends in a stray
            // separator.
            for (qsizetype k = 0; k < fields.size(); ++k) out += (k ? "," : "") + CsvField(fields[k]);
            out += '\n';
        }
    }
    return out;
}

// Pads but never cuts: a name longer than its column is shown whole and pushes the rest of its
// line to the right.
QString Padded(const QString& text, int width, bool right = false) {
    return right ? text.rightJustified(width, ' ') : text.leftJustified(width, ' ');
}

QByteArray Table(const AnalysisResult& result) {
    QString out;
    // result.files counts the skipped files too, so 10 files with 2 skipped are shown as 8
    // analysed.
    out += QStringLiteral("%1 files read, %2 analysed, %3 skipped\n")
               .arg(result.files)
               .arg(result.files - qint64(result.skipped.size()))
               .arg(result.skipped.size());
    // Both texts go into one arg() call, which fills the places at once; a file name containing
    // "%2" is then not taken for a placeholder.
    for (const SkippedFile& s : result.skipped) out += QStringLiteral("  skipped %1: %2\n").arg(s.file, s.reason);
    for (const PackageAnalysis& package : result.packages) {
        const TestFigures t = FiguresOfTest(package);
        out += QStringLiteral("\npackage %1: %2 items, %3 candidates (%4 finished)\n")
                   .arg(package.id).arg(t.items).arg(t.candidates).arg(t.finished);
        out += QStringLiteral("  totals: mean %1  median %2  sd %3  min %4  max %5\n")
                   .arg(FigureText(t.mean), FigureText(t.median), FigureText(t.deviation), FigureText(t.minimum),
                        FigureText(t.maximum));
        out += QStringLiteral("  reliability: %1 %2  standard error of measurement %3\n")
                   .arg(t.kr20 ? "KR-20" : "Cronbach's alpha", FigureText(t.alpha), FigureText(t.measurementError));
        // The spacing follows the widths given to Padded in the rows below (4, 25, 4, 6, 8, 8, 6,
        // ...). Changing a width means changing this heading as well.
        out += QStringLiteral("  #    item                      type   seen answered facility     sd   r_it    D27"
                              "   time visits calc form guide help  flags\n");
        for (int i = 0; i < int(package.items.size()); ++i) {
            const ItemFigures f = FiguresOfItem(package, i);
            QStringList reasons;
            for (const ItemFlag flag : f.flags) reasons.append(FlagReason(flag));
            // Text columns are padded on the right and numbers on the left, so digits line up. The
            // dash for an unknown count is one character and keeps the alignment.
            out += "  " + Padded(QString::number(f.number), 4) + ' ' + Padded(f.name, 25) + ' ' + Padded(f.type, 4) +
                   ' ' + Padded(QString::number(f.seen), 6, true) + ' ' +
                   Padded(f.answered ? QString::number(*f.answered) : QStringLiteral("—"), 8, true) + ' ' +
                   Padded(FigureText(f.facility), 8, true) + ' ' + Padded(FigureText(f.deviation), 6, true) + ' ' +
                   Padded(FigureText(f.discrimination), 6, true) + ' ' + Padded(FigureText(f.upperLower), 6, true) +
                   ' ' + Padded(FigureText(f.meanSeconds, 1), 6, true) + ' ' +
                   Padded(FigureText(f.meanVisits, 2), 6, true) + ' ' + Padded(QString::number(f.calculator), 4, true) +
                   ' ' + Padded(QString::number(f.formulary), 4, true) + ' ' +
                   Padded(QString::number(f.guide), 5, true) + ' ' + Padded(QString::number(f.help), 4, true) + "  " +
                   reasons.join("; ") + '\n';
            // Items without option rows add nothing here. The star marks the correct option.
            for (const OptionFigures& o : f.options)
                out += QStringLiteral("         %1 %2 chosen %3 (%4)  r_rest %5\n")
                           .arg(Padded(o.label, 14), o.correct ? QStringLiteral("*") : QStringLiteral(" "))
                           .arg(o.chosen)
                           .arg(FigureText(o.share))
                           .arg(FigureText(o.restCorrelation));
        }
    }
    return out.toUtf8();
}

// Reads a number that must be there: a missing key, a null or a string throws FormatError instead
// of passing as 0 and quietly lowering a sum.
double Number(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) throw FormatError(std::string("analysis part: \"") + key + "\" is missing");
    return value.toDouble();
}

// Rebuilds a package from its "sums" object alone. The id is computed again from the key, so the
// "id" in the JSON has no influence, and names and types also come from the key, since SumsJson
// does not repeat them per item.
PackageAnalysis PackageFromJson(const QJsonObject& object) {
    const QJsonObject sums = object.value("sums").toObject();
    PackageAnalysis package;
    package.key = QByteArray::fromBase64(sums.value("key_base64").toString().toLatin1());
    package.id = PackageIdOf(package.key);
    package.finished = qint64(Number(sums, "finished"));
    package.scores = ScoreStatistics::FromJson(sums.value("scores").toObject());
    // Every item's line in the key ends in a line feed, so the split leaves one empty piece at the
    // end: "Q1|2\nQ2|5\n" gives "Q1|2", "Q2|5" and "".
    const QList<QByteArray> lines = package.key.split('\n');
    const QJsonArray items = sums.value("items").toArray();
    // The loop below indexes `lines` by item, and Merge later relies on equal keys meaning equal
    // item counts, so all three sizes must agree. The empty key needs its own test: it splits into
    // one empty piece and would match a package of zero items.
    if (package.key.isEmpty() || items.size() != package.scores.Items() || lines.size() != items.size() + 1)
        throw FormatError("analysis part: the package's items do not match its key");
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject in = items[i].toObject();
        ItemFacts f;
        // The type follows the last bar, so a name that contains bars stays whole: "A|B|3" gives
        // the name "A|B" and the type "3".
        const qsizetype bar = lines[i].lastIndexOf('|');
        f.name = lines[i].left(bar);
        f.type = lines[i].mid(bar + 1);
        f.seen = qint64(Number(in, "seen"));
        f.answered = qint64(Number(in, "answered"));
        f.answerKnown = qint64(Number(in, "answer_known"));
        f.seconds = qint64(Number(in, "seconds"));
        f.visits = qint64(Number(in, "visits"));
        f.calculator = qint64(Number(in, "calculator"));
        f.formulary = qint64(Number(in, "formulary"));
        f.guide = qint64(Number(in, "guide"));
        f.help = qint64(Number(in, "help"));
        f.correctOption = int(Number(in, "correct_option"));
        // Each option is the pair [chosen, rest sum] in row order, as SumsJson wrote it.
        for (const QJsonValue& option : in.value("options").toArray())
            f.options.push_back({qint64(option.toArray().at(0).toDouble()), option.toArray().at(1).toDouble()});
        package.items.push_back(std::move(f));
    }
    return package;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when a format is added. Table leaves the switch and is also the result for a value outside the
// enum.
QByteArray FormatAnalysis(const AnalysisResult& result, AnalysisFormat format) {
    switch (format) {
    case AnalysisFormat::Json: return Json(result);
    case AnalysisFormat::Csv: return Csv(result);
    case AnalysisFormat::Html: return HtmlReport(result);
    case AnalysisFormat::Table: break;
    }
    return Table(result);
}

// Text that fails to parse gives a null document, which is no object, so one test covers both bad
// syntax and a wrong top level. Missing "skipped" or "packages" arrays read as empty, whereas
// "files" is required.
AnalysisResult AnalysisFromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject()) throw FormatError("not an analysis written with --format json: " + error.errorString().toStdString());
    const QJsonObject root = document.object();
    AnalysisResult result;
    result.files = qint64(Number(root, "files"));
    for (const QJsonValue& s : root.value("skipped").toArray())
        result.skipped.push_back({s.toObject().value("file").toString(), s.toObject().value("reason").toString()});
    for (const QJsonValue& p : root.value("packages").toArray()) {
        // Without this test, a package lacking sums would fail further on with a message about a
        // single missing number.
        if (!p.toObject().contains("sums")) throw FormatError("analysis part: a package has no sums");
        result.packages.push_back(PackageFromJson(p.toObject()));
    }
    return result;
}

}  // namespace veldan::analysis
