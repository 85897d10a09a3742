/*
 * Turns an exam item document into a marked-up passage and a flat list of tokens, then tracks,
 * renders, grades and stores the value shown for each token. ReadDefinition fills that list and
 * RestoreAnswer overlays stored choices on it, so the definition has to be read first. From then
 * on ChooseOption is what changes a token's state, and rendering, grading and writing all read the
 * same shown text and chosen option. Public calls take token numbers from 1, which Find maps to
 * list positions. The passage itself is never edited: every rendering is rebuilt from it.
 */
#include "items/choice/SignChoiceItemModel.h"

#include <QRandomGenerator>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

const QByteArray kLinkOpening("<A HREF=\"");
const QByteArray kLinkClosing("</A>");
// The byte that stands for the em dash in `seleccion` and `mostrar`, and the em dash itself.
const QByteArray kDashMark("\x14");
const QByteArray kEmDash("\x97");

QByteArray WithDash(const QByteArray& text) { return text == kDashMark ? kEmDash : text; }

// One exact token link <A HREF="id">content</A> starting at `at`; false when the text there is
// not one.
bool ReadLink(const QByteArray& text, qsizetype at, QByteArray& id, QByteArray& content, qsizetype& end) {
    // The match is exact and case-sensitive: another attribute after the id, or a lowercase tag,
    // makes it no token link. The outputs are written only once the whole link has been
    // recognised, so a false return leaves them as they were.
    if (text.mid(at, kLinkOpening.size()) != kLinkOpening) return false;
    const qsizetype idStart = at + kLinkOpening.size();
    const qsizetype quote = text.indexOf('"', idStart);
    if (quote < 0 || text.mid(quote, 2) != "\">") return false;
    const qsizetype closing = text.indexOf(kLinkClosing, quote + 2);
    if (closing < 0) return false;
    id = text.mid(idStart, quote - idStart);
    content = text.mid(quote + 2, closing - quote - 2);
    end = closing + kLinkClosing.size();
    return true;
}

}  // namespace

// ReadDefinition appends to the passage and the token list, so both must be empty before a load.
// The seed is left alone: one that was set applies to later loads too.
void SignChoiceItemModel::ResetState() {
    instructions_.clear();
    startMode_ = 0;
    startModeReadable_ = true;
    lastTextId_.clear();
    passage_.clear();
    tokens_.clear();
}

void SignChoiceItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = ReadText("instrucciones", document);
    // A mode that does not convert leaves the tokens without a start value but the item working.
    try {
        startMode_ = ReadInt("tipo_sel_palabra", document);
    } catch (const FormatError&) {
        // With mode 0 DrawStartValue finds an empty pool and returns an empty text, while the flag
        // lets AuthoringProblems report the cause.
        startMode_ = 0;
        startModeReadable_ = false;
    }
    // One generator serves all tokens, so with a fixed seed a start value depends on how many
    // draws came before it. Adding or removing a token that draws can change the later ones.
    std::mt19937 random(seed_.value_or(QRandomGenerator::global()->generate()));
    for (pugi::xml_node text : FindChild("textos", document.document_element()).children()) {
        if (text.type() != pugi::node_element) continue;
        lastTextId_ = ReadText("id_texto", text);
        passage_ += ReadText("parrafo", text) + "<BR>";
        for (pugi::xml_node node : FindChild("tokens", text).children()) {
            if (node.type() != pugi::node_element) continue;
            Token token;
            token.id = ReadText("id", node);
            token.value = WithDash(ReadText("seleccion", node));
            token.start = WithDash(ReadText("mostrar", node));
            token.chosenFlag = ReadText("elegido", node);
            // Anything but "0", even an empty text, makes the token active. The menu values of an
            // inactive token are not read, so its three value lists stay empty.
            if (token.chosenFlag != "0") {
                for (pugi::xml_node element : FindChild("elementos", node).children()) {
                    if (element.type() != pugi::node_element) continue;
                    const QByteArray value = ReadText("valor", element);
                    token.values.append(value);
                    (ReadText("correcta", element) == "1" ? token.right : token.wrong).append(value);
                }
                token.shown = token.start.isEmpty() ? DrawStartValue(token, random) : token.start;
            } else {
                token.shown = token.start;
            }
            tokens_.append(token);
        }
    }
    // This runs after all texts are read because it searches the joined passage. A token counts as
    // linked only when both id and content match; the result feeds AuthoringProblems and does not
    // affect rendering.
    QByteArray id;
    QByteArray content;
    qsizetype end = 0;
    for (qsizetype at = passage_.indexOf(kLinkOpening); at >= 0; at = passage_.indexOf(kLinkOpening, at + 1)) {
        if (!ReadLink(passage_, at, id, content, end)) continue;
        for (Token& token : tokens_)
            if (token.id == id && token.value == content) token.linked = true;
    }
}

