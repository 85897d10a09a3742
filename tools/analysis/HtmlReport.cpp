/*
 * Builds the Spanish report as one string of HTML, with its style sheet and SVG charts inline.
 * HtmlReport derives the figures of a package once and hands them to the helpers, each of which
 * returns a finished fragment: summary table, histogram, scatter chart, item table and option
 * tables. Text taken from results goes through Escaped, numbers meant for reading through Figure,
 * and computed coordinates mostly through Svg. The class names in the fragments must match the
 * rules in kStyle.
 */
#include "HtmlReport.h"

#include <QString>
#include <cmath>

#include "AnalysisFigures.h"

namespace veldan::analysis {
namespace {

// Item names, types and file names come from outside the program; a "<" or "&" in one of them
// would otherwise be read as markup.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Numbers in the page use a decimal comma, as Spanish readers expect.
QString Figure(const std::optional<double>& value, int decimals = 3) {
    // Swapping the point is enough because FigureText yields one number or a dash: 0.725 becomes
    // "0,725" and the dash stays as it is.
    return FigureText(value, decimals).replace('.', ',');
}

// Coordinates need a decimal point, since SVG reads a comma as a separator between numbers.
// QString::number ignores the locale, so the point is certain; Figure must not be used for
// positions.
QString Svg(double x) { return QString::number(x, 'f', 1); }

// Totals grouped into at most about 30 bins of a round width.
QString Histogram(const TestFigures& t) {
    // Without totals there is no range to draw, and the empty string leaves the chart out. Further
    // down, front() and back() serve as lowest and highest total, so the distribution has to be in
    // ascending order.
    if (t.distribution.empty()) return {};
    const double low = std::floor(t.distribution.front().first);
    // The range is at least 1 wide, which avoids an empty axis when all totals are equal: if
    // everyone has 7, it runs from 7 to 8 in one bin.
    const double high = std::max(low + 1, std::ceil(t.distribution.back().first));
    // Bin widths 1, 2, 5, 10, 20, 50, ...
    double width = 1;
    // Widens the bins until at most 30 cover the range. The remainder of step picks 1, 2 or 5 and
    // the whole-number division step / 3 picks the power of ten. A range of 0 to 120 needs 120
    // bins at width 1 and 60 at width 2, then stops at width 5 with 24.
    for (int step = 1; (high - low) / width > 30; ++step)
        width = (step % 3 == 0 ? 1 : step % 3 == 1 ? 2 : 5) * std::pow(10.0, step / 3);
    const int bins = std::max(1, int(std::ceil((high - low) / width)));
    // One slot more than there are bins, because a total equal to `high` can land just past the
    // last one: with 24 bins of width 5, a total of 120 gives index 24.
    std::vector<qint64> counts(std::size_t(bins + 1), 0);
    for (const auto& [total, count] : t.distribution)
        counts[std::size_t(std::clamp(int((total - low) / width), 0, bins))] += count;
    // A total on the top edge belongs to the last bin, so the spare slot is added to it before
    // being dropped. Dropping it first would lose the candidates with the highest total.
    if (counts[std::size_t(bins)] > 0) counts[std::size_t(bins - 1)] += counts[std::size_t(bins)];  // the top edge
    counts.pop_back();
    const qint64 most = *std::max_element(counts.begin(), counts.end());

    // Units are those of the viewBox; the style sheet sets the printed size. The margins leave a
    // plot of 290 by 150.
    const double w = 340, h = 190, left = 40, bottom = 30, top = 10;
    const double plotW = w - left - 10, plotH = h - bottom - top, bar = plotW / bins;
    QString svg = QStringLiteral("<svg class=\"chart\" viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"Histograma de "
                                 "puntuaciones totales\">")
                      .arg(w).arg(h);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" class=\"axis\"/>").arg(left).arg(top + plotH).arg(left + plotW);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" class=\"axis\"/>").arg(left).arg(top).arg(top + plotH);
    for (int b = 0; b < bins; ++b) {
        // The tallest bar takes the full plot height and the others are in proportion. The test
        // avoids dividing by zero when all counts are 0.
        const double barH = most > 0 ? plotH * double(counts[std::size_t(b)]) / double(most) : 0;
        // SVG's y axis points down, so a bar starts at the base line minus its height. Shifting it
        // by 1 and narrowing it by 2 leaves a gap between neighbours. The title element shows the
        // bin's limits and count as a tooltip.
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" class=\"bar\"><title>%5 a %6: %7</title></rect>")
                   .arg(Svg(left + b * bar + 1), Svg(top + plotH - barH), Svg(std::max(1.0, bar - 2)), Svg(barH),
                        Figure(low + b * width, 2), Figure(low + (b + 1) * width, 2))
                   .arg(counts[std::size_t(b)]);
    }
    // Keeps the axis readable by labelling every bins / 6th edge: 24 bins get a label at every
    // fourth edge, seven in all.
    const int labelStep = std::max(1, bins / 6);
    // Labels sit on bin edges, not centres. There is one more edge than there are bins, hence the
    // <= in the condition.
    for (int b = 0; b <= bins; b += labelStep)
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"tick\" text-anchor=\"middle\">%3</text>")
                   .arg(Svg(left + b * bar), Svg(top + plotH + 14), Figure(low + b * width, 2));
    // The only label on the vertical axis is the count of the tallest bar, which reaches exactly
    // to the top of the plot.
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"tick\" text-anchor=\"end\">%3</text>").arg(left - 4).arg(top + 8).arg(most);
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"label\" text-anchor=\"middle\">Puntuación total</text>")
               .arg(Svg(left + plotW / 2), Svg(h - 2));
    return svg + QStringLiteral("</svg>");
}

