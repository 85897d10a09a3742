/*
 * Holds the boxes, words and slots of a word group item, and decides drops, grading and the stored
 * answer from them. groups_, layouts_ and slots_ run in parallel by box number, and slots_ holds
 * positions in words_ or -1. Loading fills the groups first, then one layout per box; a stored
 * answer may then replace the slots, and Drop changes them one word at a time. Geometry turns a
 * point into a box and slot, and Accepts has the last word on whether a piece may go there.
 * Grading compares texts, not word numbers.
 */
#include "items/dragdrop/WordGroupItemModel.h"

#include <QStringList>
#include <algorithm>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/BoardGeometry.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

constexpr int kSlotInsetLeft = 5;
// Text of an empty place in the expected list and of a free slot in the records.
const QByteArray kFree = "-1";

// Word ids in key order: integers by value and before the ids that are not integers, which go in
// the order of the system's locale.
bool IdBefore(const QByteArray& a, const QByteArray& b) {
    // Comparing by value puts "9" before "10", which a text comparison would reverse; "a" comes
    // after both.
    const std::optional<int> left = ParseInt(a);
    const std::optional<int> right = ParseInt(b);
    if (left && right) return *left < *right;
    // Just one of the two is an integer here, so `a` goes first exactly when it is that one.
    if (left || right) return bool(left);
    return QString::localeAwareCompare(DecodeCp1252(a), DecodeCp1252(b)) < 0;
}

}  // namespace

void WordGroupItemModel::ResetState() {
    instructions_.clear();
    text_.clear();
    referencePicture_.clear();
    repeatMode_ = false;
    groups_.clear();
    words_.clear();
    layouts_.clear();
    elementSize_ = {};
    slotReach_ = 1;
    slots_.clear();
}

void WordGroupItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = WithoutEmptyParagraphs(ReadText("instrucciones", document));
    text_ = WithoutEmptyParagraphs(ReadText("texto", document));
    referencePicture_ = ReadText("arch_imagen", document);
    repeatMode_ = ReadText("opciones_nveces", document) == "1";
    // Must run before ReadLayouts, which reads one block for each entry that this call puts into
    // groups_.
    ReadGroups(document);
    ReadLayouts(document);
}

void WordGroupItemModel::ReadGroups(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    const QList<pugi::xml_node> groups = ChildElements(FindChild("grupos", root));
    // The start area's record comes before the first group and is named after it; an item
    // without groups has no boxes at all.
    if (!groups.isEmpty()) groups_.append({ReadText("id", groups.first()) + "_INICIAL", {}, {}});
    QList<int> distinct;  // the first word of every distinct text
    for (pugi::xml_node group : groups) {
        groups_.append({ReadText("id", group), ReadText("nombre", group), ReadText("arch_imagen", group)});
        for (pugi::xml_node word : ChildElements(FindChild("opciones", group))) {
            const Word entry{groups_.last().id, ReadText("id", word), ReadText("palabras", word),
                             ReadText("arch_imagen", word)};
            // Groups with the words "sol", "mar" and "mar", "pan" give words 0 to 3 but the
            // distinct list 0, 1, 3. The pick "3" then puts word 3, "pan", into the start area.
            // The check comes before the append, or the word would find itself.
            const bool seen = std::any_of(words_.begin(), words_.end(),
                                          [&entry](const Word& earlier) { return earlier.text == entry.text; });
            if (!seen) distinct.append(int(words_.size()));
            words_.append(entry);
        }
    }

    // The start area shows the distinct words that `orden_opciones` picks, in its order.
    slots_ = QList<QList<int>>(groups_.size());
    for (pugi::xml_node pick : ChildElements(FindChild("orden_opciones", root))) {
        const QByteArray text = ElementValue(pick);
        const std::optional<int> position = ParseInt(text);
        if (!position) throw FormatError("item document: orden_opciones entry \"" + text.toStdString() + "\" is not a number");
        // Picks count from 1, and one outside the list is skipped, while text that is no number
        // fails the load. Without groups the distinct list is empty, so this test also keeps
        // slots_[0] from being reached when slots_ has no entries.
        if (*position >= 1 && *position <= distinct.size()) slots_[0].append(distinct.at(*position - 1));
    }
    // A box keeps at least one entry, so an empty group is the list {-1}, not an empty list;
    // AuthoringProblems compares the start area with that form.
    for (QList<int>& boxSlots : slots_)
        if (boxSlots.isEmpty()) boxSlots.append(-1);
    slotReach_ = 1;
    // Only the start area can be longer than one slot at this point, so its length sets the limit
    // for the groups too: six words offered let a drop reach slot 6 of any box. Later drops do not
    // change the limit.
    for (const QList<int>& boxSlots : slots_) slotReach_ = std::max(slotReach_, int(boxSlots.size()));
}

