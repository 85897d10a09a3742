#include "items/ItemFormFactory.h"

#include "items/choice/ChoiceItemForm.h"
#include "items/numeric/ComputedAnswerItemForm.h"
#include "items/numeric/EquationItemForm.h"
#include "items/numeric/FormulaEntryItemForm.h"
#include "items/numeric/GraphFormulaItemForm.h"
#include "items/dragdrop/AreaLabelItemForm.h"
#include "items/dragdrop/AreaWordItemForm.h"
#include "items/numeric/ChartValueItemForm.h"
#include "items/numeric/FigureVolumeItemForm.h"
#include "items/numeric/RangeItemForm.h"
#include "items/numeric/SequenceTermItemForm.h"
#include "items/numeric/SlopeItemForm.h"

namespace veldan {
namespace {

template <typename Form>
std::unique_ptr<ItemForm> Make(QWidget* parent) {
    return std::make_unique<Form>(parent);
}

struct FormEntry {
    int itemType;
    std::unique_ptr<ItemForm> (*create)(QWidget* parent);
};

// One line per item type that has a form.
constexpr FormEntry kForms[] = {
    {ChoiceItemModel::kType, &Make<ChoiceItemForm>},
    {EquationItemModel::kType, &Make<EquationItemForm>},
    {ComputedAnswerItemModel::kType, &Make<ComputedAnswerItemForm>},
    {GraphFormulaItemModel::kType, &Make<GraphFormulaItemForm>},
    {FormulaEntryItemModel::kType, &Make<FormulaEntryItemForm>},
    {AreaLabelItemModel::kType, &Make<AreaLabelItemForm>},
    {AreaWordItemModel::kType, &Make<AreaWordItemForm>},
    {SlopeItemModel::kType, &Make<SlopeItemForm>},
    {RangeItemModel::kType, &Make<RangeItemForm>},
    {SequenceTermItemModel::kType, &Make<SequenceTermItemForm>},
    {FigureVolumeItemModel::kType, &Make<FigureVolumeItemForm>},
    {ChartValueItemModel::kType, &Make<ChartValueItemForm>},
};

const FormEntry* FindEntry(int itemType) {
    for (const FormEntry& entry : kForms)
        if (entry.itemType == itemType) return &entry;
    return nullptr;
}

}  // namespace

std::unique_ptr<ItemForm> CreateItemForm(int itemType, QWidget* parent) {
    const FormEntry* entry = FindEntry(itemType);
    return entry ? entry->create(parent) : nullptr;
}

bool HasItemForm(int itemType) { return FindEntry(itemType) != nullptr; }

}  // namespace veldan
