/*
 * Reads a fraction item from its document, keeps the candidate's marks and typed numerator, and
 * grades them against valor_a over valor_b. ReadDefinition runs ReadSteps, which records the step
 * it is in, so a key that does not convert leaves a partly read item with a known stopping place.
 * The marks then start from the areas that were read, and RestoreAnswer can lay a stored answer
 * over them. Grading compares shares rounded to three decimals, from the marks in one mode and
 * from the two number entries in the others. AuthoringProblems repeats these comparisons to find
 * items that no answer can solve.
 */
#include "items/numeric/AreaFractionItemModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaHitTest.h"

namespace veldan {
namespace {

// The area picture's colour keys are colour numbers or the authoring tool's colour names ("cl"
// and letters: "clSilver"). They are read, not used: the marks have fixed looks. An empty key
// reads as black; any other text is a fault of the document.
void CheckColourKey(const QByteArray& path, const pugi::xml_document& document) {
    const QByteArray text = ReadText(path, document).trimmed();
    if (text.isEmpty() || ParseInt(text)) return;
    // Only the form of a name is tested, not whether the colour exists: "clSilver" passes, "cl"
    // alone and "clRed2" do not. The cast to uchar matters because std::isalpha is undefined for
    // negative values, which bytes above 127 can be.
    const bool named = text.size() > 2 && text.left(2).toLower() == "cl" &&
                       std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isalpha(uchar(c)); });
    if (!named) throw FormatError("item document: '" + text.left(40).toStdString() + "' at '" + path.toStdString() +
                                  "' is not a colour");
}

// Shares are compared as text with three decimals, so 1/3 and 2/6 agree whatever the last bits of
// the doubles are.
QByteArray Rounded3(double value) { return FormatFixed(value, 3); }

}  // namespace

// ReadSteps appends to areas_ and polygons_ without emptying them, so this must run before another
// document is read, or the old areas would stay in front of the new ones.
void AreaFractionItemModel::ResetState() {
    mode_ = Mode::MarkAndType;
    modeText_.clear();
    base_.clear();
    valorA_.clear();
    valorB_.clear();
    pictureName_.clear();
    stoppedAt_ = Step::Done;
    stopReason_.clear();
    areas_.clear();
    polygons_.clear();
    marks_.clear();

    // The entries are assigned over, not replaced by new objects, so their addresses stay the same
    // for number boxes that hold pointers to them.
    numerator_ = NumericEntry();
    numerator_.SetKind(NumericEntry::Kind::Whole);
    numerator_.SetZeroHiding(true);
    numerator_.SetMaxLength(kNumeratorLength);
    // A zero the candidate typed stays visible; one never typed stays hidden.
    numerator_.SetExitRule(true);
    denominator_ = NumericEntry();
    denominator_.SetKind(NumericEntry::Kind::Whole);
}

void AreaFractionItemModel::ReadDefinition(const pugi::xml_document& document) {
    // Reading follows the layout; a key that does not convert ends it there, as it ends the
    // layout of the form, and the item keeps what it has.
    try {
        ReadSteps(document);
        stoppedAt_ = Step::Done;
    } catch (const FormatError& fault) {
        // stoppedAt_ still names the step that failed, because ReadSteps sets it before reading
        // that step's keys.
        stopReason_ = fault.what();
    }
    // The marks are built after the try block so that they match areas_ one to one even when
    // reading stopped early. The other methods index both lists with the same number.
    marks_.clear();
    for (const Area& area : areas_) marks_.append(area.startsMarked);
}

