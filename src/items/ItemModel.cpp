/*
 * Implements the steps common to item models: loading, grading and saving. The subclass hooks read
 * from and write to one parsed tree, which SaveAnswer finally serialises. The hasDocument_ flag
 * guards Grade and SaveAnswer and is set only after every loading step has succeeded.
 */
#include "items/ItemModel.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "items/ItemDocument.h"
#include "items/ItemText.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// Streams this short cannot hold an item; the shell hands them over for items never stored.
constexpr qsizetype kShortestDocument = 10;

}  // namespace

QByteArray FixedScoreText(double score) { return FormatFixed(score, 3); }
QByteArray GeneralScoreText(double score) { return FormatGeneral(score); }

void ItemModel::Load(const MemoryStream& stream) { Load(StreamToText(stream)); }

void ItemModel::Load(const QByteArray& documentText) {
    document_.reset();
    hasDocument_ = false;
    ResetState();
    // A text of 9 bytes stops here with the state already reset; one of 10 goes on to the parser.
    if (documentText.size() < kShortestDocument) return;

    ParseItemDocument(NormalizeItemText(documentText), document_);
    try {
        // The definition is read first, so RestoreAnswer can rely on it.
        ReadDefinition(document_);
        const pugi::xml_node respuestas = FindChild("respuestas", Root());
        if (!respuestas && RequiresAnswerElement())
            throw FormatError("item document: no respuestas element");
        RestoreAnswer(respuestas);
    } catch (...) {
        // A half-read item must not be graded or saved as if it were whole.
        document_.reset();
        ResetState();
        throw;
    }
    hasDocument_ = true;
}

void ItemModel::RequireDocument(const char* operation) const {
    if (!hasDocument_) throw Error(std::string(operation) + ": the item has no document");
}

QByteArray ItemModel::Grade() {
    RequireDocument("Grade");
    const GradeSummary summary = Evaluate();
    score_ = summary.score;

    pugi::xml_node record = FindChild("CALIFICA", Root());
    if (!record) {
        const pugi::xml_node pantalla = FindChild("pantalla", Root());
        if (!pantalla) throw Error("Grade: the item document has neither CALIFICA nor pantalla");
        record = Root().insert_child_before("CALIFICA", pantalla);
    }
    // Emptying the record keeps a second grading from adding another TOTAL beside the first.
    RemoveAllChildren(record);
    WriteGradeLead(record);
    AppendTextElement(record, "TOTAL", QByteArray::number(summary.total));
    AppendTextElement(record, "CORRECTAS", QByteArray::number(summary.correct));
    AppendTextElement(record, "CALIFICACION", summary.scoreText);
    WriteGradeDetails(record);
    return SerializeElement(record);
}

QByteArray ItemModel::SaveAnswer() {
    RequireDocument("SaveAnswer");
    const pugi::xml_node respuestas = FindChild("respuestas", Root());
    // Checked before grading so that a refused save leaves the document as it was.
    if (!respuestas) throw Error("SaveAnswer: the item document has no respuestas element");
    // The returned text is not needed, because the record is already in the tree. The respuestas
    // handle stays valid when Grade inserts CALIFICA.
    Grade();
    RemoveAllChildren(respuestas);
    WriteAnswerElements(respuestas);
    return SerializeItemDocument(document_);
}

// The save finishes before the stream is touched, so a throw leaves the stream's content alone.
void ItemModel::SaveAnswer(MemoryStream& stream) { TextToStream(SaveAnswer(), stream); }

}  // namespace veldan
