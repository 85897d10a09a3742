#include "RoundTrip.h"

#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "base/Errors.h"

namespace veldan::fuzz {
namespace {

// A saved text as the parser reads it back. Latin-1 in and out keeps every byte as it is.
std::string AsParsed(const QByteArray& text) {
    pugi::xml_document document;
    document.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default | pugi::parse_declaration,
                         pugi::encoding_latin1);
    std::ostringstream parsed;
    document.save(parsed, "", pugi::format_raw, pugi::encoding_latin1);
    return parsed.str();
}

}  // namespace

bool AnswerAndSave(ItemModel& model, const QByteArray& document, const std::function<void()>& answer,
                   QByteArray& saved) {
    try {
        model.Load(document);
    } catch (const Error&) {
        return false;
    }
    if (!model.HasDocument()) return false;
    (void)model.AuthoringProblems();
    (void)model.IsAnswered();
    answer();
    try {
        model.Grade();
        saved = model.SaveAnswer();
    } catch (const Error&) {
        return false;  // no `respuestas`, no place for the grade record, a key that cannot be graded
    }
    return true;
}

void CheckLaterSaves(const ItemModel& answered, ItemModel& reloaded, const QByteArray& saved, RoundTripRules rules,
                     const ModelMaker& make) {
    const QByteArray resaved = reloaded.SaveAnswer();  // grades first: the score is the reloaded copy's
    switch (rules.firstReload) {
        case FirstReload::SameText:
            if (resaved != saved) std::abort();
            break;
        case FirstReload::SameParsedText:
            if (AsParsed(resaved) != AsParsed(saved)) std::abort();
            break;
        case FirstReload::Settles:
            break;
    }
    if (rules.sameScore && reloaded.Score() != answered.Score()) std::abort();
    if (rules.firstReload == FirstReload::SameText) return;
    // From the first reload on, saving gives the very same text and grades the same.
    const std::unique_ptr<ItemModel> third = make();
    third->Load(resaved);
    if (third->SaveAnswer() != resaved || third->Score() != reloaded.Score()) std::abort();
}

}  // namespace veldan::fuzz
