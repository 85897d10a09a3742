#include "data/ResultsReport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/Errors.h"
#include "data/FileIo.h"
#include "data/IniText.h"
#include "data/NumberText.h"
#include "data/Paquetes.h"
#include "data/TextUtils.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

namespace {

// Visit records of Secuencia.txt grouped by item number, in one pass over the log.
void CountVisits(const QByteArrayList& eventLog, std::vector<ItemResult>& items) {
    int current = 0;
    QHash<QByteArray, QByteArray> record;
    const auto flush = [&] {
        const int n = ParseIntOr(record.value("NUMREACTIVO"), 0);
        if (n >= 1 && n <= static_cast<int>(items.size())) {
            ItemResult& item = items[n - 1];
            ++item.visits;
            item.seconds += ParseIntOr(record.value("TIEMPO"), 0);
            item.calculatorVisits += !record.value("CALCULADORA").isEmpty();
            item.formularyVisits += !record.value("FORMULARIO").isEmpty();
            item.guideVisits += !record.value("GUIA").isEmpty();
            item.helpVisits += !record.value("COMO_RESPONDER").isEmpty();
        }
        record.clear();
    };
    for (const QByteArray& line : eventLog) {
        if (line.startsWith('[')) {
            if (current++) flush();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) record.insert(line.left(eq).toUpper(), line.mid(eq + 1));
    }
    if (current) flush();
}

QByteArray CsvField(const QByteArray& text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n')) return text;
    return '"' + QByteArray(text).replace("\"", "\"\"") + '"';
}

QByteArray Utf8(const QByteArray& cp1252) { return DecodeCp1252(cp1252).toUtf8(); }

QByteArray Padded(const QByteArray& text, int width) {
    const int length = static_cast<int>(QString::fromUtf8(text).size());
    return text + QByteArray(std::max(0, width - length), ' ');
}

}  // namespace

ResultsSummary SummariseResults(const QString& file, const TFPaquetes& store) {
    ResultsSummary summary;
    summary.file = file;
    summary.ticket = store.ExamInfo().value(0);
    summary.minutes = store.ExamInfo().value(1);
    for (const QByteArray& line : store.EventLog())
        if (line.startsWith("EVENTO=\"MSG08")) summary.finished = true;

    const IniText grades(store.Grades());
    for (int n = 1; n <= store.ItemCount(); ++n) {
        ItemResult item;
        item.number = n;
        item.name = store.ItemName(n);
        item.type = store.ItemField(n, 2);
        item.state = store.ItemState(n);
        item.grade = grades.ReadString("REACTIVO_" + QByteArray::number(n), "CALIFICACION", {});
        summary.total += ParseFloatOr(item.grade, 0);
        summary.items.push_back(item);
    }
    CountVisits(store.EventLog(), summary.items);
    return summary;
}

ResultsSummary ReadResults(const QString& path, const QByteArray& password) {
    TFPaquetes store;
    if (!store.OpenPackage(ReadWholeFile(path), password) || !store.ItemContainer()->PasswordMatches() ||
        store.ItemCount() == 0)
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
        out += "file,ticket,item,name,type,state,grade,seconds,visits,calculator,formulary,guide,help\n";
        for (const ResultsSummary& r : results) {
            const QByteArray prefix = CsvField(r.file.toUtf8()) + ',' + CsvField(Utf8(r.ticket)) + ',';
            for (const ItemResult& i : r.items) {
                out += prefix + QByteArray::number(i.number) + ',' + CsvField(Utf8(i.name)) + ',' + CsvField(i.type) +
                       ',' + CsvField(i.state) + ',' + CsvField(i.grade) + ',' + QByteArray::number(i.seconds) + ',' +
                       QByteArray::number(i.visits) + ',' + QByteArray::number(i.calculatorVisits) + ',' +
                       QByteArray::number(i.formularyVisits) + ',' + QByteArray::number(i.guideVisits) + ',' +
                       QByteArray::number(i.helpVisits) + '\n';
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
