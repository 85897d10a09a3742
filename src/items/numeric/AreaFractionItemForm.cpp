#include "items/numeric/AreaFractionItemForm.h"

#include <QLabel>
#include <QPainter>

#include "base/Errors.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/MediaPath.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaPicture.h"
#include "items/numeric/NumericBox.h"

namespace veldan {
namespace {

using Step = AreaFractionItemModel::Step;

// The fraction part: the border shape reaches this far around the boxes.
constexpr int kFrameMargin = 4;
constexpr int kBarHeight = 2;
constexpr int kBarGap = 2;
constexpr int kSmallestBoxWidth = 46;

// The font of the two fraction boxes, from the `Caja...` keys of the answer panel's block.
LayoutBlock BoxFontBlock(const pugi::xml_document& document) {
    const QByteArray at = "pantalla/pnlRespuesta/";
    LayoutBlock block;
    block.fontName = ReadText(at + "CajaFontName", document);
    block.fontSize = ReadInt(at + "CajaFontSize", document);
    block.fontColor = ColorFromText(ReadText(at + "CajaFontColor", document));
    block.fontBold = ReadFlag(at + "CajaFontBold", document);
    block.fontItalic = ReadFlag(at + "CajaFontItalic", document);
    block.fontUnderline = ReadFlag(at + "CajaFontUnderline", document);
    return block;
}

// The fraction part: the boxes on a rounded border shape of the document's colour.
class FractionFrame : public QWidget {
public:
    explicit FractionFrame(QWidget* parent) : QWidget(parent) {}
    void SetBorderColor(const QColor& color) {
        border_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(border_);
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    }

private:
    QColor border_ = Qt::black;
};

}  // namespace

AreaFractionItemForm::AreaFractionItemForm(QWidget* parent)
    : ItemForm(std::make_unique<AreaFractionItemModel>(), parent),
      model_(static_cast<AreaFractionItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    picture_ = new AreaPicture(this);
    pictureError_ = NewPictureErrorLabel(this);

    pnlRespuesta_ = new QWidget(this);
    pnlRespuesta_->setObjectName(QStringLiteral("pnlRespuesta"));
    lblLeyenda_ = new QLabel(QStringLiteral("Fracci\u00F3n :  "), pnlRespuesta_);
    lblLeyenda_->setObjectName(QStringLiteral("lblLeyenda"));
    lblLeyenda_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlFraccional_ = new FractionFrame(pnlRespuesta_);
    pnlFraccional_->setObjectName(QStringLiteral("pnlFraccional"));
    edValorA_ = new NumericBox(pnlFraccional_);
    edValorA_->setObjectName(QStringLiteral("edValorA"));
    edValorA_->setAccessibleName(QStringLiteral("Numerador"));
    edValorA_->SetEntry(&model_->Numerator());
    bar_ = new QWidget(pnlFraccional_);
    bar_->setObjectName(QStringLiteral("barra"));
    bar_->setAutoFillBackground(true);
    QPalette white = bar_->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar_->setPalette(white);
    edValorB_ = new NumericBox(pnlFraccional_);
    edValorB_->setObjectName(QStringLiteral("edValorB"));
    edValorB_->setAccessibleName(QStringLiteral("Denominador"));
    edValorB_->SetEntry(&model_->Denominator());
    edValorB_->setReadOnly(true);
    edValorB_->setFocusPolicy(Qt::NoFocus);
    for (NumericBox* box : {edValorA_, edValorB_}) box->SetBoxColor(0);
    pnlRespuesta_->hide();

    connect(picture_, &AreaPicture::areaClicked, this, &AreaFractionItemForm::ToggleArea);
    setTabOrder(picture_, edValorA_);
}

AreaFractionItemForm::~AreaFractionItemForm() {
    // The boxes edit the model's entries; they must not outlive them.
    edValorA_->SetEntry(nullptr);
    edValorB_->SetEntry(nullptr);
}

void AreaFractionItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    picture_->SetAreas({});
    picture_->SetPicture({});
    picture_->SetMarkingEnabled(false);
    pictureError_->hide();
    pnlRespuesta_->hide();
    pnlFraccional_->setEnabled(true);
}

void AreaFractionItemForm::LayOutItem() {
    // The model read the same keys in the same order; where it stopped, the layout stops too.
    try {
        LayOutSteps();
    } catch (const FormatError&) {
    }
}

