/*
 * Shows a sequence item as three HTML panels and a caption beside one text box, and hands the
 * candidate's edits of that box to the model. The constructor builds the widgets once; LayOutItem
 * places and fills them from the open document, and ShowState copies the model's answer into the
 * box. An edit passes the validator first and then TakeEdit, where the model may change the text
 * and the box is set to what the model holds. The answer is Windows-1252 bytes in the model and
 * Unicode in the box, so it is encoded one way and decoded the other.
 */
#include "items/numeric/SequenceTermItemForm.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>
#include <algorithm>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

constexpr int kBoxWidth = 55;
constexpr int kBoxHeight = 24;
constexpr int kBevel = 2;
constexpr int kCaptionGap = 6;

// Refuses control characters and what a Windows-1252 item document cannot store; upper case and
// length are the model's rule, applied to every edit.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*position*/) const override {
        for (const QChar c : input)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) return Invalid;
        // A character the code page lacks does not survive encoding and decoding, so the result
        // differs from the input: "Ñ" comes back and is accepted, a Greek "Ω" does not and is
        // refused. Invalid, unlike Intermediate, makes the line edit drop the edit at once.
        return DecodeCp1252(EncodeCp1252(input)) == input ? Acceptable : Invalid;
    }
};

// The text box; its frame repaints when the focus comes or goes.
class TermBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The focus frame is painted by the parent panel, so the parent has to be told to repaint. The
    // box must therefore always have a parent widget.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        parentWidget()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        parentWidget()->update();
    }
};

// The bevelled frame of the box, in the border colour; a light frame marks the box's focus.
class BevelPanel : public QWidget {
public:
    using QWidget::QWidget;
    QColor border = Qt::gray;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // The box is looked up at each paint, so the panel needs no pointer to it; without a box,
        // or without focus, the bevel is drawn.
        const QLineEdit* box = findChild<QLineEdit*>();
        if (box != nullptr && box->hasFocus()) {
            painter.fillRect(rect(), QColor(0x7D, 0xD3, 0xFC));
            return;
        }
        painter.fillRect(rect(), border);
        // Light lines at the top and left and dark ones at the bottom and right make the frame
        // look raised. The dark lines come last and so own the two corners they share with the
        // light ones.
        painter.setPen(border.lighter(150));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(border.darker(150));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
};

// The box's own font keys (`CajaFontName`, ...) read as a layout block's font.
LayoutBlock BoxFontBlock(const pugi::xml_document& document) {
    // Only the font fields are filled; the position fields stay at their defaults, so this block
    // must not be used to place a widget.
    LayoutBlock block;
    block.fontName = ReadText("pantalla/pnlRespuesta/CajaFontName", document);
    block.fontColor = ColorFromText(ReadText("pantalla/pnlRespuesta/CajaFontColor", document));
    block.fontSize = ReadInt("pantalla/pnlRespuesta/CajaFontSize", document);
    block.fontBold = ReadFlag("pantalla/pnlRespuesta/CajaFontBold", document);
    block.fontItalic = ReadFlag("pantalla/pnlRespuesta/CajaFontItalic", document);
    block.fontUnderline = ReadFlag("pantalla/pnlRespuesta/CajaFontUnderline", document);
    return block;
}

}  // namespace

// The base owns the model made here and `term_` is a typed pointer to that same object, so the
// cast holds only while both name the same class.
SequenceTermItemForm::SequenceTermItemForm(QWidget* parent)
    : ItemForm(std::make_unique<SequenceTermItemModel>(), parent),
      term_(static_cast<SequenceTermItemModel*>(&MutableModel())) {
    // The two arrays run in parallel: the same index gives a panel's object name and the member
    // that receives it.
    const char* panels[] = {"pnlTexto", "pnlProblema", "pnlSucesion"};
    HtmlLabel** labels[] = {&pnlTexto_, &pnlProblema_, &pnlSucesion_};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new HtmlLabel(this);
        (*labels[i])->setObjectName(QLatin1String(panels[i]));
    }

    pnlRespuesta_ = new QWidget(this);
    pnlRespuesta_->setObjectName(QStringLiteral("pnlRespuesta"));
    pnlLeyenda_ = new QWidget(pnlRespuesta_);
    pnlLeyenda_->setObjectName(QStringLiteral("pnlLeyenda"));
    lblLeyenda_ = new HtmlLabel(pnlLeyenda_);
    lblLeyenda_->setObjectName(QStringLiteral("lblLeyenda"));
    lblLeyenda_->SetWordWrap(false);
    pnlValor_ = new BevelPanel(pnlRespuesta_);
    pnlValor_->setObjectName(QStringLiteral("pnlValor"));
    edValor_ = new TermBox(pnlValor_);
    edValor_->setObjectName(QStringLiteral("edValor"));
    edValor_->setFrame(false);
    edValor_->setAlignment(Qt::AlignCenter);
    edValor_->setMaxLength(SequenceTermItemModel::kBoxLength);
    edValor_->setValidator(new Cp1252Validator(edValor_));
    edValor_->setAccessibleName(QStringLiteral("Respuesta"));
    // The box sits one bevel inside its panel on each side, which leaves the frame visible: 55 by
    // 24 inside 59 by 28.
    edValor_->setGeometry(kBevel, kBevel, kBoxWidth, kBoxHeight);
    pnlValor_->resize(kBoxWidth + 2 * kBevel, kBoxHeight + 2 * kBevel);
    // textEdited fires for the user's edits but not for setText or clear. With textChanged,
    // showing or clearing an item would write back into the model.
    connect(edValor_, &QLineEdit::textEdited, this, &SequenceTermItemForm::TakeEdit);
}

