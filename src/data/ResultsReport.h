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

// A side file that is in the results file but does not read (a damaged page or block).
struct UnreadableSideFile {
    QByteArray name;  // "Califica.txt", ...
    QString cause;
};

struct ResultsSummary {
    QString file;
    QByteArray ticket;
    QByteArray minutes;     // elapsed exam minutes stored at the finish
    bool finished = false;  // the finish event is in the log
    // The time limit of an exam that had one (the results file's timing file); 0 and empty else.
    int limitMinutes = 0;
    int extraMinutes = 0;
    QByteArray finishedBy;  // "time" or "candidate"; empty while the exam runs
    double total = 0;       // sum of the grades
    std::vector<ItemResult> items;
    // The figures that come from an unreadable side file are unknown, never 0: InfoExamen.txt
    // gives the ticket and minutes, Secuencia.txt the visits, times, tool use and the finish,
    // Califica.txt the grades and the total.
    std::vector<UnreadableSideFile> unreadable;

    bool Readable(const QByteArray& sideFile) const;
};

// Reads a results file (or an exam package) page by page: only the pages of the item table and
// the side files are read. Throws Error naming the file and the cause when it does not open with
// `password` or has no readable item table; a side file that does not read is listed in
// `unreadable` instead.
ResultsSummary ReadResults(const QString& path, const QByteArray& password);

// For readers that hold the package in a store: opens `packageBytes` in `store` and tells whether
// it is a package these keys can read (the password opens it and it has an item table), and the
// summary of the package open in `store` (as ReadResults, `file` naming it).
bool OpenReadablePackage(class PackageStore& store, const QByteArray& packageBytes, const QByteArray& password);
ResultsSummary SummariseResults(const QString& file, const class PackageStore& store);

// Every format shows unknown figures as unknown: "unreadable" in the table and the CSV, null in
// JSON, where each file also lists its unreadable side files with their causes.
enum class ReportFormat { Table, Csv, Json };
QByteArray FormatReport(const std::vector<ResultsSummary>& results, ReportFormat format);

}  // namespace veldan
