/*
 * Shows a two-row fill-in item and passes typing and list choices on to the model, from which the
 * controls are refilled. The constructor builds a text box and a drop-down for every row;
 * LayOutItem later places them from the document and makes one of the two visible, and ShowState
 * copies the model's answers into them. A row needs LayOutRow before ShowRow, because the first
 * stores the box colours and fills the list that the second uses. The connected signals fire on
 * user actions only, so refilling the controls does not write back to the model.
 */
#include "items/choice/FillInItemForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"
#include "items/choice/HtmlComboBox.h"

namespace veldan {
namespace {

// Space between a row's legend and its answer box.
constexpr int kLegendGap = 6;

// Accepts only what Windows-1252 can store, so a typed answer is never changed on its way into
// the document.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*position*/) const override {
        // A character the code page cannot carry comes back different from the round trip.
        // Invalid, unlike Intermediate, makes the line edit refuse the change at once.
        return DecodeCp1252(EncodeCp1252(input)) == input ? Acceptable : Invalid;
    }
};

void FillWith(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A child widget does not paint its own background by default, so without this the palette
    // colour would not show.
    widget->setAutoFillBackground(true);
}

}  // namespace

// The base is constructed before fillIn_ and receives the model here, so the pointer can be taken
// from it and the cast matches the type just created.
FillInItemForm::FillInItemForm(QWidget* parent)
    : ItemForm(std::make_unique<FillInItemModel>(), parent),
      fillIn_(static_cast<FillInItemModel*>(&MutableModel())) {
    pnlBase_ = new HtmlLabel(this);
    pnlBase_->setObjectName(QStringLiteral("pnlBase"));
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    for (int row = 1; row <= FillInItemModel::kRowCount; ++row) BuildRow(row);
}

void FillInItemForm::BuildRow(int row) {
    RowControls& r = rows_[row - 1];
    r.panel = new QWidget(this);
    r.panel->setObjectName(QStringLiteral("pnlPregunta%1").arg(row));
    r.panel->setAttribute(Qt::WA_TranslucentBackground);
    r.legend = new QLabel(r.panel);
    r.legend->setObjectName(QStringLiteral("pnlLeyenda%1").arg(row));
    r.legend->setWordWrap(true);
    r.legend->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Plain text keeps a legend containing "<" or "&" from being read as mark-up, which the
    // label's automatic detection could do.
    r.legend->setTextFormat(Qt::PlainText);

    r.capturePanel = new QWidget(r.panel);
    r.capturePanel->setObjectName(QStringLiteral("pnlCaptura%1").arg(row));
    r.frame = new QWidget(r.capturePanel);
    r.frame->setObjectName(QStringLiteral("bordoCaptura%1").arg(row));
    r.edit = new QLineEdit(r.frame);
    r.edit->setObjectName(QStringLiteral("edCaptura%1").arg(row));
    // The visible border is the filled widget behind the edit, so the edit's own frame is off.
    r.edit->setFrame(false);
    r.edit->setValidator(new Cp1252Validator(r.edit));
    r.edit->setAccessibleName(QStringLiteral("Respuesta de la fila %1").arg(row));
    // textEdited is not emitted by setText or clear, so ClearItem and ShowState leave the stored
    // captures alone. The row is captured by value because the lambda outlives this call.
    connect(r.edit, &QLineEdit::textEdited, this,
            [this, row](const QString& text) { fillIn_->SetCapture(row, EncodeCp1252(text)); });

    r.listPanel = new QWidget(r.panel);
    r.listPanel->setObjectName(QStringLiteral("pnlLista%1").arg(row));
    r.list = new HtmlComboBox(r.listPanel);
    r.list->setObjectName(QStringLiteral("edLista%1").arg(row));
    r.list->setAccessibleName(QStringLiteral("Lista de respuestas de la fila %1").arg(row));
    // activated is emitted even when the candidate picks the entry that is already current, so
    // that still counts as answering. It is not emitted by setCurrentIndex, so the call to ShowRow
    // cannot loop back here.
    connect(r.list, &QComboBox::activated, this, [this, row](int index) {
        fillIn_->ChooseListEntry(row, index);
        ShowRow(row);
    });
}

QLineEdit* FillInItemForm::CaptureEdit(int row) const {
    return row >= 1 && row <= FillInItemModel::kRowCount ? rows_[row - 1].edit : nullptr;
}

HtmlComboBox* FillInItemForm::List(int row) const {
    return row >= 1 && row <= FillInItemModel::kRowCount ? rows_[row - 1].list : nullptr;
}

void FillInItemForm::ClearItem() {
    pnlBase_->SetMarkup({});
    pnlTexto_->SetMarkup({});
    for (RowControls& r : rows_) {
        r.legend->clear();
        r.edit->clear();
        r.list->SetEntries({});
        // A panel of zero size clips everything inside it, so the row disappears until it is given
        // a size again.
        r.panel->setGeometry(0, 0, 0, 0);
    }
}

