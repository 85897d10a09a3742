// Loads arbitrary bytes as a type 1 item document, chooses a row, grades and saves, and checks
// that what was saved loads again to the same text. Any exception other than veldan::Error, a
// crash, a hang or a saved document that does not reload is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/Errors.h"
#include "items/choice/ChoiceItemModel.h"

using veldan::ChoiceItemModel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ChoiceItemModel model;
    try {
        model.Load(bytes);
    } catch (const veldan::Error&) {
        return 0;
    }
    if (!model.HasDocument()) return 0;
    // Rows 0 and beyond the last are ignored by the model; exercise them too.
    model.SelectOption(int(size % 8));
    QByteArray saved;
    try {
        model.Grade();
        saved = model.SaveAnswer();
    } catch (const veldan::Error&) {
        return 0;  // no respuestas, or no place for the grade record
    }
    ChoiceItemModel again;
    again.Load(saved);  // must not throw: the client reloads what it stored
    if (!again.HasDocument() || again.SelectedOption() != model.SelectedOption()) std::abort();
    if (again.SaveAnswer() != saved) std::abort();
    return 0;
}
