/*
 * Reads the item's areas and tokens, keeps the candidate's placements, and derives the coloured
 * paragraph, the grade and the stored answer from them. The lists run in parallel: one index means
 * the same token in tokens_ and placements_, and the same area in areas_ and polygons_. Placements
 * hold area ids, whereas moves and hit tests use area indices, with AreaIndexOfId converting back.
 * ReadDefinition has to run before RestoreAnswer, because it sizes placements_ and supplies the
 * areas that stored ids are checked against.
 */
#include "items/dragdrop/AreaWordItemModel.h"

#include <QSet>
#include <algorithm>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaHitTest.h"

namespace veldan {
namespace {

// A token colour is required: unlike the lenient colour keys, an empty or unreadable text fails.
int RequiredColor(const QByteArray& path, const pugi::xml_document& document) {
    const QByteArray text = ReadText(path, document);
    const std::optional<int> color = ParseInt(text.trimmed());
    // The message quotes at most 40 bytes of the text, so a long value cannot flood it.
    if (!color) throw FormatError("item document: '" + text.left(40).toStdString() + "' at '" + path.toStdString() +
                                  "' is not a colour");
    return *color;
}

// Anchors are found by comparing bytes, so the paragraph must contain exactly this spelling:
// upper-case tag names, double quotes and no further attributes.
QByteArray PlainAnchor(const QByteArray& id, const QByteArray& word) {
    return "<A HREF=\"" + id + "\">" + word + "</A>";
}

// Wraps the word inside the anchor, so the plain form no longer occurs in a coloured one.
// ColouredParagraph depends on this to avoid colouring a word twice.
QByteArray ColouredAnchor(const QByteArray& id, const QByteArray& word, int color) {
    return "<A HREF=\"" + id + "\"><FONT COLOR=\"" + ColorToHtml(color) + "\">" + word + "</FONT></A>";
}

}  // namespace

void AreaWordItemModel::ResetState() {
    instructions_.clear();
    pictureNames_.clear();
    paragraph_.clear();
    normalColor_ = answeredColor_ = 0;
    areas_.clear();
    polygons_.clear();
    tokens_.clear();
    placements_.clear();
}

void AreaWordItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = ReadText("instrucciones", document);
    normalColor_ = RequiredColor("pantalla/pnlParrafo/FontColorNormal", document);
    answeredColor_ = RequiredColor("pantalla/pnlParrafo/FontColorContestada", document);

    // Areas are read before the texts because each token is checked against the area count and
    // copies its area's distractor mark. Any child element counts as an area, whatever its name;
    // comments and text nodes are skipped.
    for (pugi::xml_node child : FindChild("areas", document.document_element()).children()) {
        if (child.type() != pugi::node_element) continue;
        Area area;
        area.id = ReadInt("id", child);
        area.polygon = ParseAreaPolygon(ReadText("poly", child));
        area.distractor = ReadText("distractor", child);
        // The polygons are repeated in a list of their own, in the same order, so that an index
        // found by the hit test is also an index into areas_.
        polygons_.append(area.polygon);
        areas_.append(area);
    }

    for (pugi::xml_node text : FindChild("textos", document.document_element()).children()) {
        if (text.type() != pugi::node_element) continue;
        pictureNames_.append(ReadText("arch_imagen", text));
        paragraph_ += ReadText("parrafo", text) + "<BR>";
        for (pugi::xml_node entry : FindChild("tokens", text).children()) {
            if (entry.type() != pugi::node_element) continue;
            Token token;
            token.id = ReadText("id", entry);
            token.textId = ReadText("id_texto", entry);
            token.word = ReadText("texto", entry);
            // Read twice on purpose: the text goes back into the grade record as it was written,
            // the number is used for checking and grading.
            token.areaText = ReadText("id_area", entry);
            token.area = ReadInt("id_area", entry);
            // Positions count from 1: with 4 areas, 1 to 4 pass and 0 or 5 fail the load. The
            // check also protects the areas_.at(token.area - 1) lookup below.
            if (token.area < 1 || token.area > AreaCount())
                throw FormatError("item document: token '" + token.id.left(40).toStdString() +
                                  "' belongs to area " + std::to_string(token.area) + ", which does not exist");
            token.distractor = areas_.at(token.area - 1).distractor;
            tokens_.append(token);
        }
    }
    // Done after the last text, when the number of tokens is final; every token starts in the
    // paragraph.
    placements_ = QList<int>(tokens_.size(), kNotPlaced);
}

