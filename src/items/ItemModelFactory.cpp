#include "items/ItemModelFactory.h"

#include "items/choice/ChoiceItemModel.h"
#include "items/numeric/EquationItemModel.h"
#include "items/numeric/FormulaEntryItemModel.h"
#include "items/numeric/GraphFormulaItemModel.h"
#include "items/dragdrop/AreaLabelItemModel.h"
#include "items/dragdrop/AreaWordItemModel.h"

namespace veldan {
namespace {

template <typename Model>
std::unique_ptr<ItemModel> Make() {
    return std::make_unique<Model>();
}

struct ModelEntry {
    int itemType;
    std::unique_ptr<ItemModel> (*create)();
};

// One line per item type that has a headless model.
constexpr ModelEntry kModels[] = {
    {ChoiceItemModel::kType, &Make<ChoiceItemModel>},
    {EquationItemModel::kType, &Make<EquationItemModel>},
    {GraphFormulaItemModel::kType, &Make<GraphFormulaItemModel>},
    {FormulaEntryItemModel::kType, &Make<FormulaEntryItemModel>},
    {AreaLabelItemModel::kType, &Make<AreaLabelItemModel>},
    {AreaWordItemModel::kType, &Make<AreaWordItemModel>},
};

const ModelEntry* FindEntry(int itemType) {
    for (const ModelEntry& entry : kModels)
        if (entry.itemType == itemType) return &entry;
    return nullptr;
}

}  // namespace

std::unique_ptr<ItemModel> CreateItemModel(int itemType) {
    const ModelEntry* entry = FindEntry(itemType);
    return entry ? entry->create() : nullptr;
}

bool HasItemModel(int itemType) { return FindEntry(itemType) != nullptr; }

}  // namespace veldan
