/*
 * Reads a passage with its selectable phrases, keeps the selected ids and grades them.
 * ReadDefinition gathers the phrases of all texts, brings the joined passage into one normal form,
 * and only then lets CollectLinks tie the links to phrases by id. MarkedPassage relies on that
 * normal form again, because it finds links by rebuilding their exact bytes. Selections are added
 * and removed in TogglePhrase, for clicks and stored answers alike, so the limit holds for both;
 * grading and writing only read them.
 */
#include "items/choice/PhraseSelectionItemModel.h"

#include <QSet>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// Links are matched byte for byte: HREF must be the first attribute, after one blank, with its
// value in double quotes.
const QByteArray kLinkOpening("<A HREF=\"");
const QByteArray kLinkClosing("</A>");

// Removes every tag that begins with "<span" and every "</span>", keeping what lies between.
QByteArray WithoutSpans(const QByteArray& text) {
    QByteArray result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf("<span", at);
        if (open < 0) break;
        result += text.mid(at, open - at);
        const qsizetype end = text.indexOf('>', open);
        // A "<span" that is never closed by ">" drops the rest of the text. Otherwise "a<span
        // x>b</span>c" becomes "ab</span>c" here and "abc" after the final replacement.
        at = end < 0 ? text.size() : end + 1;
    }
    result += text.mid(at);
    return ReplaceAll(result, "</span>", "");
}

// Must yield the same bytes that CollectLinks parses, or MarkedPassage would find nothing to
// replace.
QByteArray LinkOf(const QByteArray& id, const QByteArray& content) {
    return kLinkOpening + id + "\">" + content + kLinkClosing;
}

}  // namespace

// Keeps the order of first mention and drops repeats, so a phrase counts once per group. "2,
// 5,2,20" gives 2 and 5; "-1" gives an empty list.
QList<int> PhraseSelectionItemModel::GroupsOf(const QByteArray& groupList) {
    QList<int> groups;
    for (const QByteArray& entry : groupList.split(',')) {
        const std::optional<int> group = ParseInt(entry.trimmed());
        if (group && *group >= 0 && *group < kGroupCount && !groups.contains(*group)) groups.append(*group);
    }
    return groups;
}

void PhraseSelectionItemModel::ResetState() {
    instructions_.clear();
    textCount_ = 0;
    selectionLimit_ = 0;
    lastTextId_.clear();
    passage_.clear();
    phrases_.clear();
    selected_.clear();
}

void PhraseSelectionItemModel::ReadDefinition(const pugi::xml_document& document) {
    instructions_ = ReadText("instrucciones", document);
    textCount_ = ReadInt("cant_textos", document);
    selectionLimit_ = ReadInt("cant_frases", document);
    QByteArray passage;
    for (pugi::xml_node text : FindChild("textos", document.document_element()).children()) {
        if (text.type() != pugi::node_element) continue;
        // Overwritten by each text in turn, so the last one's id remains for WriteGradeLead.
        lastTextId_ = ReadText("id_texto", text);
        passage += ReadText("parrafo", text) + "<BR>";
        // The phrase's text and linked flag stay unset here, since they come from the passage in
        // CollectLinks.
        for (pugi::xml_node phrase : FindChild("frases", text).children())
            if (phrase.type() == pugi::node_element) phrases_.append({ReadText("id", phrase), ReadText("grupo", phrase), {}, false});
    }
    // The link search is case-sensitive, so lower-case anchors are brought to the spelling of
    // kLinkOpening and kLinkClosing first.
    passage = ReplaceAll(ReplaceAll(ReplaceAll(passage, "<a", "<A"), "href", "HREF"), "</a>", "</A>");
    passage = ReplaceAll(ReplaceAll(ReplaceAll(passage, "\r", ""), "\n", ""), "&nbsp;", " ");
    // Spans go before the links are collected, so they never become part of a phrase's text. Other
    // tags inside a link stay.
    passage_ = WithoutSpans(passage);
    CollectLinks();
}

