/*
 * Places elements in numbered slots of boxes, decides which drops are allowed, and grades, stores
 * and restores the result. Reading the definition fills the categories, elements and rectangles
 * first, then the slots; drops and restores change only the slots and let boxes grow. One box
 * number indexes the categories, rectangles, shown flags and slot lists alike, so these four must
 * stay equally long. The slot lists are the only record of where an element lies: grading, answer
 * text and drawing all derive from them, and each element stands in exactly one slot.
 */
#include "items/dragdrop/CategorySortItemModel.h"

#include <QStringList>

#include "base/Errors.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/BoardGeometry.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

// Category boxes stand this far right of the grid's x (unless the grid has one column) and this
// far below its y.
constexpr int kGridInsetLeft = 5;
constexpr int kGridInsetTop = 20;
constexpr int kDefaultHeader = 25;
constexpr int kSlotInsetLeft = 5;
constexpr int kGrowthGap = 5;

// The columns end up at least 1 on both paths, which SlotRect needs because it divides by them.
// Without withShift the shift key is not read at all, so a bad text there is not refused by this
// function.
CategorySortItemModel::SlotGrid ReadSlotGrid(const pugi::xml_document& document, const QByteArray& block,
                                             bool withShift, bool columnsNeeded) {
    const QByteArray prefix = "pantalla/" + block + "/";
    CategorySortItemModel::SlotGrid grid;
    // A grid that no slot is ever taken from may leave its columns out.
    grid.columns = columnsNeeded ? ReadColumnCount(prefix + "Columnas", document)
                                 : std::max(1, ReadLayoutNumber(prefix + "Columnas", document));
    grid.gapAcross = ReadLayoutNumber(prefix + "EspaciadoAncho", document);
    grid.gapDown = ReadLayoutNumber(prefix + "EspaciadoLargo", document);
    grid.header = ReadLayoutNumber(prefix + "LargoEncabezado", document);
    if (grid.header == 0) grid.header = kDefaultHeader;
    grid.shift = withShift ? ReadLayoutNumber(prefix + "CorrimientoDerecha", document) : 0;
    return grid;
}

}  // namespace

// ReadDefinition and ReadLayout append to these lists, so leftovers from an earlier document would
// shift every box and element number.
void CategorySortItemModel::ResetState() {
    instructions_.clear();
    text_.clear();
    referencePicture_.clear();
    startCaption_.clear();
    categories_.clear();
    elements_.clear();
    startGrid_ = {};
    categoryGrid_ = {};
    elementSize_ = {};
    boxRects_.clear();
    shown_.clear();
    slots_.clear();
}

void CategorySortItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = WithoutEmptyParagraphs(ReadText("instrucciones", document));
    text_ = WithoutEmptyParagraphs(ReadText("texto", document));
    referencePicture_ = ReadText("arch_imagen", document);
    startCaption_ = ReadText("enca_elementos", document);

    // The start area goes in first and so becomes box 0; its id "0" is also what grading compares
    // a distractor's place with.
    categories_.append({"0", startCaption_, "1"});
    for (pugi::xml_node category : ChildElements(FindChild("categorias", document.document_element()))) {
        categories_.append({ReadText("id", category), ReadText("nombre", category), ReadText("visible", category)});
        // Elements are numbered through the whole document, not per category, and those of hidden
        // categories are counted too.
        for (pugi::xml_node element : ChildElements(FindChild("elementos", category))) {
            elements_.append({categories_.last().id, ReadText("id", element), ReadText("nombre", element),
                              ReadText("imagen1", element), ReadText("imagen2", element)});
        }
    }
    // The layout has to be read before ArrangeAll runs below, which needs the rectangles, shown
    // flags and grids.
    ReadLayout(document);

    // Every element starts in the start area, the last of the document in slot 1.
    slots_ = QList<QList<int>>(categories_.size());
    // With 3 elements the start list becomes 2, 1, 0: element 0 stands in slot 3. ShadowRect
    // relies on this order.
    for (int element = ElementCount() - 1; element >= 0; --element) slots_[0].append(element);
    ArrangeAll();
}