// Each list entry has the same chance, so in mode 3 a token with three wrong values and one right
// one starts right one time in four.
QByteArray SignChoiceItemModel::DrawStartValue(const Token& token, std::mt19937& random) const {
    QList<QByteArray> pool;
    if (startMode_ == 1) pool = token.right;
    else if (startMode_ == 2) pool = token.wrong;
    else if (startMode_ == 3) pool = token.wrong + token.right;
    // The distribution's upper bound is inclusive and must not be below the lower one, so an empty
    // pool has to leave before the draw.
    if (pool.isEmpty()) return {};
    return pool.at(std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(random));
}

// Stored entries pair with tokens by position, not by id. Without `Selecciones` nothing is
// restored, and tokens beyond the end of `Visitados` keep their start state.
void SignChoiceItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node shown = FindChild("Selecciones", respuestas);
    if (!shown) return;
    QList<QByteArray> texts;
    for (pugi::xml_node entry : shown.children())
        if (entry.type() == pugi::node_element) texts.append(ElementValue(entry));
    QList<int> chosen;
    for (pugi::xml_node entry : FindChild("Visitados", respuestas).children())
        if (entry.type() == pugi::node_element) chosen.append(qMax(0, ParseIntOr(ElementValue(entry), 0)));
    for (int n = 0; n < tokens_.size() && n < chosen.size(); ++n) {
        tokens_[n].chosen = chosen.at(n);
        // A token stored with option 0 keeps the start value of the current load; its stored text
        // is ignored. With `Visitados` 0, 2 and `Selecciones` "," and ";", the first token keeps
        // its start and the second shows ";".
        if (chosen.at(n) != 0) tokens_[n].shown = n < texts.size() ? texts.at(n) : QByteArray();
    }
}

// Returns null for a number outside 1 to the token count, which is how the accessors below fall
// back to empty, false or 0. The pointer leads into the token list, so it must not be kept across
// a reload.
const SignChoiceItemModel::Token* SignChoiceItemModel::Find(int token) const {
    return token >= 1 && token <= tokens_.size() ? &tokens_[token - 1] : nullptr;
}

int SignChoiceItemModel::TokenOfId(const QByteArray& id) const {
    for (int token = 1; token <= TokenCount(); ++token)
        if (tokens_[token - 1].id == id) return token;
    return 0;
}

QByteArray SignChoiceItemModel::TokenId(int token) const { return Find(token) ? Find(token)->id : QByteArray(); }
QByteArray SignChoiceItemModel::TokenValue(int token) const { return Find(token) ? Find(token)->value : QByteArray(); }
bool SignChoiceItemModel::IsActive(int token) const { return Find(token) && Find(token)->chosenFlag != "0"; }
bool SignChoiceItemModel::IsGraded(int token) const { return Find(token) && Find(token)->chosenFlag == "1"; }
QList<QByteArray> SignChoiceItemModel::MenuValues(int token) const { return Find(token) ? Find(token)->values : QList<QByteArray>(); }
QList<QByteArray> SignChoiceItemModel::RightValues(int token) const { return Find(token) ? Find(token)->right : QList<QByteArray>(); }
QList<QByteArray> SignChoiceItemModel::WrongValues(int token) const { return Find(token) ? Find(token)->wrong : QList<QByteArray>(); }
QByteArray SignChoiceItemModel::ShownText(int token) const { return Find(token) ? Find(token)->shown : QByteArray(); }
int SignChoiceItemModel::ChosenOption(int token) const { return Find(token) ? Find(token)->chosen : 0; }

bool SignChoiceItemModel::IsTokenRight(int token) const {
    const Token* t = Find(token);
    // Compares the shown text, not the option number, so start values and restored texts are
    // graded alike. An empty text is never right, even if an empty value is listed as right.
    return t != nullptr && !t->shown.isEmpty() && t->right.contains(t->shown);
}

bool SignChoiceItemModel::ChooseOption(int token, int option) {
    // IsActive comes first because it is false for an unknown number, which keeps the Find result
    // after it from being null.
    if (!IsActive(token) || option < 1 || option > Find(token)->values.size()) return false;
    Token& t = tokens_[token - 1];
    t.shown = t.values.at(option - 1);
    t.chosen = option;
    return true;
}

bool SignChoiceItemModel::IsAnswered() const {
    if (!HasDocument()) return false;
    // One chosen active token is enough. A start value does not count as an answer, even when it
    // is right.
    for (const Token& token : tokens_)
        if (token.chosenFlag != "0" && token.chosen != 0) return true;
    return false;
}

QByteArray SignChoiceItemModel::RenderToken(const Token& token, const QByteArray& normalColor,
                                             const QByteArray& answeredColor) const {
    if (token.chosenFlag == "0") return token.value;
    // The opening constant already ends with the quote before the id, so only the closing quote
    // and bracket are added here.
    return kLinkOpening + token.id + "\"><FONT COLOR=\"" + (token.chosen != 0 ? answeredColor : normalColor) + "\">" +
           token.shown + "</FONT>" + kLinkClosing;
}

