/*
 * Shows a formula-and-graph item and passes the candidate's input to its model. The constructor
 * builds the widgets of both modes once and hides them except for the text panel; LayOutItem then
 * places and fills them from the document, and ShowMode settles what the mode shows. Input travels
 * from the widget signals into graph_, and ShowState brings the model's answer back into the
 * widgets. The point texts are QString in the boxes and Windows-1252 bytes in the model, so they
 * are converted in both directions.
 */
#include "items/numeric/GraphFormulaItemForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/LazyPopupComboBox.h"
#include "items/LayoutBlock.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include "items/numeric/CaptionedRow.h"
#include "items/numeric/FormulaBox.h"
#include "items/numeric/FormulaView.h"

namespace veldan {
namespace {

constexpr int kBoxHeight = 24;
constexpr int kPointBoxWidth = 30;
constexpr int kPointRowHeight = 22;

QLabel* Punctuation(const QString& text, QWidget* parent, int x) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, 0, 10, kPointRowHeight);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

PictureView* NewGraphView(const QString& name, QWidget* parent) {
    auto* view = new PictureView(parent);
    view->setObjectName(name);
    QPalette black = view->palette();
    black.setColor(QPalette::Window, Qt::black);
    view->setPalette(black);
    // Without this Qt would not fill the view with the Window colour set above, and the parent
    // would show through wherever no picture is painted.
    view->setAutoFillBackground(true);
    return view;
}

QLabel* GraphCaption(const QString& name, const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(name);
    QPalette white = caption->palette();
    // White is only the starting colour: in graph-choice mode ShowMode gives the captions the
    // palette of pnlTexto_.
    white.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(white);
    return caption;
}

// Centres `caption` over `view`, just above it.
void CentreCaption(QLabel* caption, const QWidget* view) {
    // The size has to be settled first, because the centring reads it. A caption 50 wide over a
    // view at x 100 that is 200 wide goes to 100 + 100 - 25 = 175. With the view at y 60 and a
    // caption 16 high, its top is 60 - 16 - 2 = 42; a view too close to the top edge gives 0
    // instead of a negative y.
    caption->adjustSize();
    caption->move(view->x() + view->width() / 2 - caption->width() / 2, std::max(0, view->y() - caption->height() - 2));
}

}  // namespace

// The model created here belongs to the base; graph_ is the same object under its own type, so the
// cast holds only while this initialiser creates a GraphFormulaItemModel.
GraphFormulaItemForm::GraphFormulaItemForm(QWidget* parent)
    : ItemForm(std::make_unique<GraphFormulaItemModel>(), parent),
      graph_(static_cast<GraphFormulaItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlEcuacion_ = new FormulaView(this);
    pnlEcuacion_->setObjectName(QStringLiteral("pnlEcuacion"));
    imgFigura1_ = NewGraphView(QStringLiteral("imgFigura1"), this);
    imgFigura2_ = NewGraphView(QStringLiteral("ImgFigura2"), this);
    lblGrafica1_ = GraphCaption(QStringLiteral("lblGrafica1"), QStringLiteral("Gr\u00E1fica 1"), this);
    lblGrafica2_ = GraphCaption(QStringLiteral("lblGrafica2"), QStringLiteral("Gr\u00E1fica 2"), this);

    pnlRespuesta1_ = new CaptionedRow(QStringLiteral("pnlRespuesta1"), QStringLiteral("lblRespuesta1"), this);
    // Needs pnlRespuesta1_ as parent, and must run before the connections below, which use
    // edValorA_ and edValorB_.
    BuildPointRow();
    pnlRespuesta2_ = new CaptionedRow(QStringLiteral("pnlRespuesta2"), QStringLiteral("lblRespuesta2"), this);
    edFormula_ = new FormulaEdit(pnlRespuesta2_);
    pnlRespuesta3_ = new CaptionedRow(QStringLiteral("pnlRespuesta3"), QStringLiteral("lblRespuesta3"), this);
    edValorS_ = new LazyPopupComboBox(pnlRespuesta3_);
    edValorS_->setObjectName(QStringLiteral("edValorS"));
    // The order of the entries is the model's index: entry 0 is graph 1 and entry 1 is graph 2, as
    // ChooseGraph takes them.
    edValorS_->addItems({QStringLiteral("Gr\u00E1fica 1"), QStringLiteral("Gr\u00E1fica 2")});
    edValorS_->setCurrentIndex(-1);
    edValorS_->setAccessibleName(QStringLiteral("Gr\u00E1fica elegida"));
    pnlRespuesta4_ = new CaptionedRow(QStringLiteral("pnlRespuesta4"), QStringLiteral("lblRespuesta4"), this);
    imgEcuacion_ = new FormulaView(pnlRespuesta4_);
    imgEcuacion_->setObjectName(QStringLiteral("ImgEcuacion"));
    imgEcuacion_->setAccessibleName(QStringLiteral("Visualizador de la f\u00F3rmula"));
    for (QWidget* part : std::initializer_list<QWidget*>{pnlEcuacion_, imgFigura1_, imgFigura2_, lblGrafica1_, lblGrafica2_,
                                                         pnlRespuesta1_, pnlRespuesta2_, pnlRespuesta3_, pnlRespuesta4_})
        part->hide();

    connect(edFormula_, &FormulaEdit::formulaEdited, this,
            [this](const QByteArray& text) { graph_->SetFormulaText(text); });
    connect(edFormula_, &FormulaEdit::keyReleased, this, [this] { imgEcuacion_->ShowFormula(edFormula_->Formula()); });
    // textEdited reports typing but not setText or clear, so ClearItem and ShowState do not write
    // into the model through the point boxes.
    connect(edValorA_, &QLineEdit::textEdited, this,
            [this](const QString& text) { graph_->SetAnswerX(EncodeCp1252(text)); });
    connect(edValorB_, &QLineEdit::textEdited, this,
            [this](const QString& text) { graph_->SetAnswerY(EncodeCp1252(text)); });
    // Only the candidate's choices: the list emptied while the form is destroyed, after its model,
    // must not reach the model.
    connect(edValorS_, &QComboBox::activated, this, [this](int index) { graph_->ChooseGraph(index); });
    // Reading order for Tab: the point, then the graph choice, then the formula box.
    setTabOrder(edValorA_, edValorB_);
    setTabOrder(edValorB_, edValorS_);
}

