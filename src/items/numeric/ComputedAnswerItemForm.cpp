/*
 * Shows a computed-answer item and passes what the candidate types and chooses to its model. The
 * constructor builds the widgets of all three rows once; each document then only fills, places,
 * shows or hides them. LayOutItem shows rows 1 to Rows() and hides no other, so it relies on
 * ClearItem having hidden the rows and picture of the item before. LayOutRow ties the boxes to the
 * model's entries, while a unit choice travels through UnitChosen to ChooseUnit. ShowState goes
 * the other way and copies the model's state into the widgets.
 */
#include "items/numeric/ComputedAnswerItemForm.h"

#include <algorithm>

#include "items/ColorUtils.h"
#include "items/numeric/CaptionedRow.h"
#include "items/HtmlLabel.h"
#include "items/LayoutBlock.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"
#include "items/numeric/NumericBox.h"
#include "items/numeric/UnitList.h"

namespace veldan {
namespace {

constexpr int kCaptionWidth = 80;
constexpr int kAnswerWidth = 60;
constexpr int kUnitPartWidth = 200;
constexpr int kUnitListWidth = 150;
constexpr int kFirstListHeight = 150;
constexpr int kOtherListHeight = 200;
constexpr int kShapeInset = 3;
constexpr int kBarHeight = 2;
constexpr int kBoxHeight = 26;

// A filled rectangle: the border shapes behind the boxes and the bar of a fraction.
QWidget* FilledShape(const QString& name, QWidget* parent, const QColor& color = Qt::white) {
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    // A child widget lets its parent show through unless it fills its own background, so without
    // this the palette colour would not be painted.
    shape->setAutoFillBackground(true);
    QPalette colors = shape->palette();
    colors.setColor(QPalette::Window, color);
    shape->setPalette(colors);
    return shape;
}

void SetShapeColor(QWidget* shape, const QColor& color) {
    QPalette colors = shape->palette();
    colors.setColor(QPalette::Window, color);
    shape->setPalette(colors);
}

// The font of a row's boxes, from its `Caja` font keys.
QFont BoxFont(const pugi::xml_document& document, const QByteArray& prefix, const QFont& base) {
    // The `Caja` keys are put into a LayoutBlock so that BlockFont builds this font by the same
    // rules as a panel's own; `base` is the font of the row's panel.
    LayoutBlock keys;
    keys.fontName = ReadText(prefix + "CajaFontName", document);
    keys.fontSize = ReadInt(prefix + "CajaFontSize", document);
    keys.fontBold = ReadFlag(prefix + "CajaFontBold", document);
    keys.fontItalic = ReadFlag(prefix + "CajaFontItalic", document);
    keys.fontUnderline = ReadFlag(prefix + "CajaFontUnderline", document);
    return BlockFont(keys, base);
}

// `label` holding `markup`, `width` wide and as high as its text, centred in a part `height` high.
void CentreLabel(HtmlLabel* label, const QByteArray& markup, int width, int height) {
    // The width is set before ContentHeight is read, so that the height can be measured for the
    // final width. Text 20 high in a part 60 high ends up at y = 20; text higher than the part is
    // cut to the part's height and starts at 0.
    label->resize(width, height);
    label->SetMarkup(markup);
    const int textHeight = std::min(label->ContentHeight(), height);
    label->setGeometry(0, (height - textHeight) / 2, width, textHeight);
}

}  // namespace

// The base is initialised before `computed_`, so the model made here already exists when
// MutableModel() is called, and the downcast matches the type it was made with.
ComputedAnswerItemForm::ComputedAnswerItemForm(QWidget* parent)
    : ItemForm(std::make_unique<ComputedAnswerItemModel>(), parent),
      computed_(static_cast<ComputedAnswerItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlPregunta_ = new HtmlLabel(this);
    pnlPregunta_->setObjectName(QStringLiteral("pnlPregunta"));
    imgReferencia_ = new PictureView(this);
    imgReferencia_->setObjectName(QStringLiteral("imgReferencia"));
    imgReferencia_->hide();
    // All rows are built whatever a document asks for, so the row accessors and the loops over
    // `rows_` find real widgets even where a row stays hidden.
    for (int n = 1; n <= ComputedAnswerItemModel::kMaxResults; ++n) BuildRow(n);
    // Reading order for Tab: row by row, the answer boxes, then the unit list.
    QWidget* previous = nullptr;
    for (const Row& row : rows_) {
        for (QWidget* control : std::initializer_list<QWidget*>{row.numerator, row.denominator, row.decimal, row.units}) {
            // setTabOrder only links a pair, so the whole order is a chain of such links:
            // numerator 1, denominator 1, decimal 1, units 1, numerator 2 and so on. Qt passes
            // over hidden widgets, so the parts an item does not use need no special handling.
            if (previous) setTabOrder(previous, control);
            previous = control;
        }
    }
}

// Rows count from 1 as in the document's keys, and `rows_` from 0, hence the n - 1. Every widget
// gets a parent, which deletes it; the pointers in Row own nothing.
void ComputedAnswerItemForm::BuildRow(int n) {
    Row& row = rows_.at(n - 1);
    const QString number = QString::number(n);
    row.panel = TransparentPanel(QStringLiteral("pnlRespuesta") + number, this);
    row.captionPart = TransparentPanel(QStringLiteral("pnlLeyenda") + number, row.panel);
    row.caption = new HtmlLabel(row.captionPart);
    row.caption->setObjectName(QStringLiteral("lblLeyenda") + number);

    row.fractionPart = TransparentPanel(QStringLiteral("pnlFraccional") + number, row.panel);
    // Siblings made later lie on top in Qt, so the border shape has to be created before the boxes
    // and the bar, or it would cover them.
    row.fractionShape = FilledShape(QStringLiteral("bordoValor") + number, row.fractionPart);
    row.numerator = new NumericBox(row.fractionPart);
    row.numerator->setObjectName(QStringLiteral("edValorA") + number);
    row.numerator->setAccessibleName(QStringLiteral("Numerador de la fila %1").arg(n));
    row.fractionBar = FilledShape(QStringLiteral("barraFraccion") + number, row.fractionPart);
    row.denominator = new NumericBox(row.fractionPart);
    row.denominator->setObjectName(QStringLiteral("edValorB") + number);
    row.denominator->setAccessibleName(QStringLiteral("Denominador de la fila %1").arg(n));

    row.decimalPart = TransparentPanel(QStringLiteral("pnlNumerico") + number, row.panel);
    // Made before its box for the same stacking reason as the fraction's shape.
    row.decimalShape = FilledShape(QStringLiteral("bordoNumerico") + number, row.decimalPart);
    row.decimal = new NumericBox(row.decimalPart);
    row.decimal->setObjectName(QStringLiteral("edNumerico") + number);
    row.decimal->setAccessibleName(QStringLiteral("Respuesta de la fila %1").arg(n));

    row.unitPart = TransparentPanel(QStringLiteral("pnlUnidades") + number, row.panel);
    row.fixedUnit = new HtmlLabel(row.unitPart);
    row.fixedUnit->setObjectName(QStringLiteral("lblUnidad") + number);
    row.units = new UnitList(row.unitPart);
    row.units->setObjectName(QStringLiteral("lstUnidades") + number);
    row.units->setAccessibleName(QStringLiteral("Unidad de la fila %1").arg(n));
    row.units->SetPrompt(ComputedAnswerItemModel::kUnitPrompt);
    // Only the candidate's choices (mouse or keys): a list emptied while the form is destroyed, after
    // its model, must not reach the model.
    connect(row.units, &QComboBox::activated, this, [this, n](int index) { UnitChosen(n, index); });
    row.panel->hide();
}

// Gives every box a null entry, which LayOutRow replaces for the rows it lays out. Hiding all the
// panels matters when a three-row item is followed by a one-row item: rows 2 and 3 would otherwise
// stay on screen.
void ComputedAnswerItemForm::ClearItem() {
    pnlTexto_->SetMarkup({});
    pnlPregunta_->SetMarkup({});
    imgReferencia_->SetPicture({});
    imgReferencia_->hide();
    for (Row& row : rows_) {
        for (NumericBox* box : {row.numerator, row.denominator, row.decimal}) box->SetEntry(nullptr);
        row.caption->SetMarkup({});
        row.fixedUnit->SetMarkup({});
        row.units->SetUnits({});
        row.panel->hide();
    }
}

void ComputedAnswerItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(computed_->ProblemText());
    PlaceByBlock(pnlPregunta_, "pnlPregunta");
    pnlPregunta_->SetMarkup(computed_->QuestionText());

