#include "items/HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "items/HtmlLabelAccessible.h"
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
    InstallHtmlLabelAccessibility();
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // No document yet: forms make many labels, most of them before their texts are known, and a
    // label's first markup brings a document of its own (see Rebuild).
}

QTextDocument& HtmlLabel::Document() const {
    if (!document_) document_ = NewDocument(pictures_, {});
    return *document_;
}

std::shared_ptr<QTextDocument> HtmlLabel::NewDocument(const PictureStore* store, const QStringList& sources) const {
    auto document = std::make_shared<StoreTextDocument>(store, sources);
    document->setDocumentMargin(1);
    document->setDefaultFont(font());
    document->setTextWidth(wordWrap_ ? width() : -1);
    return document;
}

std::shared_ptr<QTextDocument> HtmlLabel::NewDocument(const PictureStore* store, const QStringList& sources,
                                                      const QString& html, const QString& styleSheet) const {
    std::shared_ptr<QTextDocument> document = NewDocument(store, sources);
    if (!styleSheet.isEmpty()) document->setDefaultStyleSheet(styleSheet);
    document->setHtml(html);
    return document;
}

namespace {

// Documents shared by labels that do not wrap and show no pictures, by font, style sheet and
// rich text; such a document depends on nothing else, and its layout neither. The most recent ones
// are kept for the next forms; they go before the application's fonts do.
using SharedDocuments = QCache<QString, std::shared_ptr<QTextDocument>>;
constexpr int kSharedDocumentCount = 64;

SharedDocuments& KeptDocuments() {
    // Never destroyed with the other statics: a document must not outlive the fonts, and the
    // application clears the cache (ForgetKeptDocuments) while they are still there.
    static auto* documents = new SharedDocuments(kSharedDocumentCount);
    return *documents;
}

bool keptDocumentsCleanedAtExit = false;

void ForgetKeptDocuments() {
    KeptDocuments().clear();
    keptDocumentsCleanedAtExit = false;
}

}  // namespace

std::shared_ptr<QTextDocument> HtmlLabel::SharedDocument(const QString& html, const QString& styleSheet) const {
    const QString key = font().toString() + u'\x1F' + styleSheet + u'\x1F' + html;
    if (const std::shared_ptr<QTextDocument>* kept = KeptDocuments().object(key)) return *kept;
    // Without pictures the document asks no store, and it may outlive this label's.
    std::shared_ptr<QTextDocument> document = NewDocument(nullptr, {}, html, styleSheet);
    if (document->isEmpty()) return document;  // an empty label follows its font (see Rebuild)
    if (!keptDocumentsCleanedAtExit) {
        qAddPostRoutine(&ForgetKeptDocuments);
        keptDocumentsCleanedAtExit = true;
    }
    KeptDocuments().insert(key, new std::shared_ptr<QTextDocument>(document));
    return document;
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
    FollowWidth();
    update();
}

void HtmlLabel::SetTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void HtmlLabel::SetBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    update();
}

void HtmlLabel::SetLinkStyle(const QColor& color, const QColor& hoverColor, bool underline) {
    linkStyled_ = true;
    linkColor_ = color;
    hoverColor_ = hoverColor;
    linkUnderline_ = underline;
    Rebuild();
}

void HtmlLabel::SetLinkColor(const QString& target, const QColor& color) {
    if (color.isValid()) linkColors_.insert(target, color);
    else linkColors_.remove(target);
    update();
}

