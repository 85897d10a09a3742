/*
 * Holds the state of a number ordering item: reads numbers and geometry, applies drops, grades,
 * and stores or restores the answer. Everything turns on slots_, which lists per box the elements
 * it holds, an element being an index into numbers_; box 0 is the start area and box k belongs to
 * position k of the order. Loading fills numbers_ first, since the box count, the rectangles and
 * slots_ all derive from it. Drops pass through Accepts before slots_ changes, and grading
 * compares the texts from ExpectedOrder with those from Answer.
 */
#include "items/dragdrop/NumberOrderItemModel.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/BoardGeometry.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

// Boxes stand this far right of the grid's x (unless it has one column) and below its y;
// numbers stand this far inside a box.
constexpr int kGridInsetLeft = 5;
constexpr int kGridInsetTop = 20;
constexpr int kSlotInset = 5;

NumberOrderItemModel::SlotGrid ReadSlotGrid(const pugi::xml_document& document, const QByteArray& block) {
    const QByteArray prefix = "pantalla/" + block + "/";
    NumberOrderItemModel::SlotGrid grid;
    grid.columns = ReadColumnCount(prefix + "Columnas", document);
    grid.gapAcross = ReadLayoutNumber(prefix + "EspaciadoAncho", document);
    grid.gapDown = ReadLayoutNumber(prefix + "EspaciadoLargo", document);
    return grid;
}

}  // namespace

// Splits at the first slash: "3/4" gives 0.75, while "1/0" gives no value.
std::optional<double> NumberOrderItemModel::NumberValue(const QByteArray& text) {
    std::optional<double> value;
    const qsizetype slash = text.indexOf('/');
    if (slash < 0) {
        value = ParseFloat(text);
    } else {
        const std::optional<double> numerator = ParseFloat(text.left(slash));
        const std::optional<double> denominator = ParseFloat(text.mid(slash + 1));
        if (numerator && denominator && *denominator != 0.0) value = *numerator / *denominator;
    }
    // Infinity and NaN count as no number; a NaN would also break the ordering that the sort in
    // ExpectedOrder relies on.
    if (value && !std::isfinite(*value)) value.reset();
    return value;
}

// ReadLayout appends to boxRects_, so rectangles left from an earlier load would shift every box
// index.
void NumberOrderItemModel::ResetState() {
    instructions_.clear();
    list_.clear();
    numbers_.clear();
    startGrid_ = {};
    boxGrid_ = {};
    elementSize_ = {};
    boxRects_.clear();
    slots_.clear();
}

void NumberOrderItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = WithoutEmptyParagraphs(ReadText("base", document));
    list_ = ReadText("LISTA", document);
    // Must come before ReadLayout and the sizing of slots_, because BoxCount is the number of
    // entries here plus one.
    numbers_ = SplitFields(list_, ",");
    ReadLayout(document);
    // Every number starts in the start area, the last of the list in slot 1.
    slots_ = QList<QList<int>>(BoxCount());
    for (int element = NumberCount() - 1; element >= 0; --element) slots_[0].append(element);
}

