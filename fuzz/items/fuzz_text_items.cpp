// The text item types headless: the first byte picks the type (fill in or list, ordering
// statements, selecting phrases, signs at marked places), the rest is loaded as an item document.
// A few answers taken from the document's own bytes are given, then the item is graded and saved,
// and what was saved must load again to the same state, the same score and the same text (as the
// parser reads it), and save the very same text from then on. Any
// exception other than veldan::Error, a crash, a hang or a saved document that does not reload is
// a finding. FUZZ_TEXT_ITEMS_TYPE=4, 6, 12 or 16 runs one type only, whatever the first byte says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "RoundTrip.h"
#include "items/choice/FillInItemModel.h"
#include "items/choice/PhraseSelectionItemModel.h"
#include "items/choice/SignChoiceItemModel.h"
#include "items/choice/StatementOrderItemModel.h"

using namespace veldan;

namespace {

// Deterministic answer choices from the input bytes.
struct Moves {
    const uint8_t* data;
    size_t size;
    size_t next = 0;
    int Take() { return size == 0 ? 0 : data[next++ % size]; }
    // A short typed answer: what a keyboard gives (no control characters).
    QByteArray Typed() {
        QByteArray text;
        for (int n = Take() % 8; n > 0; --n) {
            const char c = char(Take());
            text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        return text;
    }
};

void Prepare(SignChoiceItemModel& model) { model.SetRandomSeed(7); }
template <typename Model>
void Prepare(Model&) {}

void Answer(FillInItemModel& model, Moves& moves) {
    for (int i = 0; i < 4; ++i) {
        const int row = moves.Take() % 4;  // 0 and 3 are no rows
        if (moves.Take() % 2) model.SetCapture(row, moves.Typed());
        else model.ChooseListEntry(row, moves.Take() % (model.ListChoices().size() + 2) - 1);
    }
}

void Answer(StatementOrderItemModel& model, Moves& moves) {
    for (int i = 0; i < 8; ++i) {
        const int statement = moves.Take() % (model.StatementCount() + 2);
        if (moves.Take() % 3) model.PlaceStatement(statement);
        else model.MoveStatement(statement, moves.Take() % (model.StatementCount() + 2));
    }
    (void)model.Paragraph();
}

void Answer(PhraseSelectionItemModel& model, Moves& moves) {
    for (int i = 0; i < 6; ++i) model.TogglePhrase(model.PhraseId(moves.Take() % (model.PhraseCount() + 2)));
    (void)model.MarkedPassage("#FFFF00", "#000000");
}

void Answer(SignChoiceItemModel& model, Moves& moves) {
    for (int i = 0; i < 6; ++i) {
        const int token = moves.Take() % (model.TokenCount() + 2);
        model.ChooseOption(token, moves.Take() % (model.MenuValues(token).size() + 2));
    }
    (void)model.RenderedPassage("#0000FF", "#008000");
}

// The first reload is compared as the parser reads it: text of blanks alone between tags is not
// kept, so a typed answer of blanks alone comes back empty, which the client treats as no answer
// anyway. Every later save must be the very same text.
template <typename Model>
void Run(const QByteArray& document, Moves& moves) {
    fuzz::CheckRoundTrip(
        document,
        [] {
            auto model = std::make_unique<Model>();
            Prepare(*model);
            return model;
        },
        [&moves](Model& model) { Answer(model, moves); },
        [](const Model& answered, const Model& reloaded) { return reloaded.IsAnswered() == answered.IsAnswered(); },
        {fuzz::FirstReload::SameParsedText, /*sameScore=*/true});
}

// The choice pinned by FUZZ_TEXT_ITEMS_TYPE (the switch below), -1 when none is.
int PinnedChoice() {
    static const int choice = [] {
        const char* type = std::getenv("FUZZ_TEXT_ITEMS_TYPE");
        if (type == nullptr) return -1;
        switch (std::atoi(type)) {
            case FillInItemModel::kType: return 0;
            case StatementOrderItemModel::kType: return 1;
            case PhraseSelectionItemModel::kType: return 2;
            case SignChoiceItemModel::kType: return 3;
            default: return -1;
        }
    }();
    return choice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray document(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    Moves moves{data + 1, size - 1};
    switch (PinnedChoice() >= 0 ? PinnedChoice() : data[0] % 4) {
        case 0: Run<FillInItemModel>(document, moves); break;
        case 1: Run<StatementOrderItemModel>(document, moves); break;
        case 2: Run<PhraseSelectionItemModel>(document, moves); break;
        default: Run<SignChoiceItemModel>(document, moves); break;
    }
    return 0;
}