    PlaceByBlock(imgReferencia_, "pnlReferencia", false);
    QImage picture;
    // The picture view stays hidden, as ClearItem left it, when no picture can be loaded.
    if (LoadPlacePicture(computed_->PictureName(), picture)) {
        imgReferencia_->SetPicture(picture);
        imgReferencia_->show();
    }

    // ReadDefinition refuses more than kMaxResults rows and turns a negative count into 0, so n
    // stays within `rows_`, and a count of 0 lays out nothing.
    for (int n = 1; n <= computed_->Rows(); ++n) LayOutRow(n);
}

void ComputedAnswerItemForm::LayOutRow(int n) {
    Row& row = rows_.at(n - 1);
    const QByteArray blockName = "pnlRespuesta" + QByteArray::number(n);
    const QByteArray prefix = "pantalla/" + blockName + "/";
    // The panel is placed first because its height and font, and the block's font colour, feed the
    // rest of the row.
    const LayoutBlock block = PlaceByBlock(row.panel, blockName);
    const int height = row.panel->height();
    const QColor fontColor = ColorToQColor(block.fontColor);

    row.captionPart->setGeometry(0, 0, kCaptionWidth, height);
    row.caption->setFont(row.panel->font());
    row.caption->SetTextColor(fontColor);
    const QByteArray& caption = computed_->ResultAt(n).caption;
    // A missing caption gives empty markup instead of an empty right-aligned paragraph.
    CentreLabel(row.caption, caption.isEmpty() ? QByteArray() : "<P ALIGN=\"RIGHT\">" + caption + "</P>", kCaptionWidth,
                height);

    // The boxes: the row's box font and colours, on shapes of the border colour.
    const QFont boxFont = BoxFont(Document(), prefix, row.panel->font());
    const int boxColor = ColorFromText(ReadText(prefix + "CajaColor", Document()));
    const QColor boxTextColor = ColorToQColor(ColorFromText(ReadText(prefix + "CajaFontColor", Document())));
    const QColor borderColor = ColorToQColor(ColorFromText(ReadText(prefix + "CajaColorBorde", Document())));
    // These pointers lead into the model's fixed array of row states. SetUpBoxes assigns new
    // entries in place, so the addresses hold as long as the model lives.
    const std::pair<NumericBox*, NumericEntry*> boxes[] = {{row.numerator, &computed_->Numerator(n)},
                                                           {row.denominator, &computed_->Denominator(n)},
                                                           {row.decimal, &computed_->Decimal(n)}};
    // All three boxes are styled and tied to their entries, although only the fraction pair or the
    // decimal box is shown below.
    for (const auto& [box, entry] : boxes) {
        box->setFont(boxFont);
        box->SetBoxColor(boxColor);
        box->SetTextColor(boxTextColor);
        box->setAlignment(Qt::AlignCenter);
        box->SetEntry(entry);
    }
    SetShapeColor(row.fractionShape, borderColor);
    SetShapeColor(row.decimalShape, borderColor);

    const int innerWidth = kAnswerWidth - 2 * kShapeInset;
    QWidget* answerPart = nullptr;
    if (computed_->FractionAnswers()) {
        // Two boxes, the bar and the insets share the height. A row 100 high gives (100 - 6 - 2) /
        // 2 = 46, cut to 26, so the shape is 60 high and starts at 20. A row 20 high gives 6,
        // raised to 8; the shape then needs 24, starts at 0 and is clipped by its part.
        const int boxHeight = std::clamp((height - 2 * kShapeInset - kBarHeight) / 2, 8, kBoxHeight);
        const int shapeHeight = 2 * boxHeight + kBarHeight + 2 * kShapeInset;
        const int top = std::max(0, (height - shapeHeight) / 2);
        row.fractionShape->setGeometry(0, top, kAnswerWidth, shapeHeight);
        row.numerator->setGeometry(kShapeInset, top + kShapeInset, innerWidth, boxHeight);
        // With the shape at 20, the numerator starts at 23, the bar at 49 and the denominator at
        // 51, which ends at 77 and leaves the inset of 3 below.
        row.fractionBar->setGeometry(kShapeInset, top + kShapeInset + boxHeight, innerWidth, kBarHeight);
        row.denominator->setGeometry(kShapeInset, top + kShapeInset + boxHeight + kBarHeight, innerWidth, boxHeight);
        row.decimalPart->hide();
        answerPart = row.fractionPart;
    } else {
        // A single box: a row 60 high gives 54, cut to 26, so the shape is 32 high and starts at
        // 14.
        const int boxHeight = std::clamp(height - 2 * kShapeInset, 8, kBoxHeight);
        const int top = std::max(0, (height - boxHeight - 2 * kShapeInset) / 2);
        row.decimalShape->setGeometry(0, top, kAnswerWidth, boxHeight + 2 * kShapeInset);
        row.decimal->setGeometry(kShapeInset, top + kShapeInset, innerWidth, boxHeight);
        row.fractionPart->hide();
        answerPart = row.decimalPart;
    }
    answerPart->setGeometry(kCaptionWidth + 1, 0, kAnswerWidth, height);
    // Shown explicitly because an earlier item of the other answer kind may have hidden this part.
    answerPart->show();
    // QRect::right() is the last column inside the rectangle: the answer part covers 81 to 140, so
    // the unit part starts at 142 and column 141 stays free.
    row.unitPart->setGeometry(answerPart->geometry().right() + 2, 0, kUnitPartWidth, height);

    // The unit: fixed text, or a list that starts unanswered.
    if (computed_->UnitLists()) {
        row.fixedUnit->hide();
        UnitList* units = row.units;
        units->setFont(row.panel->font());
        units->SetUnits(computed_->Units());
        units->SetColors(ColorToQColor(ColorFromText(ReadText(prefix + "CajaColorSinRespuesta", Document()))), Qt::black);
        units->SetListHeight(n == 1 ? kFirstListHeight : kOtherListHeight);
        // The list keeps its natural height unless the row is lower. A hint of 24 in a row 60 high
        // puts it at y = 18.
        const int listHeight = std::min(units->sizeHint().height(), height);
        units->setGeometry(0, (height - listHeight) / 2, kUnitListWidth, listHeight);
        units->show();
    } else {
        row.units->hide();
        row.fixedUnit->setFont(row.panel->font());
        row.fixedUnit->SetTextColor(fontColor);
        CentreLabel(row.fixedUnit, "<P ALIGN=\"LEFT\"> " + computed_->ResultAt(n).unit + "</P>", kUnitPartWidth, height);
        row.fixedUnit->show();
    }
    // Each row overwrites this pair, so with three rows a unit chosen in row 1 takes the box
    // colours of row 3.
    chosenBackground_ = ColorToQColor(boxColor);
    chosenText_ = boxTextColor;
    row.panel->show();
}

// Runs on QComboBox::activated, which Qt emits for the user's choices and not for setCurrentIndex,
// so ShowState does not come back through here.
void ComputedAnswerItemForm::UnitChosen(int n, int index) {
    computed_->ChooseUnit(n, index);
    rows_.at(n - 1).units->SetColors(chosenBackground_, chosenText_);
}

void ComputedAnswerItemForm::ShowState() {
    for (int n = 1; n <= ComputedAnswerItemModel::kMaxResults; ++n) {
        Row& row = rows_.at(n - 1);
        for (NumericBox* box : {row.numerator, row.denominator, row.decimal}) box->ShowEntry();
        // setCurrentIndex would emit currentIndexChanged; the blocker silences this list until the
        // end of the loop pass, since the value comes from the model and is no new choice.
        const QSignalBlocker quiet(row.units);
        // kNoUnit is -1, which is also QComboBox's index for no current item, so an unanswered row
        // needs no case of its own.
        row.units->setCurrentIndex(computed_->UnitChoice(n));
    }
}

}  // namespace veldan
