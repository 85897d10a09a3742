#pragma once

#include <QByteArray>

#include "ResultsAnalysis.h"

namespace veldan::analysis {

// One self-contained HTML page in Spanish (no network, no scripts): per exam package the test
// summary, a histogram of totals, a facility-against-discrimination chart with the flagged items
// marked, the item table and the option tables of multiple-choice items, all drawn as inline SVG
// and laid out to print on A4.
QByteArray HtmlReport(const AnalysisResult& result);

}  // namespace veldan::analysis
