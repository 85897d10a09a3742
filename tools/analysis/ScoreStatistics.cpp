/*
 * Reduces candidates' item scores to running sums and computes the test and item figures from
 * those sums alone. Add folds in one candidate at a time, and Merge and FromJson bring in sums
 * gathered elsewhere. The figures share three stores that must stay in step: the per-item sums,
 * the whole-test sums, and the map of candidates grouped by rounded total. Means, deviations,
 * correlations and alpha come from the first two, while the median, the extremes, the distribution
 * and the upper-lower index walk the ordered map. Two private helpers, for variance and
 * correlation, decide when a figure does not exist.
 */
#include "ScoreStatistics.h"

#include <QJsonArray>
#include <cmath>

#include "base/Errors.h"

namespace veldan::analysis {
namespace {

constexpr double kGroupShare = 0.27;
constexpr double kKeyScale = 1e6;  // totals are kept to millionths of a point

// Sample variance from sums; nullopt with fewer than two values.
std::optional<double> Variance(qint64 n, double sum, double squares) {
    // One value has no spread to estimate, and n − 1 would be zero.
    if (n < 2) return std::nullopt;
    const double mean = sum / double(n);
    const double variance = (squares - mean * sum) / double(n - 1);
    // Rounding can push the difference slightly below zero, which would make a later square root
    // NaN. Scores 0, 1, 1 give (2 − 2/3 · 2) / 2 = 0.333.
    return std::max(0.0, variance);
}

// Pearson correlation from the sums of two variables; nullopt when either does not vary.
std::optional<double> Correlation(qint64 n, double sx, double sxx, double sy, double syy, double sxy) {
    if (n < 2) return std::nullopt;
    const double dn = double(n);
    // The covariance and both variances are left as plain sums of products, since a common divisor
    // would cancel in the ratio below.
    const double covariance = sxy - sx * sy / dn;
    const double vx = sxx - sx * sx / dn;
    const double vy = syy - sy * sy / dn;
    // Relative tolerance: sums of thousands of equal scores leave rounding dust, not variance.
    if (vx <= 1e-12 * std::max(1.0, sxx) || vy <= 1e-12 * std::max(1.0, syy)) return std::nullopt;
    // The clamp removes rounding excess, so a perfect correlation cannot come out just above 1.
    return std::clamp(covariance / std::sqrt(vx * vy), -1.0, 1.0);
}

// A missing key fails here too, because an undefined value is not a double.
double Number(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) throw FormatError(std::string("analysis part: \"") + key + "\" is not a number");
    return value.toDouble();
}

}  // namespace

ScoreStatistics::ScoreStatistics(int items) : items_(std::size_t(std::max(0, items))) {}

// Rounding puts totals that differ only by the order of additions into one group: 0.1 + 0.2 and
// 0.3 both become 300000.
qint64 ScoreStatistics::TotalKey(double total) { return std::llround(total * kKeyScale); }

void ScoreStatistics::Add(std::span<const double> scores) {
    // The complete total is needed before the item loop, which multiplies each score by it and
    // files the candidate under it.
    double total = 0;
    for (const double x : scores) total += x;
    TotalGroup& group = totals_[TotalKey(total)];
    // A group just created by the map has no item sums yet, so it gets one zero per item before
    // anything is added.
    if (group.itemSums.empty()) group.itemSums.assign(items_.size(), 0.0);
    ++group.count;
    for (std::size_t i = 0; i < items_.size() && i < scores.size(); ++i) {
        const double x = scores[i];
        ItemSums& item = items_[i];
        item.sum += x;
        item.squares += x * x;
        item.withTotal += x * total;
        item.allOrNothing = item.allOrNothing && (x == 0.0 || x == 1.0);
        group.itemSums[i] += x;
    }
    ++candidates_;
    totalSum_ += total;
    totalSquares_ += total * total;
}

void ScoreStatistics::Merge(const ScoreStatistics& other) {
    // The check comes before any change, so a refused merge leaves this object as it was.
    if (other.items_.size() != items_.size())
        throw Error("analysis parts of one test must have the same number of items");
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].sum += other.items_[i].sum;
        items_[i].squares += other.items_[i].squares;
        items_[i].withTotal += other.items_[i].withTotal;
        items_[i].allOrNothing = items_[i].allOrNothing && other.items_[i].allOrNothing;
    }
    for (const auto& [key, theirs] : other.totals_) {
        TotalGroup& mine = totals_[key];
        if (mine.itemSums.empty()) mine.itemSums.assign(items_.size(), 0.0);
        mine.count += theirs.count;
        for (std::size_t i = 0; i < items_.size(); ++i) mine.itemSums[i] += theirs.itemSums[i];
    }
    candidates_ += other.candidates_;
    totalSum_ += other.totalSum_;
    totalSquares_ += other.totalSquares_;
}