// Facility across, discrimination up; the usual limits dashed; flagged items in red, numbered.
QString Scatter(const std::vector<ItemFigures>& items) {
    // Same measures as in Histogram, so both charts come out equal in size when set side by side.
    const double w = 340, h = 190, left = 40, bottom = 30, top = 10;
    const double plotW = w - left - 10, plotH = h - bottom - top;
    // Facility runs from 0 to 1 across the plot: 0.5 lies at 40 + 290 * 0.5 = 185. Clamping keeps
    // a value outside the range on the frame instead of outside the chart.
    const auto x = [&](double facility) { return left + plotW * std::clamp(facility, 0.0, 1.0); };
    // Discrimination runs from -1 at the bottom to 1 at the top, turned over because y grows
    // downwards: 1 gives 10, 0 gives 85 and -1 gives 160.
    const auto y = [&](double discrimination) { return top + plotH * (1 - (std::clamp(discrimination, -1.0, 1.0) + 1) / 2); };
    QString svg = QStringLiteral("<svg class=\"chart\" viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"Facilidad frente a "
                                 "discriminación\">")
                      .arg(w).arg(h);
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" class=\"frame\"/>").arg(left).arg(top).arg(plotW).arg(plotH);
    // The dashed lines use the shared constants from AnalysisFigures.h, so a changed threshold
    // moves them as well. With 0.2 and 0.9 they stand at x = 98 and x = 301.
    for (const double f : {kVeryHardBelow, kVeryEasyAbove})
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" class=\"limit\"/>").arg(Svg(x(f))).arg(top).arg(top + plotH);
    for (const double d : {0.0, kWeakBelow})
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" class=\"limit\"/>").arg(left).arg(Svg(y(d))).arg(left + plotW);
    for (const ItemFigures& f : items) {
        // A point needs both figures. An item missing either is absent from the chart but still
        // has its row in the item table.
        if (!f.facility || !f.discrimination) continue;
        const bool flagged = !f.flags.empty();
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"3.5\" class=\"%3\"><title>Reactivo %4: facilidad %5, "
                              "discriminación %6</title></circle>")
                   .arg(Svg(x(*f.facility)), Svg(y(*f.discrimination)), flagged ? "flagged" : "item")
                   .arg(f.number)
                   .arg(Figure(f.facility), Figure(f.discrimination));
        // Only flagged items carry their number, which keeps the chart legible. The text is set
        // slightly right of and above the point so that it does not cover it.
        if (flagged)
            svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"tick flaggedText\">%3</text>")
                       .arg(Svg(x(*f.facility) + 5), Svg(y(*f.discrimination) - 4))
                       .arg(f.number);
    }
    for (const double f : {0.0, 0.5, 1.0})
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"tick\" text-anchor=\"middle\">%3</text>")
                   .arg(Svg(x(f)), Svg(top + plotH + 14), Figure(f, 1));
    // Text is placed by its baseline, so 3 units are added to bring the digits level with the
    // value they mark.
    for (const double d : {-1.0, 0.0, 1.0})
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"tick\" text-anchor=\"end\">%3</text>")
                   .arg(Svg(left - 4), Svg(y(d) + 3), Figure(d, 1));
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" class=\"label\" text-anchor=\"middle\">Facilidad</text>")
               .arg(Svg(left + plotW / 2), Svg(h - 2));
    // The placeholder %1 occurs twice and one argument fills both: the text turns about its own
    // anchor point and therefore stays beside the middle of the axis.
    svg += QStringLiteral("<text x=\"10\" y=\"%1\" class=\"label\" text-anchor=\"middle\" transform=\"rotate(-90 10 %1)\">"
                          "Discriminación</text>")
               .arg(Svg(top + plotH / 2));
    return svg + QStringLiteral("</svg>");
}