void AreaFractionItemModel::ReadSteps(const pugi::xml_document& document) {
    // Each step is entered before its first key is read. Moving an assignment below its reads
    // would blame a fault on the step before.
    stoppedAt_ = Step::Text;
    ReadLayoutBlock(document, "pnlTexto");
    base_ = ReadText("base", document);

    stoppedAt_ = Step::Values;
    modeText_ = ReadText("tipo", document);
    // Any text other than exactly "1" or "2", an empty one included, means marking and typing
    // together.
    mode_ = modeText_ == "1" ? Mode::MarkAreas : modeText_ == "2" ? Mode::TypeNumerator : Mode::MarkAndType;
    valorA_ = ReadText("valor_a", document);
    valorB_ = ReadText("valor_b", document);
    denominator_.SetText(valorB_);

    stoppedAt_ = Step::Picture;
    // The values are dropped; the reads are here so that a number that does not convert stops the
    // model at this step, before the form places the picture.
    for (const char* key : {"x", "y", "w", "h"}) ReadInt(QByteArray("pantalla/pnlImagen/") + key, document);
    pictureName_ = ReadText("arch_imagen", document);

    // A faulty colour ends the reading before the first area, so the item then has its picture
    // name but no areas.
    stoppedAt_ = Step::Colours;
    for (const char* key : {"ColorMouseSobre", "ColorMouseClick", "ColorMarcada"})
        CheckColourKey(QByteArray("pantalla/pnlImagen/") + key, document);

    stoppedAt_ = Step::Areas;
    for (pugi::xml_node child : FindChild("areas", document.document_element()).children()) {
        if (child.type() != pugi::node_element) continue;
        // An area is added only after its three keys have been read. A fault in the third area
        // therefore leaves two whole ones, and areas_ and polygons_ keep the same length and
        // order.
        Area area;
        area.id = ReadInt("id", child);
        const QByteArray poly = ReadText("poly", child);
        // An area without points is kept (it can never be clicked); AuthoringProblems names it.
        if (!poly.trimmed().isEmpty()) area.polygon = ParseAreaPolygon(poly);
        area.startsMarked = ReadText("seleccionada", child) == "1";
        areas_.append(area);
        polygons_.append(area.polygon);
    }

    stoppedAt_ = Step::AnswerPanel;
    ReadLayoutBlock(document, "pnlRespuesta");
    // As with the picture's numbers, these reads only check that the keys convert.
    ReadInt("pantalla/pnlRespuesta/CajaFontSize", document);
    for (const char* flag : {"CajaFontBold", "CajaFontItalic", "CajaFontUnderline"})
        ReadFlag(QByteArray("pantalla/pnlRespuesta/") + flag, document);

    // The given fraction shows in the boxes.
    if (mode_ == Mode::MarkAreas) numerator_.SetText(valorA_);
}

// Needs the definition to be read first, since ReadDefinition sets the marks to their starting
// state and fixes how many there are.
void AreaFractionItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("seleccion", respuestas);
    // WriteAnswerElements writes this element even for an item without areas, so where it is
    // absent nothing at all is restored, not even the numbers.
    if (!stored) return;
    if (const pugi::xml_node a = FindChild("Valor_A", respuestas)) {
        // A stored zero comes back visible, as the candidate left it; an empty box stays empty.
        numerator_.SetText(ElementValue(a));
        numerator_.ApplyExitRule();
    }
    if (const pugi::xml_node b = FindChild("Valor_B", respuestas)) denominator_.SetText(ElementValue(b));
    int area = 0;
    // Marks are matched by position, not by area id. With four areas and two stored marks, the
    // first two are set and the others keep their starting state; stored marks beyond the last
    // area are ignored.
    for (pugi::xml_node mark : stored.children()) {
        if (mark.type() != pugi::node_element) continue;
        if (area >= AreaCount()) break;
        marks_[area++] = ElementValue(mark) == "1";
    }
}

int AreaFractionItemModel::MarkedCount() const { return int(std::count(marks_.begin(), marks_.end(), true)); }

void AreaFractionItemModel::ToggleArea(int area) {
    // Calls for locked areas or for an index outside the list are ignored, so callers need not
    // check first.
    if (AreasLocked() || area < 0 || area >= AreaCount()) return;
    marks_[area] = !marks_.at(area);
}

// Counts as answered when there is a typed number or a mark that differs from its starting state.
// An area marked and then unmarked again leaves the item unanswered.
bool AreaFractionItemModel::IsAnswered() const {
    if (!HasDocument()) return false;
    if (NumeratorTyped() && numerator_.HasNumber()) return true;
    if (AreasLocked()) return false;
    for (int area = 0; area < AreaCount(); ++area)
        if (marks_.at(area) != areas_.at(area).startsMarked) return true;
    return false;
}

// Compares the share of marked areas, not which ones they are: for 1/2 with four areas, any two
// marks are right. Both values must be integers here, while TypedFractionIsRight also accepts
// decimals.
bool AreaFractionItemModel::MarkedShareIsRight() const {
    const std::optional<int> a = ParseInt(valorA_);
    const std::optional<int> b = ParseInt(valorB_);
    // Without a fraction to compare with, or with nothing to mark, no marking can be right.
    if (!a || !b || *b == 0 || AreaCount() == 0) return false;
    // The casts keep the divisions from being done on integers, where 1/2 would become 0.
    return Rounded3(double(*a) / *b) == Rounded3(double(MarkedCount()) / AreaCount());
}

bool AreaFractionItemModel::TypedFractionIsRight() const {
    // Grading works on settled copies, so asking for the result does not change what the boxes
    // show.
    const NumericEntry numerator = numerator_.Settled();
    const NumericEntry denominator = denominator_.Settled();
    // The negated comparison also turns away a denominator that is not a number, which a plain
    // test for <= 0 would let through.
    if (!numerator.HasNumber() || denominator.ShownText().isEmpty() || !(denominator.Value() > 0)) return false;
    const std::optional<double> a = ParseFloat(valorA_);
    const std::optional<double> b = ParseFloat(valorB_);
    if (!a || !b || *b == 0) return false;
    const double expected = *a / *b;
    const double typed = numerator.Value() / denominator.Value();
    // Two infinite quotients would round to the same text and pass as equal.
    if (!std::isfinite(expected) || !std::isfinite(typed)) return false;
    return Rounded3(expected) == Rounded3(typed);
}