void CategorySortItemModel::ReadLayout(const pugi::xml_document& document) {
    bool anyShown = false;
    // The start area is skipped, as its own "1" would make the category columns required even with
    // no category shown.
    for (const Category& category : categories_.mid(1)) anyShown = anyShown || category.visible == "1";

    elementSize_ = QSize(ReadLayoutNumber("pantalla/pnlElementos/Ancho", document),
                         ReadLayoutNumber("pantalla/pnlElementos/Largo", document));
    // A height of at least 1 also keeps the growth step in ArrangeAll above zero, where it is a
    // divisor.
    if (elementSize_.width() < 1 || elementSize_.height() < 1)
        throw FormatError("item document: pnlElementos must give element boxes a size");
    startGrid_ = ReadSlotGrid(document, "pnlInicio", false, ElementCount() > 0);
    categoryGrid_ = ReadSlotGrid(document, "pnlCategoria", true, anyShown);

    boxRects_.append(ClampedRect(ReadLayoutNumber("pantalla/pnlInicio/x", document),
                                 ReadLayoutNumber("pantalla/pnlInicio/y", document),
                                 ReadLayoutNumber("pantalla/pnlInicio/Ancho", document),
                                 ReadLayoutNumber("pantalla/pnlInicio/Largo", document)));
    shown_.append(true);

    const int gridX = ReadLayoutNumber("pantalla/pnlGruposCategorias/x", document);
    const int gridY = ReadLayoutNumber("pantalla/pnlGruposCategorias/y", document);
    const int gridColumns = ReadColumnCount("pantalla/pnlGruposCategorias/Columnas", document);
    const int gridGapAcross = ReadLayoutNumber("pantalla/pnlGruposCategorias/EspaciadoAncho", document);
    const int gridGapDown = ReadLayoutNumber("pantalla/pnlGruposCategorias/EspaciadoLargo", document);
    const int boxWidth = ReadLayoutNumber("pantalla/pnlCategoria/Ancho", document);
    const int boxHeight = ReadLayoutNumber("pantalla/pnlCategoria/Largo", document);
    int visibleNumber = 0;
    for (const Category& category : categories_.mid(1)) {
        const bool shown = category.visible == "1";
        shown_.append(shown);
        if (!shown) {
            // The empty rectangle holds the hidden category's place, so that later boxes keep
            // their numbers.
            boxRects_.append(QRect());
            continue;
        }
        // Only shown categories are counted, so a hidden one leaves no gap. With 2 columns the
        // third shown category has number 2 and lands in row 1, column 0.
        const int row = visibleNumber / gridColumns;
        const int column = visibleNumber % gridColumns;
        ++visibleNumber;
        // Example with several columns: grid x 10, box width 200 and gap 20 put column 1 at 10 +
        // 220 + 5 = 235. The 64-bit arithmetic keeps large layout numbers from overflowing before
        // the clamp.
        const qint64 left = gridColumns == 1
                                ? gridX
                                : gridX + qint64(column) * (qint64(boxWidth) + gridGapAcross) + kGridInsetLeft;
        const qint64 top = gridY + qint64(row) * (qint64(boxHeight) + gridGapDown) + kGridInsetTop;
        boxRects_.append(ClampedRect(left, top, boxWidth, boxHeight));
    }

    // Keys that only the form reads are still numbers: a damaged one fails the load here too.
    for (const char* block : {"pnlInicio", "pnlCategoria"})
        CheckIntegerKeys(document, block, {"Transparente", "EspacioIzquierda", "EspacioArriba"});
    CheckIntegerKeys(document, "pnlElementos", {"EspacioIzquierda", "EspacioArriba"});
    // No keys are listed for these two panels, so just their font keys are checked.
    CheckIntegerKeys(document, "pnlTexto", {});
    CheckIntegerKeys(document, "pnlReferencia", {});
}

