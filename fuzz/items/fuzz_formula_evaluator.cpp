// Evaluates arbitrary text as a formula over arbitrary values: the first line is the value list,
// the rest the formula. A crash, a hang, unbounded memory, an exception, a result that is neither
// a number text nor an error, or two different answers for the same input is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/NumberText.h"
#include "items/numeric/FormulaEvaluator.h"

using namespace veldan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QByteArray values = lineEnd < 0 ? QByteArray() : bytes.left(lineEnd);
    const QByteArray formula = lineEnd < 0 ? bytes : bytes.mid(lineEnd + 1);

    const FormulaResult result = TryEvaluateFormula(formula, values);
    if (result.Ok() == result.text.isEmpty()) std::abort();
    if (result.Ok() && !ParseFloat(result.text)) std::abort();
    if (!result.Ok() && result.error.isEmpty()) std::abort();
    const FormulaResult again = TryEvaluateFormula(formula, values);
    if (again.text != result.text || again.error != result.error) std::abort();
    return 0;
}