void HtmlLabel::Rebuild() {
    if (markup_.isEmpty()) {
        // Nothing to read: an empty label follows only its font (the height of its one empty
        // line). Forms make and empty many labels and set their fonts before their texts; each
        // font change or emptying would otherwise build a whole new document. A label emptied of
        // a text lets its document go and gets an empty one when it is asked (Document()).
        if (document_ && document_.use_count() == 1 && document_->isEmpty())
            document_->setDefaultFont(font());
        else
            document_.reset();
        links_.clear();
        if (!hoveredLink_.isEmpty()) SetHoveredLink({});
        UpdateFocusPolicy();
        update();
        return;
    }
    QStringList sources;
    const QString html = RouteImagesToStore(ItemHtmlToRichText(markup_), pictures_, sources);
    QString styleSheet;
    if (linkStyled_) {
        QString style = linkUnderline_ ? QStringLiteral("text-decoration: underline;") : QStringLiteral("text-decoration: none;");
        if (linkColor_.isValid()) style += QStringLiteral(" color: %1;").arg(linkColor_.name());
        styleSheet = QStringLiteral("a { %1 }").arg(style);
    }
    // A label that does not wrap and shows no pictures takes the document of any label before it
    // with the same text and font (every form's header strip); the others get a new document each
    // time, as the old one caches the pictures it has already asked for.
    document_ = !wordWrap_ && sources.isEmpty() ? SharedDocument(html, styleSheet)
                                                     : NewDocument(pictures_, sources, html, styleSheet);
    CollectLinks();
    if (!hoveredLink_.isEmpty() && IndexOfLink(hoveredLink_) < 0) SetHoveredLink({});
    UpdateFocusPolicy();
    update();
}

void HtmlLabel::CollectLinks() {
    links_.clear();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // Fragments split by formatting inside one link continue its run.
            if (!links_.isEmpty() && links_.last().target == format.anchorHref() && links_.last().end == start)
                links_.last().end = end;
            else
                links_.append({format.anchorHref(), start, end});
        }
    }
}

QString HtmlLabel::LinkAt(const QPoint& position) const {
    return Document().documentLayout()->anchorAt(position);
}

QRect HtmlLabel::LinkRect(const QString& target) const {
    QRectF area;
    const QAbstractTextDocumentLayout* layout = Document().documentLayout();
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

QString HtmlLabel::LinkTarget(int index) const {
    return index >= 0 && index < links_.size() ? links_.at(index).target : QString();
}

QString HtmlLabel::LinkText(int index) const {
    if (index < 0 || index >= links_.size()) return {};
    const LinkRun& run = links_.at(index);
    QTextCursor cursor(document_.get());
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::LineSeparator, QLatin1Char(' ')).trimmed();
}

QList<QRectF> HtmlLabel::RunRects(const LinkRun& run) const {
    // The document lays itself out lazily: without this, a label rebuilt since its last paint
    // has blocks without lines.
    document_->documentLayout()->documentSize();
    QList<QRectF> rects;
    for (QTextBlock block = document_->findBlock(run.start); block.isValid() && block.position() < run.end;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr) continue;
        const int from = qMax(run.start, block.position()) - block.position();
        const int to = qMin(run.end, block.position() + block.length()) - block.position();
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            if (to <= lineStart || from >= lineEnd) continue;
            const qreal x1 = line.cursorToX(qMax(from, lineStart));
            const qreal x2 = line.cursorToX(qMin(to, lineEnd));
            rects.append(QRectF(qMin(x1, x2), line.y(), qAbs(x2 - x1), line.height()).translated(layout->position()));
        }
    }
    return rects;
}

QRect HtmlLabel::LinkRect(int index) const {
    if (index < 0 || index >= links_.size()) return {};
    QRectF united;
    for (const QRectF& rect : RunRects(links_.at(index))) united = united.united(rect);
    return united.toAlignedRect();
}

int HtmlLabel::IndexOfLink(const QString& target) const {
    for (int index = 0; index < links_.size(); ++index)
        if (links_.at(index).target == target) return index;
    return -1;
}

void HtmlLabel::SetLinksFocusable(bool focusable) {
    linksFocusable_ = focusable;
    UpdateFocusPolicy();
}

bool HtmlLabel::TakesFocus() const { return linksFocusable_ && !links_.isEmpty(); }

void HtmlLabel::UpdateFocusPolicy() {
    if (links_.isEmpty()) focusedLink_ = -1;
    else focusedLink_ = qBound(0, focusedLink_, int(links_.size()) - 1);
    setFocusPolicy(TakesFocus() ? Qt::StrongFocus : Qt::NoFocus);
    if (hasFocus() && focusPolicy() == Qt::NoFocus) focusNextPrevChild(true);
}

void HtmlLabel::SetFocusedLink(int index) {
    if (index < 0 || index >= links_.size() || index == focusedLink_) return;
    focusedLink_ = index;
    update();
    NotifyFocusedLink();
}