void NumberOrderItemModel::ReadLayout(const pugi::xml_document& document) {
    elementSize_ = QSize(ReadLayoutNumber("pantalla/pnlElementos/Ancho", document),
                         ReadLayoutNumber("pantalla/pnlElementos/Largo", document));
    startGrid_ = ReadSlotGrid(document, "pnlInicio");
    boxGrid_ = ReadSlotGrid(document, "pnlCajas");
    // The start area has to be appended first: the index in boxRects_ is the box number.
    boxRects_.append(ClampedRect(ReadLayoutNumber("pantalla/pnlInicio/x", document),
                                 ReadLayoutNumber("pantalla/pnlInicio/y", document),
                                 ReadLayoutNumber("pantalla/pnlInicio/Ancho", document),
                                 ReadLayoutNumber("pantalla/pnlInicio/Largo", document)));
    const int gridX = ReadLayoutNumber("pantalla/pnlFinal/x", document);
    const int gridY = ReadLayoutNumber("pantalla/pnlFinal/y", document);
    const int gridColumns = ReadColumnCount("pantalla/pnlFinal/Columnas", document);
    const int gridGapAcross = ReadLayoutNumber("pantalla/pnlFinal/EspaciadoAncho", document);
    const int gridGapDown = ReadLayoutNumber("pantalla/pnlFinal/EspaciadoLargo", document);
    const int boxWidth = ReadLayoutNumber("pantalla/pnlCajas/Ancho", document);
    const int boxHeight = ReadLayoutNumber("pantalla/pnlCajas/Largo", document);
    // Boxes fill the grid row by row, and gridColumns is a divisor, so it must not be zero. With 3
    // columns, x 100, width 60 and gap 10, box 5 is in row 1, column 1, at left 100 + 70 + 5 =
    // 175.
    for (int box = 1; box <= NumberCount(); ++box) {
        const int row = (box - 1) / gridColumns;
        const int column = (box - 1) % gridColumns;
        const qint64 left = gridColumns == 1
                                ? gridX
                                : gridX + qint64(column) * (qint64(boxWidth) + gridGapAcross) + kGridInsetLeft;
        // Computed in 64 bits, since large document values could overflow int before ClampedRect
        // gets them. With y 50, height 40 and gap 20, row 1 starts at 50 + 60 + 20 = 130.
        const qint64 top = gridY + qint64(row) * (qint64(boxHeight) + gridGapDown) + kGridInsetTop;
        boxRects_.append(ClampedRect(left, top, boxWidth, boxHeight));
    }
    // Keys that only the form reads are still numbers: a damaged one fails the load here too.
    for (const char* block : {"pnlInicio", "pnlCajas"}) CheckIntegerKeys(document, block, {"Transparente"});
    CheckIntegerKeys(document, "pnlElementos", {});
    CheckIntegerKeys(document, "pnlTexto", {});
}

QRect NumberOrderItemModel::BoxRect(int box) const { return HasBox(box) ? boxRects_.at(box) : QRect(); }

// Slots count from 1 and need not be occupied. With 2 columns, slot 3 falls in row 1, column 0. A
// single column is centred across the box instead of inset: an element 40 wide in a box 100 wide
// starts 30 from its left.
QRect NumberOrderItemModel::SlotRect(int box, int slot) const {
    if (!HasBox(box)) return {};
    const SlotGrid& grid = box == 0 ? startGrid_ : boxGrid_;
    const QRect bounds = boxRects_.at(box);
    const int row = FloorDiv(slot - 1, grid.columns);
    const int column = FloorMod(slot - 1, grid.columns);
    const qint64 top = bounds.y() + qint64(kSlotInset) + qint64(row) * (elementSize_.height() + qint64(grid.gapDown));
    const qint64 left = grid.columns == 1
                            ? bounds.x() + (qint64(bounds.width()) - elementSize_.width()) / 2
                            : bounds.x() + qint64(column) * (elementSize_.width() + qint64(grid.gapAcross)) + kSlotInset;
    return ClampedRect(left, top, elementSize_.width(), elementSize_.height());
}

// Gives -1 when no box holds the element.
int NumberOrderItemModel::PlaceOf(int element) const {
    int place = -1;
    for (int box = 0; box < slots_.size(); ++box)
        if (slots_.at(box).contains(element)) place = box;
    return place;
}

bool NumberOrderItemModel::IsAnswered() const {
    // Starts at box 1 because numbers still in the start area are no answer; a single placed
    // number is enough.
    for (int box = 1; box < slots_.size(); ++box)
        if (!slots_.at(box).isEmpty()) return true;
    return false;
}

QList<BoardPiece> NumberOrderItemModel::Pieces() const {
    QList<BoardPiece> pieces;
    for (int box = 0; box < slots_.size(); ++box)
        for (int slot = 1; slot <= slots_.at(box).size(); ++slot)
            pieces.append({slots_.at(box).at(slot - 1), box, slot, SlotRect(box, slot)});
    return pieces;
}

int NumberOrderItemModel::BoxAt(QPoint point) const {
    for (int box = 0; box < BoxCount(); ++box)
        if (FivePointHit(boxRects_.at(box), point)) return box;
    return -1;
}

// A piece is a snapshot from Pieces, and a later drop can put another number in its slot. The
// range checks come first so that the lookup stays within the lists.
bool NumberOrderItemModel::IsCurrent(const BoardPiece& piece) const {
    return piece.box >= 0 && piece.box < slots_.size() && piece.slot >= 1 &&
           piece.slot <= slots_.at(piece.box).size() && piece.element >= 0 &&
           slots_.at(piece.box).at(piece.slot - 1) == piece.element;
}

