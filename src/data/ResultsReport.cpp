/*
 * Turns results files into a report in JSON, CSV or a text table. ReadResults opens a file's
 * container and SummariseResults takes the one a store has open; both pass it to Summarise, which
 * reads the item table, side files and timing into one ResultsSummary, with CountVisits adding the
 * visit figures. FormatReport then prints a list of summaries. A side file that fails to read does
 * not stop the report: ReadSideFile notes it in `unreadable`, and the formatters ask Readable so
 * that they can mark the affected figures.
 */
#include "data/ResultsReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "base/TextLines.h"
#include "base/TextUtils.h"
#include "data/ExamTiming.h"
#include "data/IniText.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

namespace {

const QByteArray kUnreadable = "unreadable";

// Visit records of Secuencia.txt grouped by item number, in one pass over the log. Reports read
// thousands of files, so the record's few keys are picked out without building a map.
void CountVisits(const QByteArrayList& eventLog, std::vector<ItemResult>& items) {
    // The record being read, from one section header to the next. Number 0 fits no item: it stays
    // when a section has no NUMREACTIVO line, as in those LogEvent writes, or one that does not
    // parse.
    struct Visit {
        int number = 0;
        qint64 seconds = 0;
        bool calculator = false, formulary = false, guide = false, help = false;
    } visit;
    bool inRecord = false;
    // Books the finished record on its item and clears it for the next. Items sit at number - 1; a
    // record without a number or with one beyond the table is dropped. Example: NUMREACTIVO=2,
    // TIEMPO=35 and GUIA=x add 1 visit, 35 seconds and 1 guide visit to items[1].
    const auto flush = [&] {
        if (inRecord && visit.number >= 1 && visit.number <= static_cast<int>(items.size())) {
            ItemResult& item = items[visit.number - 1];
            ++item.visits;
            item.seconds += visit.seconds;
            item.calculatorVisits += visit.calculator;
            item.formularyVisits += visit.formulary;
            item.guideVisits += visit.guide;
            item.helpVisits += visit.help;
        }
        visit = Visit{};
    };
    // `keyLength` counts the "=" too; the startsWith test before each use guarantees that the line
    // is that long, as sliced requires.
    const auto value = [](const QByteArray& line, qsizetype keyLength) {
        return QByteArrayView(line).sliced(keyLength);
    };
    for (const QByteArray& line : eventLog) {
        if (line.startsWith('[')) {
            flush();
            inRecord = true;
        } else if (line.startsWith("NUMREACTIVO=")) {
            visit.number = ParseIntOr(value(line, 12).toByteArray(), 0);
        } else if (line.startsWith("TIEMPO=")) {
            visit.seconds = ParseIntOr(value(line, 7).toByteArray(), 0);
        } else if (line.startsWith("CALCULADORA=")) {
            // Longer than the key alone means the log is not empty: "CALCULADORA=" has 12
            // characters, so 13 or more count as use. USA_CALCULADORA lines start differently and
            // are not counted.
            visit.calculator = line.size() > 12;
        } else if (line.startsWith("FORMULARIO=")) {
            visit.formulary = line.size() > 11;
        } else if (line.startsWith("GUIA=")) {
            visit.guide = line.size() > 5;
        } else if (line.startsWith("COMO_RESPONDER=")) {
            visit.help = line.size() > 15;
        }
    }
    // The last record has no header after it to close it.
    flush();
}

// Quotes only a field that needs it, doubling the inner quotes first: 5" x becomes "5"" x".
QByteArray CsvField(const QByteArray& text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n')) return text;
    return '"' + QByteArray(text).replace("\"", "\"\"") + '"';
}

QByteArray Utf8(const QByteArray& cp1252) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and the test
    // would miss them. One such byte sends the whole text through the decoder.
    for (const char c : cp1252)
        if (static_cast<unsigned char>(c) >= 0x80) return DecodeCp1252(cp1252).toUtf8();
    return cp1252;  // plain ASCII is the same in both
}

QByteArray Padded(const QByteArray& text, int width) {
    // Counts characters, not bytes, so that accented names line up: "año" is 4 bytes but 3
    // characters and gets 2 spaces at width 5. Longer text is not cut and pushes the rest of its
    // row to the right.
    const int length = static_cast<int>(QString::fromUtf8(text).size());
    return text + QByteArray(std::max(0, width - length), ' ');
}