bool CategorySortItemModel::HasBox(int box) const { return box >= 0 && box < shown_.size() && shown_.at(box); }

QRect CategorySortItemModel::BoxRect(int box) const { return HasBox(box) ? boxRects_.at(box) : QRect(); }

// Slots are laid out from the box's top left corner and width, so a box that grows in height does
// not move them. With 3 columns, slot 5 gives 4 / 3 = row 1 and remainder 1 = column 1. The slot
// number is not limited here; callers check it against the box.
QRect CategorySortItemModel::SlotRect(int box, int slot) const {
    if (!HasBox(box)) return {};
    const SlotGrid& grid = box == 0 ? startGrid_ : categoryGrid_;
    const QRect bounds = boxRects_.at(box);
    const int row = FloorDiv(slot - 1, grid.columns);
    const int column = FloorMod(slot - 1, grid.columns);
    const qint64 top = bounds.y() + qint64(grid.header) + qint64(row) * (elementSize_.height() + qint64(grid.gapDown));
    // A single column is centred: a box 200 wide with elements 80 wide starts its slots 60 from
    // the left edge, plus the shift. Several columns start at a fixed inset instead.
    const qint64 left = grid.columns == 1
                            ? bounds.x() + qint64(grid.shift) + (qint64(bounds.width()) - elementSize_.width()) / 2
                            : bounds.x() + qint64(grid.shift) +
                                  qint64(column) * (elementSize_.width() + qint64(grid.gapAcross)) + kSlotInsetLeft;
    return ClampedRect(left, top, elementSize_.width(), elementSize_.height());
}

// Reverses the starting order: of 3 elements, element 0 maps to slot 3 and element 2 to slot 1.
QRect CategorySortItemModel::ShadowRect(int element) const { return SlotRect(0, ElementCount() - element); }

int CategorySortItemModel::SlotLimit(int box) const {
    return box == 0 ? std::min(ElementCount(), kMaxCategorySlot) : kMaxCategorySlot;
}

// Tests the bottom edge alone; a slot that sticks out sideways still passes. The box number is
// used unchecked, so callers must have tested HasBox first.
bool CategorySortItemModel::SlotInside(int box, int slot) const {
    const QRect bounds = boxRects_.at(box);
    const QRect rect = SlotRect(box, slot);
    return qint64(rect.y()) + rect.height() <= qint64(bounds.y()) + bounds.height();
}

// Growth goes in whole steps, rounded up. With elements 40 high the step is 45: an element that
// ends 60 below the box needs (60 + 44) / 45 = 2 steps, so the box grows by 90. Running it again
// changes nothing while the elements stay put.
void CategorySortItemModel::ArrangeAll() {
    const qint64 step = elementSize_.height() + kGrowthGap;
    for (int box = 0; box < BoxCount(); ++box) {
        if (!HasBox(box)) continue;
        for (int slot = 1; slot <= slots_.at(box).size(); ++slot) {
            // Free slots do not make a box grow, only occupied ones.
            if (slots_.at(box).at(slot - 1) < 0) continue;
            QRect& bounds = boxRects_[box];
            const qint64 missing = qint64(SlotRect(box, slot).y()) + elementSize_.height() -
                                   (qint64(bounds.y()) + bounds.height());
            if (missing <= 0) continue;
            const qint64 steps = (missing + step - 1) / step;
            bounds = ClampedRect(bounds.x(), bounds.y(), bounds.width(), bounds.height() + steps * step);
        }
    }
}

// Returns -1 for an element found in no slot. The search does not stop at the first hit, which
// makes no difference as long as an element stands in one slot.
int CategorySortItemModel::PlaceOf(int element) const {
    int place = -1;
    for (int box = 0; box < slots_.size(); ++box)
        if (slots_.at(box).contains(element)) place = box;
    return place;
}

