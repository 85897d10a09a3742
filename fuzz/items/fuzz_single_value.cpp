// Loads arbitrary bytes as an item document of one of the single-value types (the first byte
// picks slope, range, sequence term, figure volume or chart value), types an answer made of the
// next bytes, grades and saves, and checks that what was saved loads again: saving the reloaded
// item gives the same text once the answer has settled, and (but for the range type, whose stored
// text is the rounded shown text) the same score. Any exception other than veldan::Error, a crash,
// a hang or a saved document that does not reload is a finding.
// FUZZ_SINGLE_VALUE_TYPE=10 (11, 13, 15 or 20) gives every input to that one type, for runs that
// fuzz one type at a time; the first byte is then still consumed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "RoundTrip.h"
#include "items/ItemModelFactory.h"
#include "items/numeric/ChartValueItemModel.h"
#include "items/numeric/FigureVolumeItemModel.h"
#include "items/numeric/RangeItemModel.h"
#include "items/numeric/SequenceTermItemModel.h"
#include "items/numeric/SingleValueAnswer.h"
#include "items/numeric/SlopeItemModel.h"

using namespace veldan;
using namespace veldan::fuzz;

namespace {

constexpr int kTypes[] = {SlopeItemModel::kType, RangeItemModel::kType, SequenceTermItemModel::kType,
                          FigureVolumeItemModel::kType, ChartValueItemModel::kType};

// The type named by FUZZ_SINGLE_VALUE_TYPE, 0 when none is.
int PinnedType() {
    static const int pinned = [] {
        const char* name = std::getenv("FUZZ_SINGLE_VALUE_TYPE");
        if (name == nullptr) return 0;
        const int type = std::atoi(name);
        for (const int known : kTypes)
            if (known == type) return type;
        return 0;
    }();
    return pinned;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int type = PinnedType() != 0 ? PinnedType() : kTypes[data[0] % std::size(kTypes)];
    const bool leave = (data[0] / std::size(kTypes)) % 2 == 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The answer comes from the last bytes, the document is all of them.
    const QByteArray typed = bytes.right(8);

    // Saving the reloaded item gives the same text once the answer has settled; the range type's
    // stored text is the rounded shown text, so only its later copies must grade alike.
    CheckRoundTrip(
        bytes, [type] { return CreateItemModel(type); }, [&](ItemModel& model) { TypeAnswer(model, typed, leave); },
        AnyState, {FirstReload::Settles, /*sameScore=*/type != RangeItemModel::kType});
    return 0;
}