// The lines of a side file; empty when it is missing. A file that is there but does not read is
// recorded in `summary.unreadable`.
QByteArrayList ReadSideFile(SingleFileSystem& container, const QByteArray& name, ResultsSummary& summary) {
    // A missing file leaves no note, so Readable stays true for it and the report shows the
    // figures of an empty file, such as 0 visits.
    if (!container.FileExists(name)) return {};
    try {
        return LinesFromText(container.ReadFile(name));
    } catch (const Error& e) {
        summary.unreadable.push_back({name, QString::fromUtf8(e.what())});
        return {};
    }
}

ResultsSummary Summarise(const QString& path, SingleFileSystem& container) {
    ResultsSummary summary;
    summary.file = path;
    // Throws on each call, so nothing after a call to it runs. The path leads the message so that
    // a run over many files shows which one failed.
    const auto refuse = [&](const QString& cause) { throw Error((path + QStringLiteral(": ") + cause).toStdString()); };
    if (!container.FileExists(PackageStore::kItemTable))
        refuse(QStringLiteral("no Reactivos.cfg: not a results file or exam package"));
    QByteArrayList table;
    try {
        table = LinesFromText(container.ReadFile(PackageStore::kItemTable));
    } catch (const Error& e) {
        refuse(QString::fromUtf8(e.what()));
    }
    if (table.isEmpty()) refuse(QStringLiteral("Reactivos.cfg lists no item"));

    const QByteArrayList examInfo = ReadSideFile(container, PackageStore::kExamInfo, summary);
    const QByteArrayList eventLog = ReadSideFile(container, PackageStore::kEventLog, summary);
    const QByteArrayList gradeLines = ReadSideFile(container, PackageStore::kGrades, summary);
    // Not shown, but a results file whose side file is damaged is not a sound one.
    ReadSideFile(container, PackageStore::kTimes, summary);
    ReadSideFile(container, PackageStore::kMachineInfo, summary);

    summary.ticket = examInfo.value(0);
    summary.minutes = examInfo.value(1);
    // The opening quote is part of the match, so the logged event text has to begin with it, as
    // the one RepairSideFiles logs does. One such line anywhere in the log is enough.
    for (const QByteArray& line : eventLog)
        if (line.startsWith("EVENTO=\"MSG08")) summary.finished = true;
    if (container.FileExists(ExamTiming::kFileName)) {
        try {
            // Parsed into a local first, so a damaged timing file leaves the summary's timing
            // fields at their initial values and only adds a note.
            const ExamTiming timing = ExamTiming::FromText(container.ReadFile(ExamTiming::kFileName));
            summary.limitMinutes = timing.limitMinutes;
            summary.extraMinutes = timing.extraMinutes;
            summary.finishedBy = timing.finishReason;
        } catch (const Error& e) {
            summary.unreadable.push_back({ExamTiming::kFileName, QString::fromUtf8(e.what())});
        }
    }

    const IniText grades(gradeLines);
    summary.items.reserve(static_cast<size_t>(table.size()));
    for (int n = 1; n <= table.size(); ++n) {
        // One split per line (the store's readers would split it once per field).
        const QByteArrayList fields = SplitFields(table[n - 1], "|");
        // Positions here count from 0, the store's fields from 1: value(0) is field 1, fields[1]
        // field 2, value(5) field 6. The defaults follow ItemField and ItemState, so a line "A"
        // gives type "0" and state "0".
        ItemResult item;
        item.number = n;
        item.name = fields.value(0);
        item.type = fields.size() >= 2 ? fields[1] : QByteArray("0");
        item.state = fields.value(5).isEmpty() ? QByteArray("0") : fields[5];
        item.grade = grades.ReadString("REACTIVO_" + QByteArray::number(n), "CALIFICACION", {});
        // A missing or unparsable grade adds 0, while item.grade keeps the text so that the
        // formatters can still tell no grade from a grade of 0.
        summary.total += ParseFloatOr(item.grade, 0);
        summary.items.push_back(std::move(item));
    }
    // Runs after the loop because it finds items by position, and items[n - 1] has to be item n.
    CountVisits(eventLog, summary.items);
    return summary;
}

// Each figure as the format shows it: `text` when its side file read, "unreadable" otherwise.
struct Shown {
    const ResultsSummary& r;
    QByteArray Of(const QByteArray& sideFile, const QByteArray& text) const {
        return r.Readable(sideFile) ? text : kUnreadable;
    }
    // QJsonValue() is null, so a reader of the JSON can tell an unreadable figure from 0 or false.
    QJsonValue Json(const QByteArray& sideFile, const QJsonValue& value) const {
        return r.Readable(sideFile) ? value : QJsonValue();
    }
};