// Box 0 does not count, so an item whose elements have all been dragged back to the start area is
// unanswered again.
bool CategorySortItemModel::IsAnswered() const {
    for (int element = 0; element < ElementCount(); ++element)
        if (PlaceOf(element) > 0) return true;
    return false;
}

QList<BoardPiece> CategorySortItemModel::Pieces() const {
    return PiecesInSlots(slots_, [this](int box, int slot) { return SlotRect(box, slot); });
}

// Where boxes overlap, the lowest number wins, so the start area comes before any category.
int CategorySortItemModel::BoxAt(QPoint point) const {
    for (int box = 0; box < BoxCount(); ++box)
        if (HasBox(box) && FivePointHit(boxRects_.at(box), point)) return box;
    return -1;
}

// Edges count as inside, so a point on the border of two touching slots gets the lower number. A
// slot that reaches past the bottom of the box is passed over, and the search ends once a slot
// begins below it.
int CategorySortItemModel::BoxSlotAt(int box, QPoint point) const {
    if (!HasBox(box)) return -1;
    const QRect bounds = boxRects_.at(box);
    const qint64 bottom = qint64(bounds.y()) + bounds.height();
    for (int slot = 1; slot <= kMaxCategorySlot; ++slot) {
        const QRect rect = SlotRect(box, slot);
        if (ContainsWithEdges(rect, point) && qint64(rect.y()) + rect.height() <= bottom)
            return box == 0 && slot > ElementCount() ? -1 : slot;
        if (rect.y() > bottom) return -1;
    }
    return -1;
}

// A piece describes a place at one moment; after its element has moved, the old description no
// longer matches the slots and is refused. The range tests must come before the lookups they
// guard.
bool CategorySortItemModel::IsCurrent(const BoardPiece& piece) const {
    return piece.box >= 0 && piece.box < slots_.size() && piece.slot >= 1 &&
           piece.slot <= slots_.at(piece.box).size() && piece.element >= 0 &&
           slots_.at(piece.box).at(piece.slot - 1) == piece.element;
}

// The box is found with five points but the slot with the drop point alone, so a drop just outside
// a box can hit the box and still find no slot.
std::optional<BoardTarget> CategorySortItemModel::DropTargetAt(const BoardPiece& piece, QPoint point) const {
    if (!IsCurrent(piece)) return std::nullopt;
    const int box = BoxAt(point);
    if (box < 0 || box == PlaceOf(piece.element)) return std::nullopt;
    const int slot = BoxSlotAt(box, point);
    if (slot < 0) return std::nullopt;
    const QList<int>& boxSlots = slots_.at(box);
    // A slot list reaches only as far as it has been filled, so a slot past its end is free.
    if (slot <= boxSlots.size() && boxSlots.at(slot - 1) >= 0) return std::nullopt;
    return BoardTarget{box, slot};
}

// Applies the drop rules to a target given by number instead of by point. HasBox has to pass
// before SlotInside and the slot list are consulted.
bool CategorySortItemModel::Accepts(const BoardPiece& piece, const BoardTarget& target) const {
    if (!IsCurrent(piece) || !HasBox(target.box) || target.box == PlaceOf(piece.element)) return false;
    if (target.slot < 1 || target.slot > SlotLimit(target.box) || !SlotInside(target.box, target.slot)) return false;
    const QList<int>& boxSlots = slots_.at(target.box);
    return target.slot > boxSlots.size() || boxSlots.at(target.slot - 1) < 0;
}

// The check comes before any change, so a refused drop leaves the board as it was.
bool CategorySortItemModel::Drop(const BoardPiece& piece, const BoardTarget& target) {
    if (!Accepts(piece, target)) return false;
    // The element leaves a free slot behind; the other slots keep their places.
    slots_[piece.box][piece.slot - 1] = -1;
    // Skipped slots are filled with -1: dropping element 7 into slot 4 of an empty box gives -1,
    // -1, -1, 7.
    QList<int>& boxSlots = slots_[target.box];
    while (boxSlots.size() < target.slot) boxSlots.append(-1);
    boxSlots[target.slot - 1] = piece.element;
    ArrangeAll();
    return true;
}

