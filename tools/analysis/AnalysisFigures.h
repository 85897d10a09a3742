#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ResultsAnalysis.h"

namespace veldan::analysis {

// Why an item deserves a look. The thresholds are the usual ones of classical item analysis.
enum class ItemFlag { VeryEasy, VeryHard, Weak, NegativeDiscrimination };
constexpr double kVeryEasyAbove = 0.9;
constexpr double kVeryHardBelow = 0.2;
constexpr double kWeakBelow = 0.2;

struct OptionFigures {
    QString label;  // "a", "b", ... ; "sin respuesta" for row 0; "No sé" for the last row
    bool correct = false;
    qint64 chosen = 0;
    double share = 0;  // of all candidates
    std::optional<double> restCorrelation;
};

// The figures of one item, as every output format shows them.
struct ItemFigures {
    int number = 0;
    QString name;  // decoded from Windows-1252
    QString type;
    qint64 seen = 0;
    std::optional<qint64> answered;  // unknown when no document could be read through a model
    std::optional<double> facility, deviation, discrimination, upperLower;
    std::optional<double> meanSeconds, meanVisits;
    qint64 calculator = 0, formulary = 0, guide = 0, help = 0;
    std::vector<ItemFlag> flags;
    std::vector<OptionFigures> options;  // multiple choice only
};

struct TestFigures {
    qint64 candidates = 0, finished = 0;
    int items = 0;
    std::optional<double> mean, median, deviation, minimum, maximum, alpha, measurementError;
    bool kr20 = false;  // every item all-or-nothing: alpha is KR-20
    std::vector<std::pair<double, qint64>> distribution;
};

ItemFigures FiguresOfItem(const PackageAnalysis& package, int index);
TestFigures FiguresOfTest(const PackageAnalysis& package);

// The flag's reason: English for the data tool's text formats, Spanish for the HTML report.
QString FlagReason(ItemFlag flag);
QString FlagReasonSpanish(ItemFlag flag);
QString FlagCode(ItemFlag flag);  // "very_easy", ...

// A figure as text: "—" when it does not exist, else up to `decimals` decimals.
QString FigureText(const std::optional<double>& value, int decimals = 3);

}  // namespace veldan::analysis
