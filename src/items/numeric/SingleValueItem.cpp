/*
 * Stateless helpers for item models with one answer: they read number keys, load and write the
 * stored values, build a one-part grade, and compare texts and numbers. A bad number ends in a
 * FormatError, whereas an absent stored answer is a normal result that the caller has to check
 * for.
 */
#include "items/numeric/SingleValueItem.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

[[noreturn]] void ThrowNotANumber(const QByteArray& path, const QByteArray& text) {
    // Only the first 40 bytes of the text are quoted, so a long text in a number key does not
    // swell the message.
    throw FormatError("item document: '" + text.left(40).toStdString() + "' at '" + path.toStdString() +
                      "' is not a number");
}

}  // namespace

QByteArray WithoutEmptyParagraphs(const QByteArray& html) { return ReplaceAll(html, "<p>&nbsp;</p>", {}); }

double ReadNumberKey(const QByteArray& path, const pugi::xml_document& document) {
    const QByteArray text = ReadText(path, document);
    const std::optional<double> value = ParseFloat(text);
    // Infinity and NaN are refused too, as they would make later range and tolerance comparisons
    // meaningless.
    if (!value || !std::isfinite(*value)) ThrowNotANumber(path, text);
    return *value;
}

double ReadOptionalNumberKey(const QByteArray& path, const pugi::xml_document& document, double fallback) {
    // Only an empty text takes the fallback; a text of blanks goes on to ReadNumberKey.
    if (ReadText(path, document).isEmpty()) return fallback;
    return ReadNumberKey(path, document);
}

std::optional<QList<QByteArray>> ReadStoredValues(pugi::xml_node respuestas) {
    const pugi::xml_node valores = FindChild("Valores", respuestas);
    if (!valores) return std::nullopt;
    // A `Valores` without elements gives an empty list, not nullopt, so callers must test for both
    // before taking the first value.
    QList<QByteArray> values;
    for (pugi::xml_node value : valores.children())
        if (value.type() == pugi::node_element) values.append(ElementValue(value));
    return values;
}

void WriteStoredValues(pugi::xml_node respuestas, const QList<QByteArray>& values) {
    pugi::xml_node valores = respuestas.append_child("Valores");
    for (const QByteArray& value : values) AppendTextElement(valores, "valor", value);
}

GradeSummary OnePartSummary(bool correct) {
    GradeSummary summary;
    summary.total = 1;
    summary.correct = correct ? 1 : 0;
    summary.score = summary.correct;
    summary.scoreText = GeneralScoreText(summary.score);
    return summary;
}

QByteArray TrimBlanks(const QByteArray& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && static_cast<unsigned char>(text[from]) <= ' ') ++from;
    while (to > from && static_cast<unsigned char>(text[to - 1]) <= ' ') --to;
    return text.mid(from, to - from);
}

bool WithinTolerance(double value, double centre, double tolerance) {
    // The margin grows with the largest operand and is at least 1e-12. For 0.8, 0.7 and 0.1 the
    // scale is 1, and the difference of about 0.10000000000000009 passes; near a million the
    // margin is about 1e-6.
    const double scale = std::max({1.0, std::fabs(value), std::fabs(centre), std::fabs(tolerance)});
    return std::fabs(value - centre) <= tolerance + scale * 1e-12;
}

}  // namespace veldan
