/*
 * Paints a board box from its BoxLook. SetLook stores the look and turns the caption markup into a
 * text document, LayOutCaption gives that document its wrap width, and PaintLook draws the fill,
 * the figure and the caption in that order. The width is applied again on every resize, so look
 * and size may be set in either order.
 */
#include "items/dragdrop/SlotBox.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include "base/TextUtils.h"
#include "items/HtmlMarkup.h"
#include "items/PictureView.h"

namespace veldan {
namespace {

// Pixels kept free at the left and right of the caption, and above it when it stands at the top.
constexpr int kCaptionInset = 3;

Qt::Alignment HorizontalAlignment(CaptionPlacement placement) {
    switch (placement) {
        case CaptionPlacement::CentreLeft:
        // Special aligns left because its offset gives the caption's top-left corner; the centred
        // placements fall to the default.
        case CaptionPlacement::TopLeft:
        case CaptionPlacement::Special:
            return Qt::AlignLeft;
        case CaptionPlacement::CentreRight:
        case CaptionPlacement::TopRight:
            return Qt::AlignRight;
        default:
            return Qt::AlignHCenter;
    }
}

bool VerticallyCentred(CaptionPlacement placement) {
    return placement == CaptionPlacement::CentreLeft || placement == CaptionPlacement::Centre ||
           placement == CaptionPlacement::CentreRight;
}

}  // namespace

// The comparison is exact, including case. "Arriba Centro" needs no test of its own: it reaches
// the final return together with empty and unknown texts.
CaptionPlacement CaptionPlacementFromText(const QByteArray& text) {
    if (text == "Centro Izquierda") return CaptionPlacement::CentreLeft;
    if (text == "Centro Centro") return CaptionPlacement::Centre;
    if (text == "Centro Derecha") return CaptionPlacement::CentreRight;
    if (text == "Arriba Izquierda") return CaptionPlacement::TopLeft;
    if (text == "Arriba Derecha") return CaptionPlacement::TopRight;
    if (text == "Especial") return CaptionPlacement::Special;
    return CaptionPlacement::TopCentre;
}

// Without a tag or an entity the bytes only need decoding. Both paths collapse white space, so
// line breaks in the markup become single spaces either way.
QString PlainCaption(const QByteArray& markup) {
    // Most captions are plain words: no need to lay out rich text for them.
    if (!markup.contains('<') && !markup.contains('&')) return DecodeCp1252(markup).simplified();
    QTextDocument document;
    document.setHtml(ItemHtmlToRichText(markup));
    return document.toPlainText().simplified();
}

SlotBox::SlotBox(QWidget* parent) : QWidget(parent) {
    // The parent shows through wherever the look paints nothing, such as a box without picture or
    // fill.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

SlotBox::~SlotBox() = default;

QString SlotBox::CaptionText() const { return caption_ ? caption_->toPlainText().simplified() : QString(); }

void SlotBox::SetLook(const BoxLook& look) {
    look_ = look;
    // An empty caption leaves caption_ null, which the layout, paint and text methods take to mean
    // that there is nothing to show.
    caption_.reset();
    if (!look_.caption.isEmpty()) {
        caption_ = std::make_unique<QTextDocument>();
        // The document's own margin is removed because the inset is added in LayOutCaption and
        // CaptionOrigin; keeping it would count the space twice.
        caption_->setDocumentMargin(0);
        caption_->setDefaultFont(look_.font);
        QTextOption option(HorizontalAlignment(look_.placement));
        option.setWrapMode(QTextOption::WordWrap);
        caption_->setDefaultTextOption(option);
        caption_->setHtml(ItemHtmlToRichText(look_.caption));
    }
    LayOutCaption();
    update();
}

void SlotBox::resizeEvent(QResizeEvent* event) {
    LayOutCaption();
    QWidget::resizeEvent(event);
}

void SlotBox::LayOutCaption() {
    // Only the width here: the caption is laid out when it is first painted, so a box that gets
    // its look before its size lays its caption out once.
    if (!caption_) return;
    // A box 100 wide leaves 94 for the text; with Special at x = 30 it leaves 70, up to the right
    // edge. The minimum of 1 matters because a negative text width would turn wrapping off.
    const int inset = look_.placement == CaptionPlacement::Special ? look_.captionOffset.x() : 2 * kCaptionInset;
    caption_->setTextWidth(std::max(1, width() - inset));
}

QPointF SlotBox::CaptionOrigin() const {
    if (look_.placement == CaptionPlacement::Special) return look_.captionOffset;
    // Asking for the size forces the layout. A caption 20 high in a box 60 high starts at 20; one
    // 80 high starts at -10 and is clipped equally at top and bottom.
    const qreal top = VerticallyCentred(look_.placement) ? (height() - caption_->size().height()) / 2 : kCaptionInset;
    return QPointF(kCaptionInset, top);
}

void SlotBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintLook(painter);
}

void SlotBox::PaintLook(QPainter& painter) {
    const QRectF area = rect();
    if (look_.shadowOnly) {
        painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
        painter.setBrush(QColor(0, 0, 0, 25));
        // In a box 100 by 50 the outline runs from 1.5 to 99.5 across and to 49.5 down. The half
        // pixels centre the one-pixel pen on whole pixels.
        painter.drawRect(area.adjusted(1.5, 1.5, -0.5, -0.5));
        return;
    }
    if (!look_.picture.isNull()) {
        // Boxes of one kind share their picture: it is stretched once for all of them.
        painter.drawImage(QPoint(0, 0), StretchedPicture(look_.picture, size(), painter.device()->devicePixelRatioF()));
    } else if (look_.fill.isValid()) {
        // Only rounded corners need smoothing; the straight outline already falls on whole pixels.
        painter.setRenderHint(QPainter::Antialiasing, RoundedFill());
        painter.setPen(QPen(look_.fill.darker(135), 1));
        painter.setBrush(look_.fill);
        if (RoundedFill())
            painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        else
            painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!look_.figure.isNull()) painter.drawImage(look_.figurePosition, look_.figure);
    if (caption_) {
        // Save and restore keep the clip and the shift away from marks that a subclass paints
        // afterwards with the same painter.
        painter.save();
        painter.setClipRect(rect());
        painter.translate(CaptionOrigin());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        // The palette colour applies to text whose markup sets no colour of its own.
        context.palette.setColor(QPalette::Text, look_.captionColor);
        caption_->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

}  // namespace veldan
