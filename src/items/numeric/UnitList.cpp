/*
 * Shows a drop-down list of units whose HTML markup, such as superscripts, stays visible. SetUnits
 * converts each unit once and stores the rich text beside the plain item text. The closed box
 * (paintEvent) and the open list (RichItemDelegate) read that rich text back and draw it through
 * DrawRichLine, so both look alike. The delegate is installed by PreparePopup, apart from the
 * filling of the list.
 */
#include "items/numeric/UnitList.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include "items/HtmlMarkup.h"

namespace veldan {
namespace {

constexpr int kRichTextRole = Qt::UserRole + 1;
constexpr int kTextMargin = 4;
constexpr int kArrowWidth = 14;

// Lays `richText` out in `font` and `color`, one line, no document margin.
void PrepareDocument(QTextDocument& document, const QString& richText, const QFont& font, const QColor& color) {
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    // The default style sheet affects only HTML set after it, so this must come before setHtml or
    // the text would not take the colour.
    document.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(color.name()));
    document.setHtml(QStringLiteral("<body>") + richText + QStringLiteral("</body>"));
}

void DrawRichLine(QPainter& painter, const QRect& area, const QString& richText, const QFont& font, const QColor& color) {
    QTextDocument document;
    PrepareDocument(document, richText, font, color);
    painter.save();
    // Centres the line vertically: a document 14 pixels high in an area of 20 starts 3 pixels
    // down. The clip below is given in the moved coordinates, hence its origin at 0, and cuts off
    // text wider than the area.
    painter.translate(area.left(), area.top() + (area.height() - document.size().height()) / 2);
    painter.setClipRect(QRectF(0, 0, area.width(), document.size().height()));
    document.drawContents(&painter);
    painter.restore();
}

// The open list's items as rich text.
class RichItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QColor color = selected ? option.palette.highlightedText().color() : option.palette.text().color();
        DrawRichLine(*painter, option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0), index.data(kRichTextRole).toString(),
                     option.font, color);
    }

    // Measures with the same document setup as paint; the colour does not affect the size. The 6
    // extra pixels leave 3 above and 3 below, because DrawRichLine centres the line.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextDocument document;
        PrepareDocument(document, index.data(kRichTextRole).toString(), option.font, Qt::black);
        return QSize(int(document.idealWidth()) + 2 * kTextMargin, int(document.size().height()) + 6);
    }
};

}  // namespace

UnitList::UnitList(QWidget* parent) : LazyPopupComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void UnitList::PreparePopup() { setItemDelegate(new RichItemDelegate(this)); }

void UnitList::SetUnits(const QByteArrayList& units) {
    // Clearing and refilling move the current index; blocked signals keep listeners from seeing
    // those passing values. The final change to -1 is silent too.
    const QSignalBlocker quiet(this);
    clear();
    for (const QByteArray& unit : units) {
        const QString richText = ItemHtmlToRichText(unit);
        QTextDocument plain;
        plain.setHtml(richText);
        // The item text proper is plain, so "m<SUP>2</SUP>" is stored here as "m2"; the markup
        // survives only under kRichTextRole.
        addItem(plain.toPlainText());
        setItemData(count() - 1, richText, kRichTextRole);
    }
    // Filling an empty combo box can select its first item, so the choice is removed last.
    setCurrentIndex(-1);
}

void UnitList::SetPrompt(const QByteArray& prompt) {
    prompt_ = prompt;
    setPlaceholderText(QString::fromLatin1(prompt));
    update();
}

void UnitList::SetColors(const QColor& background, const QColor& text) {
    background_ = background;
    text_ = text;
    update();
}

void UnitList::SetListHeight(int height) { listHeight_ = std::max(height, 20); }

QSize UnitList::sizeHint() const { return QSize(150, fontMetrics().height() + 8); }

void UnitList::showPopup() {
    LazyPopupComboBox::showPopup();
    // The popup has its final size only once the base class has shown it. It is only ever made
    // smaller, so a short list keeps its natural height.
    if (QWidget* popup = view()->window(); popup && popup->height() > listHeight_) popup->resize(popup->width(), listHeight_);
}

void UnitList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, background_);
    painter.setPen(QPen(hasFocus() ? QColor(0xF8, 0xFA, 0xFC) : background_.darker(140), hasFocus() ? 2 : 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    // Leaves room for the arrow: in a box 100 pixels wide the text gets 78, starting at 4.
    const QRect textArea = box.adjusted(kTextMargin, 1, -kArrowWidth - kTextMargin, -1);
    const QString richText = currentIndex() >= 0 ? itemData(currentIndex(), kRichTextRole).toString()
                                                 : ItemHtmlToRichText(prompt_);
    DrawRichLine(painter, textArea, richText, font(), text_);

    // The drop-down arrow.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(text_);
    // In that same box the arrow is centred at x = 90 and spans 86 to 94, clear of the text.
    const QPointF centre(box.right() - kArrowWidth / 2.0 - 2, box.center().y() + 1);
    painter.drawPolygon(QPolygonF({centre + QPointF(-4, -2), centre + QPointF(4, -2), centre + QPointF(0, 3)}));
}

}  // namespace veldan