bool AreaFractionItemModel::IsCorrect() const {
    // Outside the marking mode only the typed fraction decides; the marks are stored but do not
    // count towards the grade.
    return mode_ == Mode::MarkAreas ? MarkedShareIsRight() : TypedFractionIsRight();
}

// The item is worth one point, all or nothing.
GradeSummary AreaFractionItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = 1;
    summary.correct = IsCorrect() ? 1 : 0;
    summary.score = summary.correct;
    summary.scoreText = GeneralScoreText(summary.score);
    return summary;
}

void AreaFractionItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    AppendTextElement(answer, "TIPO", modeText_);
    AppendTextElement(answer, "VALOR_A", valorA_);
    AppendTextElement(answer, "VALOR_B", valorB_);
    // The marking mode reports the marks as a fraction. For 1/2 with two of four areas marked, the
    // record has VALOR 1 and 2, and RESPUESTA 2 and 4.
    const bool marking = mode_ == Mode::MarkAreas;
    AppendTextElement(answer, "RESPUESTA_A", marking ? QByteArray::number(MarkedCount()) : NumeratorText());
    AppendTextElement(answer, "RESPUESTA_B", marking ? QByteArray::number(AreaCount()) : DenominatorText());
    AppendTextElement(answer, "CALIFICA", IsCorrect() ? "1" : "0");
}

void AreaFractionItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    AppendTextElement(respuestas, "Valor_A", NumeratorText());
    AppendTextElement(respuestas, "Valor_B", DenominatorText());
    pugi::xml_node marks = respuestas.append_child("seleccion");
    // The order is that of areas_, which RestoreAnswer relies on to give each mark back to its
    // area.
    for (bool marked : marks_) AppendTextElement(marks, "seleccion", marked ? "1" : "0");
}

QStringList AreaFractionItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (stoppedAt_ != Step::Done)
        problems << QStringLiteral("The item is read only in part: %1").arg(QString::fromUtf8(stopReason_));
    for (int area = 0; area < AreaCount(); ++area)
        if (areas_.at(area).polygon.size() < 3)
            problems << QStringLiteral("Area %1 has fewer than three points: it cannot be clicked.").arg(area + 1);

    if (mode_ == Mode::MarkAreas) {
        const std::optional<int> a = ParseInt(valorA_);
        const std::optional<int> b = ParseInt(valorB_);
        if (!a || !b || *b == 0) {
            problems << QStringLiteral("valor_a and valor_b must be integers and valor_b not 0.");
        } else if (AreaCount() == 0) {
            problems << QStringLiteral("There is no area to mark.");
        } else {
            // Tries every possible count with the same rounding as the grading. Three areas can
            // make 0, 0.333, 0.667 and 1, so 1/2 is reported.
            bool reachable = false;
            for (int marked = 0; marked <= AreaCount() && !reachable; ++marked)
                reachable = Rounded3(double(*a) / *b) == Rounded3(double(marked) / AreaCount());
            if (!reachable)
                problems << QStringLiteral("No number of marked areas out of %1 makes %2/%3.")
                                .arg(AreaCount())
                                .arg(*a)
                                .arg(*b);
        }
        // The checks below concern the typed fraction, which this mode does not grade.
        return problems;
    }

    const std::optional<double> a = ParseFloat(valorA_);
    const std::optional<double> b = ParseFloat(valorB_);
    if (!a || !b || *b == 0) {
        problems << QStringLiteral("valor_a and valor_b must be numbers and valor_b not 0.");
    } else if (!(denominator_.Value() > 0) || denominator_.Value() != *b) {
        problems << QStringLiteral("The denominator box shows %1, not valor_b %2: it holds positive whole numbers only.")
                        .arg(QString::fromLatin1(denominator_.ShownText()), DecodeCp1252(valorB_));
    } else {
        // The numerator is a whole number: some whole number over the denominator must make it.
        const double expected = *a / *b;
        const double denominator = denominator_.Value();
        // The numerator nearest to the wanted value is tried with its two neighbours, as the
        // nearest one need not agree in all three decimals. For valor_a 1.5 and valor_b 4 the
        // target is 0.375, while 1, 2 and 3 over 4 give 0.25, 0.5 and 0.75, so the item is
        // reported.
        const double nearest = std::round(expected * denominator);
        bool reachable = false;
        for (double numerator : {nearest - 1, nearest, nearest + 1})
            reachable = reachable || (std::isfinite(expected) && Rounded3(numerator / denominator) == Rounded3(expected));
        if (!reachable)
            problems << QStringLiteral("No whole numerator over %1 makes %2/%3.")
                            .arg(QString::fromLatin1(denominator_.ShownText()), DecodeCp1252(valorA_), DecodeCp1252(valorB_));
    }
    return problems;
}

}  // namespace veldan