void HtmlLabel::NotifyFocusedLink() {
    if (!hasFocus() || focusedLink_ < 0 || !QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(focusedLink_);
    QAccessible::updateAccessibility(&event);
}

QString HtmlLabel::LinkDescription(int index) const {
    const QString text = LinkText(index);
    return describer_ ? describer_(LinkTarget(index), text) : text;
}

QString HtmlLabel::PlainText() const { return Document().toPlainText(); }

int HtmlLabel::ContentHeight() const { return qCeil(Document().size().height()); }

void HtmlLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setClipRect(rect());
    if (backgroundColor_.isValid()) painter.fillRect(rect(), backgroundColor_);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, textColor_);
    context.clip = rect();
    // Link colours are painted as selections, so the document (and its links) stays as it is.
    for (const LinkRun& run : links_) {
        QColor color = linkColors_.value(run.target);
        if (hoverColor_.isValid() && run.target == hoveredLink_ && isEnabled()) color = hoverColor_;
        if (!color.isValid()) continue;
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(document_.get());
        selection.cursor.setPosition(run.start);
        selection.cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        selection.format.setForeground(color);
        context.selections.append(selection);
    }
    // A label that never had a text has no document, and an empty one draws nothing.
    if (document_) document_->documentLayout()->draw(&painter, context);

    if (hasFocus() && focusedLink_ >= 0 && focusedLink_ < links_.size()) {
        QPen pen(textColor_, 1, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const QRectF& rect : RunRects(links_.at(focusedLink_))) painter.drawRect(rect.adjusted(-1, 0, 0, -1));
    }
}

void HtmlLabel::FollowWidth() {
    // A document lays itself out afresh on every new text width, even an equal one: a label
    // sized to its text (ContentHeight, then a new height) would lay out twice.
    const qreal wanted = wordWrap_ ? width() : -1;
    if (!document_ || document_->textWidth() == wanted) return;
    // Only a label without word wrap shares its document (and never an empty one).
    if (document_.use_count() > 1) Rebuild();
    else document_->setTextWidth(wanted);
}

void HtmlLabel::resizeEvent(QResizeEvent* event) {
    FollowWidth();
    QWidget::resizeEvent(event);
}

void HtmlLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) Rebuild();
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        SetHoveredLink({});
        UpdateCursor(false);
    }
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
    const QPoint position = event->position().toPoint();
    const QString link = rect().contains(position) ? LinkAt(position) : QString();
    UpdateCursor(!link.isEmpty());
    SetHoveredLink(link);
    QWidget::mouseMoveEvent(event);
}

void HtmlLabel::leaveEvent(QEvent* event) {
    SetHoveredLink({});
    UpdateCursor(false);
    QWidget::leaveEvent(event);
}

void HtmlLabel::SetHoveredLink(const QString& target) {
    if (target == hoveredLink_) return;
    hoveredLink_ = target;
    if (hoverColor_.isValid()) update();
    emit linkHovered(target);
}

void HtmlLabel::UpdateCursor(bool overLink) {
    if (overLink && !overridingCursor_) {
        restCursor_ = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
        setCursor(Qt::PointingHandCursor);
        overridingCursor_ = true;
    } else if (!overLink && overridingCursor_) {
        if (restCursor_) setCursor(*restCursor_);
        else unsetCursor();
        overridingCursor_ = false;
    }
}

void HtmlLabel::keyPressEvent(QKeyEvent* event) {
    if (!linksFocusable_ || focusedLink_ < 0) return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit linkActivated(links_.at(focusedLink_).target);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetFocusedLink(focusedLink_ - 1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetFocusedLink(focusedLink_ + 1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void HtmlLabel::focusInEvent(QFocusEvent* event) {
    if (!links_.isEmpty()) {
        if (event->reason() == Qt::TabFocusReason) focusedLink_ = 0;
        else if (event->reason() == Qt::BacktabFocusReason) focusedLink_ = int(links_.size()) - 1;
    }
    update();
    QWidget::focusInEvent(event);
    NotifyFocusedLink();
}

void HtmlLabel::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

bool HtmlLabel::focusNextPrevChild(bool next) {
    // Tab walks the label's own links first; focus leaves the label after the last one.
    if (linksFocusable_ && hasFocus()) {
        const int index = focusedLink_ + (next ? 1 : -1);
        if (index >= 0 && index < links_.size()) {
            SetFocusedLink(index);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

}  // namespace veldan
