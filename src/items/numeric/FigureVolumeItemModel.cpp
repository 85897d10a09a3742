/*
 * Reads a volume item whose figure has labelled dimensions, and grades the single number typed as
 * its answer. ReadDefinition loads the labels first, because the texts are built by substituting
 * them and the dimension list leaves out the empty ones. Grading and the grade record both ask
 * IsCorrect, which works from the settled box, so no verdict is stored. ResetState returns
 * everything to its starting values.
 */
#include "items/numeric/FigureVolumeItemModel.h"

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/XmlUtils.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

const char* const kLabelNames[] = {"H1", "H2", "H3", "A1", "A2", "A3"};

QByteArray WithoutParagraphTags(const QByteArray& html) {
    QByteArray result = html;
    for (const char* tag : {"<P>", "</P>", "<p>", "</p>"}) result = ReplaceAll(result, tag, {});
    return result;
}

}  // namespace

// A virtual call in a constructor runs this class's own version, which is what is wanted here: the
// box has its rules even before an item is loaded.
FigureVolumeItemModel::FigureVolumeItemModel() { ResetState(); }

void FigureVolumeItemModel::ResetState() {
    labels_.fill({});
    units_.clear();
    caption_.clear();
    base_.clear();
    question_.clear();
    picture_.clear();
    tolerance_ = volume_ = 0.0;
    dimensions_.clear();
    // Assigned in place, so the form's binding to this entry stays valid from one item to the
    // next.
    box_ = NumericEntry();
    box_.SetZeroHiding(true);
    box_.SetExitRule(true);
}

QByteArray FigureVolumeItemModel::Substituted(const QByteArray& text) const {
    QByteArray result = text;
    // One label after another, so a label text that holds a later placeholder is expanded too;
    // "#D" comes last and is also replaced inside label texts.
    for (int i = 0; i < kLabelCount; ++i)
        result = ReplaceAll(result, QByteArray("#") + kLabelNames[i], labels_[i]);
    return ReplaceAll(result, "#D", units_);
}

void FigureVolumeItemModel::ReadDefinition(const pugi::xml_document& document) {
    for (int i = 0; i < kLabelCount; ++i) labels_[i] = ReadText(QByteArray("Variable_") + kLabelNames[i], document);
    units_ = ReadText("Variable_D", document);
    caption_ = Substituted(ReadText("Respuesta", document));
    // Without the key the tolerance is 0.
    tolerance_ = ReadOptionalNumberKey("Error", document, 0.0);
    volume_ = ReadNumberKey("Volumen", document);
    base_ = WithoutParagraphTags(Substituted(WithoutEmptyParagraphs(ReadText("Base", document))));
    question_ = WithoutParagraphTags(Substituted(WithoutEmptyParagraphs(ReadText("Pregunta", document))));
    picture_ = ReadText("arch_imagen", document);
    box_.SetDecimals(ReadInt("Decimales", document));
    // Needs the labels read above, as a dimension with an empty label is left out.
    ReadDimensions(ReadText("Coordenadas", document));
}

void FigureVolumeItemModel::ReadDimensions(const QByteArray& coordinates) {
    const QByteArrayList fields = SplitFields(coordinates, ",");
    // Too few numbers are refused before the array is filled; extra ones are ignored.
    if (fields.size() < kCoordinateCount)
        throw FormatError("item document: Coordenadas holds " + std::to_string(fields.size()) + " numbers, not " +
                          std::to_string(kCoordinateCount));
    int numbers[kCoordinateCount];
    for (int i = 0; i < kCoordinateCount; ++i) {
        const std::optional<int> number = ParseInt(fields[i]);
        if (!number)
            throw FormatError("item document: '" + fields[i].left(40).toStdString() + "' in Coordenadas is not an integer");
        numbers[i] = *number;
    }
    for (int k = 0; k < kLabelCount; ++k) {
        if (labels_[k].isEmpty()) continue;
        // All label places come first, then all lines, four numbers each. With six labels, H2 (k =
        // 1) has its label at numbers 4 and 5 and its line at 28 to 31. Only the first two numbers
        // of a label's four are used.
        const int* label = numbers + 4 * k;
        const int* line = numbers + 4 * (k + kLabelCount);
        Dimension dimension;
        dimension.name = kLabelNames[k];
        dimension.text = labels_[k];
        dimension.labelTopLeft = QPoint(label[0], label[1]);
        dimension.lineName = "L" + dimension.name;
        dimension.lineFrom = QPoint(line[0], line[1]);
        dimension.lineTo = QPoint(line[2], line[3]);
        // The first three names, the H ones, get an arrow head at both ends; the A ones only at
        // `lineTo`.
        dimension.arrowAtStart = k < 3;
        dimensions_.append(dimension);
    }
}

void FigureVolumeItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const std::optional<QList<QByteArray>> stored = ReadStoredValues(respuestas);
    if (!stored || stored->isEmpty()) return;
    box_.RestoreTextShowingAnyZero(TrimBlanks(stored->first()));
}

bool FigureVolumeItemModel::IsAnswered() const { return HasDocument() && box_.HasNumber(); }

bool FigureVolumeItemModel::IsCorrect() const {
    const NumericEntry settled = box_.Settled();
    // An empty box is never right, not even when its value would lie within the tolerance of the
    // volume.
    return !settled.ShownText().isEmpty() && WithinTolerance(settled.Value(), volume_, tolerance_);
}

QStringList FigureVolumeItemModel::AuthoringProblems() const {
    QStringList problems;
    if (tolerance_ < 0) problems << QStringLiteral("Error is negative, so no answer can be right.");
    return problems;
}

GradeSummary FigureVolumeItemModel::Evaluate() { return OnePartSummary(IsCorrect()); }

void FigureVolumeItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node answer = record.append_child("RESPUESTAS").append_child("RESPUESTA");
    for (int i = 0; i < kLabelCount; ++i) AppendTextElement(answer, kLabelNames[i], labels_[i]);
    AppendTextElement(answer, "VALOR_CORRECTO", FormatGeneral(volume_));
    AppendTextElement(answer, "VALOR_ERROR", FormatGeneral(tolerance_));
    AppendTextElement(answer, "RESPUESTA", box_.Settled().ShownText());
    // Worked out again from the box, so it agrees with Evaluate as long as the answer has not
    // changed since.
    AppendTextElement(answer, "CALIFICA", IsCorrect() ? "1" : "0");
}

void FigureVolumeItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    // Stores the typed text, whereas the grade record holds the shown one; RestoreAnswer reads it
    // back as the first value.
    WriteStoredValues(respuestas, {TrimBlanks(box_.Settled().TypedText())});
}

}  // namespace veldan
