#pragma once

// The round trip that every item fuzz target checks: load the input as an item document, give the
// candidate's moves, grade and save, then load what was saved as the client does when the
// candidate comes back, and compare. An input that does not load, or an item that cannot be graded
// or saved (veldan::Error), ends the run quietly; any other failure aborts, which the fuzzer reports
// as a finding: an exception other than veldan::Error, a stored document that does not load again
// or shows another answer, a score that changes, or saves that never settle on one text.

#include <QByteArray>
#include <cstdlib>
#include <functional>
#include <memory>

#include "items/ItemModel.h"

namespace veldan::fuzz {

// How the first save after a reload must compare with the save before it.
enum class FirstReload {
    SameText,        // the very same text
    SameParsedText,  // the same text as the parser reads it (text of blanks alone is not kept)
    Settles,         // anything: a typed answer may settle into its stored form once
};

struct RoundTripRules {
    FirstReload firstReload = FirstReload::SameText;
    // The reloaded item grades as the answered one did.
    bool sameScore = true;
};

using ModelMaker = std::function<std::unique_ptr<ItemModel>()>;

// Loads `document` into `model`, asks it for its authoring problems and whether it is answered,
// runs `answer`, grades and saves into `saved`. False when the document does not load or the item
// cannot be graded or saved.
bool AnswerAndSave(ItemModel& model, const QByteArray& document, const std::function<void()>& answer,
                   QByteArray& saved);

// The checks after the first reload: `reloaded` was loaded from `saved`, the save of `answered`.
// Its save compares with `saved` as `rules` say and, unless the first reload must give the same
// text, a third copy loaded from that save must save the same text and grade the same.
void CheckLaterSaves(const ItemModel& answered, ItemModel& reloaded, const QByteArray& saved, RoundTripRules rules,
                     const ModelMaker& make);

// The whole round trip. `make` returns a fresh model of the type under test, prepared the same way
// every time; `answer(Model&)` gives the moves; `sameState(answered, reloaded)` is true when the
// reloaded model shows the answer that was stored.
template <typename Make, typename Answer, typename SameState>
void CheckRoundTrip(const QByteArray& document, Make make, Answer answer, SameState sameState, RoundTripRules rules = {}) {
    const auto model = make();
    QByteArray saved;
    if (!AnswerAndSave(*model, document, [&] { answer(*model); }, saved)) return;
    const auto again = make();
    again->Load(saved);  // must not throw: the client reloads what it stored
    if (!again->HasDocument() || !sameState(*model, *again)) std::abort();
    CheckLaterSaves(*model, *again, saved, rules, [&]() -> std::unique_ptr<ItemModel> { return make(); });
}

// For targets that compare no more than the reload itself.
inline bool AnyState(const ItemModel&, const ItemModel&) { return true; }

}  // namespace veldan::fuzz