QByteArray Json(const std::vector<ResultsSummary>& results) {
    QJsonArray files;
    for (const ResultsSummary& r : results) {
        const Shown s{r};
        const QByteArray& log = PackageStore::kEventLog;
        QJsonArray items;
        for (const ItemResult& i : r.items) {
            items.append(QJsonObject{
                {"number", i.number}, {"name", QString::fromUtf8(Utf8(i.name))},
                {"type", QString::fromLatin1(i.type)}, {"state", QString::fromLatin1(i.state)},
                {"grade", s.Json(PackageStore::kGrades, i.grade.isEmpty() ? QJsonValue() : ParseFloatOr(i.grade, 0))},
                {"seconds", s.Json(log, i.seconds)}, {"visits", s.Json(log, i.visits)},
                {"calculator", s.Json(log, i.calculatorVisits)}, {"formulary", s.Json(log, i.formularyVisits)},
                {"guide", s.Json(log, i.guideVisits)}, {"help", s.Json(log, i.helpVisits)}});
        }
        QJsonArray unreadable;
        for (const UnreadableSideFile& u : r.unreadable)
            unreadable.append(QJsonObject{{"file", QString::fromLatin1(u.name)}, {"cause", u.cause}});
        files.append(QJsonObject{{"file", r.file},
                                 {"ticket", s.Json(PackageStore::kExamInfo, QString::fromUtf8(Utf8(r.ticket)))},
                                 {"minutes", s.Json(PackageStore::kExamInfo, QString::fromLatin1(r.minutes))},
                                 {"finished", s.Json(log, r.finished)},
                                 {"limitMinutes", r.limitMinutes > 0 ? QJsonValue(r.limitMinutes) : QJsonValue()},
                                 {"extraMinutes", r.limitMinutes > 0 ? QJsonValue(r.extraMinutes) : QJsonValue()},
                                 {"finishedBy", r.finishedBy.isEmpty() ? QJsonValue() : QString::fromLatin1(r.finishedBy)},
                                 {"total", s.Json(PackageStore::kGrades, r.total)},
                                 {"unreadable", unreadable},
                                 {"items", items}});
    }
    return QJsonDocument(files).toJson(QJsonDocument::Indented);
}

QByteArray Csv(const std::vector<ResultsSummary>& results) {
    // Appended piece by piece into one buffer: a report covers hundreds of thousands of rows.
    QByteArray out;
    // One row per item over all files. 96 bytes a row is an estimate used only for reserving,
    // 96128 bytes in all for 1000 rows; longer rows just make the buffer grow.
    qsizetype rows = 0;
    for (const ResultsSummary& r : results) rows += static_cast<qsizetype>(r.items.size());
    out.reserve(rows * 96 + 128);
    out += "file,ticket,item,name,type,state,grade,seconds,visits,calculator,formulary,guide,help,"
           "limit_minutes,extra_minutes,finished_by\n";
    for (const ResultsSummary& r : results) {
        const Shown s{r};
        // The time limit of a timed exam; empty for an exam without one.
        const QByteArray timing = r.limitMinutes > 0 ? ',' + QByteArray::number(r.limitMinutes) + ',' +
                                                           QByteArray::number(r.extraMinutes) + ',' + CsvField(r.finishedBy)
                                                     : QByteArray(",,,");
        const bool logReadable = r.Readable(PackageStore::kEventLog);
        const QByteArray prefix =
            CsvField(r.file.toUtf8()) + ',' + CsvField(s.Of(PackageStore::kExamInfo, Utf8(r.ticket))) + ',';
        for (const ItemResult& i : r.items) {
            out.append(prefix).append(QByteArray::number(i.number)).append(',');
            out.append(CsvField(Utf8(i.name))).append(',').append(CsvField(i.type)).append(',');
            out.append(CsvField(i.state)).append(',');
            out.append(CsvField(s.Of(PackageStore::kGrades, i.grade))).append(',');
            const qint64 counts[] = {i.seconds, i.visits, i.calculatorVisits, i.formularyVisits, i.guideVisits,
                                     i.helpVisits};
            for (std::size_t k = 0; k < std::size(counts); ++k) {
                out.append(logReadable ? QByteArray::number(counts[k]) : kUnreadable);
                if (k + 1 < std::size(counts)) out.append(',');
            }
            // `timing` begins with its own comma since the last count has none: ",60,10,x" for a
            // limit of 60 and 10 extra minutes, or ",,," for three empty cells. Either way a row
            // has the heading's 16 columns.
            out.append(timing).append('\n');
        }
    }
    return out;
}

