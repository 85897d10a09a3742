#include "items/HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "items/HtmlMarkup.h"
#include "items/PictureStore.h"

namespace veldan {
namespace {

constexpr char kStoreScheme[] = "veldan-store:";

// Pictures are named by their place in the label's source list, never by the SRC text itself:
// Qt's picture handler opens any file whose name it is given when the document has no resource
// of that name, and item texts are outside data.
class StoreTextDocument : public QTextDocument {
public:
    StoreTextDocument(const PictureStore* store, QStringList sources)
        : store_(store), sources_(std::move(sources)) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        const QString text = name.toString();
        if (type != QTextDocument::ImageResource || store_ == nullptr || !text.startsWith(QLatin1String(kStoreScheme)))
            return {};
        bool ok = false;
        const int index = text.mid(int(qstrlen(kStoreScheme))).toInt(&ok);
        if (!ok || index < 0 || index >= sources_.size()) return {};
        const QImage picture = store_->FindBySource(sources_.at(index));
        return picture.isNull() ? QVariant() : QVariant(picture);
    }

private:
    const PictureStore* store_;
    QStringList sources_;
};

// Replaces the SRC of every <IMG> by its index in `sources`; pictures the store does not hold are
// left out, as is an <IMG> without a SRC.
QString RouteImagesToStore(const QString& html, const PictureStore* store, QStringList& sources) {
    static const QRegularExpression kImage(QStringLiteral(R"re(<\s*img\b[^>]*>)re"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kSource(QStringLiteral(R"re(\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = kImage.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch image = it.next();
        out += QStringView(html).mid(last, image.capturedStart() - last);
        last = image.capturedEnd();
        QString tag = image.captured(0);
        const QRegularExpressionMatch source = kSource.match(tag);
        if (!source.hasMatch()) continue;
        QString name = source.captured(1) + source.captured(2) + source.captured(3);
        if (store == nullptr || store->FindBySource(name).isNull()) continue;
        const QString routed = QStringLiteral("src=\"%1%2\"").arg(QLatin1String(kStoreScheme)).arg(sources.size());
        sources.append(name);
        tag.replace(source.capturedStart(), source.capturedLength(), routed);
        out += tag;
    }
    out += QStringView(html).mid(last);
    return out;
}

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

void HtmlLabel::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    document_->setTextWidth(wordWrap_ ? width() : -1);
    update();
}

void HtmlLabel::SetTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void HtmlLabel::Rebuild() {
    // A new document each time: the old one caches the pictures it has already asked for.
    QStringList sources;
    const QString html = RouteImagesToStore(ItemHtmlToRichText(markup_), pictures_, sources);
    document_ = std::make_unique<StoreTextDocument>(pictures_, sources);
    document_->setDocumentMargin(1);
    document_->setDefaultFont(font());
    document_->setHtml(html);
    document_->setTextWidth(wordWrap_ ? width() : -1);
    update();
}

QString HtmlLabel::LinkAt(const QPoint& position) const {
    return document_->documentLayout()->anchorAt(position);
}

QRect HtmlLabel::LinkRect(const QString& target) const {
    QRectF area;
    const QAbstractTextDocumentLayout* layout = document_->documentLayout();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines == nullptr) continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != target)
                continue;
            const int start = fragment.position() - block.position();
            const int end = start + fragment.length();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const int from = qMax(start, line.textStart());
                const int to = qMin(end, line.textStart() + line.textLength());
                if (from >= to) continue;
                const qreal x1 = line.cursorToX(from);
                const qreal x2 = line.cursorToX(to);
                area |= QRectF(origin.x() + qMin(x1, x2), origin.y() + line.y(), qAbs(x2 - x1), line.height());
            }
        }
    }
    return area.toAlignedRect();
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
    document_->setTextWidth(wordWrap_ ? width() : -1);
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
