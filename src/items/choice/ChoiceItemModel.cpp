/*
 * Keeps a one-choice question read from XML, the state of each row and the mark the choice earns.
 * ReadDefinition fills three parallel option lists and then sizes the states to the options plus
 * one fixed last row; RestoreAnswer overlays stored states and so needs that row count first. Row
 * numbers start at 1, 0 stands for no row, and 1 is subtracted only to index a list. Evaluate goes
 * by SelectedOption, while the grade details and the saved answer are written from each row's own
 * state.
 */
#include "items/choice/ChoiceItemModel.h"

#include "items/XmlUtils.h"

namespace veldan {
namespace {

constexpr double kRightScore = 1.0;
constexpr double kWrongScore = -0.25;

}  // namespace

QByteArray ChoiceItemModel::StripFirstParagraph(const QByteArray& text) {
    QByteArray result = text;
    // Line breaks go first, so a tag that follows one still counts as leading: "\r\n<p>Sol</p>"
    // becomes "<p>Sol</p>" and then "Sol".
    result.replace("\r", "").replace("\n", "");
    if (!result.startsWith("<p>")) return result;
    result.remove(0, 3);
    const qsizetype close = result.indexOf("</p>");
    if (close >= 0) result.remove(close, 4);
    return result;
}

// ReadDefinition appends to the lists, so they must be empty before it runs or the options of two
// items would pile up.
void ChoiceItemModel::ResetState() {
    question_.clear();
    optionIds_.clear();
    optionTexts_.clear();
    optionPictures_.clear();
    correctOption_ = 0;
    referencePicture_.clear();
    referenceText_.clear();
    selectionStates_.clear();
}

void ChoiceItemModel::ReadDefinition(const pugi::xml_document& document) {
    question_ = ReadText("pregunta", document);
    const pugi::xml_node opciones = FindChild("opciones", document.document_element());
    int option = 0;
    for (pugi::xml_node child : opciones.children()) {
        // Text and comment nodes take no option number; each element adds one entry to all three
        // lists, so one index fits them all.
        if (child.type() != pugi::node_element) continue;
        ++option;
        optionPictures_.append(ReadText("arch_imagen", child));
        optionTexts_.append(ReadText("texto", child));
        optionIds_.append(ReadText("id", child));
        if (ReadText("correcta", child) == "1") correctOption_ = option;
    }
    // Must follow the loop, because RowCount() is derived from optionTexts_: four options give
    // five states.
    selectionStates_ = QList<QByteArray>(RowCount(), QByteArray("0"));
    referencePicture_ = ReadText("arch_imagen", document);
    referenceText_ = ReadText("arch_texto", document);
}

void ChoiceItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("opciones", respuestas);
    if (!stored) return;
    // Stored values replace the states in order; rows the stored answer does not reach stay
    // unchosen, and values beyond the last row are kept but never shown or graded.
    QList<QByteArray> states;
    for (pugi::xml_node value : stored.children())
        if (value.type() == pugi::node_element) states.append(ElementValue(value));
    while (states.size() < RowCount()) states.append("0");
    selectionStates_ = states;
}

QByteArray ChoiceItemModel::RowState(int row) const {
    if (row < 1 || row > selectionStates_.size()) return "0";
    return selectionStates_.at(row - 1);
}

void ChoiceItemModel::SelectOption(int row) {
    if (row < 1 || row > RowCount()) return;
    for (int other = 1; other <= RowCount(); ++other) selectionStates_[other - 1] = "0";
    selectionStates_[row - 1] = "1";
}

bool ChoiceItemModel::IsAnswered() const {
    const int selected = SelectedOption();
    return HasDocument() && selected >= 1 && selected <= OptionCount();
}

QStringList ChoiceItemModel::AuthoringProblems() const {
    // The HasDocument() test keeps a model with nothing loaded, which also has no options, from
    // being reported.
    if (HasDocument() && OptionCount() == 0) return {QStringLiteral("has no options to choose from")};
    return {};
}

int ChoiceItemModel::SelectedOption() const {
    // Searching from the end settles a restored answer with several marks: states 1, 0, 1, 0, 0
    // give row 3.
    for (int row = RowCount(); row >= 1; --row)
        if (RowState(row) == "1") return row;
    return 0;
}

GradeSummary ChoiceItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = 1;
    const int selected = SelectedOption();
    // This test must come before the comparison with correctOption_, which is 0 when no option is
    // flagged as right: an empty choice would otherwise equal it and earn the full mark.
    if (selected == 0 || selected == DontKnowRow()) {
        summary.score = 0.0;
    } else if (selected == correctOption_) {
        summary.score = kRightScore;
        summary.correct = 1;
    } else {
        summary.score = kWrongScore;
    }
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

void ChoiceItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node options = record.append_child("OPCIONES");
    for (int option = 1; option <= OptionCount(); ++option) {
        const QByteArray state = RowState(option);
        // If option 2 is right and 3 was chosen, option 2 gets CORRECTA 1 and SELECCIONADA 0,
        // option 3 the reverse, and CALIFICA is 0 for both.
        const bool right = option == correctOption_;
        pugi::xml_node entry = options.append_child("OPCION");
        AppendTextElement(entry, "ORDEN", QByteArray::number(option));
        AppendTextElement(entry, "ID_ORIGEN", OptionId(option));
        AppendCdataElement(entry, "TEXTO", OptionText(option));
        AppendTextElement(entry, "CORRECTA", right ? "1" : "0");
        AppendTextElement(entry, "SELECCIONADA", state);
        AppendTextElement(entry, "CALIFICA", right && state == "1" ? "1" : "0");
    }
}

void ChoiceItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node stored = respuestas.append_child("opciones");
    // RestoreAnswer matches values by position, so the order matters; running to RowCount() also
    // saves a choice of the last row.
    for (int row = 1; row <= RowCount(); ++row) AppendTextElement(stored, "opcion", RowState(row));
}

}  // namespace veldan