void AreaFractionItemForm::LayOutSteps() {
    if (!model_->Completed(Step::Text)) return;
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(model_->Base());
    // The areas can be clicked from the start; only the typed-numerator mode locks them.
    picture_->SetMarkingEnabled(!model_->AreasLocked());
    picture_->setAccessibleName(model_->AreasLocked() ? QStringLiteral("Imagen con \u00E1reas sombreadas")
                                                      : QStringLiteral("Imagen con \u00E1reas para marcar"));
    if (!model_->Completed(Step::Values)) return;
    if (!model_->Completed(Step::Picture)) return;
    LayOutPicture();
    if (!model_->Completed(Step::Areas)) return;
    LayOutAnswerPanel();
}

void AreaFractionItemForm::LayOutPicture() {
    const QByteArray at = "pantalla/pnlImagen/";
    picture_->move(ReadInt(at + "x", Document()), ReadInt(at + "y", Document()));
    pictureError_->move(picture_->pos());
    // The areas read before a broken one are there too.
    picture_->SetAreas(model_->Polygons());
    QImage picture;
    if (LoadPlacePicture(model_->PictureName(), picture)) {
        picture_->SetPicture(OpaquePicture(picture));
        return;
    }
    // Without its picture the item stays usable: the areas are outlined in the picture's room.
    const QSize room(ReadInt(at + "w", Document()), ReadInt(at + "h", Document()));
    picture_->SetPicture({}, room.isEmpty() ? picture_->AreasExtent() : room);
    if (!ExistingMediaPath(Place(), model_->PictureName()).isEmpty()) {
        pictureError_->show();
        pictureError_->raise();
    }
}

void AreaFractionItemForm::LayOutAnswerPanel() {
    const LayoutBlock block = PlaceByBlock(pnlRespuesta_, "pnlRespuesta");
    lblLeyenda_->setFont(pnlRespuesta_->font());
    QPalette captionColours = lblLeyenda_->palette();
    captionColours.setColor(QPalette::WindowText, ColorToQColor(block.fontColor));
    lblLeyenda_->setPalette(captionColours);

    const LayoutBlock boxBlock = BoxFontBlock(Document());
    const QFont boxFont = BlockFont(boxBlock, font());
    const QColor border = ColorToQColor(ColorFromText(ReadText("pantalla/pnlRespuesta/CajaColorBorde", Document())));
    static_cast<FractionFrame*>(pnlFraccional_)->SetBorderColor(border);
    // The boxes are black: a box font of the same colour (or none at all) would hide the numbers.
    const QColor text = boxBlock.fontColor == 0 ? QColor(Qt::white) : ColorToQColor(boxBlock.fontColor);
    const QFontMetrics metrics(boxFont);
    const QSize box(qMax(kSmallestBoxWidth, metrics.horizontalAdvance(QStringLiteral("0000")) + 14),
                    metrics.height() + 6);
    for (NumericBox* numeric : {edValorA_, edValorB_}) {
        numeric->setFont(boxFont);
        numeric->SetTextColor(text);
        // Disabled (the given fraction of the marking mode), the boxes keep their look.
        QPalette colours = numeric->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
            colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
        numeric->setPalette(colours);
    }
    edValorA_->setGeometry(kFrameMargin, kFrameMargin, box.width(), box.height());
    bar_->setGeometry(kFrameMargin, kFrameMargin + box.height() + kBarGap, box.width(), kBarHeight);
    edValorB_->setGeometry(kFrameMargin, bar_->geometry().bottom() + 1 + kBarGap, box.width(), box.height());
    const QSize fraction(box.width() + 2 * kFrameMargin, edValorB_->geometry().bottom() + 1 + kFrameMargin);

    // The panel holds its caption and the fraction even where the block is drawn too small.
    const int captionWidth = lblLeyenda_->sizeHint().width();
    pnlRespuesta_->resize(pnlRespuesta_->size().expandedTo(QSize(captionWidth + fraction.width(), fraction.height())));
    const int top = (pnlRespuesta_->height() - fraction.height()) / 2;
    pnlFraccional_->setGeometry(pnlRespuesta_->width() - fraction.width(), top, fraction.width(), fraction.height());
    lblLeyenda_->setGeometry(0, 0, pnlFraccional_->x(), pnlRespuesta_->height());
    pnlRespuesta_->show();

    if (!model_->Completed(Step::AnswerPanel)) return;
    // The given fraction is only shown while the candidate marks areas.
    pnlFraccional_->setEnabled(model_->NumeratorTyped());
}

void AreaFractionItemForm::ShowState() {
    for (int area = 0; area < picture_->AreaCount(); ++area) picture_->SetMarked(area, model_->IsMarked(area));
    edValorA_->ShowEntry();
    edValorB_->ShowEntry();
}

void AreaFractionItemForm::ToggleArea(int area) {
    model_->ToggleArea(area);
    ShowState();
}

}  // namespace veldan