// The one rule for moves, shared by DropTargetAt, CandidateTargets and Drop, so mouse and keyboard
// offer the same targets. A changed rule belongs here, not in the callers.
bool NumberOrderItemModel::Accepts(const BoardPiece& piece, const BoardTarget& target) const {
    if (!IsCurrent(piece) || !HasBox(target.box) || target.slot != 0) return false;
    const int from = PlaceOf(piece.element);
    if (target.box == from) return false;
    // Onto the start area or an empty box: a move; onto a full box: a swap, between boxes only.
    return target.box == 0 || slots_.at(target.box).isEmpty() || from != 0;
}

std::optional<BoardTarget> NumberOrderItemModel::DropTargetAt(const BoardPiece& piece, QPoint point) const {
    const BoardTarget target{BoxAt(point), 0};
    if (target.box < 0 || !Accepts(piece, target)) return std::nullopt;
    return target;
}

bool NumberOrderItemModel::Drop(const BoardPiece& piece, const BoardTarget& target) {
    if (!Accepts(piece, target)) return false;
    // Cannot be -1 here: Accepts has confirmed through IsCurrent that the element stands in a box.
    const int from = PlaceOf(piece.element);
    // Accepts refuses the number's own box, so source and destination are two different lists.
    QList<int>& source = slots_[from];
    QList<int>& destination = slots_[target.box];
    source.removeAt(source.lastIndexOf(piece.element));
    // With box 1 holding element 0 and box 2 element 3, dropping 0 on box 2 empties box 1, moves 3
    // into it, then puts 0 in box 2. The start area never swaps; it takes the number at its end.
    if (target.box != 0 && !destination.isEmpty()) {
        // A swap: the source box takes the last number of the target box.
        source.append(destination.takeLast());
    }
    destination.append(piece.element);
    return true;
}

QList<BoardTarget> NumberOrderItemModel::CandidateTargets(const BoardPiece& piece) const {
    QList<BoardTarget> targets;
    for (int box = 0; box < BoxCount(); ++box)
        if (Accepts(piece, {box, 0})) targets.append({box, 0});
    return targets;
}

// The fixed head of a box record, "2, ,1" for box 2. Writing and restoring both use it, so
// changing it makes stored answers differ from what RestoreAnswer expects.
QByteArray NumberOrderItemModel::Identity(int box) { return QByteArray::number(box) + ", ,1"; }

void NumberOrderItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("Categorias", respuestas);
    // Without stored boxes the starting arrangement from ReadDefinition stays in place.
    if (!stored) return;
    QList<QByteArray> records;
    for (pugi::xml_node record : stored.children())
        if (record.type() == pugi::node_element) records.append(ElementValue(record));
    // Records carry meaning by position, the first being the start area, so there must be exactly
    // one per box.
    if (records.size() != BoxCount())
        throw FormatError("stored answer: " + std::to_string(records.size()) + " box records for " +
                          std::to_string(BoxCount()) + " boxes");
    // Built in a local list and assigned at the end, so a record that throws leaves slots_ as it
    // was.
    QList<QList<int>> restored(BoxCount());
    QList<int> seen(NumberCount(), 0);
    for (int box = 0; box < BoxCount(); ++box) {
        for (const QByteArray& field : FieldsAfterIdentity(records.at(box), Identity(box), ",")) {
            const int element = ParseSlotEntry(field, NumberCount());
            if (element < 0) throw FormatError("stored answer: the boxes of this item keep no free slots");
            restored[box].append(element);
            ++seen[element];
        }
    }
    // Each number must appear exactly once over all boxes. For three numbers, entries 0, 0, 2 give
    // the counts 2, 0, 1; only one of them is 1, so the answer is refused.
    if (seen.count(1) != seen.size()) throw FormatError("stored answer: every number must stand in one box");
    slots_ = restored;
}

// The blank for an empty box keeps one entry per box, so entry k - 1 is box k when compared with
// ExpectedOrder.
QList<QByteArray> NumberOrderItemModel::Answer() const {
    QList<QByteArray> answer;
    for (int box = 1; box < BoxCount(); ++box)
        answer.append(slots_.at(box).isEmpty() ? QByteArray(" ") : numbers_.at(slots_.at(box).first()));
    return answer;
}

