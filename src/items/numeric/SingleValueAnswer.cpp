/*
 * Puts an answer into an item model without a form, finding the right box from the model's dynamic
 * type. A sequence term takes the whole text at once, while a numeric box gets it character by
 * character after Enter.
 */
#include "items/numeric/SingleValueAnswer.h"

#include "items/numeric/ChartValueItemModel.h"
#include "items/numeric/FigureVolumeItemModel.h"
#include "items/numeric/RangeItemModel.h"
#include "items/numeric/SequenceTermItemModel.h"
#include "items/numeric/SlopeItemModel.h"

namespace veldan {

NumericEntry* NumericAnswerBox(ItemModel& model) {
    if (auto* slope = dynamic_cast<SlopeItemModel*>(&model)) return &slope->AnswerBox();
    if (auto* range = dynamic_cast<RangeItemModel*>(&model)) return &range->AnswerBox();
    if (auto* figure = dynamic_cast<FigureVolumeItemModel*>(&model)) return &figure->AnswerBox();
    if (auto* chart = dynamic_cast<ChartValueItemModel*>(&model)) return &chart->AnswerBox();
    return nullptr;
}

void TypeAnswer(ItemModel& model, const QByteArray& text, bool leave) {
    if (auto* term = dynamic_cast<SequenceTermItemModel*>(&model)) {
        term->SetAnswerText(text);
        return;
    }
    NumericEntry* box = NumericAnswerBox(model);
    if (box == nullptr) return;
    box->Enter();
    for (const char c : text) {
        // Each character is tried at the end of what the box holds by then, so a refused one
        // leaves no trace: if the box refuses "x", "1x2" ends as "12".
        const QByteArray after = box->TypedText() + c;
        if (box->AcceptsEdit(box->TypedText(), after)) box->SetTypedText(after);
    }
    if (leave) box->Leave();
}

}  // namespace veldan