std::optional<double> ScoreStatistics::Facility(int item) const {
    if (candidates_ == 0) return std::nullopt;
    return items_[std::size_t(item)].sum / double(candidates_);
}

std::optional<double> ScoreStatistics::ItemDeviation(int item) const {
    const ItemSums& s = items_[std::size_t(item)];
    const auto variance = Variance(candidates_, s.sum, s.squares);
    return variance ? std::optional(std::sqrt(*variance)) : std::nullopt;
}

std::optional<double> ScoreStatistics::CorrectedItemTotal(int item) const {
    // The rest score R = T − x: ΣR = ΣT − Σx, ΣR² = ΣT² − 2Σx·T + Σx², Σx·R = Σx·T − Σx².
    const ItemSums& s = items_[std::size_t(item)];
    // With item scores 1, 0, 0 and totals 2, 1, 0, the rest scores are 1, 1, 0: ΣR = 3 − 1 = 2,
    // ΣR² = 5 − 4 + 1 = 2, Σx·R = 2 − 1 = 1, and the correlation is 0.5.
    const double restSum = totalSum_ - s.sum;
    const double restSquares = totalSquares_ - 2 * s.withTotal + s.squares;
    return Correlation(candidates_, s.sum, s.squares, restSum, restSquares, s.withTotal - s.squares);
}

// Walks the groups from the highest or lowest total until 27 % of the candidates are taken. There
// must be at least one candidate, or the final division is by zero; UpperLowerIndex sees to that.
double ScoreStatistics::GroupMean(int item, bool upper) const {
    const double wanted = kGroupShare * double(candidates_);
    double taken = 0, sum = 0;
    const auto take = [&](const TotalGroup& group) {
        // The last group counts only by the fraction still wanted. With 10 candidates, 2.7 are
        // wanted: a first group of 2 counts whole, and a next group of 4 counts by 0.7 / 4 = 0.175
        // of its item sum.
        const double share = std::min(1.0, (wanted - taken) / double(group.count));
        taken += share * double(group.count);
        sum += share * group.itemSums[std::size_t(item)];
        return taken >= wanted;
    };
    if (upper) {
        for (auto it = totals_.rbegin(); it != totals_.rend(); ++it)
            if (take(it->second)) break;
    } else {
        for (const auto& entry : totals_)
            if (take(entry.second)) break;
    }
    return sum / wanted;
}

std::optional<double> ScoreStatistics::UpperLowerIndex(int item) const {
    if (candidates_ < 2) return std::nullopt;
    return GroupMean(item, true) - GroupMean(item, false);
}

std::optional<double> ScoreStatistics::OptionRestCorrelation(int item, qint64 chosen, double restSumOfChoosers) const {
    const ItemSums& s = items_[std::size_t(item)];
    const double restSum = totalSum_ - s.sum;
    const double restSquares = totalSquares_ - 2 * s.withTotal + s.squares;
    const double c = double(chosen);
    // Choosing is a 0/1 variable, so its sum and its sum of squares are both the number of
    // choosers, and its products with the rest score add up to the choosers' rest sum. An option
    // chosen by nobody or by everybody does not vary and gives nullopt.
    return Correlation(candidates_, c, c, restSum, restSquares, restSumOfChoosers);
}

std::optional<double> ScoreStatistics::MeanTotal() const {
    if (candidates_ == 0) return std::nullopt;
    return totalSum_ / double(candidates_);
}

std::optional<double> ScoreStatistics::MedianTotal() const {
    if (candidates_ == 0) return std::nullopt;
    // The values at 0-based ranks (n−1)/2 and n/2, averaged.
    const qint64 low = (candidates_ - 1) / 2, high = candidates_ / 2;
    std::optional<double> lowValue, highValue;
    // Counts candidates in ascending order of total. With two candidates at 1 and two at 3, the
    // ranks are 1 and 2: the first group covers rank 1, the second covers rank 2, and the median
    // is 2.
    qint64 seen = 0;
    for (const auto& [key, group] : totals_) {
        seen += group.count;
        if (!lowValue && seen > low) lowValue = double(key) / kKeyScale;
        if (seen > high) {
            highValue = double(key) / kKeyScale;
            break;
        }
    }
    // Both values are set by now, because the group counts add up to the number of candidates; Add
    // and Merge keep that so, and FromJson checks it.
    return (*lowValue + *highValue) / 2;
}

std::optional<double> ScoreStatistics::TotalDeviation() const {
    const auto variance = Variance(candidates_, totalSum_, totalSquares_);
    return variance ? std::optional(std::sqrt(*variance)) : std::nullopt;
}