// Lays the row out by fixed x positions: "(" at 0, the first box at 10 to 40, "," at 40, the
// second box at 50 to 80 and ")" at 80 to 90. LayOutRows gives the container the matching width,
// so a new box width or gap has to be changed in both places.
void GraphFormulaItemForm::BuildPointRow() {
    pointBoxes_ = new QWidget(pnlRespuesta1_);
    pointBoxes_->setObjectName(QStringLiteral("pnlPunto"));
    auto makeBox = [this](const QString& name, const QString& accessible, int x) {
        auto* box = new QLineEdit(pointBoxes_);
        box->setObjectName(name);
        // The limit also cuts a text set by code: a longer restored coordinate shows shortened,
        // while the model keeps it whole until the box is edited.
        box->setMaxLength(GraphFormulaItemModel::kPointLength);
        box->setAlignment(Qt::AlignCenter);
        box->setAccessibleName(accessible);
        box->setGeometry(x, 0, kPointBoxWidth, kPointRowHeight);
        return box;
    };
    Punctuation(QStringLiteral("("), pointBoxes_, 0);
    edValorA_ = makeBox(QStringLiteral("edValorA"), QStringLiteral("Coordenada x del punto"), 10);
    Punctuation(QStringLiteral(","), pointBoxes_, 10 + kPointBoxWidth);
    edValorB_ = makeBox(QStringLiteral("edValorB"), QStringLiteral("Coordenada y del punto"), 20 + kPointBoxWidth);
    Punctuation(QStringLiteral(")"), pointBoxes_, 20 + 2 * kPointBoxWidth);
}

// Empties the widgets only and leaves the model's fields alone. pnlTexto_ stays visible without
// text; the other parts are hidden until the next layout.
void GraphFormulaItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    pnlEcuacion_->ShowNothing();
    imgFigura1_->SetPicture({});
    imgFigura2_->SetPicture({});
    edFormula_->SetFormula({});
    edValorA_->clear();
    edValorB_->clear();
    edValorS_->setCurrentIndex(-1);
    imgEcuacion_->ShowNothing();
    for (QWidget* part : std::initializer_list<QWidget*>{pnlEcuacion_, imgFigura1_, imgFigura2_, lblGrafica1_, lblGrafica2_,
                                                         pnlRespuesta1_, pnlRespuesta2_, pnlRespuesta3_, pnlRespuesta4_})
        part->hide();
}

// ShowMode has to come last: it centres the captions on the geometry LayOutGraphs has set, and in
// function entry it replaces the place of the first graph.
void GraphFormulaItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(graph_->Base());
    PlaceFormulaPanel(Document(), "pnlEcuacion", pnlEcuacion_);
    pnlEcuacion_->ShowFormula(graph_->Function());
    LayOutGraphs();
    LayOutRows();
    ShowMode();
}