// Entries are matched to tokens by position, not by id. With three tokens, areas 1 to 4 and the
// entries 2 and 9, the placements become 2, -1 and -1: 9 is no area, and the third token has no
// entry. Surplus entries are ignored, and a missing list leaves every token in the paragraph.
void AreaWordItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("posiciones", respuestas);
    if (!stored) return;
    int token = 0;
    for (pugi::xml_node entry : stored.children()) {
        if (entry.type() != pugi::node_element) continue;
        if (token >= TokenCount()) break;
        // Only ids of existing areas place a token; anything else reads as in the paragraph.
        const int id = ParseIntOr(ElementValue(entry).trimmed(), kNotPlaced);
        placements_[token++] = AreaIndexOfId(id) >= 0 ? id : kNotPlaced;
    }
}

int AreaWordItemModel::AreaUnder(const QPoint& point) const { return AreaAt(polygons_, point); }

int AreaWordItemModel::AreaIndexOfId(int id) const {
    for (int index = 0; index < AreaCount(); ++index)
        if (areas_.at(index).id == id) return index;
    return -1;
}

int AreaWordItemModel::RealAreaCount() const {
    // Only the exact text "0" makes an area real; an empty or any other value counts as a
    // distractor, just as in Token::IsReal.
    return int(std::count_if(areas_.begin(), areas_.end(), [](const Area& area) { return area.distractor == "0"; }));
}

int AreaWordItemModel::TokenOfId(const QByteArray& id) const {
    for (int token = 0; token < TokenCount(); ++token)
        if (tokens_.at(token).id == id) return token;
    return -1;
}

// Pairs each token with the offset of its anchor and sorts by offset. Offsets 120 and 15 for
// tokens 0 and 1 give the order 1, 0. Tokens with the same id and word find the same offset, and
// the stable sort keeps them in document order.
QList<int> AreaWordItemModel::TokensInReadingOrder() const {
    QList<std::pair<qsizetype, int>> found;
    for (int token = 0; token < TokenCount(); ++token) {
        const qsizetype at = paragraph_.indexOf(PlainAnchor(tokens_.at(token).id, tokens_.at(token).word));
        if (at >= 0) found.append({at, token});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<int> order;
    for (const auto& [at, token] : found) order.append(token);
    return order;
}

// Stores the area's id, not its index: index 2 among areas 1, 2, 3 stores 3. An earlier placement
// of the token is overwritten, and other tokens on the area stay there.
void AreaWordItemModel::PlaceOnArea(int token, int area) {
    if (!ValidToken(token) || area < 0 || area >= AreaCount()) return;
    placements_[token] = areas_.at(area).id;
}

bool AreaWordItemModel::DropAt(int token, const QPoint& point) {
    if (!ValidToken(token)) return false;
    const int area = AreaUnder(point);
    if (area < 0) return false;
    PlaceOnArea(token, area);
    return true;
}

void AreaWordItemModel::TakeBack(int token) {
    if (ValidToken(token)) placements_[token] = kNotPlaced;
}

bool AreaWordItemModel::IsAnswered() const {
    return HasDocument() && std::any_of(placements_.begin(), placements_.end(), [](int id) { return id != kNotPlaced; });
}

QByteArray AreaWordItemModel::ColouredParagraph() const {
    // The paragraph is first coloured as if nothing were placed, then for the current state, so
    // the result is the same as colouring after every change since the item was laid out.
    QByteArray text = paragraph_;
    const auto colour = [&](int token, bool placed) {
        const Token& t = tokens_.at(token);
        const QByteArray plain = PlainAnchor(t.id, t.word);
        const QByteArray normal = ColouredAnchor(t.id, t.word, normalColor_);
        const QByteArray answered = ColouredAnchor(t.id, t.word, answeredColor_);
        if (placed) {
            // Looks only for the normal colour, so it has an effect only after the first pass has
            // given every anchor that colour.
            text = ReplaceAll(text, normal, answered);
        } else {
            // An answered anchor goes back through the plain form, so this one branch handles both
            // untouched and answered text. An anchor that is already normal matches neither
            // pattern and stays as it is.
            text = ReplaceAll(text, answered, plain);
            text = ReplaceAll(text, plain, normal);
        }
    };
    for (int token = 0; token < TokenCount(); ++token) colour(token, false);
    // Tokens sharing both id and word also share their anchors, so the last of them decides the
    // colour of all.
    for (int token = 0; token < TokenCount(); ++token) colour(token, IsPlaced(token));
    return text;
}

// Compares an area id with a position in the list, which relies on areas being numbered 1, 2, 3
// and so on in document order.
bool AreaWordItemModel::OnOwnArea(int token) const { return Placement(token) == tokens_.at(token).area; }

// Up to as many placements as real tokens, only missing correct ones cost marks; beyond that, each
// extra placement costs one area's share. With 4 real areas and 4 real tokens, 3 placed and 2
// correct give (4 - 4 + 2) / 4 = 0.5, while 5 placed and 4 correct give (4 + 4 - 5) / 4 = 0.75.
GradeSummary AreaWordItemModel::Evaluate() {
    const int areas = RealAreaCount();
    int real = 0, placed = 0, correct = 0;
    for (int token = 0; token < TokenCount(); ++token) {
        if (tokens_.at(token).IsReal()) ++real;
        if (IsPlaced(token)) ++placed;
        if (tokens_.at(token).IsReal() && OnOwnArea(token)) ++correct;
    }
    GradeSummary summary;
    summary.total = real;
    summary.correct = correct;
    // Without an area that is not a distractor nothing can be right; the grade is 0 rather than
    // a division by zero that would lose the candidate's answer.
    if (placed > 0 && areas > 0)
        summary.score = placed <= real ? double(areas - real + correct) / areas : double(areas + correct - placed) / areas;
    summary.scoreText = GeneralScoreText(summary.score);
    return summary;
}

void AreaWordItemModel::WriteGradeDetails(pugi::xml_node record) {
    int real = 0, placed = 0;
    for (int token = 0; token < TokenCount(); ++token) {
        if (tokens_.at(token).IsReal()) ++real;
        if (IsPlaced(token)) ++placed;
    }
    // CALIFICACION must already be in the record, since pugixml inserts nothing before a node that
    // is not a child of it.
    const pugi::xml_node incorrect = record.insert_child_before("INCORRECTAS", FindChild("CALIFICACION", record));
    // The difference is signed: 2 tokens placed out of 4 real ones are written as -2.
    SetElementText(incorrect, QByteArray::number(placed - real));

    pugi::xml_node texts = record.append_child("TEXTOS");
    for (int token = 0; token < TokenCount(); ++token) {
        const Token& t = tokens_.at(token);
        // A real token is right on its own area; a distractor is right only while it stays in the
        // paragraph, even if it lies on the area it names.
        const bool right = t.IsReal() ? OnOwnArea(token) : !IsPlaced(token);
        pugi::xml_node entry = texts.append_child("TEXTO");
        AppendTextElement(entry, "ID_PALABRA", t.id);
        AppendTextElement(entry, "ID_TEXTO", t.textId);
        AppendCdataElement(entry, "TEXTO", t.word);
        AppendTextElement(entry, "ID_AREA", t.areaText);
        AppendTextElement(entry, "AREA_SEL", QByteArray::number(Placement(token)));
        AppendTextElement(entry, "DISTRACTOR", t.distractor);
        AppendTextElement(entry, "CALIFICA", right ? "1" : "0");
    }
}

void AreaWordItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node stored = respuestas.append_child("posiciones");
    // Unplaced tokens are written too, as -1. RestoreAnswer matches by position, so leaving one
    // out would shift every later token.
    for (int token = 0; token < TokenCount(); ++token)
        AppendTextElement(stored, "posicion", QByteArray::number(Placement(token)));
}