void WordGroupItemModel::ReadLayouts(const pugi::xml_document& document) {
    elementSize_ = QSize(ReadLayoutNumber("pantalla/pnlElementos/Ancho", document),
                         ReadLayoutNumber("pantalla/pnlElementos/Largo", document));
    for (int box = 0; box < groups_.size(); ++box) {
        const QByteArray block = "Caja" + QByteArray::number(box + 1);
        const QByteArray prefix = "pantalla/" + block + "/";
        BoxLayout layout;
        layout.bounds = ClampedRect(ReadLayoutNumber(prefix + "X", document), ReadLayoutNumber(prefix + "Y", document),
                                    ReadLayoutNumber(prefix + "Ancho", document),
                                    ReadLayoutNumber(prefix + "Largo", document));
        // SlotRect divides by this number, so it must never be zero.
        layout.columns = ReadColumnCount(prefix + "Columnas", document);
        layout.gapAcross = ReadLayoutNumber(prefix + "EspaciadoAncho", document);
        layout.gapDown = ReadLayoutNumber(prefix + "EspaciadoLargo", document);
        layout.header = ReadLayoutNumber(prefix + "LargoEncabezado", document);
        layout.reserved = ReadLayoutNumber(prefix + "Corrimiento", document);
        // Keys that only the form reads are still numbers: a damaged one fails the load here too.
        CheckIntegerKeys(document, block, {"Transparente", "EspacioIzquierda", "EspacioArriba", "Figura_X", "Figura_Y"});
        layouts_.append(layout);
    }
    CheckIntegerKeys(document, "pnlElementos", {"EspacioIzquierda", "EspacioArriba"});
    CheckIntegerKeys(document, "pnlTexto", {});
    CheckIntegerKeys(document, "pnlReferencia", {});
}

// With 3 columns, slot 5 lies in row 1, column 1. For a box at (100, 50), words of 80 x 20, gaps
// of 10 and 5 and a header of 30, its corner is 100 + 90 + 5 = 195 across and 50 + 25 + 30 = 105
// down. An unknown box gives an empty rectangle.
QRect WordGroupItemModel::SlotRect(int box, int slot) const {
    if (!HasBox(box)) return {};
    const BoxLayout& layout = layouts_.at(box);
    // Floor division matters for slot 0: -1 over 3 columns gives row -1, column 2, the last place
    // of the row above. Plain C++ division would give row 0 and column -1.
    const int row = FloorDiv(slot - 1, layout.columns);
    const int column = FloorMod(slot - 1, layout.columns);
    // Computed in 64 bits, so that large layout numbers do not overflow int before ClampedRect
    // sees them.
    const qint64 left = layout.bounds.x() + qint64(column) * (elementSize_.width() + qint64(layout.gapAcross)) + kSlotInsetLeft;
    const qint64 top = layout.bounds.y() + qint64(row) * (elementSize_.height() + qint64(layout.gapDown)) + layout.header;
    return ClampedRect(left, top, elementSize_.width(), elementSize_.height());
}

// Box 0 is left out because it holds words from the start. Once the last word has left the groups,
// the item counts as unanswered again.
bool WordGroupItemModel::IsAnswered() const {
    for (int box = 1; box < slots_.size(); ++box)
        if (std::any_of(slots_.at(box).begin(), slots_.at(box).end(), [](int element) { return element >= 0; }))
            return true;
    return false;
}

QList<BoardPiece> WordGroupItemModel::Pieces() const {
    return PiecesInSlots(slots_, [this](int box, int slot) { return SlotRect(box, slot); });
}