// Each position is searched from the previous one, and a -1 carries through to closing. In <A
// HREF="7">sol</A> the id starts at 9, the quote is at 10, ">" at 11 and the closing tag at 15, so
// the text is the 3 bytes from 12 and the search goes on at 19.
void PhraseSelectionItemModel::CollectLinks() {
    for (qsizetype at = passage_.indexOf(kLinkOpening); at >= 0; at = passage_.indexOf(kLinkOpening, at)) {
        const qsizetype targetStart = at + kLinkOpening.size();
        const qsizetype quote = passage_.indexOf('"', targetStart);
        const qsizetype tagEnd = quote < 0 ? -1 : passage_.indexOf('>', quote);
        const qsizetype closing = tagEnd < 0 ? -1 : passage_.indexOf(kLinkClosing, tagEnd);
        if (closing < 0) throw FormatError("item document: a link of the passage is not closed");
        const QByteArray id = passage_.mid(targetStart, quote - targetStart);
        const int phrase = PhraseOfId(id);
        if (phrase == 0)
            throw FormatError("item document: the passage links to \"" + id.toStdString() + "\", which is no phrase");
        // When several links share an id, the content of the last one is kept.
        phrases_[phrase - 1].text = passage_.mid(tagEnd + 1, closing - tagEnd - 1);
        phrases_[phrase - 1].linked = true;
        at = closing + kLinkClosing.size();
    }
}

void PhraseSelectionItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    // The IsSelected test below is needed because TogglePhrase unselects: with stored ids 3, 5, 3
    // the second 3 would otherwise remove the first.
    const pugi::xml_node stored = FindChild("selecciones", respuestas);
    // Stored ids that name no phrase, repeat one, or pass the limit are passed over.
    for (pugi::xml_node entry : stored.children())
        if (entry.type() == pugi::node_element && !IsSelected(ElementValue(entry))) TogglePhrase(ElementValue(entry));
}

// Phrase numbers start at 1. Any other number gives null, which the accessors turn into an empty
// value.
const PhraseSelectionItemModel::Phrase* PhraseSelectionItemModel::Find(int phrase) const {
    return phrase >= 1 && phrase <= phrases_.size() ? &phrases_[phrase - 1] : nullptr;
}

QByteArray PhraseSelectionItemModel::PhraseId(int phrase) const { return Find(phrase) ? Find(phrase)->id : QByteArray(); }
QByteArray PhraseSelectionItemModel::PhraseGroupList(int phrase) const {
    return Find(phrase) ? Find(phrase)->groups : QByteArray();
}
QByteArray PhraseSelectionItemModel::PhraseText(int phrase) const { return Find(phrase) ? Find(phrase)->text : QByteArray(); }

int PhraseSelectionItemModel::PhraseOfId(const QByteArray& id) const {
    for (int phrase = 1; phrase <= PhraseCount(); ++phrase)
        if (phrases_[phrase - 1].id == id) return phrase;
    // 0 is outside the range of Find, so PhraseText(PhraseOfId(id)) is simply empty for an unknown
    // id.
    return 0;
}

bool PhraseSelectionItemModel::TogglePhrase(const QByteArray& id) {
    // Unselecting comes before the limit test, so it still works when the limit is reached.
    if (selected_.removeOne(id)) return true;
    if (PhraseOfId(id) == 0 || selected_.size() >= selectionLimit_) return false;
    selected_.append(id);
    return true;
}

QByteArray PhraseSelectionItemModel::MarkedPassage(const QByteArray& background, const QByteArray& foreground) const {
    QByteArray marked = passage_;
    for (const QByteArray& id : selected_) {
        const QByteArray text = PhraseText(PhraseOfId(id));
        // The FONT tag goes inside the anchor, so a marked phrase remains a link and can be
        // unselected. The text was cut from passage_ itself, so the rebuilt link matches it.
        marked = ReplaceAll(marked, LinkOf(id, text),
                            LinkOf(id, "<FONT BGCOLOR=\"" + background + "\" COLOR=\"" + foreground + "\">" + text + "</FONT>"));
    }
    return marked;
}

bool PhraseSelectionItemModel::IsHit(int phrase) const {
    const Phrase* p = Find(phrase);
    return p != nullptr && IsSelected(p->id) && p->groups != "-1";
}

bool PhraseSelectionItemModel::IsAnswered() const { return HasDocument() && !selected_.isEmpty(); }