// The local `row` inserts both texts unescaped, so it must be given only fixed labels and
// formatted numbers, as here.
QString SummaryTable(const TestFigures& t) {
    const auto row = [](const QString& name, const QString& value) {
        return QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(name, value);
    };
    QString html = QStringLiteral("<table class=\"summary\">");
    html += row(QStringLiteral("Candidatos"), QString::number(t.candidates));
    html += row(QStringLiteral("Terminaron el examen"), QString::number(t.finished));
    html += row(QStringLiteral("Reactivos"), QString::number(t.items));
    html += row(QStringLiteral("Media"), Figure(t.mean));
    html += row(QStringLiteral("Mediana"), Figure(t.median));
    html += row(QStringLiteral("Desviación estándar"), Figure(t.deviation));
    html += row(QStringLiteral("Mínimo / máximo"), Figure(t.minimum) + " / " + Figure(t.maximum));
    // The coefficient is the same field in both cases; kr20 only decides the name under which it
    // is shown.
    html += row(t.kr20 ? QStringLiteral("Confiabilidad (KR-20)") : QStringLiteral("Confiabilidad (alfa de Cronbach)"),
                Figure(t.alpha));
    html += row(QStringLiteral("Error estándar de medida"), Figure(t.measurementError));
    return html + QStringLiteral("</table>");
}

// Each row is put together from two pieces, eight cells and then five, which must add up to the 13
// headings. The four counts of visits to aids share one cell, in the order its heading gives.
QString ItemTable(const std::vector<ItemFigures>& items) {
    QString html = QStringLiteral(
        "<table class=\"items\"><thead><tr><th>#</th><th>Reactivo</th><th>Tipo</th><th>Lo vieron</th>"
        "<th>Contestaron</th><th>Facilidad</th><th>Desv.</th><th>Discrim.</th><th>Índice 27&#160;%</th>"
        "<th>Tiempo medio (s)</th><th>Visitas</th><th>Calc./Form./Guía/Ayuda</th><th>Observaciones</th></tr></thead><tbody>");
    for (const ItemFigures& f : items) {
        QStringList reasons;
        // The reasons are escaped one by one and joined afterwards, so the last cell receives text
        // that is ready for the page.
        for (const ItemFlag flag : f.flags) reasons.append(Escaped(FlagReasonSpanish(flag)));
        html += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td><td>%7</td><td>%8</td>"
                               "<td>%9</td>")
                    .arg(f.flags.empty() ? QString() : QStringLiteral(" class=\"flaggedRow\""))
                    .arg(f.number)
                    .arg(Escaped(f.name), Escaped(f.type))
                    .arg(f.seen)
                    .arg(f.answered ? QString::number(*f.answered) : QStringLiteral("—"), Figure(f.facility),
                         Figure(f.deviation), Figure(f.discrimination));
        html += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td>%4/%5/%6/%7</td><td>%8</td></tr>")
                    .arg(Figure(f.upperLower), Figure(f.meanSeconds, 1), Figure(f.meanVisits, 2))
                    .arg(f.calculator)
                    .arg(f.formulary)
                    .arg(f.guide)
                    .arg(f.help)
                    .arg(reasons.join(QStringLiteral("; ")));
    }
    return html + QStringLiteral("</tbody></table>");
}

// Collects one table for each item that has option rows. The correct row gets the class "key" and
// the word "(clave)", so it stays recognisable where bold type is hard to see.
QString OptionTables(const std::vector<ItemFigures>& items) {
    QString html;
    for (const ItemFigures& f : items) {
        if (f.options.empty()) continue;
        html += QStringLiteral("<table class=\"options\"><caption>Reactivo %1 · %2</caption><thead><tr><th>Opción</th>"
                               "<th>Eligieron</th><th>Proporción</th><th>Correlación con el resto</th></tr></thead><tbody>")
                    .arg(f.number)
                    .arg(Escaped(f.name));
        for (const OptionFigures& o : f.options)
            html += QStringLiteral("<tr%1><td>%2%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                        .arg(o.correct ? QStringLiteral(" class=\"key\"") : QString(), Escaped(o.label),
                             o.correct ? QStringLiteral(" (clave)") : QString())
                        .arg(o.chosen)
                        .arg(Figure(o.share), Figure(o.restCorrelation));
        html += QStringLiteral("</tbody></table>");
    }
    // The heading and its grid are added only when some table exists; a package without such items
    // gets no empty section.
    return html.isEmpty() ? html : QStringLiteral("<h3>Opciones de los reactivos de opción múltiple</h3><div class=\"optionGrid\">") +
                                       html + QStringLiteral("</div>");
}

