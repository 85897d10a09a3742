// Loads arbitrary bytes as a type 1 item document, chooses a row, grades and saves, and checks
// that what was saved loads again to the same text. Any exception other than veldan::Error, a
// crash, a hang or a saved document that does not reload is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "RoundTrip.h"
#include "items/choice/ChoiceItemModel.h"

using veldan::ChoiceItemModel;
using namespace veldan::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckRoundTrip(
        bytes, [] { return std::make_unique<ChoiceItemModel>(); },
        // Rows 0 and beyond the last are ignored by the model; exercise them too.
        [size](ChoiceItemModel& model) { model.SelectOption(int(size % 8)); },
        [](const ChoiceItemModel& answered, const ChoiceItemModel& reloaded) {
            return reloaded.SelectedOption() == answered.SelectedOption();
        },
        {FirstReload::SameText, /*sameScore=*/false});
    return 0;
}
