#include "data/ResultsReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/FileIo.h"
#include "data/IniText.h"
#include "base/NumberText.h"
#include "data/PackageStore.h"
#include "base/TextUtils.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

namespace {

// Visit records of Secuencia.txt grouped by item number, in one pass over the log. Reports read
// thousands of files, so the record's few keys are picked out without building a map.
void CountVisits(const QByteArrayList& eventLog, std::vector<ItemResult>& items) {
    struct Visit {
        int number = 0;
        qint64 seconds = 0;
        bool calculator = false, formulary = false, guide = false, help = false;
    } visit;
    bool inRecord = false;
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
            visit.calculator = line.size() > 12;
        } else if (line.startsWith("FORMULARIO=")) {
            visit.formulary = line.size() > 11;
        } else if (line.startsWith("GUIA=")) {
            visit.guide = line.size() > 5;
        } else if (line.startsWith("COMO_RESPONDER=")) {
            visit.help = line.size() > 15;
        }
    }
    flush();
}

QByteArray CsvField(const QByteArray& text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n')) return text;
    return '"' + QByteArray(text).replace("\"", "\"\"") + '"';
}

QByteArray Utf8(const QByteArray& cp1252) {
    for (const char c : cp1252)
        if (static_cast<unsigned char>(c) >= 0x80) return DecodeCp1252(cp1252).toUtf8();
    return cp1252;  // plain ASCII is the same in both
}

QByteArray Padded(const QByteArray& text, int width) {
    const int length = static_cast<int>(QString::fromUtf8(text).size());
    return text + QByteArray(std::max(0, width - length), ' ');
}

}  // namespace

ResultsSummary SummariseResults(const QString& file, const PackageStore& store) {
    ResultsSummary summary;
    summary.file = file;
    summary.ticket = store.ExamInfo().value(0);
    summary.minutes = store.ExamInfo().value(1);
    for (const QByteArray& line : store.EventLog())
        if (line.startsWith("EVENTO=\"MSG08")) summary.finished = true;

    const IniText grades(store.Grades());
    summary.items.reserve(static_cast<size_t>(store.ItemCount()));
    for (int n = 1; n <= store.ItemCount(); ++n) {
        // One split per line (the store's readers would split it once per field).
        const QByteArrayList fields = SplitFields(store.ItemTable()[n - 1], "|");
        ItemResult item;
        item.number = n;
        item.name = fields.value(0);
        item.type = fields.size() >= 2 ? fields[1] : QByteArray("0");
        item.state = fields.value(5).isEmpty() ? QByteArray("0") : fields[5];
        item.grade = grades.ReadString("REACTIVO_" + QByteArray::number(n), "CALIFICACION", {});
        summary.total += ParseFloatOr(item.grade, 0);
        summary.items.push_back(std::move(item));
    }
    CountVisits(store.EventLog(), summary.items);
    return summary;
}

bool OpenReadablePackage(PackageStore& store, const QByteArray& packageBytes, const QByteArray& password) {
    return store.OpenPackage(packageBytes, password) && store.ItemContainer()->PasswordMatches() &&
           store.ItemCount() > 0;
}

ResultsSummary ReadResults(const QString& path, const QByteArray& password) {
    // Mapped, not read: a report touches a few pages of each file (directory, item table, logs),
    // not the item documents that make up most of it. Results files are only ever replaced by
    // renaming a new file over them, so the mapped one cannot shrink under us.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.readAll();
    PackageStore store;  // destroyed before `file` unmaps
    store.SetRecordAccess(false);
    if (!OpenReadablePackage(store, bytes, password))
        throw Error(QStringLiteral("%1: wrong password or damaged package").arg(path).toStdString());
    return SummariseResults(path, store);
}

QByteArray FormatReport(const std::vector<ResultsSummary>& results, ReportFormat format) {
    QByteArray out;
    if (format == ReportFormat::Json) {
        QJsonArray files;
        for (const ResultsSummary& r : results) {
            QJsonArray items;
            for (const ItemResult& i : r.items) {
                items.append(QJsonObject{
                    {"number", i.number}, {"name", QString::fromUtf8(Utf8(i.name))},
                    {"type", QString::fromLatin1(i.type)}, {"state", QString::fromLatin1(i.state)},
                    {"grade", i.grade.isEmpty() ? QJsonValue() : QJsonValue(ParseFloatOr(i.grade, 0))},
                    {"seconds", i.seconds}, {"visits", i.visits}, {"calculator", i.calculatorVisits},
                    {"formulary", i.formularyVisits}, {"guide", i.guideVisits}, {"help", i.helpVisits}});
            }
            files.append(QJsonObject{{"file", r.file}, {"ticket", QString::fromUtf8(Utf8(r.ticket))},
                                     {"minutes", QString::fromLatin1(r.minutes)}, {"finished", r.finished},
                                     {"total", r.total}, {"items", items}});
        }
        return QJsonDocument(files).toJson(QJsonDocument::Indented);
    }
    if (format == ReportFormat::Csv) {
        // Appended piece by piece into one buffer: a report covers hundreds of thousands of rows.
        qsizetype rows = 0;
        for (const ResultsSummary& r : results) rows += static_cast<qsizetype>(r.items.size());
        out.reserve(rows * 96 + 128);
        out += "file,ticket,item,name,type,state,grade,seconds,visits,calculator,formulary,guide,help\n";
        for (const ResultsSummary& r : results) {
            const QByteArray prefix = CsvField(r.file.toUtf8()) + ',' + CsvField(Utf8(r.ticket)) + ',';
            for (const ItemResult& i : r.items) {
                out.append(prefix).append(QByteArray::number(i.number)).append(',');
                out.append(CsvField(Utf8(i.name))).append(',').append(CsvField(i.type)).append(',');
                out.append(CsvField(i.state)).append(',').append(CsvField(i.grade)).append(',');
                for (const qint64 n : {i.seconds, qint64(i.visits), qint64(i.calculatorVisits),
                                       qint64(i.formularyVisits), qint64(i.guideVisits)})
                    out.append(QByteArray::number(n)).append(',');
                out.append(QByteArray::number(i.helpVisits)).append('\n');
            }
        }
        return out;
    }
    for (const ResultsSummary& r : results) {
        out += r.file.toUtf8() + "  ticket " + Utf8(r.ticket) + "  minutes " + (r.minutes.isEmpty() ? "-" : r.minutes) +
               (r.finished ? "  finished" : "  not finished") + "  total " + FormatGeneral(r.total) + '\n';
        out += "  #    item                      type state grade      time visits calc form guide help\n";
        for (const ItemResult& i : r.items) {
            out += "  " + Padded(QByteArray::number(i.number), 4) + ' ' + Padded(Utf8(i.name), 25) + ' ' +
                   Padded(i.type, 4) + ' ' + Padded(i.state, 5) + ' ' + Padded(i.grade.isEmpty() ? "-" : i.grade, 10) +
                   ' ' + Padded(QByteArray::number(i.seconds), 4) + ' ' + Padded(QByteArray::number(i.visits), 6) +
                   ' ' + Padded(QByteArray::number(i.calculatorVisits), 4) + ' ' +
                   Padded(QByteArray::number(i.formularyVisits), 4) + ' ' + Padded(QByteArray::number(i.guideVisits), 5) +
                   ' ' + QByteArray::number(i.helpVisits) + '\n';
        }
        out += '\n';
    }
    return out;
}

}  // namespace veldan
