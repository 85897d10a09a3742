#pragma once

#include <QByteArray>
#include <QString>

namespace veldan {

// Headless grading of one item document, for the data tool (`grade`, `regrade`).
struct ItemGradeResult {
    QByteArray record;    // the CALIFICA element as indented XML text
    double score = 0.0;   // the item's score
    QByteArray document;  // the document with its stored answer rewritten and the new record,
                          // normalised: what the exam client would store for this item
};

// Loads `document` through the model of `itemType`, restores its stored answer, grades it and
// writes it back, as the exam client does when the candidate leaves the item. `place` is the
// folder of the item's media (may be empty: grading never needs media).
// Throws Error "type N has no model yet" for a type without a model (or one that does not
// exist), FormatError for a document that does not parse or is too short, and Error when the
// document lacks `respuestas` or has neither CALIFICA nor `pantalla`.
ItemGradeResult GradeItemDocument(int itemType, const QByteArray& document, const QString& place);

// Whether the stored answer of `document` counts as answered for the model of `itemType` (the
// grid's answered look and the finish summary for items that are not open). False for a type
// without a model and for a document too short to hold an item; FormatError when it does not
// parse.
bool IsItemDocumentAnswered(int itemType, const QByteArray& document, const QString& place);

// The type number that the document declares in `identificacion/tipo_reactivo`. The exam client
// chooses the form by field 2 of the item table; this is the fallback for a lone document.
// Throws FormatError when the document does not parse or declares no integer type.
int ItemTypeFromDocument(const QByteArray& document);

// The score that the document's grade record holds (`CALIFICA/CALIFICACION`, as written), for
// showing the stored score next to a new one; empty when the item was never graded. Throws
// FormatError when the document does not parse.
QByteArray StoredScoreText(const QByteArray& document);

}  // namespace veldan
