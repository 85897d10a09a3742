/*
 * Builds a row of caption, framed numeric box and units label, and places its parts again when a
 * text, the caption width, the size or the font changes. The constructor only creates the widgets,
 * each owned by its Qt parent. LayOutParts does all the placing from the row's current size,
 * boxSize_ and captionWidth_, so the setters can be called in any order.
 */
#include "items/numeric/AnswerRow.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>

#include "items/HtmlLabel.h"
#include "items/numeric/NumericBox.h"

namespace veldan {
namespace {

// Room around the box for its border shape.
constexpr int kBorder = 3;

// The rounded frame drawn around the box, like a bevel around a display.
class BorderShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xB0, 0xB8, 0xC4), 1.5));
        painter.setBrush(QColor(0x1E, 0x22, 0x28));
        // The inset is half the 1.5 pen width, so the whole stroke falls inside the widget and is
        // not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
};

// Puts `label` in `part`, as tall as its text (at most the part's height) and centred vertically.
void CentreVertically(HtmlLabel* label, const QWidget* part) {
    // The label takes its final width before ContentHeight is asked. In a part 40 high, a text of
    // 18 ends up at top 11; a text of 60 is cut to 40 at top 0.
    label->setGeometry(0, 0, part->width(), part->height());
    const int height = std::min(label->ContentHeight(), part->height());
    label->setGeometry(0, (part->height() - height) / 2, part->width(), height);
}

}  // namespace

AnswerRow::AnswerRow(const QSize& boxSize, const QString& unitsLabelName, QWidget* parent)
    : QWidget(parent), boxSize_(boxSize) {
    setObjectName(QStringLiteral("pnlRespuesta"));
    setAttribute(Qt::WA_TranslucentBackground);

    captionPart_ = new QWidget(this);
    captionPart_->setObjectName(QStringLiteral("pnlTextoRespuesta"));
    caption_ = new HtmlLabel(captionPart_);
    caption_->setObjectName(QStringLiteral("lblRespuesta"));

    boxPart_ = new BorderShape(this);
    boxPart_->setObjectName(QStringLiteral("pnlEdit"));
    box_ = new NumericBox(boxPart_);
    box_->setObjectName(QStringLiteral("edValorC"));
    // The box keeps the program's own small type, whatever font the row takes.
    box_->setFont(QFont(font().family(), 9, QFont::Bold));

    unitsPart_ = new QWidget(this);
    unitsPart_->setObjectName(QStringLiteral("pnlUnidades"));
    units_ = new HtmlLabel(unitsPart_);
    units_->setObjectName(unitsLabelName);
}

void AnswerRow::SetCaption(const QByteArray& markup) {
    caption_->SetMarkup(markup);
    LayOutParts();
}

void AnswerRow::SetUnits(const QByteArray& markup) {
    units_->SetMarkup(markup);
    LayOutParts();
}

// Colour changes no sizes, so there is no new layout here.
void AnswerRow::SetTextColor(const QColor& color) {
    caption_->SetTextColor(color);
    units_->SetTextColor(color);
}

void AnswerRow::SetCaptionWidth(int width) {
    captionWidth_ = std::max(width, 0);
    LayOutParts();
}

void AnswerRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutParts();
}

void AnswerRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) LayOutParts();
}

void AnswerRow::LayOutParts() {
    const int h = height();
    captionPart_->setGeometry(0, 0, captionWidth_, h);
    CentreVertically(caption_, captionPart_);

    const QSize part = boxSize_ + QSize(2 * kBorder, 2 * kBorder);
    // In a row lower than the framed box the top is negative, and the frame is clipped equally
    // above and below.
    boxPart_->setGeometry(captionWidth_ + 1, (h - part.height()) / 2, part.width(), part.height());
    box_->setGeometry(kBorder, kBorder, boxSize_.width(), boxSize_.height());

    // QRect::right() is the last column inside, so + 2 leaves one column free. With a caption of
    // 100 and a box 60 wide, the frame covers 101 to 166 and the units start at 168.
    const int unitsLeft = boxPart_->geometry().right() + 2;
    unitsPart_->setGeometry(unitsLeft, 0, std::max(width() - unitsLeft, 0), h);
    CentreVertically(units_, unitsPart_);
}

}  // namespace veldan