void SequenceTermItemForm::ClearItem() {
    for (HtmlLabel* label : {pnlTexto_, pnlProblema_, pnlSucesion_, lblLeyenda_}) label->SetMarkup({});
    edValor_->clear();
}

void SequenceTermItemForm::LayOutItem() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(term_->BaseText());
    PlaceByBlock(pnlProblema_, "pnlProblema");
    pnlProblema_->SetMarkup(term_->ProblemText());
    PlaceByBlock(pnlSucesion_, "pnlSucesion");
    pnlSucesion_->SetMarkup(term_->Sequence());
    LayOutAnswerPanel();
}

void SequenceTermItemForm::LayOutAnswerPanel() {
    const LayoutBlock block = ReadLayoutBlock(Document(), "pnlRespuesta");
    lblLeyenda_->setFont(BlockFont(block, font()));
    lblLeyenda_->SetTextColor(ColorToQColor(block.fontColor));
    const QByteArray caption = ReadText("pantalla/pnlRespuesta/TextoLeyenda", Document());
    lblLeyenda_->SetMarkup(caption);

    const LayoutBlock boxFont = BoxFontBlock(Document());
    edValor_->setFont(BlockFont(boxFont, font()));
    QPalette colors = edValor_->palette();
    colors.setColor(QPalette::Base, ColorToQColor(ColorFromText(ReadText("pantalla/pnlRespuesta/CajaColor", Document()))));
    colors.setColor(QPalette::Text, ColorToQColor(boxFont.fontColor));
    edValor_->setPalette(colors);
    static_cast<BevelPanel*>(pnlValor_)->border =
        ColorToQColor(ColorFromText(ReadText("pantalla/pnlRespuesta/CajaColorBorde", Document())));

    // The panel has a place but no size: it is as wide as its caption and box.
    const int height = pnlValor_->height();
    // Stays 0 without a caption, so the box moves to the panel's left edge. A caption measuring 80
    // pixels gives 86 with the gap, and a panel 86 + 59 = 145 wide.
    int captionWidth = 0;
    pnlLeyenda_->setVisible(!caption.isEmpty());
    if (!caption.isEmpty()) {
        // Measured in bold, so that a caption marked bold still fits.
        QFont bold = lblLeyenda_->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(lblLeyenda_->PlainText()) + kCaptionGap;
        pnlLeyenda_->setGeometry(0, 0, captionWidth, height);
        // The cap keeps the centring offset from going negative: in a height of 28, content of 18
        // is placed at y 5, and content of 40 is cut to 28 at y 0.
        const int labelHeight = std::min(lblLeyenda_->ContentHeight(), height);
        lblLeyenda_->setGeometry(0, (height - labelHeight) / 2, captionWidth, labelHeight);
    }
    pnlValor_->move(captionWidth, 0);
    pnlRespuesta_->setGeometry(block.x, block.y, captionWidth + pnlValor_->width(), height);
}

void SequenceTermItemForm::TakeEdit(const QString& text) {
    term_->SetAnswerText(EncodeCp1252(text));
    const QString held = DecodeCp1252(term_->AnswerText());
    // The box is rewritten only when the model changed the text, for example "ab" to "AB", because
    // setText also clears the undo history and moves the cursor to the end.
    if (held != text) {
        // Taken before setText moves it, so that typing in the middle of a term continues there;
        // the limit below covers a held text shorter than the typed one.
        const int cursor = edValor_->cursorPosition();
        edValor_->setText(held);
        edValor_->setCursorPosition(std::min(cursor, int(held.size())));
    }
}

void SequenceTermItemForm::ShowState() { edValor_->setText(DecodeCp1252(term_->AnswerText())); }

}  // namespace veldan
