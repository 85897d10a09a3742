/*
 * Runs single item documents through headless models or reads one value straight from their XML.
 * Grading and the answered check each create a model for that one call, so no state carries over
 * between documents.
 */
#include "items/ItemGrading.h"

#include "base/Errors.h"
#include "items/ItemDocument.h"
#include "items/ItemModelFactory.h"
#include "items/ItemText.h"
#include "items/XmlUtils.h"

namespace veldan {

ItemGradeResult GradeItemDocument(int itemType, const QByteArray& document, const QString& place) {
    std::unique_ptr<ItemModel> model = CreateItemModel(itemType);
    if (!model) throw Error("type " + std::to_string(itemType) + " has no model yet");
    model->SetPlace(place);
    model->Load(document);
    if (!model->HasDocument())
        throw FormatError("item document: too short to hold an item (" +
                          std::to_string(document.size()) + " bytes)");
    ItemGradeResult result;
    // SaveAnswer grades first, so this document already contains the new record. The following
    // Grade rewrites that record to obtain it as text, and Score then reads the value it left.
    result.document = model->SaveAnswer();
    result.record = model->Grade();
    result.score = model->Score();
    return result;
}

bool IsItemDocumentAnswered(int itemType, const QByteArray& document, const QString& place) {
    std::unique_ptr<ItemModel> model = CreateItemModel(itemType);
    if (!model) return false;
    model->SetPlace(place);
    model->Load(document);
    // The document test comes first, so a model that loaded nothing is not asked about its answer.
    return model->HasDocument() && model->IsAnswered();
}

int ItemTypeFromDocument(const QByteArray& document) {
    pugi::xml_document parsed;
    ParseItemDocument(NormalizeItemText(document), parsed);
    const QByteArray path = "identificacion/tipo_reactivo";
    // Tested separately so that a missing or empty element gets its own message before any number
    // conversion.
    if (ReadText(path, parsed).isEmpty())
        throw FormatError("item document: no identificacion/tipo_reactivo");
    return ReadInt(path, parsed);
}

QByteArray StoredScoreText(const QByteArray& document) {
    pugi::xml_document parsed;
    ParseItemDocument(NormalizeItemText(document), parsed);
    return ReadText("CALIFICA/CALIFICACION", parsed);
}

}  // namespace veldan
