// Loads arbitrary bytes as an item document of one of the formula types (the first byte picks
// the type: 0 equation, 1 graph formula, 2 formula entry, 3 computed answer), answers it from
// the last bytes, grades and saves, and checks that what was saved loads again, grades the same
// and saves stably. Any exception other than veldan::Error, a crash, a hang, or a saved document
// that does not reload the same is a finding. FUZZ_FORMULA_TYPE=0..3 in the environment pins the
// type for a run, so that each type gets its own measured time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "RoundTrip.h"
#include "items/ItemModel.h"
#include "items/numeric/ComputedAnswerItemModel.h"
#include "items/numeric/EquationItemModel.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"

using namespace veldan;
using namespace veldan::fuzz;

namespace {

// The candidate's part of the input: what is typed into the boxes.
void Answer(ItemModel& model, const QByteArray& typed) {
    if (auto* entry = dynamic_cast<FormulaEntryItemModel*>(&model)) {
        entry->SetFormulaText(typed);
    } else if (auto* graph = dynamic_cast<GraphFormulaItemModel*>(&model)) {
        graph->SetFormulaText(typed);
        graph->SetAnswerX(typed.left(2));
        graph->SetAnswerY(typed.mid(2, 2));
        graph->ChooseGraph(typed.size() % 3 - 1);
    } else if (auto* equations = dynamic_cast<EquationItemModel*>(&model)) {
        for (int n = 1; n <= EquationItemModel::kMaxRows; ++n) {
            const QByteArray text = typed.mid((n - 1) * 4, 4);
            if (equations->Box(n).AcceptsEdit({}, text)) equations->Box(n).SetTypedText(text);
        }
    } else if (auto* computed = dynamic_cast<ComputedAnswerItemModel*>(&model)) {
        for (int n = 1; n <= ComputedAnswerItemModel::kMaxResults; ++n) {
            NumericEntry* boxes[] = {&computed->Numerator(n), &computed->Denominator(n), &computed->Decimal(n)};
            for (int i = 0; i < 3; ++i) {
                const QByteArray text = typed.mid(((n - 1) * 3 + i) * 3, 3);
                if (boxes[i]->AcceptsEdit({}, text)) boxes[i]->SetTypedText(text);
            }
            computed->ChooseUnit(n, typed.size() > 27 + n ? typed.at(27 + n) % 6 - 1 : -1);
        }
    }
}

// The type of this input: the pinned one, or the first byte.
uint8_t Selector(uint8_t firstByte) {
    static const int pinned = [] {
        const char* text = std::getenv("FUZZ_FORMULA_TYPE");
        return text ? std::atoi(text) : -1;
    }();
    return pinned >= 0 ? uint8_t(pinned) : firstByte;
}

std::unique_ptr<ItemModel> Make(uint8_t selector) {
    switch (selector % 4) {
    case 0: return std::make_unique<EquationItemModel>();
    case 1: return std::make_unique<GraphFormulaItemModel>();
    case 2: return std::make_unique<FormulaEntryItemModel>();
    default: return std::make_unique<ComputedAnswerItemModel>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The answer is whatever follows the document's last ">".
    const qsizetype end = bytes.lastIndexOf('>');
    // Boxes take printable characters only (the document's normalisation drops tabs and breaks).
    QByteArray typed;
    for (char c : end < 0 ? QByteArray() : bytes.mid(end + 1, 40))
        if (c >= ' ' && c <= '~') typed.append(c);

    const uint8_t selector = Selector(data[0]);
    // A typed answer settles into its stored form once (a text of spaces alone reads back empty).
    CheckRoundTrip(
        bytes, [selector] { return Make(selector); }, [&typed](ItemModel& model) { Answer(model, typed); }, AnyState,
        {FirstReload::Settles, /*sameScore=*/true});
    return 0;
}