// Where boxes overlap, the lower number wins, and DropTargetAt does not try the other box even if
// this one refuses the piece.
int WordGroupItemModel::BoxAt(QPoint point) const {
    for (int box = 0; box < BoxCount(); ++box)
        if (FivePointHit(layouts_.at(box).bounds, point)) return box;
    return -1;
}

// The search starts at slot 0, so a point that touches both slot 0 and slot 1 gives 0, and Accepts
// then refuses the drop.
int WordGroupItemModel::GroupSlotAt(int box, QPoint point) const {
    if (!HasBox(box)) return -1;
    for (int slot = 0; slot <= slotReach_; ++slot)
        if (FivePointHit(SlotRect(box, slot), point)) return slot;
    return -1;
}

// A piece is a snapshot of a word in a slot. Comparing it with slots_ refuses one whose word has
// since moved; the range tests come first because they guard the indexing.
bool WordGroupItemModel::IsCurrent(const BoardPiece& piece) const {
    return piece.box >= 0 && piece.box < slots_.size() && piece.slot >= 1 &&
           piece.slot <= slots_.at(piece.box).size() && piece.element >= 0 &&
           slots_.at(piece.box).at(piece.slot - 1) == piece.element;
}

bool WordGroupItemModel::Accepts(const BoardPiece& piece, const BoardTarget& target) const {
    if (!IsCurrent(piece) || !HasBox(target.box)) return false;
    // Also turns away the 0 and -1 that GroupSlotAt can return. With a reserved count of 2 and a
    // reach of 5, slots 3 to 5 remain; the start area obeys the same rule.
    if (target.slot < 1 || target.slot > slotReach_ || target.slot <= layouts_.at(target.box).reserved) return false;
    if (target.box == piece.box && target.slot == piece.slot) return false;
    // In repeat mode the start area keeps its words: moving one inside it would change nothing.
    if (repeatMode_ && piece.box == 0 && target.box == 0) return false;
    const QList<int>& boxSlots = slots_.at(target.box);
    // A slot past the end of the list has not been filled yet and counts as free; testing that
    // first keeps the index in range.
    const bool isFree = target.slot > boxSlots.size() || boxSlots.at(target.slot - 1) < 0;
    // In repeat mode a word dropped anywhere on the start area leaves its group.
    return isFree || (repeatMode_ && target.box == 0);
}

std::optional<BoardTarget> WordGroupItemModel::DropTargetAt(const BoardPiece& piece, QPoint point) const {
    const int box = BoxAt(point);
    if (box < 0) return std::nullopt;
    const BoardTarget target{box, GroupSlotAt(box, point)};
    if (!Accepts(piece, target)) return std::nullopt;
    return target;
}

// Accepts runs before any change, so a refused drop leaves slots_ as it was. It also rules out a
// drop onto the piece's own slot, so emptying the source first cannot wipe the target.
bool WordGroupItemModel::Drop(const BoardPiece& piece, const BoardTarget& target) {
    if (!Accepts(piece, target)) return false;
    // From the start area in repeat mode the word is copied; onto it, it only leaves its group.
    if (!(repeatMode_ && piece.box == 0)) slots_[piece.box][piece.slot - 1] = -1;
    if (!(repeatMode_ && target.box == 0)) {
        // Lists grow on demand: word 7 dropped into slot 4 of {-1} gives {-1, -1, -1, 7}. They are
        // not shortened when a word leaves, and Accepts keeps them within slotReach_.
        QList<int>& boxSlots = slots_[target.box];
        while (boxSlots.size() < target.slot) boxSlots.append(-1);
        boxSlots[target.slot - 1] = piece.element;
    }
    return true;
}

// Asks the same Accepts as a mouse drop, in order of box and then slot. In repeat mode a word from
// a group gets every unreserved start slot as a target, occupied or not, though all of them have
// the same effect.
QList<BoardTarget> WordGroupItemModel::CandidateTargets(const BoardPiece& piece) const {
    QList<BoardTarget> targets;
    for (int box = 0; box < BoxCount(); ++box) {
        for (int slot = 1; slot <= slotReach_; ++slot)
            if (Accepts(piece, {box, slot})) targets.append({box, slot});
    }
    return targets;
}

