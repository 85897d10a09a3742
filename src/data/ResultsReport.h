#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace veldan {

// What one results file says about one item.
struct ItemResult {
    int number = 0;
    QByteArray name;
    QByteArray type;      // field 2 of the item table
    QByteArray state;     // "0" not visited, "1" visited, "2" marked
    QByteArray grade;     // CALIFICACION as stored; empty when never graded
    qint64 seconds = 0;   // sum of the stays of every visit
    int visits = 0;
    int calculatorVisits = 0;  // visits with calculator keys pressed
    int formularyVisits = 0;   // visits with the formulary opened
    int guideVisits = 0;
    int helpVisits = 0;
};

struct ResultsSummary {
    QString file;
    QByteArray ticket;
    QByteArray minutes;  // elapsed exam minutes stored at the finish
    bool finished = false;  // the finish event is in the log
    double total = 0;       // sum of the grades
    std::vector<ItemResult> items;
};

// Opens `packageBytes` in `store` and tells whether it is a package these keys can read: the
// password opens it and it has an item table.
bool OpenReadablePackage(class PackageStore& store, const QByteArray& packageBytes, const QByteArray& password);

// Reads a results file (or an exam package). Throws Error "wrong password or damaged package"
// when it does not open as a package with an item table.
ResultsSummary ReadResults(const QString& path, const QByteArray& password);
ResultsSummary SummariseResults(const QString& file, const class PackageStore& store);

enum class ReportFormat { Table, Csv, Json };
QByteArray FormatReport(const std::vector<ResultsSummary>& results, ReportFormat format);

}  // namespace veldan