void FillInItemForm::LayOutItem() {
    PlaceByBlock(pnlBase_, "pnlBase");
    pnlBase_->SetMarkup(fillIn_->BaseText());
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(fillIn_->SecondText());
    for (int row = 1; row <= FillInItemModel::kRowCount; ++row) LayOutRow(row);
}

void FillInItemForm::LayOutRow(int row) {
    RowControls& r = rows_[row - 1];
    const QByteArray blockName = "pnlPregunta" + QByteArray::number(row);
    // Each row has its own layout element: row 2 reads its legend width from
    // "pantalla/pnlPregunta2/pregunta_w".
    const QByteArray prefix = "pantalla/" + blockName + "/";
    const LayoutBlock block = PlaceByBlock(r.panel, blockName, false);

    const int legendWidth = ReadInt(prefix + "pregunta_w", Document());
    r.legend->setGeometry(0, 0, legendWidth, block.h);
    r.legend->setFont(BlockFont(block, font()));
    QPalette legendColors = r.legend->palette();
    legendColors.setColor(QPalette::WindowText, ColorToQColor(block.fontColor));
    r.legend->setPalette(legendColors);
    r.legend->setText(DecodeCp1252(fillIn_->Legend(row)));

    // The answer box has font settings of its own beside those of the row's block. They are
    // gathered in a second LayoutBlock, with only the font fields filled, so that BlockFont can
    // build this font too.
    LayoutBlock box;
    box.fontName = ReadText(prefix + "CajaFontName", Document());
    box.fontSize = ReadInt(prefix + "CajaFontSize", Document());
    box.fontBold = ReadFlag(prefix + "CajaFontBold", Document());
    box.fontItalic = ReadFlag(prefix + "CajaFontItalic", Document());
    box.fontUnderline = ReadFlag(prefix + "CajaFontUnderline", Document());
    const QFont boxFont = BlockFont(box, font());
    // Both box colours are kept in the row because ShowRow needs them again whenever the list
    // becomes answered, long after layout.
    r.boxTextColor = ColorToQColor(ColorFromText(ReadText(prefix + "CajaFontColor", Document())));
    r.boxColor = ColorToQColor(ColorFromText(ReadText(prefix + "CajaColor", Document())));
    const QColor border = ColorToQColor(ColorFromText(ReadText(prefix + "CajaColorBorde", Document())));

    // The answer box takes the rest of the row, one line of its font high, centred on the legend.
    const int left = legendWidth + kLegendGap;
    // In a row 500 wide and 40 high, with a legend of 200 and a font height of 16, the box is
    // min(40, 28) = 28 high, starts at x 206 and y 6, and is 294 wide. A legend that fills the row
    // leaves a width of 0, not a negative one.
    const int boxHeight = qMin(block.h, QFontMetrics(boxFont).height() + 12);
    const QRect boxArea(left, (block.h - boxHeight) / 2, qMax(0, block.w - left), boxHeight);
    r.capturePanel->setGeometry(boxArea);
    r.frame->setGeometry(0, 0, boxArea.width(), boxArea.height());
    FillWith(r.frame, border);
    // The one-pixel inset on each side lets the frame's fill show as a border: a box of 294 by 28
    // holds an edit of 292 by 26.
    r.edit->setGeometry(1, 1, qMax(0, boxArea.width() - 2), qMax(0, boxArea.height() - 2));
    r.edit->setFont(boxFont);
    QPalette editColors = r.edit->palette();
    editColors.setColor(QPalette::Base, r.boxColor);
    editColors.setColor(QPalette::Text, r.boxTextColor);
    r.edit->setPalette(editColors);

    // The list takes the same rectangle as the capture box; the visibility set below decides which
    // of them is seen.
    r.listPanel->setGeometry(boxArea);
    r.list->setGeometry(0, 0, boxArea.width(), boxArea.height());
    r.list->setFont(boxFont);
    r.list->SetEntries(fillIn_->ShowsList(row) ? fillIn_->ListChoices() : QList<QByteArray>());
    r.capturePanel->setVisible(!fillIn_->ShowsList(row));
    r.listPanel->setVisible(fillIn_->ShowsList(row));
}

void FillInItemForm::ShowState() {
    for (int row = 1; row <= FillInItemModel::kRowCount; ++row) {
        const QString capture = DecodeCp1252(fillIn_->Capture(row));
        // setText moves the cursor to the end and drops the selection and undo history, so an edit
        // that already shows the right text is left alone.
        if (rows_[row - 1].edit->text() != capture) rows_[row - 1].edit->setText(capture);
        ShowRow(row);
    }
}

void FillInItemForm::ShowRow(int row) {
    RowControls& r = rows_[row - 1];
    r.list->setCurrentIndex(fillIn_->ListIndex(row));
    // The colours follow the answered flag, not the index: a row with index -1 can still be
    // answered and then takes the document's colours.
    if (fillIn_->ListAnswered(row)) r.list->SetColors(r.boxColor, r.boxTextColor);
    else r.list->SetColors(NeutralFill(), NeutralText());
}

}  // namespace veldan