// Both the writer and the reader of the stored answer use this text, so a change to its fields or
// their order affects answers already stored. Group "7" named "Aves" without a picture, with 3
// columns, gaps 10 and 5, header 20 and nothing reserved, gives "7|Aves||3|10|5|20|0".
QByteArray WordGroupItemModel::Identity(int box) const {
    const Group& group = groups_.at(box);
    const BoxLayout& layout = layouts_.at(box);
    QByteArray identity = group.id + '|' + group.name + '|' + group.picture;
    for (int number : {layout.columns, layout.gapAcross, layout.gapDown, layout.header, layout.reserved})
        identity += '|' + QByteArray::number(number);
    return identity;
}

void WordGroupItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("Categorias", respuestas);
    // Without stored boxes the slots keep what the definition gave them.
    if (!stored) return;
    const QList<pugi::xml_node> records = ChildElements(stored);
    if (records.size() != groups_.size())
        throw FormatError("stored answer: " + std::to_string(records.size()) + " group records for " +
                          std::to_string(groups_.size()) + " boxes");
    // Filled apart from slots_ and assigned at the end, so a record that throws halfway leaves the
    // loaded slots unchanged.
    QList<QList<int>> restored(groups_.size());
    for (int box = 0; box < records.size(); ++box) {
        const QByteArray list = FieldsAfterIdentity(ElementValue(records.at(box)), Identity(box), "|").value(0);
        for (const QByteArray& field : SplitFields(list, ","))
            restored[box].append(ParseSlotEntry(field, WordCount()));
        // The limit comes from the definition, not from the stored lists, and so matches what
        // drops could have produced.
        if (restored.at(box).size() > slotReach_) throw FormatError("stored answer: a box holds more slots than it has");
        if (restored.at(box).isEmpty()) restored[box].append(-1);
    }
    slots_ = restored;
}

// With one reserved slot and words of ids "10" and "2", the result is an empty place, then word
// "2", then word "10". The stable sort keeps equal ids in document order, and a negative reserved
// count is taken as 0.
QList<std::optional<int>> WordGroupItemModel::ExpectedWords(int box) const {
    QList<int> owned;
    for (int element = 0; element < WordCount(); ++element)
        if (words_.at(element).groupId == groups_.at(box).id) owned.append(element);
    std::stable_sort(owned.begin(), owned.end(),
                     [this](int a, int b) { return IdBefore(words_.at(a).id, words_.at(b).id); });
    QList<std::optional<int>> expected(std::max(0, layouts_.at(box).reserved), std::nullopt);
    for (int element : owned) expected.append(element);
    return expected;
}

WordGroupItemModel::GroupResult WordGroupItemModel::GradeGroup(int box) const {
    GroupResult result;
    const QList<std::optional<int>> expected = ExpectedWords(box);
    const QList<int>& selected = slots_.at(box);
    // Lists all slots of the box, so words standing beyond the expected places are reported
    // although they do not affect the counts.
    for (int element : selected) result.selected.append(element >= 0 ? words_.at(element).text : kFree);
    for (int position = 0; position < expected.size(); ++position) {
        const std::optional<int>& word = expected.at(position);
        result.expected.append(word ? words_.at(*word).text : kFree);
        if (!word) continue;
        ++result.total;
        // Position 0 is slot 1. The slot list may be shorter than the expected one, and a missing
        // slot reads as free.
        const int standing = selected.value(position, -1);
        // Texts are compared because the start area offers only the first word of each text: if
        // two groups own "mar", the second group can only receive the first group's word, and it
        // must count as right.
        if (standing >= 0 && words_.at(standing).text == words_.at(*word).text) ++result.right;
    }
    // Besides reporting the document, this keeps the division in WriteGradeDetails from having a
    // zero divisor.
    if (result.total == 0)
        throw FormatError("item document: group \"" + groups_.at(box).id.toStdString() + "\" owns no words to grade");
    return result;
}

