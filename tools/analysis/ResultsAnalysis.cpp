/*
 * Reads results files into sums per exam package and combines such sums. AnalyseResults shares the
 * files among threads; each thread fills its own PackageMap through ReadOne and AddCandidate, and
 * the maps are merged after all threads have ended. MergeAnalyses joins finished analyses by the
 * same route, MergeInto and then Collect. What ties everything together is the package key, the
 * ordered list of item names and types: equal keys mean the same items at the same positions, so
 * sums can be added index by index.
 */
#include "ResultsAnalysis.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "data/PackageStore.h"
#include "data/ResultsReport.h"
#include "items/ItemModelFactory.h"
#include "items/choice/ChoiceItemModel.h"

namespace veldan::analysis {
namespace {

// Two files belong together only if their items have the same names and types in the same order.
// Swapping two items gives another key and thus a separate package.
QByteArray PackageKey(const ResultsSummary& summary) {
    QByteArray key;
    for (const ItemResult& item : summary.items) key += item.name + '|' + item.type + '\n';
    return key;
}

// Creates one entry for each item of the summary, in its order; AddCandidate relies on this when
// it uses the same index for both lists.
PackageAnalysis EmptyPackage(const ResultsSummary& summary, const QByteArray& key) {
    PackageAnalysis package;
    package.key = key;
    package.id = PackageIdOf(key);
    package.scores = ScoreStatistics(int(summary.items.size()));
    for (const ItemResult& item : summary.items) {
        ItemFacts facts;
        facts.name = item.name;
        facts.type = item.type;
        package.items.push_back(std::move(facts));
    }
    return package;
}

// What the item's model reads from the candidate's stored answer.
struct StoredAnswer {
    // Stays false when there is no model for the type, no stored item or no readable document.
    // This keeps "not answered" apart from "cannot tell".
    bool known = false;
    bool answered = false;
    int choiceRow = -1;  // multiple choice: the chosen row, 0 for none
    int optionCount = 0, correctOption = 0;
};

// Item numbers start at 1 here, while the lists of the callers start at 0.
StoredAnswer ReadStoredAnswer(const PackageStore& store, int number, int type) {
    StoredAnswer answer;
    std::unique_ptr<ItemModel> model = CreateItemModel(type);
    MemoryStream document;
    if (!model || !store.ReadItem(number, document)) return answer;
    try {
        model->Load(document);
    } catch (const Error&) {
        // An answer the model cannot load only makes this item's answer unknown; the candidate's
        // grade, time and visits still count.
        return answer;
    }
    if (!model->HasDocument()) return answer;
    answer.known = true;
    answer.answered = model->IsAnswered();
    if (const auto* choice = dynamic_cast<const ChoiceItemModel*>(model.get())) {
        answer.choiceRow = choice->SelectedOption();
        answer.optionCount = choice->OptionCount();
        answer.correctOption = choice->CorrectOption();
    }
    return answer;
}

// One thread's sums: packages by key.
using PackageMap = std::map<QByteArray, PackageAnalysis>;

// Works in two passes, because the rest score of an item needs the candidate's whole total before
// the first item can be added.
void AddCandidate(PackageMap& packages, const PackageStore& store, const ResultsSummary& summary) {
    const QByteArray key = PackageKey(summary);
    auto found = packages.find(key);
    if (found == packages.end()) found = packages.emplace(key, EmptyPackage(summary, key)).first;
    PackageAnalysis& package = found->second;

    std::vector<double> scores;
    scores.reserve(summary.items.size());
    double total = 0;
    for (const ItemResult& item : summary.items) {
        // A grade that is not a number counts as 0, so the list keeps one score for each item.
        scores.push_back(ParseFloatOr(item.grade, 0));
        total += scores.back();
    }
    package.scores.Add(scores);
    package.finished += summary.finished;

    for (std::size_t i = 0; i < summary.items.size(); ++i) {
        const ItemResult& item = summary.items[i];
        ItemFacts& facts = package.items[i];
        // The comparison adds 1 or 0: an item counts as seen in any state other than "0".
        facts.seen += item.state != "0";
        facts.seconds += item.seconds;
        facts.visits += item.visits;
        facts.calculator += item.calculatorVisits;
        facts.formulary += item.formularyVisits;
        facts.guide += item.guideVisits;
        facts.help += item.helpVisits;

        const StoredAnswer answer = ReadStoredAnswer(store, int(i) + 1, ParseIntOr(item.type, 0));
        // Unknown answers raise neither answerKnown nor answered, so a share of the known answers
        // is not pulled down by unreadable ones.
        if (!answer.known) continue;
        ++facts.answerKnown;
        facts.answered += answer.answered;
        if (answer.choiceRow < 0) continue;
        // Rows: 0 nothing, 1..options, options + 1 "No sé"; an item whose options changed between
        // candidates keeps the widest table.
        const std::size_t rows = std::size_t(answer.optionCount) + 2;
        // The table only grows: with 4 options it has 6 rows, and a later candidate with 5 options
        // widens it to 7 without losing earlier counts.
        if (facts.options.size() < rows) facts.options.resize(rows);
        facts.correctOption = answer.correctOption;
        OptionSums& row = facts.options[std::size_t(std::clamp(answer.choiceRow, 0, answer.optionCount + 1))];
        ++row.chosen;
        // The item's own score is taken out of the total. With scores 1, 0 and 0.5 the total is
        // 1.5, and the first item adds 0.5 to the chosen row.
        row.restSum += total - scores[i];
    }
}

// Reads one results file into the thread's sums; the reason when it cannot be read.
QString ReadOne(PackageMap& packages, const QString& path, const QByteArray& password) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    // An empty file cannot be mapped and a mapping can fail; both cases fall back to readAll.
    // fromRawData copies nothing, so mapped bytes are valid only while `file` lives.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.readAll();
    PackageStore store;  // destroyed before `file` unmaps
    store.SetRecordAccess(false);
    try {
        // A refused file and an exception both end as a reason, so one bad file does not stop the
        // run. Catching here also matters because an exception that leaves a std::thread ends the
        // whole program.
        if (!OpenReadablePackage(store, bytes, password))
            return QStringLiteral("not a results file these keys open (wrong key set or damaged)");
        AddCandidate(packages, store, SummariseResults(path, store));
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

// The first part with a key is copied and later ones are added to it. The lookup by key guarantees
// that Merge receives matching packages.
void MergeInto(PackageMap& into, const PackageAnalysis& part) {
    auto found = into.find(part.key);
    if (found == into.end()) into.emplace(part.key, part);
    else found->second.Merge(part);
}

// Which thread took which file varies between runs, so packages are sorted by id and skipped files
// by name to give a steady order.
AnalysisResult Collect(const PackageMap& packages, std::vector<SkippedFile> skipped, qint64 files) {
    AnalysisResult result;
    for (const auto& entry : packages) result.packages.push_back(entry.second);
    std::sort(result.packages.begin(), result.packages.end(),
              [](const PackageAnalysis& a, const PackageAnalysis& b) { return a.id < b.id; });
    std::sort(skipped.begin(), skipped.end(), [](const SkippedFile& a, const SkippedFile& b) { return a.file < b.file; });
    result.skipped = std::move(skipped);
    result.files = files;
    return result;
}

bool IsPattern(const QString& name) {
    return name.contains('*') || name.contains('?') || name.contains('[');
}

}  // namespace

// The first 8 hex digits of the SHA-1 make a short label for display. Merging compares the full
// key, so two packages that shared a label would still be kept apart.
QString PackageIdOf(const QByteArray& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(8));
}

// Adds another part of the same package. The key test comes before any change, so a mismatch
// throws and leaves this package as it was.
void PackageAnalysis::Merge(const PackageAnalysis& other) {
    if (other.key != key) throw Error("analysis parts of different exam packages cannot be merged");
    scores.Merge(other.scores);
    finished += other.finished;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemFacts& mine = items[i];
        const ItemFacts& theirs = other.items[i];
        mine.seen += theirs.seen;
        mine.answered += theirs.answered;
        mine.answerKnown += theirs.answerKnown;
        mine.seconds += theirs.seconds;
        mine.visits += theirs.visits;
        mine.calculator += theirs.calculator;
        mine.formulary += theirs.formulary;
        mine.guide += theirs.guide;
        mine.help += theirs.help;
        // A part without option rows has no say about the correct option and must not overwrite
        // the one already known.
        if (!theirs.options.empty()) mine.correctOption = theirs.correctOption;
        // Widening first lets the loop add every row of the other part; rows that only this part
        // has are left alone.
        if (mine.options.size() < theirs.options.size()) mine.options.resize(theirs.options.size());
        for (std::size_t k = 0; k < theirs.options.size(); ++k) {
            mine.options[k].chosen += theirs.options[k].chosen;
            mine.options[k].restSum += theirs.options[k].restSum;
        }
    }
}

