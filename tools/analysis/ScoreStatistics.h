#pragma once

#include <QJsonObject>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace veldan::analysis {

// The sufficient statistics of a candidates-by-items score matrix, and the classical test
// figures computed from them. Every item scores at most 1 (each item type grades a share), so
// facility is the mean score.
//
// Only sums are kept (per item Σx, Σx², Σx·T; per test ΣT, ΣT²; and, per distinct total, the
// number of candidates and their per-item sums), so statistics gathered on different machines
// merge into exactly the figures of one run over all candidates: Merge is exact up to the order
// of floating-point additions.
//
// Conventions: standard deviations divide by n − 1; correlations are Pearson's (a point-biserial
// for 0/1 indicators). A figure that does not exist for the data (one candidate, zero variance,
// fewer than two items for alpha) is std::nullopt, shown as "—", never NaN.
class ScoreStatistics {
public:
    explicit ScoreStatistics(int items = 0);

    int Items() const { return static_cast<int>(items_.size()); }
    qint64 Candidates() const { return candidates_; }

    // Adds one candidate's item scores (Items() of them).
    void Add(std::span<const double> scores);
    // Adds another part of the same test (same number of items).
    void Merge(const ScoreStatistics& other);

    // Item figures.
    std::optional<double> Facility(int item) const;
    std::optional<double> ItemDeviation(int item) const;
    // Corrected item-total correlation: the item against the total without it.
    std::optional<double> CorrectedItemTotal(int item) const;
    // Upper-lower index: mean item score of the top 27 % of candidates by total minus that of the
    // bottom 27 %. Candidates tied at a group's edge count in it by the share needed to fill it.
    std::optional<double> UpperLowerIndex(int item) const;
    // True when every score of the item was 0 or 1.
    bool AllOrNothing(int item) const { return items_[std::size_t(item)].allOrNothing; }
    // Point-biserial correlation of "chose this option" with the rest-of-test score (total minus
    // the item's score), from the number of candidates who chose it and the sum of their rest
    // scores.
    std::optional<double> OptionRestCorrelation(int item, qint64 chosen, double restSumOfChoosers) const;

    // Test figures.
    std::optional<double> MeanTotal() const;
    std::optional<double> MedianTotal() const;
    std::optional<double> TotalDeviation() const;
    std::optional<double> MinTotal() const;
    std::optional<double> MaxTotal() const;
    // Cronbach's alpha; with every item all-or-nothing it equals KR-20.
    std::optional<double> Alpha() const;
    bool AllItemsAllOrNothing() const;
    // Standard error of measurement: total deviation × √(1 − alpha).
    std::optional<double> MeasurementError() const;
    // The distinct totals with their numbers of candidates, ascending.
    std::vector<std::pair<double, qint64>> Distribution() const;

    // The sums as JSON, and back (throws FormatError on a malformed object).
    QJsonObject ToJson() const;
    static ScoreStatistics FromJson(const QJsonObject& object);

private:
    struct ItemSums {
        double sum = 0, squares = 0, withTotal = 0;
        bool allOrNothing = true;
    };
    // Candidates sharing one total (a key in millionths), with their per-item score sums.
    struct TotalGroup {
        qint64 count = 0;
        std::vector<double> itemSums;
    };
    static qint64 TotalKey(double total);
    double GroupMean(int item, bool upper) const;

    std::vector<ItemSums> items_;
    qint64 candidates_ = 0;
    double totalSum_ = 0, totalSquares_ = 0;
    std::map<qint64, TotalGroup> totals_;
};

}  // namespace veldan::analysis
