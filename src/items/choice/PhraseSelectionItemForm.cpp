/*
 * Shows the instructions and the passage of a phrase-selection item and turns activated links into
 * selections. The model holds the answer, while the form keeps only the two highlight colours.
 * LayOutItem reads those colours, and ShowState needs them when it renders the passage from the
 * model. Mouse and keyboard both end in TogglePhrase.
 */
#include "items/choice/PhraseSelectionItemForm.h"

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/HtmlMarkup.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// A colour key that may hold a number or a colour name ("clYellow"); black when it is neither.
QByteArray HtmlColorKey(const QByteArray& path, const pugi::xml_document& document) {
    const QString html = MarkupColorToHtml(DecodeCp1252(ReadText(path, document)));
    return html.isEmpty() ? QByteArray("#000000") : html.toLatin1();
}

}  // namespace

// phrases_ is the base's model under its concrete type. The cast holds because the base is
// constructed first, with the model made here.
PhraseSelectionItemForm::PhraseSelectionItemForm(QWidget* parent)
    : ItemForm(std::make_unique<PhraseSelectionItemModel>(), parent),
      phrases_(static_cast<PhraseSelectionItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlParrafo_ = new HtmlLabel(this);
    pnlParrafo_->setObjectName(QStringLiteral("pnlParrafo"));
    pnlParrafo_->setAccessibleName(QStringLiteral("Texto con frases para seleccionar"));
    pnlParrafo_->SetLinksFocusable(true);
    pnlParrafo_->SetLinkRole(QAccessible::CheckBox);
    // The selection is looked up when the description is asked for, so it follows later toggles.
    pnlParrafo_->SetLinkDescriber([this](const QString& target, const QString& text) {
        const bool selected = phrases_->IsSelected(target.toLatin1());
        return QStringLiteral("Frase: %1, %2").arg(text, selected ? QStringLiteral("seleccionada") : QStringLiteral("sin seleccionar"));
    });
    connect(pnlParrafo_, &HtmlLabel::linkClicked, this, &PhraseSelectionItemForm::TogglePhrase);
    connect(pnlParrafo_, &HtmlLabel::linkActivated, this, &PhraseSelectionItemForm::TogglePhrase);
}

void PhraseSelectionItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    pnlParrafo_->SetMarkup({});
}

// Fills in the instructions only; the passage gets its text from ShowState.
void PhraseSelectionItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(phrases_->Instructions());
    const LayoutBlock block = PlaceByBlock(pnlParrafo_, "pnlParrafo");
    // Links look like the rest of the passage.
    pnlParrafo_->SetLinkStyle(ColorToQColor(block.fontColor), {}, false);
    markColor_ = HtmlColorKey("pantalla/pnlParrafo/colorMarca", Document());
    markTextColor_ = HtmlColorKey("pantalla/pnlParrafo/FontcolorSeleccionado", Document());
}

void PhraseSelectionItemForm::ShowState() { pnlParrafo_->SetMarkup(phrases_->MarkedPassage(markColor_, markTextColor_)); }

void PhraseSelectionItemForm::TogglePhrase(const QString& target) {
    // A refused toggle, such as one phrase too many, changes nothing, so the passage is not
    // rendered again.
    if (phrases_->TogglePhrase(target.toLatin1())) ShowState();
}

}  // namespace veldan
