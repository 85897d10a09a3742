#pragma once

#include <QByteArray>

namespace veldan {

class ItemModel;
class NumericEntry;

// Answering a single-value item without its form, for the data tool's checks, benchmarks and
// fuzzing.

// The numeric answer box of a slope (box C), range, figure-volume or chart-value model; nullptr
// for any other model (the sequence term has a text box).
NumericEntry* NumericAnswerBox(ItemModel& model);

// Gives `model` the answer `text` as a candidate typing it would: into a numeric box keystroke by
// keystroke, each one the box refuses dropped, then the box is left when `leave`; into the
// sequence term's box as that box holds it. Other models are left alone.
void TypeAnswer(ItemModel& model, const QByteArray& text, bool leave = true);

}  // namespace veldan
