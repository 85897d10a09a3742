// Loads arbitrary bytes as an item document of a slot-board type (the first byte picks one of
// kTypes, unless VELDAN_FUZZ_SLOT_TYPE names one to fuzz alone), makes a few drops chosen by the second byte, grades and saves, and checks that what
// was saved loads again to the same board and the same text. Any exception other than
// veldan::Error, a crash, a hang or a saved document that does not reload is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "RoundTrip.h"
#include "items/ItemModelFactory.h"
#include "items/dragdrop/SlotBoardModel.h"

using veldan::BoardPiece;
using veldan::BoardTarget;
using veldan::SlotBoardModel;

namespace {

constexpr int kTypes[] = {5, 14, 17};
// Keyboard targets walk every slot of every box: keep the fuzzer fast on huge boards.
constexpr int kMaxBoxesForKeyboard = 40;

std::unique_ptr<SlotBoardModel> NewModel(int type) {
    std::unique_ptr<veldan::ItemModel> model = veldan::CreateItemModel(type);
    auto* board = dynamic_cast<SlotBoardModel*>(model.get());
    if (board == nullptr) std::abort();  // every type here is a slot board
    model.release();
    return std::unique_ptr<SlotBoardModel>(board);
}

void MakeDrops(SlotBoardModel& model, uint32_t seed) {
    const int drops = int(seed % 6);
    for (int i = 0; i < drops; ++i) {
        seed = seed * 1103515245u + 12345u;
        const QList<BoardPiece> pieces = model.Pieces();
        if (pieces.isEmpty()) return;
        const BoardPiece piece = pieces.at(int((seed >> 8) % uint32_t(pieces.size())));
        if ((seed & 1) == 0 && model.BoxCount() <= kMaxBoxesForKeyboard) {
            const QList<BoardTarget> targets = model.KeyboardTargets(piece);
            if (!targets.isEmpty() && !model.Drop(piece, targets.at(int((seed >> 16) % uint32_t(targets.size())))))
                std::abort();  // a keyboard target is always accepted
        } else {
            // A drop anywhere on the design area, or a little outside it.
            model.DropAt(piece, QPoint(int((seed >> 4) % 900) - 50, int((seed >> 14) % 700) - 50));
        }
    }
}

// The type VELDAN_FUZZ_SLOT_TYPE pins (5, 14 or 17), or 0 when the first byte picks it.
int PinnedType() {
    static const int pinned = [] {
        const int type = qEnvironmentVariableIntValue("VELDAN_FUZZ_SLOT_TYPE");
        return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes) ? type : 0;
    }();
    return pinned;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int type = PinnedType() != 0 ? PinnedType() : kTypes[data[0] % std::size(kTypes)];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    veldan::fuzz::CheckRoundTrip(
        bytes, [type] { return NewModel(type); }, [data](SlotBoardModel& model) {
            MakeDrops(model, data[1]);
            (void)model.IsAnswered();
        },
        [](const SlotBoardModel& answered, const SlotBoardModel& reloaded) { return reloaded.Pieces() == answered.Pieces(); },
        {veldan::fuzz::FirstReload::SameText, /*sameScore=*/false});
    return 0;
}