// The widths are tied to the paper: A4 less two margins of 14 mm leaves 182 mm, and two charts of
// 88 mm with a gap of 4 mm take 180 mm. A wider chart would no longer fit beside the other in
// print. Rows avoid page breaks inside them, so an item is not split between two sheets.
const char kStyle[] = R"(
@page { size: A4; margin: 14mm; }
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #1d2530; margin: 0 auto; max-width: 190mm; }
h1 { font-size: 17pt; margin: 0 0 2mm; } h2 { font-size: 13pt; margin: 7mm 0 2mm; border-bottom: 2px solid #2e6fb0; }
h3 { font-size: 11pt; margin: 5mm 0 2mm; }
p.note { color: #56606b; font-size: 8.5pt; margin: 1mm 0; }
.top { display: flex; gap: 6mm; align-items: flex-start; flex-wrap: wrap; }
.charts { display: flex; gap: 4mm; margin-top: 3mm; }
table { border-collapse: collapse; }
table.summary th { text-align: left; font-weight: normal; color: #56606b; padding: 0.6mm 4mm 0.6mm 0; }
table.summary td { font-weight: bold; text-align: right; }
table.items, table.options { width: 100%; font-size: 8pt; margin-top: 2mm; }
table.items th, table.options th { background: #e8eef5; text-align: left; padding: 1mm; }
table.items td, table.options td { border-bottom: 1px solid #dde3ea; padding: 0.8mm 1mm; }
table.items tr, table.options tr { page-break-inside: avoid; }
tr.flaggedRow td { background: #fff1ee; } tr.key td { font-weight: bold; }
table.options { width: auto; min-width: 60mm; } caption { text-align: left; font-weight: bold; padding: 1mm 0; }
.optionGrid { display: flex; flex-wrap: wrap; gap: 4mm; }
svg.chart { width: 88mm; height: auto; } .axis, .frame { stroke: #56606b; fill: none; stroke-width: 1; }
.bar { fill: #2e6fb0; } .item { fill: #2e6fb0; } .flagged { fill: #c8321e; } .flaggedText { fill: #c8321e; }
.limit { stroke: #9aa4ae; stroke-dasharray: 3 3; } .tick { font-size: 8px; fill: #56606b; } .label { font-size: 9px; fill: #1d2530; }
section.package { page-break-before: auto; }
)";

}  // namespace

QByteArray HtmlReport(const AnalysisResult& result) {
    QString html = QStringLiteral("<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"/><title>Análisis de "
                                  "reactivos</title><style>");
    html += QString::fromUtf8(kStyle);
    html += QStringLiteral("</style></head><body><h1>Análisis de reactivos</h1>");
    html += QStringLiteral("<p class=\"note\">%1 archivos de resultados leídos, %2 analizados, %3 omitidos. La facilidad es "
                           "la puntuación media del reactivo (máximo 1); la discriminación, la correlación del reactivo "
                           "con el total sin él.</p>")
                .arg(result.files)
                .arg(result.files - qint64(result.skipped.size()))
                .arg(result.skipped.size());
    for (const PackageAnalysis& package : result.packages) {
        const TestFigures test = FiguresOfTest(package);
        // The items are computed once and shared by the scatter chart and both kinds of table, so
        // these show the same figures and flags.
        std::vector<ItemFigures> items;
        for (int i = 0; i < int(package.items.size()); ++i) items.push_back(FiguresOfItem(package, i));
        html += QStringLiteral("<section class=\"package\"><h2>Examen %1</h2><div class=\"top\">").arg(Escaped(package.id));
        // The first closing div here ends the "top" block opened on the heading line; the charts
        // then form a row of their own.
        html += SummaryTable(test) + QStringLiteral("</div><div class=\"charts\">") + Histogram(test) + Scatter(items) +
                QStringLiteral("</div>");
        html += QStringLiteral("<h3>Reactivos</h3>") + ItemTable(items) + OptionTables(items) + QStringLiteral("</section>");
    }
    // Skipped files are listed once after all packages, each with its reason, since a file that
    // could not be read belongs to no known package.
    if (!result.skipped.empty()) {
        html += QStringLiteral("<h2>Archivos omitidos</h2><ul>");
        for (const SkippedFile& s : result.skipped)
            html += QStringLiteral("<li>%1: %2</li>").arg(Escaped(s.file), Escaped(s.reason));
        html += QStringLiteral("</ul>");
    }
    return (html + QStringLiteral("</body></html>\n")).toUtf8();
}

}  // namespace veldan::analysis
