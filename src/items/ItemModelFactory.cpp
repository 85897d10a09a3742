/*
 * Creates headless item models by type number, without involving any widget. A constant table
 * pairs each listed model's own kType with a creating function, and both public functions search
 * it through FindEntry. A created model has no document yet; the caller gives it a place and then
 * loads one.
 */
#include "items/ItemModelFactory.h"

#include "items/choice/ChoiceItemModel.h"
#include "items/numeric/ComputedAnswerItemModel.h"
#include "items/numeric/EquationItemModel.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"
#include "items/dragdrop/AreaLabelItemModel.h"
#include "items/dragdrop/AreaWordItemModel.h"
#include "items/numeric/ChartValueItemModel.h"
#include "items/numeric/FigureVolumeItemModel.h"
#include "items/numeric/RangeItemModel.h"
#include "items/numeric/SequenceTermItemModel.h"
#include "items/numeric/SlopeItemModel.h"
#include "items/dragdrop/CategorySortItemModel.h"
#include "items/choice/FillInItemModel.h"
#include "items/choice/PhraseSelectionItemModel.h"
#include "items/choice/SignChoiceItemModel.h"
#include "items/choice/StatementOrderItemModel.h"
#include "items/numeric/AreaFractionItemModel.h"
#include "items/dragdrop/NumberOrderItemModel.h"
#include "items/dragdrop/WordGroupItemModel.h"

namespace veldan {
namespace {

// Gives the different model classes one function signature that the table can store. Model must
// derive from ItemModel and be default constructible.
template <typename Model>
std::unique_ptr<ItemModel> Make() {
    // The pointer converts to the base type on return; ItemModel's virtual destructor makes
    // deletion through it correct.
    return std::make_unique<Model>();
}

// Holds only a number and a function pointer, so the table can be a compile-time constant and no
// model exists until one is requested.
struct ModelEntry {
    int itemType;
    std::unique_ptr<ItemModel> (*create)();
};

// One line per item type that has a headless model.
constexpr ModelEntry kModels[] = {
    {ChoiceItemModel::kType, &Make<ChoiceItemModel>},
    {EquationItemModel::kType, &Make<EquationItemModel>},
    {ComputedAnswerItemModel::kType, &Make<ComputedAnswerItemModel>},
    {GraphFormulaItemModel::kType, &Make<GraphFormulaItemModel>},
    {FormulaEntryItemModel::kType, &Make<FormulaEntryItemModel>},
    {AreaLabelItemModel::kType, &Make<AreaLabelItemModel>},
    {AreaWordItemModel::kType, &Make<AreaWordItemModel>},
    {SlopeItemModel::kType, &Make<SlopeItemModel>},
    {RangeItemModel::kType, &Make<RangeItemModel>},
    {SequenceTermItemModel::kType, &Make<SequenceTermItemModel>},
    {FigureVolumeItemModel::kType, &Make<FigureVolumeItemModel>},
    {ChartValueItemModel::kType, &Make<ChartValueItemModel>},
    {CategorySortItemModel::kType, &Make<CategorySortItemModel>},
    {FillInItemModel::kType, &Make<FillInItemModel>},
    {StatementOrderItemModel::kType, &Make<StatementOrderItemModel>},
    {PhraseSelectionItemModel::kType, &Make<PhraseSelectionItemModel>},
    {SignChoiceItemModel::kType, &Make<SignChoiceItemModel>},
    {AreaFractionItemModel::kType, &Make<AreaFractionItemModel>},
    {NumberOrderItemModel::kType, &Make<NumberOrderItemModel>},
    {WordGroupItemModel::kType, &Make<WordGroupItemModel>},
};

// Scans in table order and stops at the first match, so type numbers must be unique for every line
// to be reachable. Null means that the number is not listed.
const ModelEntry* FindEntry(int itemType) {
    for (const ModelEntry& entry : kModels)
        if (entry.itemType == itemType) return &entry;
    return nullptr;
}

}  // namespace

// Each successful call returns a separate model owned by the caller. An unknown number gives null
// rather than an exception, so callers have to test the result before using it.
std::unique_ptr<ItemModel> CreateItemModel(int itemType) {
    const ModelEntry* entry = FindEntry(itemType);
    return entry ? entry->create() : nullptr;
}

bool HasItemModel(int itemType) { return FindEntry(itemType) != nullptr; }

}  // namespace veldan