// Grading compares texts, so equal values need an order that suits the candidate. For LISTA
// "1/2,0.5,3" with 0.5 in box 1 and 1/2 in box 2, the ranks 1 and 2 put 0.5 first, and the answer
// is right.
QList<QByteArray> NumberOrderItemModel::ExpectedOrder() const {
    struct Entry {
        double value;
        int rank;  // the box that shows the number first, N + 1 when no box does
        int element;
    };
    QList<Entry> entries;
    for (int element = 0; element < NumberCount(); ++element) {
        const std::optional<double> value = NumberValue(numbers_.at(element));
        if (!value)
            throw FormatError("item document: LISTA item \"" + numbers_.at(element).toStdString() + "\" is not a number");
        // One more than the last box number, so unplaced numbers sort after placed ones of equal
        // value; it also serves as the "not found yet" mark in the loop.
        int rank = BoxCount();
        for (int box = 1; box < BoxCount() && rank == BoxCount(); ++box)
            if (!slots_.at(box).isEmpty() && slots_.at(box).first() == element) rank = box;
        entries.append({*value, rank, element});
    }
    // Stability keeps LISTA order among equal values that no box shows first, as those share a
    // rank.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::pair(a.value, a.rank) < std::pair(b.value, b.rank);
    });
    QList<QByteArray> expected;
    for (const Entry& entry : entries) expected.append(numbers_.at(entry.element));
    return expected;
}

GradeSummary NumberOrderItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = 1;
    // All or nothing: one empty or wrong box gives 0. An unreadable number makes ExpectedOrder
    // throw, so no score is returned.
    summary.correct = ExpectedOrder() == Answer() ? 1 : 0;
    summary.score = summary.correct;
    summary.scoreText = GeneralScoreText(summary.score);
    return summary;
}

void NumberOrderItemModel::WriteGradeDetails(pugi::xml_node record) {
    // Recomputed from slots_, so the verdict written below matches Evaluate as long as no drop
    // comes between.
    const QList<QByteArray> expected = ExpectedOrder();
    const QList<QByteArray> answer = Answer();
    pugi::xml_node entry = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendCdataElement(entry, "LISTA", list_);
    AppendCdataElement(entry, "VALOR_CORRECTO", QuotedListText(expected, ','));
    AppendCdataElement(entry, "RESPUESTA", QuotedListText(answer, ','));
    AppendTextElement(entry, "CALIFICA", expected == answer ? "1" : "0");
}

void NumberOrderItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node boxes = respuestas.append_child("Categorias");
    // Empty boxes and the start area are written too, because RestoreAnswer requires a record for
    // every box.
    for (int box = 0; box < BoxCount(); ++box)
        AppendTextElement(boxes, "categoria", Identity(box) + SlotFieldsText(slots_.at(box), ","));
    pugi::xml_node elements = respuestas.append_child("Elementos");
    // Element 0 with text 7 becomes "1,1,7,0". RestoreAnswer takes positions from Categorias alone
    // and does not read these.
    for (int element = 0; element < NumberCount(); ++element) {
        const QByteArray number = QByteArray::number(element + 1);
        AppendTextElement(elements, "elemento", number + ',' + number + ',' + numbers_.at(element) + ",0");
    }
}

QStringList NumberOrderItemModel::AuthoringProblems() const {
    QStringList problems;
    // Without a document the empty number list would be reported as a fault of the item.
    if (!HasDocument()) return problems;
    if (NumberCount() == 0) problems << QStringLiteral("LISTA holds no numbers to order.");
    // Goes through the list as written, since the entries reported here are left out of numbers_.
    for (const QByteArray& item : list_.split(','))
        if (item.startsWith('#'))
            problems << QStringLiteral("LISTA item \"%1\" begins with \"#\" and is left out.").arg(QString::fromLatin1(item));
    for (const QByteArray& item : numbers_) {
        if (!NumberValue(item) || item.contains(' ') || item.contains('"'))
            problems << QStringLiteral("LISTA item \"%1\" is not a number written without blanks or quotes: the "
                                       "item cannot be graded.").arg(QString::fromLatin1(item));
    }
    return problems;
}

}  // namespace veldan