// Targets come in order of box and then slot, and the result is empty for an outdated piece.
QList<BoardTarget> CategorySortItemModel::CandidateTargets(const BoardPiece& piece) const {
    QList<BoardTarget> targets;
    if (!IsCurrent(piece)) return targets;
    for (int box = 0; box < BoxCount(); ++box) {
        if (!HasBox(box) || box == piece.box) continue;
        for (int slot = 1; slot <= SlotLimit(box); ++slot) {
            const BoardTarget target{box, slot};
            if (Accepts(piece, target)) targets.append(target);
        }
    }
    return targets;
}

// The same text starts a written record and is handed to FieldsAfterIdentity on restoring, so
// changing its form affects how stored answers are read.
QByteArray CategorySortItemModel::Identity(int box) const {
    const Category& category = categories_.at(box);
    return category.id + '|' + category.name + '|' + category.visible;
}

// Records are matched to boxes by position, not by id. Everything is collected in a separate list
// and taken over only after the last check, so a thrown error leaves the slots untouched; without
// a Categorias element the starting arrangement stays.
void CategorySortItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("Categorias", respuestas);
    if (!stored) return;
    const QList<pugi::xml_node> records = ChildElements(stored);
    if (records.size() != categories_.size())
        throw FormatError("stored answer: " + std::to_string(records.size()) + " category records for " +
                          std::to_string(categories_.size()) + " boxes");

    QList<QList<int>> restored(categories_.size());
    QList<int> seen(ElementCount(), 0);
    for (int box = 0; box < records.size(); ++box) {
        const QByteArrayList fields = FieldsAfterIdentity(ElementValue(records.at(box)), Identity(box), "|");
        const int limit = box == 0 ? ElementCount() : kMaxCategorySlot;
        if (fields.size() > limit) throw FormatError("stored answer: a box holds more slots than it has");
        for (const QByteArray& field : fields) {
            const int element = ParseSlotEntry(field, ElementCount());
            restored[box].append(element);
            if (element < 0) continue;
            // Free entries are accepted for a hidden category, since they put no element there.
            if (!HasBox(box)) throw FormatError("stored answer: an element lies in a hidden category");
            ++seen[element];
        }
    }
    // Counting the elements seen exactly once catches both a missing element and one listed twice.
    // With no elements both sides are 0 and the test passes.
    if (seen.count(1) != seen.size()) throw FormatError("stored answer: every element must stand in one slot");
    slots_ = restored;
    ArrangeAll();
}

// When ids repeat, the first category decides whether an element is a distractor and which name is
// reported for its category.
int CategorySortItemModel::FirstBoxWithId(const QByteArray& id) const {
    for (int box = 0; box < categories_.size(); ++box)
        if (categories_.at(box).id == id) return box;
    return -1;
}

// Places are compared by category id, not by box number, so an element is right in any box that
// carries its category's id. With 3 of 4 right the score is 0.75; without elements it is 0 instead
// of a division by zero.
GradeSummary CategorySortItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = ElementCount();
    for (int element = 0; element < ElementCount(); ++element) {
        const QByteArray& own = elements_.at(element).categoryId;
        const int first = FirstBoxWithId(own);
        const bool distractor = first >= 0 && categories_.at(first).visible == "0";
        const int place = PlaceOf(element);
        const QByteArray lying = place >= 0 ? categories_.at(place).id : QByteArray();
        if (lying == own || (distractor && lying == "0")) ++summary.correct;
    }
    summary.score = summary.total > 0 ? double(summary.correct) / summary.total : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

