#pragma once

#include <QByteArray>
#include <QJsonDocument>

#include "ResultsAnalysis.h"

namespace veldan::analysis {

enum class AnalysisFormat { Table, Csv, Json, Html };

// The analysis in one format. Table, CSV and JSON are English; the HTML report, meant for exam
// coordinators, is Spanish. JSON also carries each package's sums, so that `--merge` can combine
// parts computed on different machines into the figures of one run.
QByteArray FormatAnalysis(const AnalysisResult& result, AnalysisFormat format);

// An analysis back from the JSON that FormatAnalysis wrote. Throws FormatError when the text is
// not such a JSON document.
AnalysisResult AnalysisFromJson(const QByteArray& json);

}  // namespace veldan::analysis