std::optional<double> ScoreStatistics::MinTotal() const {
    if (totals_.empty()) return std::nullopt;
    return double(totals_.begin()->first) / kKeyScale;
}

std::optional<double> ScoreStatistics::MaxTotal() const {
    if (totals_.empty()) return std::nullopt;
    return double(totals_.rbegin()->first) / kKeyScale;
}

std::optional<double> ScoreStatistics::Alpha() const {
    const double k = double(items_.size());
    const auto totalVariance = Variance(candidates_, totalSum_, totalSquares_);
    // A total without variance would be a zero divisor, and a single item would make k − 1 zero.
    if (k < 2 || !totalVariance || *totalVariance <= 1e-12) return std::nullopt;
    double itemVariances = 0;
    // The item variances exist here, since the total variance above already required two
    // candidates. Items scored 1, 0, 0 and 1, 1, 0 each have variance 1/3 and their total has 1,
    // so alpha is 2 · (1 − 2/3) = 0.667.
    for (const ItemSums& s : items_) itemVariances += *Variance(candidates_, s.sum, s.squares);
    return k / (k - 1) * (1 - itemVariances / *totalVariance);
}

bool ScoreStatistics::AllItemsAllOrNothing() const {
    for (const ItemSums& s : items_)
        if (!s.allOrNothing) return false;
    // A test without items is not called all-or-nothing, although no item contradicts it.
    return !items_.empty();
}

std::optional<double> ScoreStatistics::MeasurementError() const {
    const auto alpha = Alpha();
    const auto deviation = TotalDeviation();
    // An alpha above 1 would put a negative number under the root. A negative alpha is accepted
    // and gives an error larger than the deviation itself.
    if (!alpha || !deviation || *alpha > 1) return std::nullopt;
    return *deviation * std::sqrt(1 - *alpha);
}

std::vector<std::pair<double, qint64>> ScoreStatistics::Distribution() const {
    std::vector<std::pair<double, qint64>> out;
    out.reserve(totals_.size());
    for (const auto& [key, group] : totals_) out.emplace_back(double(key) / kKeyScale, group.count);
    return out;
}

QJsonObject ScoreStatistics::ToJson() const {
    QJsonArray items;
    for (const ItemSums& s : items_)
        items.append(QJsonObject{{"sum", s.sum}, {"squares", s.squares}, {"with_total", s.withTotal},
                                 {"all_or_nothing", s.allOrNothing}});
    QJsonArray totals;
    for (const auto& [key, group] : totals_) {
        QJsonArray sums;
        for (const double x : group.itemSums) sums.append(x);
        // Counts and keys are written as doubles, which hold whole numbers exactly up to 2^53. The
        // key stays in millionths, so reading it back finds the same group without rounding again.
        totals.append(QJsonObject{{"total_millionths", double(key)}, {"count", double(group.count)}, {"item_sums", sums}});
    }
    return QJsonObject{{"candidates", double(candidates_)}, {"total_sum", totalSum_},
                       {"total_squares", totalSquares_}, {"items", items}, {"totals", totals}};
}

ScoreStatistics ScoreStatistics::FromJson(const QJsonObject& object) {
    const QJsonArray items = object.value("items").toArray();
    ScoreStatistics s(int(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items[i].toObject();
        ItemSums& sums = s.items_[std::size_t(i)];
        sums.sum = Number(item, "sum");
        sums.squares = Number(item, "squares");
        sums.withTotal = Number(item, "with_total");
        // A missing flag reads as false, so the item is not claimed to be all-or-nothing without
        // evidence.
        sums.allOrNothing = item.value("all_or_nothing").toBool(false);
    }
    s.candidates_ = qint64(Number(object, "candidates"));
    s.totalSum_ = Number(object, "total_sum");
    s.totalSquares_ = Number(object, "total_squares");
    qint64 counted = 0;
    for (const QJsonValue& value : object.value("totals").toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonArray sums = entry.value("item_sums").toArray();
        // Each group must have one sum per item, because Merge and GroupMean index these sums by
        // item number without checking.
        if (sums.size() != items.size()) throw FormatError("analysis part: a total group has the wrong number of items");
        TotalGroup& group = s.totals_[qint64(Number(entry, "total_millionths"))];
        group.count += qint64(Number(entry, "count"));
        if (group.itemSums.empty()) group.itemSums.assign(std::size_t(items.size()), 0.0);
        for (qsizetype i = 0; i < sums.size(); ++i) group.itemSums[std::size_t(i)] += sums[i].toDouble();
        counted += group.count;
    }
    // The median and the upper-lower groups rely on the group counts matching the number of
    // candidates, so a part that breaks this is refused.
    if (counted != s.candidates_ || s.candidates_ < 0)
        throw FormatError("analysis part: the total groups do not add up to the candidates");
    return s;
}

}  // namespace veldan::analysis
