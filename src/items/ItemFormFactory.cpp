/*
 * Turns an item type number into a new form through one constant table. Creation and the existence
 * check share the same lookup, so they cannot disagree about which types have a form. The table
 * takes its numbers from the models' kType constants, which ties a form to the number of its
 * model.
 */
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
#include "items/dragdrop/CategorySortItemForm.h"
#include "items/choice/FillInItemForm.h"
#include "items/choice/PhraseSelectionItemForm.h"
#include "items/choice/SignChoiceItemForm.h"
#include "items/choice/StatementOrderItemForm.h"
#include "items/numeric/AreaFractionItemForm.h"
#include "items/dragdrop/NumberOrderItemForm.h"
#include "items/dragdrop/WordGroupItemForm.h"

namespace veldan {
namespace {

// A constructor has no address, so the table points to instantiations of this template instead.
// Form must derive from ItemForm and accept a parent widget.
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
    {CategorySortItemModel::kType, &Make<CategorySortItemForm>},
    {FillInItemModel::kType, &Make<FillInItemForm>},
    {StatementOrderItemModel::kType, &Make<StatementOrderItemForm>},
    {PhraseSelectionItemModel::kType, &Make<PhraseSelectionItemForm>},
    {SignChoiceItemModel::kType, &Make<SignChoiceItemForm>},
    {AreaFractionItemModel::kType, &Make<AreaFractionItemForm>},
    {NumberOrderItemModel::kType, &Make<NumberOrderItemForm>},
    {WordGroupItemModel::kType, &Make<WordGroupItemForm>},
};

// The first match wins, so a repeated number would hide the later line. The result points into the
// static table and must not be deleted.
const FormEntry* FindEntry(int itemType) {
    for (const FormEntry& entry : kForms)
        if (entry.itemType == itemType) return &entry;
    return nullptr;
}

}  // namespace

// A Qt parent deletes its children too, so a caller that passes one must release or destroy the
// returned pointer before the parent goes.
std::unique_ptr<ItemForm> CreateItemForm(int itemType, QWidget* parent) {
    const FormEntry* entry = FindEntry(itemType);
    return entry ? entry->create(parent) : nullptr;
}

// Answers from the table alone, without building a widget.
bool HasItemForm(int itemType) { return FindEntry(itemType) != nullptr; }

}  // namespace veldan