QByteArray SignChoiceItemModel::RenderedPassage(const QByteArray& normalColor, const QByteArray& answeredColor) const {
    QByteArray rendered;
    rendered.reserve(passage_.size() * 2);
    // Offset up to which the passage is already in the output. In a<A HREF="1">,</A>b the link
    // starts at 1 and ends at 18: "a" is copied, the token rendered, `copied` becomes 18 and the
    // tail adds "b".
    qsizetype copied = 0;
    QByteArray id;
    QByteArray content;
    qsizetype end = 0;
    // One pass over the links, so a rendered token is never read again as another's link.
    for (qsizetype at = passage_.indexOf(kLinkOpening); at >= 0; at = passage_.indexOf(kLinkOpening, qMax(at + 1, copied))) {
        if (!ReadLink(passage_, at, id, content, end)) continue;
        const Token* match = nullptr;
        for (const Token& token : tokens_)
            if (token.id == id && token.value == content) {
                match = &token;
                break;
            }
        // `copied` stays put, so a link without a matching token later goes out exactly as
        // written.
        if (match == nullptr) continue;
        rendered += passage_.mid(copied, at - copied);
        rendered += RenderToken(*match, normalColor, answeredColor);
        copied = end;
    }
    rendered += passage_.mid(copied);
    return rendered;
}

QStringList SignChoiceItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!startModeReadable_) problems << QStringLiteral("tipo_sel_palabra is not an integer");
    for (const Token& token : tokens_) {
        if (token.chosenFlag == "0") continue;
        const QString name = QStringLiteral("token \"%1\"").arg(QString::fromLatin1(token.id));
        if (token.chosenFlag != "1") problems << name + QStringLiteral(": elegido \"%1\" makes it clickable but never graded").arg(QString::fromLatin1(token.chosenFlag));
        if (!token.linked)
            problems << name + QStringLiteral(" has no link <A HREF=\"%1\">seleccion</A> in the text, so it cannot be answered")
                                   .arg(QString::fromLatin1(token.id));
        // The two reports exclude each other: a token without menu values has no right value
        // either, and only the first cause is named.
        if (token.values.isEmpty()) problems << name + QStringLiteral(" has no menu values (elementos)");
        else if (token.right.isEmpty() && token.chosenFlag == "1") problems << name + QStringLiteral(" has no right value, so it can never be right");
        if (token.start.isEmpty() && (startMode_ < 1 || startMode_ > 3))
            problems << name + QStringLiteral(": mostrar is empty and tipo_sel_palabra is %1 (not 1, 2 or 3), so it shows nothing to click").arg(startMode_);
    }
    return problems;
}

GradeSummary SignChoiceItemModel::Evaluate() {
    GradeSummary summary;
    for (int token = 1; token <= TokenCount(); ++token) {
        if (!IsGraded(token)) continue;
        ++summary.total;
        if (IsTokenRight(token)) ++summary.correct;
    }
    // The test on the right count also covers an item with no graded tokens, where the total is 0
    // and the division must not happen. Three right out of four give 0.75.
    summary.score = summary.correct > 0 ? double(summary.correct) / summary.total : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

void SignChoiceItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node list = record.append_child("ELEMENTOS");
    for (int token = 1; token <= TokenCount(); ++token) {
        if (!IsGraded(token)) continue;
        const Token& t = tokens_[token - 1];
        pugi::xml_node entry = list.append_child("ELEMENTO");
        AppendTextElement(entry, "ID_TEXTO", lastTextId_);
        AppendTextElement(entry, "ID", t.id);
        AppendCdataElement(entry, "TEXTO", t.value);
        AppendCdataElement(entry, "CORRECTAS", t.right.join('#'));
        AppendCdataElement(entry, "INCORRECTAS", t.wrong.join('#'));
        AppendCdataElement(entry, "MOSTRADA", t.value);
        // A token never chosen writes a blank here but is still graded by what it shows, so an
        // untouched right start value gives a blank together with CALIFICA "1".
        AppendCdataElement(entry, "SELECCIONADA", t.chosen != 0 ? t.shown : QByteArray(" "));
        AppendTextElement(entry, "CALIFICA", IsTokenRight(token) ? "1" : "0");
    }
}

// Inactive tokens get entries in both lists too, because RestoreAnswer matches by position;
// leaving one out would shift every later answer to the wrong token.
void SignChoiceItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node shown = respuestas.append_child("Selecciones");
    for (const Token& token : tokens_) AppendCdataElement(shown, "seleccionado", token.shown);
    pugi::xml_node chosen = respuestas.append_child("Visitados");
    for (const Token& token : tokens_) AppendTextElement(chosen, "visitado", QByteArray::number(token.chosen));
}

}  // namespace veldan
