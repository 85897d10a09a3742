// Loads arbitrary bytes as an item document of one of the formula types (the first byte picks
// the type), answers it from the last bytes, grades and saves, and checks that what was saved
// loads again, grades the same and saves stably. Any exception other than veldan::Error, a crash, a
// hang, or a saved document that does not reload the same is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/Errors.h"
#include "items/ItemModel.h"
#include "items/numeric/EquationItemModel.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"

using namespace veldan;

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
    }
}

std::unique_ptr<ItemModel> Make(uint8_t selector) {
    switch (selector % 3) {
    case 0: return std::make_unique<EquationItemModel>();
    case 1: return std::make_unique<GraphFormulaItemModel>();
    default: return std::make_unique<FormulaEntryItemModel>();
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

    std::unique_ptr<ItemModel> model = Make(data[0]);
    try {
        model->Load(bytes);
    } catch (const Error&) {
        return 0;
    }
    if (!model->HasDocument()) return 0;
    model->AuthoringProblems();
    model->IsAnswered();
    Answer(*model, typed);
    QByteArray saved;
    try {
        model->Grade();
        saved = model->SaveAnswer();
    } catch (const Error&) {
        return 0;  // no respuestas, or no place for the grade record
    }
    std::unique_ptr<ItemModel> again = Make(data[0]);
    again->Load(saved);  // must not throw: the client reloads what it stored
    if (!again->HasDocument()) std::abort();
    again->Grade();
    if (again->Score() != model->Score()) std::abort();
    // Saving is stable from the first reload on (a stored text of spaces alone reads back empty).
    const QByteArray resaved = again->SaveAnswer();
    std::unique_ptr<ItemModel> third = Make(data[0]);
    third->Load(resaved);
    if (third->SaveAnswer() != resaved || third->Score() != model->Score()) std::abort();
    return 0;
}
