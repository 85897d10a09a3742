#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include "base/MemoryStream.h"

namespace veldan {

// What a grading found, before it is written into the grade record.
struct GradeSummary {
    int total = 0;         // gradable parts of the item
    int correct = 0;       // parts answered correctly
    double score = 0.0;    // the item's score
    QByteArray scoreText;  // `score` as the type writes it in CALIFICACION
};

// The score forms of CALIFICACION: fixed-point with 3 decimals ("1.000", "-0.250") for types 1,
// 3, 4, 5, 6, 7, 8, 16 and 17; the shortest general form ("0.5", "1") for the others.
QByteArray FixedScoreText(double score);
QByteArray GeneralScoreText(double score);

// The headless half of an item form: it reads the item's definition from the document, holds the
// candidate's answer state, restores and writes the stored answer, grades and builds the grade
// record. It never touches a widget, so the data tool grades items with the same code the exam
// client runs. The view (<What>ItemForm) lays its controls out from Document(), forwards the
// candidate's actions to the model and paints the model's state.
//
// Lifecycle: create (Score() 0, no document) -> SetPlace -> Load -> any number of state changes,
// Grade and SaveAnswer calls -> destroy. A new Load replaces the document and resets the state.
//
// Document contract (shared by every type):
//   - Load: a text of 9 bytes or fewer leaves the model without a document. Otherwise the text
//     is normalised (NormalizeItemText) and parsed; a text that does not parse throws FormatError
//     and leaves the model without a document.
//   - Grade: rewrites the root child CALIFICA (created just before `pantalla` when absent) with
//     TOTAL, CORRECTAS, CALIFICACION and the type's details; returns the record as XML text.
//   - SaveAnswer: Grade, then replaces the children of `respuestas` by the type's answer elements,
//     and returns the whole document normalised.
// Failures throw veldan::Error: no document, no `respuestas` (SaveAnswer), neither CALIFICA nor
// `pantalla` (Grade), a key that does not convert (Load).
class ItemModel {
public:
    ItemModel() = default;
    virtual ~ItemModel() = default;
    ItemModel(const ItemModel&) = delete;
    ItemModel& operator=(const ItemModel&) = delete;

    // The item type number (1 to 22) this model implements.
    virtual int Type() const = 0;

    // The temporary item folder that media names are relative to.
    void SetPlace(const QString& place) { place_ = place; }
    const QString& Place() const { return place_; }

    void Load(const QByteArray& documentText);
    void Load(const MemoryStream& stream);

    bool HasDocument() const { return hasDocument_; }
    // The parsed document; empty when HasDocument() is false.
    const pugi::xml_document& Document() const { return document_; }

    // True when the candidate has given an answer (for the finish summary and the grid's answered
    // look): for multiple choice, a row other than "No sé" chosen. False without a document.
    virtual bool IsAnswered() const = 0;

    // Faults of a document that loads but could never be answered or graded as its author meant
    // (for example a key that names no option), one English sentence each; empty by default.
    // `veldan-tool build` refuses an authoring folder whose documents have any. Call after Load.
    virtual QStringList AuthoringProblems() const { return {}; }

    // Grades the current state, rewrites the document's grade record and returns it as XML text.
    QByteArray Grade();
    // The score that the last Grade left; 0 until then.
    double Score() const { return score_; }

    QByteArray SaveAnswer();
    // Fills `stream` with SaveAnswer() and leaves it at position 0.
    void SaveAnswer(MemoryStream& stream);

protected:
    // Clears every list and value of the type's state (called by Load before reading).
    virtual void ResetState() = 0;
    // Reads the type's definition keys. May throw FormatError.
    virtual void ReadDefinition(const pugi::xml_document& document) = 0;
    // Rebuilds the state from the root child `respuestas`, an empty node when the document has
    // none (in which case the item starts unanswered, unless RequiresAnswerElement()).
    virtual void RestoreAnswer(pugi::xml_node respuestas) = 0;
    // Types 3, 5, 14, 17 and 18 refuse to load a document without `respuestas`.
    virtual bool RequiresAnswerElement() const { return false; }

    // Works out the result of the current state.
    virtual GradeSummary Evaluate() = 0;
    // Elements a type puts before TOTAL (an identifier); none by default.
    virtual void WriteGradeLead(pugi::xml_node /*record*/) {}
    // The type's detail elements after CALIFICACION.
    virtual void WriteGradeDetails(pugi::xml_node record) = 0;
    // The type's answer elements, appended to the emptied `respuestas`.
    virtual void WriteAnswerElements(pugi::xml_node respuestas) = 0;

    pugi::xml_node Root() const { return document_.document_element(); }

private:
    void RequireDocument(const char* operation) const;

    QString place_;
    pugi::xml_document document_;
    bool hasDocument_ = false;
    double score_ = 0.0;
};

}  // namespace veldan