// Repeats the rightness test of Evaluate for each element. Both must change together, or the
// single marks would no longer add up to the summary.
void CategorySortItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node list = record.append_child("ELEMENTOS");
    for (int element = 0; element < ElementCount(); ++element) {
        const Element& item = elements_.at(element);
        const int first = FirstBoxWithId(item.categoryId);
        const bool distractor = first >= 0 && categories_.at(first).visible == "0";
        const int place = PlaceOf(element);
        const QByteArray lying = place >= 0 ? categories_.at(place).id : QByteArray();
        const bool right = lying == item.categoryId || (distractor && lying == "0");
        pugi::xml_node entry = list.append_child("ELEMENTO");
        AppendTextElement(entry, "ID", item.id);
        AppendCdataElement(entry, "TEXTO", item.name);
        AppendTextElement(entry, "ID_CATEGO", item.categoryId);
        AppendCdataElement(entry, "TEXTO_CATEGO", first >= 0 ? categories_.at(first).name : QByteArray());
        // A distractor left in the start area is named where it lies: the start area.
        AppendTextElement(entry, "ID_CATEGO_SEL", lying);
        AppendCdataElement(entry, "TEXTO_CATEGO_SEL", place >= 0 ? categories_.at(place).name : QByteArray());
        AppendTextElement(entry, "DISTRACTOR", distractor ? "1" : "0");
        AppendTextElement(entry, "CALIFICA", right ? "1" : "0");
    }
}

// After element 2 of three has left slot 1, the start area's record ends in |-1|1|0: the free slot
// is written out, so the others keep their positions on restoring.
void CategorySortItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node boxes = respuestas.append_child("Categorias");
    for (int box = 0; box < categories_.size(); ++box)
        AppendTextElement(boxes, "categoria", Identity(box) + SlotFieldsText(slots_.at(box), "|"));
    pugi::xml_node elements = respuestas.append_child("Elementos");
    for (int element = 0; element < ElementCount(); ++element) {
        const Element& item = elements_.at(element);
        // The fourth field is the box number from PlaceOf, which is not the category's id.
        AppendTextElement(elements, "elemento",
                          item.categoryId + '|' + item.id + '|' + item.name + '|' +
                              QByteArray::number(PlaceOf(element)) + '|' + item.picture1 + '|' + item.picture2);
    }
}

QStringList CategorySortItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (ElementCount() == 0) problems << QStringLiteral("The item has no elements to sort.");
    QList<QByteArray> ids;
    for (int box = 1; box < categories_.size(); ++box) {
        const Category& category = categories_.at(box);
        const QString name = QString::fromLatin1(category.id);
        if (category.id == "0")
            problems << QStringLiteral("Category %1 has the start area's id \"0\": its elements count as right "
                                       "where they start.").arg(box);
        if (ids.contains(category.id))
            problems << QStringLiteral("Two categories have the id \"%1\".").arg(name);
        ids.append(category.id);
        if (category.visible != "1" && category.visible != "0")
            problems << QStringLiteral("Category \"%1\" is neither shown (visible 1) nor hidden (visible 0): its "
                                       "elements can never be right.").arg(name);
        if (category.visible != "1") continue;
        int owned = 0;
        // Ownership is counted by id, so categories sharing an id are each charged with the
        // elements of both.
        for (const Element& element : elements_) owned += element.categoryId == category.id ? 1 : 0;
        // Room: the slots that a drop with the element's centre on them reaches.
        int room = 0;
        for (int slot = 1; slot <= kMaxCategorySlot; ++slot) {
            // Room is measured with the same hit tests as a real drop, so a slot covered by a
            // lower-numbered box does not count. The current box heights are used, including any
            // growth so far.
            const QPoint centre = DropCentre(SlotRect(box, slot));
            room += BoxAt(centre) == box && BoxSlotAt(box, centre) == slot ? 1 : 0;
        }
        if (room < owned)
            problems << QStringLiteral("Category \"%1\" owns %2 elements but its box has room for %3.")
                            .arg(name)
                            .arg(owned)
                            .arg(room);
    }
    return problems;
}

}  // namespace veldan
