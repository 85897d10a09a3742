/*
 * Builds the widgets of the formula entry item once and refills them for each document. Typing
 * travels from the box to the model through formulaEdited, while the preview reads the box itself
 * on keyReleased, so the two are updated by separate signals. LayOutItem shows the expression
 * panel but does not hide it, so it relies on ClearItem having hidden it first. ShowState then
 * copies the model's answer back into the box.
 */
#include "items/numeric/FormulaEntryItemForm.h"

#include "items/HtmlLabel.h"
#include "items/LayoutBlock.h"
#include "items/numeric/CaptionedRow.h"
#include "items/numeric/FormulaBox.h"
#include "items/numeric/FormulaView.h"
#include "items/numeric/SingleValueItem.h"

namespace veldan {
namespace {

constexpr int kBoxHeight = 24;
constexpr int kBarGap = 4;

}  // namespace

// The base receives the model before entry_ is initialised, so MutableModel() already returns the
// object created here, and the cast holds because this constructor chose its type.
FormulaEntryItemForm::FormulaEntryItemForm(QWidget* parent)
    : ItemForm(std::make_unique<FormulaEntryItemModel>(), parent),
      entry_(static_cast<FormulaEntryItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlProblema_ = new HtmlLabel(this);
    pnlProblema_->setObjectName(QStringLiteral("pnlProblema"));
    pnlEcuacion_ = new FormulaView(this);
    pnlEcuacion_->setObjectName(QStringLiteral("pnlEcuacion"));
    pnlEcuacion_->hide();

    pnlRespuesta1_ = new CaptionedRow(QStringLiteral("pnlRespuesta1"), QStringLiteral("lblRespuesta1"), this);
    edFormula_ = new FormulaEdit(pnlRespuesta1_);
    pnlBotones_ = new OperatorBar(this);
    pnlBotones_->hide();
    pnlRespuesta2_ = new CaptionedRow(QStringLiteral("pnlRespuesta2"), QStringLiteral("lblRespuesta2"), this);
    imgEcuacion_ = new FormulaView(pnlRespuesta2_);
    imgEcuacion_->setObjectName(QStringLiteral("ImgEcuacion"));
    imgEcuacion_->setAccessibleName(QStringLiteral("Visualizador de la f\u00F3rmula"));
    pnlRespuesta1_->hide();
    pnlRespuesta2_->hide();

    connect(edFormula_, &FormulaEdit::formulaEdited, this,
            [this](const QByteArray& text) { entry_->SetFormulaText(text); });
    // Reads the text from the box, not from the model, so the drawing does not depend on the order
    // in which the two signals arrive.
    connect(edFormula_, &FormulaEdit::keyReleased, this, [this] { imgEcuacion_->ShowFormula(edFormula_->Formula()); });
    connect(pnlBotones_, &OperatorBar::operatorPressed, edFormula_, &FormulaEdit::ApplyOperator);
    // Reading order for Tab: the box, then its buttons.
    setTabOrder(edFormula_, pnlBotones_->ButtonFor(OperatorButton::Multiply));
}

void FormulaEntryItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    pnlProblema_->SetMarkup({});
    pnlEcuacion_->ShowNothing();
    pnlEcuacion_->hide();
    edFormula_->SetFormula({});
    imgEcuacion_->ShowNothing();
    pnlBotones_->hide();
    pnlRespuesta1_->hide();
    pnlRespuesta2_->hide();
}

void FormulaEntryItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(entry_->Base());
    PlaceByBlock(pnlProblema_, "pnlProblema");
    pnlProblema_->SetMarkup(entry_->Problem());

    PlaceFormulaPanel(Document(), "pnlEcuacion", pnlEcuacion_);
    // There is no else branch: when the document does not ask for the expression, the panel stays
    // as ClearItem left it, empty and hidden.
    if (entry_->ShowsExpression()) {
        pnlEcuacion_->ShowFormula(entry_->GivenExpression());
        pnlEcuacion_->show();
    }

    PlaceRow(Document(), "pnlRespuesta1", pnlRespuesta1_, RowCaptionText(Document(), "pnlRespuesta1", "Ecuaci\xF3n :"));
    pnlRespuesta1_->PlaceControl(edFormula_, {}, kBoxHeight);
    LayOutPreviewRow(Document(), "pnlRespuesta2", pnlRespuesta2_, imgEcuacion_, "Visualizador :");

    // Needs the row and its control placed already, because it reads their position. A row at y =
    // 100 with a bar 30 high puts the bar at 100 - 30 - 4 = 66; a row at y = 20 would give -14,
    // which is raised to 0 to stay inside the form.
    pnlBotones_->move(pnlRespuesta1_->x() + pnlRespuesta1_->ControlLeft(),
                      std::max(0, pnlRespuesta1_->y() - pnlBotones_->height() - kBarGap));
    pnlBotones_->setVisible(ReadFlag("pantalla/pnlRespuesta2/Muestra_botones", Document()));
}

void FormulaEntryItemForm::ShowState() {
    // Filling the box releases no key, so the preview has to be drawn separately; for a blank
    // answer it is left alone.
    edFormula_->SetFormula(entry_->FormulaText());
    // A restored answer is drawn at once.
    if (!TrimBlanks(entry_->FormulaText()).isEmpty()) imgEcuacion_->ShowFormula(entry_->FormulaText());
}

}  // namespace veldan