// A directory is searched with its subdirectories for *.dat files, and a pattern is matched in its
// last path component only. The existence test comes before the pattern test, so a real file with
// "[" in its name is taken literally.
QStringList ExpandResultsArguments(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (info.isDir()) {
            QDirIterator it(argument, {"*.dat"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) files.append(it.next());
        } else if (!info.exists() && IsPattern(info.fileName())) {
            const QStringList matches = QDir(info.path()).entryList({info.fileName()}, QDir::Files, QDir::Name);
            // A pattern without matches is passed on as it stands, so it later shows up among the
            // skipped files instead of vanishing silently.
            if (matches.isEmpty()) files.append(argument);
            for (const QString& match : matches) files.append(QDir(info.path()).filePath(match));
        } else {
            files.append(argument);
        }
    }
    files.sort();
    // A file named both directly and through its directory is counted once, provided both paths
    // are spelt alike.
    files.removeDuplicates();
    return files;
}

AnalysisResult AnalyseResults(const QStringList& files, const QByteArray& password, int threads) {
    if (threads <= 0) threads = std::max(1, QThread::idealThreadCount());
    // No more threads than files, but at least one even for an empty list: 3 files on 8 cores use
    // 3 threads.
    threads = std::min<int>(threads, std::max<qsizetype>(1, files.size()));
    std::atomic<qsizetype> next{0};
    // Each worker writes only to the entries of its own index, so the sums need no lock.
    std::vector<PackageMap> parts(static_cast<std::size_t>(threads));
    std::vector<std::vector<SkippedFile>> skippedParts(static_cast<std::size_t>(threads));
    const auto work = [&](std::size_t t) {
        // The atomic counter hands each index to exactly one worker, and a thread with small files
        // simply takes more. With 3 files and 2 threads it ends at 5, as each worker draws one
        // index past the end before stopping.
        for (qsizetype i = next++; i < files.size(); i = next++) {
            const QString reason = ReadOne(parts[t], files[i], password);
            if (!reason.isEmpty()) skippedParts[t].push_back({files[i], reason});
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < std::size_t(threads); ++t) pool.emplace_back(work, t);
    // The calling thread acts as worker 0, which is why the pool starts at 1. The joins must come
    // before the merge, which reads what the workers wrote.
    work(0);
    for (std::thread& thread : pool) thread.join();

    PackageMap all;
    std::vector<SkippedFile> skipped;
    for (std::size_t t = 0; t < parts.size(); ++t) {
        for (const auto& entry : parts[t]) MergeInto(all, entry.second);
        skipped.insert(skipped.end(), skippedParts[t].begin(), skippedParts[t].end());
    }
    return Collect(all, std::move(skipped), files.size());
}

// Everything is added up, so the parts should cover different files: a file present in two of them
// counts twice.
AnalysisResult MergeAnalyses(const std::vector<AnalysisResult>& parts) {
    PackageMap all;
    std::vector<SkippedFile> skipped;
    qint64 files = 0;
    for (const AnalysisResult& part : parts) {
        for (const PackageAnalysis& package : part.packages) MergeInto(all, package);
        skipped.insert(skipped.end(), part.skipped.begin(), part.skipped.end());
        files += part.files;
    }
    return Collect(all, std::move(skipped), files);
}

}  // namespace veldan::analysis
