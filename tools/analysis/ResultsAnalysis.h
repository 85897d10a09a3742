#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "ScoreStatistics.h"

namespace veldan::analysis {

// Candidates who chose one row of a multiple-choice item, and the sum of their rest-of-test
// scores (their total without this item).
struct OptionSums {
    qint64 chosen = 0;
    double restSum = 0;
};

// What the results files say of one item beyond its scores, summed over candidates.
struct ItemFacts {
    QByteArray name;  // Windows-1252, as in the item table
    QByteArray type;
    qint64 seen = 0;         // visited or marked in the item table
    qint64 answered = 0;     // the item's model says the candidate answered
    qint64 answerKnown = 0;  // candidates whose document its model could read
    qint64 seconds = 0, visits = 0;
    qint64 calculator = 0, formulary = 0, guide = 0, help = 0;  // visits with each tool used
    // Multiple choice only: rows 0 (nothing chosen), 1..options, options + 1 ("No sé").
    int correctOption = 0;
    std::vector<OptionSums> options;
};

// Everything gathered for one exam package (the results files whose item tables name the same
// items of the same types, in the same order).
struct PackageAnalysis {
    QByteArray key;  // the item table's names and types, one "name|type" a line
    QString id;      // a short stable name for the package, from the key
    std::vector<ItemFacts> items;
    ScoreStatistics scores;
    qint64 finished = 0;

    // Adds another part of the same package; throws Error when the keys differ.
    void Merge(const PackageAnalysis& other);
};

struct SkippedFile {
    QString file;
    QString reason;
};

struct AnalysisResult {
    std::vector<PackageAnalysis> packages;  // ordered by id
    std::vector<SkippedFile> skipped;       // ordered by file
    qint64 files = 0;                       // files read, skipped ones included
};

// The results files that the command line names: files as they are, folders searched
// recursively for "*.dat" files, and glob patterns ("*", "?", "[...]") in the last path
// component expanded. Returned sorted and without duplicates. A name that matches nothing is
// returned as it is, so that it is reported as skipped.
QStringList ExpandResultsArguments(const QStringList& arguments);

// Reads every file on `threads` threads (0: one per core), each keeping its own sums, and merges
// them. Memory does not grow with the number of files, only with the packages and skipped files.
AnalysisResult AnalyseResults(const QStringList& files, const QByteArray& password, int threads = 0);

// The short name of a package: the first eight hexadecimal digits of its key's SHA-1.
QString PackageIdOf(const QByteArray& key);

// Merges analyses of parts of the same candidates (by package key).
AnalysisResult MergeAnalyses(const std::vector<AnalysisResult>& parts);

}  // namespace veldan::analysis