// Pools the words instead of averaging the groups: 2 of 2 and 1 of 4 make 3 of 6, a score of 0.5,
// not 0.625. The total is 0 only when there are no groups, since GradeGroup throws for one without
// words.
GradeSummary WordGroupItemModel::Evaluate() {
    GradeSummary summary;
    for (int box = 1; box < BoxCount(); ++box) {
        const GroupResult result = GradeGroup(box);
        summary.total += result.total;
        summary.correct += result.right;
    }
    summary.score = summary.total > 0 ? double(summary.correct) / summary.total : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

// Grades again from slots_ instead of keeping the results of Evaluate, so the details match the
// score only if no drop comes between the two.
void WordGroupItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node list = record.append_child("GRUPOS");
    for (int box = 1; box < BoxCount(); ++box) {
        const GroupResult result = GradeGroup(box);
        pugi::xml_node entry = list.append_child("GRUPO");
        AppendTextElement(entry, "ID", groups_.at(box).id);
        AppendCdataElement(entry, "TEXTO", groups_.at(box).name);
        AppendTextElement(entry, "ELEMENTOS", QuotedListText(result.expected, '|'));
        AppendTextElement(entry, "SELECCION", QuotedListText(result.selected, '|'));
        AppendTextElement(entry, "CALIFICA", FixedScoreText(double(result.right) / result.total));
    }
}

void WordGroupItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node boxes = respuestas.append_child("Categorias");
    for (int box = 0; box < BoxCount(); ++box) {
        QByteArrayList entries;
        // These numbers are positions in words_, so the order in which ReadGroups appends words is
        // part of the stored format. Slots {3, -1, 0} are written as "3,-1,0".
        for (int element : slots_.at(box)) entries.append(QByteArray::number(element));
        AppendTextElement(boxes, "categoria", Identity(box) + '|' + entries.join(',') + "||");
    }
    pugi::xml_node elements = respuestas.append_child("Elementos");
    for (const Word& word : words_)
        AppendTextElement(elements, "elemento", word.groupId + '|' + word.id + '|' + word.text + "||" + word.picture);
}

// Looks at the start area as it stands now, so the findings describe the document itself only
// before words are moved or an answer is restored.
QStringList WordGroupItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (BoxCount() < 2) problems << QStringLiteral("The item has no groups.");
    // Without boxes, value(0) is an empty list, which differs from {-1}, so only the missing
    // groups are reported.
    if (slots_.value(0) == QList<int>{-1})
        problems << QStringLiteral("orden_opciones puts no word into the start area: the item cannot be answered.");
    QList<QByteArray> ids;
    for (int box = 1; box < BoxCount(); ++box) {
        const QString name = DecodeCp1252(groups_.at(box).id);
        // Words are matched to groups by id, so two groups sharing an id would each expect the
        // words of both.
        if (ids.contains(groups_.at(box).id)) problems << QStringLiteral("Two groups have the id \"%1\".").arg(name);
        ids.append(groups_.at(box).id);
        const QList<std::optional<int>> expected = ExpectedWords(box);
        // Only the empty places for reserved slots are in the list, the same condition that makes
        // GradeGroup throw.
        if (expected.size() == std::max(0, layouts_.at(box).reserved)) {
            problems << QStringLiteral("Group \"%1\" owns no words: the item cannot be graded.").arg(name);
            continue;
        }
        for (int slot = 1; slot <= expected.size(); ++slot) {
            const std::optional<int>& word = expected.at(slot - 1);
            if (!word) continue;
            const QByteArray& text = words_.at(*word).text;
            if (!std::any_of(slots_.at(0).begin(), slots_.at(0).end(),
                             [&](int element) { return element >= 0 && words_.at(element).text == text; }))
                problems << QStringLiteral("Word \"%1\" of group \"%2\" is not offered in the start area.")
                                .arg(DecodeCp1252(text), name);
            // Tries the slot as a drop at its centre would: an earlier box lying over it, or a
            // lower slot hit first, makes it unreachable. The reach counts too: 2 reserved slots
            // and 3 words need slot 5, which a reach of 4 does not allow.
            const QPoint centre = DropCentre(SlotRect(box, slot));
            if (slot > slotReach_ || BoxAt(centre) != box || GroupSlotAt(box, centre) != slot)
                problems << QStringLiteral("Group \"%1\" needs slot %2 for a word, but no drop reaches it.")
                                .arg(name)
                                .arg(slot);
        }
    }
    return problems;
}

}  // namespace veldan