QStringList PhraseSelectionItemModel::AuthoringProblems() const {
    QStringList problems;
    if (selectionLimit_ < 1) problems << QStringLiteral("cant_frases is %1: no phrase could be selected").arg(selectionLimit_);
    QSet<QByteArray> ids;
    QSet<int> members;  // phrases in some group
    QSet<int> groups;
    for (int phrase = 1; phrase <= PhraseCount(); ++phrase) {
        const Phrase& p = phrases_[phrase - 1];
        const QString name = QStringLiteral("phrase \"%1\"").arg(DecodeCp1252(p.id));
        if (ids.contains(p.id)) problems << name + QStringLiteral(" is listed twice");
        ids.insert(p.id);
        if (!p.linked) problems << name + QStringLiteral(" has no link in the passage, so it can never be selected");
        // A distractor belongs to no group, so its list is not checked for group numbers.
        if (p.groups == "-1") continue;
        for (const QByteArray& entry : p.groups.split(',')) {
            const std::optional<int> group = ParseInt(entry.trimmed());
            if (!group || *group < 0 || *group >= kGroupCount)
                problems << name + QStringLiteral(": grupo \"%1\" holds \"%2\", which is no group number from 0 to 19")
                                       .arg(DecodeCp1252(p.groups), DecodeCp1252(entry));
        }
        for (int group : GroupsOf(p.groups)) groups.insert(group);
        // Members are counted per phrase, not per group: "2,5" adds two groups but one member.
        // Full marks compare the groups with cant_textos and the number of selections with
        // cant_frases, so the two are kept apart.
        if (!GroupsOf(p.groups).isEmpty()) members.insert(phrase);
    }
    if (groups.size() != textCount_)
        problems << QStringLiteral("%1 answer groups have phrases but cant_textos is %2, so full marks are out of reach")
                        .arg(groups.size()).arg(textCount_);
    if (members.size() != selectionLimit_)
        problems << QStringLiteral("%1 phrases belong to answer groups but cant_frases is %2, so full marks are out of reach")
                        .arg(members.size()).arg(selectionLimit_);
    return problems;
}

// Tallies members and selected members per group, then grades. With cant_textos 2, cant_frases 3,
// phrases a and b in group 0 and c in group 1, selecting all three completes both groups and
// scores 1.0. Selecting a and c leaves group 0 incomplete with 2 hits, which scores 2/3.
GradeSummary PhraseSelectionItemModel::Evaluate() {
    int members[kGroupCount] = {};
    int chosen[kGroupCount] = {};
    for (int phrase = 1; phrase <= PhraseCount(); ++phrase) {
        const bool selected = IsSelected(phrases_[phrase - 1].id);
        for (int group : GroupsOf(phrases_[phrase - 1].groups)) {
            ++members[group];
            if (selected) ++chosen[group];
        }
    }
    int complete = 0;
    int incomplete = 0;
    int hits = 0;
    for (int group = 0; group < kGroupCount; ++group) {
        // A group without phrases is neither complete nor incomplete, so unused numbers do not
        // affect the grade.
        if (members[group] == 0) continue;
        (chosen[group] == members[group] ? complete : incomplete) += 1;
        hits += chosen[group];
    }

    GradeSummary summary;
    summary.total = selectionLimit_;
    // The selection count is tested as well, because complete groups alone do not show whether
    // distractors were selected too.
    if (complete == textCount_ && incomplete == 0 && selected_.size() == selectionLimit_) {
        summary.score = 1.0;
        summary.correct = selectionLimit_;
    } else if (incomplete <= textCount_ && selectionLimit_ > 0) {
        // The conversion comes before the division; in integers 2 / 3 would be 0.
        summary.score = double(hits) / selectionLimit_;
        summary.correct = hits;
    }
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

void PhraseSelectionItemModel::WriteGradeLead(pugi::xml_node record) { AppendTextElement(record, "ID_TEXTO", lastTextId_); }

void PhraseSelectionItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node list = record.append_child("FRASES");
    for (int phrase = 1; phrase <= PhraseCount(); ++phrase) {
        const Phrase& p = phrases_[phrase - 1];
        pugi::xml_node entry = list.append_child("FRASE");
        AppendTextElement(entry, "ID", p.id);
        // The text may contain tags, and CDATA keeps them as written.
        AppendCdataElement(entry, "TEXTO", p.text);
        AppendTextElement(entry, "GRUPO", p.groups);
        AppendTextElement(entry, "SELECCIONADO", IsSelected(p.id) ? "1" : "0");
        // Differs from SELECCIONADO for a selected distractor, which is written as selected 1 and
        // hit 0.
        AppendTextElement(entry, "CALIFICA", IsHit(phrase) ? "1" : "0");
    }
}

void PhraseSelectionItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node list = respuestas.append_child("selecciones");
    // RestoreAnswer replays these ids in the same order, so the order of selection survives saving
    // and loading.
    for (const QByteArray& id : selected_) AppendTextElement(list, "categoria", id);
}

}  // namespace veldan
