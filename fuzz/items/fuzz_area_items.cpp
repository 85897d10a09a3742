// The picture item types headless: the first byte picks the type (labels on areas, words on
// areas, a fraction by marked areas), the rest is loaded as an item document. A few moves taken from the document's own bytes
// are made, then the item is graded and saved, and what was saved must load again to the same
// state and the same text. Any exception other than veldan::Error, a crash, a hang or a saved
// document that does not reload is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "RoundTrip.h"
#include "items/dragdrop/AreaLabelItemModel.h"
#include "items/dragdrop/AreaWordItemModel.h"
#include "items/numeric/AreaFractionItemModel.h"

using namespace veldan;

namespace {

// Deterministic move choices from the input bytes.
struct Moves {
    const uint8_t* data;
    size_t size;
    size_t next = 0;
    int Take() { return size == 0 ? 0 : data[next++ % size]; }
    QPoint Point() { return QPoint(Take() * 2 - 40, Take() * 2 - 40); }
};

void ExerciseLabels(AreaLabelItemModel& model, Moves& moves) {
    for (int i = 0; i < 6; ++i) {
        const int option = moves.Take() % (model.OptionCount() + 2);
        switch (moves.Take() % 3) {
            case 0: model.DropAt(option, moves.Point()); break;
            case 1: model.PlaceOnArea(option, moves.Take() % (model.AreaCount() + 2) - 1); break;
            default: model.TakeBack(option); break;
        }
    }
}

void ExerciseWords(AreaWordItemModel& model, Moves& moves) {
    for (int i = 0; i < 6; ++i) {
        const int token = moves.Take() % (model.TokenCount() + 2) - 1;
        switch (moves.Take() % 3) {
            case 0: model.DropAt(token, moves.Point()); break;
            case 1: model.PlaceOnArea(token, moves.Take() % (model.AreaCount() + 2) - 1); break;
            default: model.TakeBack(token); break;
        }
    }
    (void)model.ColouredParagraph();
    (void)model.TokensInReadingOrder();
}

void ExerciseFractions(AreaFractionItemModel& model, Moves& moves) {
    static const char* const kTyped[] = {"", "0", "3", "-2", "+", "007", "12345678", "-"};
    for (int i = 0; i < 6; ++i) {
        switch (moves.Take() % 3) {
            case 0: model.ToggleArea(moves.Take() % (model.AreaCount() + 2) - 1); break;
            case 1: {
                // Typed as the box lets it through, sometimes graded before the box is left.
                NumericEntry& box = model.Numerator();
                const QByteArray typed = kTyped[moves.Take() % 8];
                box.Enter();
                if (box.AcceptsEdit(box.TypedText(), typed)) box.SetTypedText(typed);
                if (moves.Take() % 2 == 0) box.Leave();
                break;
            }
            default: (void)model.IsCorrect(); break;
        }
    }
    // Graded and stored as the box will be once left, which is also how it reloads.
    model.Numerator().Leave();
    (void)model.StoppedAt();
}

template <typename Model, typename Exercise>
void Run(const QByteArray& document, Moves& moves, Exercise exercise) {
    fuzz::CheckRoundTrip(
        document, [] { return std::make_unique<Model>(); }, [&](Model& model) { exercise(model, moves); },
        [](const Model& answered, const Model& reloaded) { return reloaded.IsAnswered() == answered.IsAnswered(); });
}

// FUZZ_AREA_ITEMS_TYPE=3, 18 or 19 runs one type only, whatever the first byte says.
int PinnedChoice() {
    static const int choice = [] {
        const char* type = std::getenv("FUZZ_AREA_ITEMS_TYPE");
        if (type == nullptr) return -1;
        const int number = std::atoi(type);
        return number == 3 ? 0 : number == 18 ? 1 : number == 19 ? 2 : -1;
    }();
    return choice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QByteArray document(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    Moves moves{data + 1, size - 1};
    const int choice = PinnedChoice() >= 0 ? PinnedChoice() : data[0] % 3;
    switch (choice) {
        case 0: Run<AreaLabelItemModel>(document, moves, ExerciseLabels); break;
        case 1: Run<AreaWordItemModel>(document, moves, ExerciseWords); break;
        default: Run<AreaFractionItemModel>(document, moves, ExerciseFractions); break;
    }
    return 0;
}