void GraphFormulaItemForm::LayOutGraphs() {
    PlaceByBlock(imgFigura1_, "pnlFigura1", false);
    PlaceByBlock(imgFigura2_, "pnlFigura2", false);
    QImage picture;
    // The shared picture is used only after a successful load, so a failure for graph 2 cannot put
    // graph 1's picture into its view.
    if (LoadPlacePicture(graph_->GraphPicture(1), picture)) imgFigura1_->SetPicture(picture);
    if (LoadPlacePicture(graph_->GraphPicture(2), picture)) imgFigura2_->SetPicture(picture);
}

void GraphFormulaItemForm::LayOutRows() {
    const QByteArray pointCaption = RowCaptionText(Document(), "pnlRespuesta1", "Respuesta :");
    PlaceRow(Document(), "pnlRespuesta1", pnlRespuesta1_, pointCaption);
    // The 30 is three punctuation marks of 10 each; with two boxes of 30 the container is 90 wide.
    pnlRespuesta1_->PlaceControl(pointBoxes_, QSize(30 + 2 * kPointBoxWidth, kPointRowHeight));
    // The punctuation labels have no members of their own, so they are found as children and made
    // to look like the row's caption.
    for (QLabel* label : pointBoxes_->findChildren<QLabel*>()) {
        label->setFont(pnlRespuesta1_->font());
        label->setPalette(pnlRespuesta1_->Caption()->palette());
    }

    // The formula row is captioned like the point row.
    PlaceRow(Document(), "pnlRespuesta2", pnlRespuesta2_, pointCaption);
    pnlRespuesta2_->PlaceControl(edFormula_, {}, kBoxHeight);

    // The literal is split because "f" is a hexadecimal digit: written in one piece, the escape
    // would run on into "fica".
    PlaceRow(Document(), "pnlRespuesta3", pnlRespuesta3_, RowCaptionText(Document(), "pnlRespuesta3", "Gr\xE1" "fica :"));
    // A width that is zero or negative in the document falls back to 120.
    const int listWidth = ReadInt("pantalla/pnlRespuesta3/ancho", Document());
    pnlRespuesta3_->PlaceControl(edValorS_, QSize(listWidth > 0 ? listWidth : 120, edValorS_->sizeHint().height()));
    // Styles differ in whether they paint a combo box with the Button or the Base colour, so both
    // get the same one.
    QPalette listColors = edValorS_->palette();
    listColors.setColor(QPalette::Button, ColorToQColor(ColorFromText(ReadText("pantalla/pnlRespuesta3/ColorFondo", Document()))));
    listColors.setColor(QPalette::Base, listColors.color(QPalette::Button));
    edValorS_->setPalette(listColors);

    LayOutPreviewRow(Document(), "pnlRespuesta4", pnlRespuesta4_, imgEcuacion_, "Visualizador :");
}

void GraphFormulaItemForm::ShowMode() {
    if (graph_->IsGraphChoice()) {
        pnlRespuesta2_->hide();
        pnlRespuesta4_->hide();
        for (QWidget* part : std::initializer_list<QWidget*>{pnlEcuacion_, imgFigura1_, imgFigura2_, lblGrafica1_, lblGrafica2_})
            part->show();
        // The captions read like the item's text, on whatever the background shows there.
        for (QLabel* caption : {lblGrafica1_, lblGrafica2_}) caption->setPalette(pnlTexto_->palette());
        // The view's place and the caption's text are both needed here, so a later move of either
        // graph would need the captions centred again.
        CentreCaption(lblGrafica1_, imgFigura1_);
        CentreCaption(lblGrafica2_, imgFigura2_);
        return;
    }
    for (QWidget* part : std::initializer_list<QWidget*>{imgFigura2_, pnlRespuesta1_, pnlRespuesta3_, lblGrafica1_, lblGrafica2_,
                                                         pnlEcuacion_})
        part->hide();
    // Function entry has its own place for the single graph, which overrides the "pnlFigura1"
    // place given in LayOutGraphs.
    imgFigura1_->setGeometry(ReadLayoutBlock(Document(), "pnlFigura3").bounds());
    imgFigura1_->show();
}

// Runs one way, from model to widgets: setText and setCurrentIndex raise neither textEdited nor
// activated. An index of -1 leaves the list without a choice.
void GraphFormulaItemForm::ShowState() {
    // The restored formula shows in the box only; the preview waits for the next key release.
    edFormula_->SetFormula(graph_->FormulaText());
    edValorA_->setText(DecodeCp1252(graph_->AnswerX()));
    edValorB_->setText(DecodeCp1252(graph_->AnswerY()));
    edValorS_->setCurrentIndex(graph_->ChosenGraph());
}

}  // namespace veldan
