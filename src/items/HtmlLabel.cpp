#include "items/HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include "items/HtmlMarkup.h"
#include "items/PictureStore.h"

namespace veldan {
namespace {

// A text document that takes pictures from the label's picture store only. The default document
// would read any file or resource an <IMG SRC> or a style sheet link names.
class StoreTextDocument : public QTextDocument {
public:
    explicit StoreTextDocument(const PictureStore* const* store) : store_(store) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::ImageResource || *store_ == nullptr) return {};
        const QImage picture = (*store_)->FindBySource(name.toString());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }

private:
    const PictureStore* const* store_;
};

}  // namespace

HtmlLabel::HtmlLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    Rebuild();
}

HtmlLabel::~HtmlLabel() = default;

void HtmlLabel::SetMarkup(const QByteArray& markup) {
    markup_ = markup;
    Rebuild();
}

void HtmlLabel::SetPictureStore(const PictureStore* store) {
    pictures_ = store;
    Rebuild();
}

void HtmlLabel::SetTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void HtmlLabel::Rebuild() {
    // A new document each time: the old one caches the pictures it has already asked for.
    document_ = std::make_unique<StoreTextDocument>(&pictures_);
    document_->setDocumentMargin(1);
    document_->setDefaultFont(font());
    document_->setHtml(ItemHtmlToRichText(markup_));
    document_->setTextWidth(width());
    update();
}

QString HtmlLabel::LinkAt(const QPoint& position) const {
    return document_->documentLayout()->anchorAt(position);
}

QString HtmlLabel::PlainText() const { return document_->toPlainText(); }

int HtmlLabel::ContentHeight() const { return qCeil(document_->size().height()); }

void HtmlLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setClipRect(rect());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, textColor_);
    context.clip = rect();
    document_->documentLayout()->draw(&painter, context);
}

void HtmlLabel::resizeEvent(QResizeEvent* event) {
    document_->setTextWidth(width());
    QWidget::resizeEvent(event);
}

void HtmlLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) Rebuild();
    QWidget::changeEvent(event);
}

void HtmlLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    pressedLink_ = LinkAt(event->position().toPoint());
}

void HtmlLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    const QPoint position = event->position().toPoint();
    if (!rect().contains(position)) return;
    // A link counts only when the button goes down and up on the same link.
    const QString link = LinkAt(position);
    if (!link.isEmpty() && link == pressedLink_) emit linkClicked(link);
    emit clicked();
}

void HtmlLabel::mouseMoveEvent(QMouseEvent* event) {
    const bool overLink = !LinkAt(event->position().toPoint()).isEmpty();
    if (overLink && !overridingCursor_) {
        restCursor_ = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
        setCursor(Qt::PointingHandCursor);
        overridingCursor_ = true;
    } else if (!overLink && overridingCursor_) {
        if (restCursor_) setCursor(*restCursor_);
        else unsetCursor();
        overridingCursor_ = false;
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace veldan