QByteArray Table(const std::vector<ResultsSummary>& results) {
    QByteArray out;
    for (const ResultsSummary& r : results) {
        const Shown s{r};
        const QByteArray& log = PackageStore::kEventLog;
        const QByteArray finished = r.finished ? "finished" : "not finished";
        out += r.file.toUtf8() + "  ticket " + s.Of(PackageStore::kExamInfo, Utf8(r.ticket)) + "  minutes " +
               s.Of(PackageStore::kExamInfo, r.minutes.isEmpty() ? "-" : r.minutes) + "  " +
               (r.Readable(log) ? finished : "finish " + kUnreadable) + "  total " +
               s.Of(PackageStore::kGrades, FormatGeneral(r.total));
        if (r.limitMinutes > 0)
            out += "  limit " + QByteArray::number(r.limitMinutes) + " + " + QByteArray::number(r.extraMinutes) +
                   " extra minutes" + (r.finishedBy.isEmpty() ? QByteArray() : "  ended by " + r.finishedBy);
        out += '\n';
        for (const UnreadableSideFile& u : r.unreadable) out += "  UNREADABLE " + u.name + ": " + u.cause.toUtf8() + '\n';
        // The column widths repeat the Padded widths in the loop below, each plus one space: 4,
        // 25, 4, 5, 10, 4, 6, 4, 4, 5. Change both together.
        out += "  #    item                      type state grade      time visits calc form guide help\n";
        // Narrow cells of an unreadable side file show "?"; the lines above say which and why.
        const auto cell = [&](const QByteArray& sideFile, const QByteArray& text) {
            return r.Readable(sideFile) ? text : QByteArray("?");
        };
        for (const ItemResult& i : r.items) {
            out += "  " + Padded(QByteArray::number(i.number), 4) + ' ' + Padded(Utf8(i.name), 25) + ' ' +
                   Padded(i.type, 4) + ' ' + Padded(i.state, 5) + ' ' +
                   Padded(cell(PackageStore::kGrades, i.grade.isEmpty() ? "-" : i.grade), 10) + ' ' +
                   Padded(cell(log, QByteArray::number(i.seconds)), 4) + ' ' +
                   Padded(cell(log, QByteArray::number(i.visits)), 6) + ' ' +
                   Padded(cell(log, QByteArray::number(i.calculatorVisits)), 4) + ' ' +
                   Padded(cell(log, QByteArray::number(i.formularyVisits)), 4) + ' ' +
                   Padded(cell(log, QByteArray::number(i.guideVisits)), 5) + ' ' +
                   cell(log, QByteArray::number(i.helpVisits)) + '\n';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

bool ResultsSummary::Readable(const QByteArray& sideFile) const {
    return std::none_of(unreadable.begin(), unreadable.end(),
                        [&](const UnreadableSideFile& u) { return u.name == sideFile; });
}

ResultsSummary ReadResults(const QString& path, const QByteArray& password) {
    // Read page by page, not whole: a report touches a few pages of each file (directory, item
    // table, logs), not the item documents that make up most of it.
    const auto container = SingleFileSystem::OpenFileForReading(path, password);
    return Summarise(path, *container);
}

// The order matters: ItemContainer() is known to be set only once OpenPackage has succeeded.
// ItemCount is asked as well because OpenPackage returns true even when the item table is missing
// or does not read.
bool OpenReadablePackage(PackageStore& store, const QByteArray& packageBytes, const QByteArray& password) {
    return store.OpenPackage(packageBytes, password) && store.ItemContainer()->PasswordMatches() &&
           store.ItemCount() > 0;
}

// Reads the store's container, not its lists in memory, so changes not yet stored are absent from
// the report. `file` only labels the summary and the messages.
ResultsSummary SummariseResults(const QString& file, const PackageStore& store) {
    if (store.ItemContainer() == nullptr) throw Error((file + QStringLiteral(": no package is open")).toStdString());
    return Summarise(file, *store.ItemContainer());
}

QByteArray FormatReport(const std::vector<ResultsSummary>& results, ReportFormat format) {
    switch (format) {
        case ReportFormat::Json: return Json(results);
        case ReportFormat::Csv: return Csv(results);
        case ReportFormat::Table: break;
    }
    return Table(results);
}

}  // namespace veldan