QStringList AreaWordItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (TokenCount() == 0) problems << QStringLiteral("The paragraph has no token to place.");
    // Reported only when there are tokens, so an item without any is not also blamed for its
    // areas.
    if (TokenCount() > 0 && RealAreaCount() == 0)
        problems << QStringLiteral("Every area is a distractor: the item cannot be graded.");
    QSet<int> ids;
    for (int index = 0; index < AreaCount(); ++index) {
        const Area& area = areas_.at(index);
        // AreaIndexOfId finds only the first area with an id, so a token dropped on a later
        // duplicate would be shown on the first one. An id of -1 would make a dropped token read
        // as not placed.
        if (ids.contains(area.id) || area.id == kNotPlaced)
            problems << QStringLiteral("Area %1 has the id %2, which another area has or which means \"not placed\".")
                            .arg(index + 1)
                            .arg(area.id);
        ids.insert(area.id);
        if (area.polygon.size() < 3)
            problems << QStringLiteral("Area %1 has fewer than three points: nothing can be dropped on it.").arg(index + 1);
    }
    for (const Token& token : tokens_) {
        // Without the exact anchor the token gets no link and no colour in the paragraph. The
        // two-argument arg call fills both places in one pass, so a percent sign in the id is not
        // taken for a placeholder.
        if (!paragraph_.contains(PlainAnchor(token.id, token.word)))
            problems << QStringLiteral("Token %1 has no anchor <A HREF=\"%1\">%2</A> in the paragraph.")
                            .arg(DecodeCp1252(token.id), DecodeCp1252(token.word));
    }
    return problems;
}

}  // namespace veldan
