/*
 * Turns the collected facts and score statistics of a package into figures ready to show, and
 * words them. FiguresOfItem and FiguresOfTest read the same PackageAnalysis and change nothing in
 * it; a figure that cannot be computed stays an empty optional. The item's flags are derived from
 * those figures and later worded by the three Flag functions, while FigureText prints a number or
 * a dash for an empty one.
 */
#include "AnalysisFigures.h"

#include "base/TextUtils.h"

namespace veldan::analysis {

// The index counts from 0 and is not checked, so it must name an existing item; the number shown
// is one higher.
ItemFigures FiguresOfItem(const PackageAnalysis& package, int index) {
    const ItemFacts& facts = package.items[std::size_t(index)];
    const ScoreStatistics& scores = package.scores;
    const qint64 n = scores.Candidates();
    ItemFigures f;
    f.number = index + 1;
    f.name = DecodeCp1252(facts.name);
    f.type = QString::fromLatin1(facts.type);
    f.seen = facts.seen;
    // Stays unset when no answer is known, so that "unknown" is not shown as 0 answered.
    if (facts.answerKnown > 0) f.answered = facts.answered;
    f.facility = scores.Facility(index);
    f.deviation = scores.ItemDeviation(index);
    f.discrimination = scores.CorrectedItemTotal(index);
    f.upperLower = scores.UpperLowerIndex(index);
    // Averages run over all candidates, not only those who saw the item: 300 seconds among 20
    // candidates give 15, even if 5 saw it.
    if (n > 0) {
        f.meanSeconds = double(facts.seconds) / double(n);
        f.meanVisits = double(facts.visits) / double(n);
    }
    f.calculator = facts.calculator;
    f.formulary = facts.formulary;
    f.guide = facts.guide;
    f.help = facts.help;

    if (f.facility && *f.facility > kVeryEasyAbove) f.flags.push_back(ItemFlag::VeryEasy);
    if (f.facility && *f.facility < kVeryHardBelow) f.flags.push_back(ItemFlag::VeryHard);
    // A negative value gets only the stronger flag, never Weak as well; 0 counts as weak. A
    // missing figure raises no flag.
    if (f.discrimination && *f.discrimination < 0) f.flags.push_back(ItemFlag::NegativeDiscrimination);
    else if (f.discrimination && *f.discrimination < kWeakBelow) f.flags.push_back(ItemFlag::Weak);

    const int rows = int(facts.options.size());
    // Row 0 is no answer, the last row is "No sé", and the options lie between: with 7 rows, rows
    // 1 to 5 are a to e. Letters start again at a after 26.
    for (int k = 0; k < rows; ++k) {
        OptionFigures o;
        if (k == 0) o.label = QStringLiteral("sin respuesta");
        else if (k == rows - 1) o.label = QStringLiteral("No sé");
        else o.label = QString(QChar('a' + (k - 1) % 26));
        // The bounds keep the first and last rows from ever being marked correct.
        o.correct = k >= 1 && k == facts.correctOption && k < rows - 1;
        o.chosen = facts.options[std::size_t(k)].chosen;
        o.share = n > 0 ? double(o.chosen) / double(n) : 0;
        o.restCorrelation = scores.OptionRestCorrelation(index, o.chosen, facts.options[std::size_t(k)].restSum);
        f.options.push_back(o);
    }
    return f;
}

TestFigures FiguresOfTest(const PackageAnalysis& package) {
    const ScoreStatistics& s = package.scores;
    TestFigures t;
    t.candidates = s.Candidates();
    t.finished = package.finished;
    t.items = s.Items();
    t.mean = s.MeanTotal();
    t.median = s.MedianTotal();
    t.deviation = s.TotalDeviation();
    t.minimum = s.MinTotal();
    t.maximum = s.MaxTotal();
    t.alpha = s.Alpha();
    t.kr20 = s.AllItemsAllOrNothing();
    t.measurementError = s.MeasurementError();
    t.distribution = s.Distribution();
    return t;
}

// The limits are written out in both wordings, so a changed threshold constant needs these texts
// changed too.
QString FlagReason(ItemFlag flag) {
    switch (flag) {
    case ItemFlag::VeryEasy: return QStringLiteral("very easy (facility > 0.9)");
    case ItemFlag::VeryHard: return QStringLiteral("very hard (facility < 0.2)");
    case ItemFlag::Weak: return QStringLiteral("weak (discrimination < 0.2)");
    case ItemFlag::NegativeDiscrimination: return QStringLiteral("negative discrimination (revise la clave)");
    }
    return {};
}

QString FlagReasonSpanish(ItemFlag flag) {
    switch (flag) {
    case ItemFlag::VeryEasy: return QStringLiteral("muy fácil (facilidad > 0,9)");
    case ItemFlag::VeryHard: return QStringLiteral("muy difícil (facilidad < 0,2)");
    case ItemFlag::Weak: return QStringLiteral("discrimina poco (< 0,2)");
    case ItemFlag::NegativeDiscrimination: return QStringLiteral("discriminación negativa: revise la clave");
    }
    return {};
}

QString FlagCode(ItemFlag flag) {
    switch (flag) {
    case ItemFlag::VeryEasy: return QStringLiteral("very_easy");
    case ItemFlag::VeryHard: return QStringLiteral("very_hard");
    case ItemFlag::Weak: return QStringLiteral("weak");
    case ItemFlag::NegativeDiscrimination: return QStringLiteral("negative_discrimination");
    }
    return {};
}

QString FigureText(const std::optional<double>& value, int decimals) {
    if (!value) return QStringLiteral("—");
    QString text = QString::number(*value, 'f', decimals);
    // Without a decimal point the zeros count: 100 must not become 1.
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    // With 3 decimals -0.0004 prints as "-0.000" and is trimmed to "-0"; the sign would mislead.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

}  // namespace veldan::analysis
