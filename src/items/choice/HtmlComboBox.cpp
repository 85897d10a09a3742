/*
 * Stores rich-text entries for a drop-down list and paints them in the closed box and in the open
 * list. SetEntries keeps each entry twice, as plain item text and as the raw mark-up under
 * kMarkupRole; the delegate and paintEvent both pass that mark-up to DrawMarkup. The delegate asks
 * the box for its two colours on each paint, but the list view's palette is a separate copy that
 * ColorPopup must refresh, from PreparePopup or from SetColors.
 */
#include "items/choice/HtmlComboBox.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QtMath>

#include "base/TextUtils.h"
#include "items/HtmlMarkup.h"

namespace veldan {
namespace {

constexpr int kMarkupRole = Qt::UserRole + 1;
constexpr int kPadding = 4;

// Draws `markup` left-aligned and vertically centred in `area`, in `color` where the mark-up does
// not colour it.
void DrawMarkup(QPainter& painter, const QRect& area, const QByteArray& markup, const QFont& font, const QColor& color) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setHtml(ItemHtmlToRichText(markup));
    document.setTextWidth(area.width());
    // Text taller than the area starts at its top, so the first line stays visible. In an area 20
    // high, a text of height 12 starts 4 down and one of height 30 starts at 0.
    const qreal top = area.top() + qMax<qreal>(0, (area.height() - document.size().height()) / 2);
    painter.save();
    painter.setClipRect(area);
    painter.translate(area.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout takes its default text colour from this palette, not from the painter's pen.
    context.palette.setColor(QPalette::Text, color);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

class MarkupDelegate : public QStyledItemDelegate {
public:
    explicit MarkupDelegate(HtmlComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A highlighted row swaps the two colours, so its text keeps the same contrast.
        const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        painter->fillRect(option.rect, highlighted ? box_->TextColor() : box_->FillColor());
        DrawMarkup(*painter, option.rect.adjusted(kPadding, 0, -kPadding, 0), index.data(kMarkupRole).toByteArray(),
                   option.font, highlighted ? box_->FillColor() : box_->TextColor());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(option.font);
        document.setHtml(ItemHtmlToRichText(index.data(kMarkupRole).toByteArray()));
        // Wraps at the width paint() leaves for text in a row as wide as the box: 92 for a box of
        // 100. The floor of 40 keeps a very narrow box from producing extremely tall rows.
        document.setTextWidth(qMax(40, box_->width() - 2 * kPadding));
        return QSize(box_->width(), qCeil(document.size().height()) + 2 * kPadding);
    }

private:
    HtmlComboBox* box_;
};

}  // namespace

HtmlComboBox::HtmlComboBox(QWidget* parent) : LazyPopupComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void HtmlComboBox::PreparePopup() {
    // setItemDelegate does not take ownership; the delegate is freed as a child of the box.
    setItemDelegate(new MarkupDelegate(this));
    if (fill_.isValid() || text_.isValid()) ColorPopup();
}

void HtmlComboBox::ColorPopup() {
    QPalette colors = view()->palette();
    colors.setColor(QPalette::Base, fill_);
    colors.setColor(QPalette::Text, text_);
    view()->setPalette(colors);
}

void HtmlComboBox::SetEntries(const QList<QByteArray>& markups) {
    clear();
    for (const QByteArray& markup : markups) {
        QTextDocument plain;
        plain.setHtml(ItemHtmlToRichText(markup));
        // Collapses line breaks and runs of blanks, so the item text is a single line.
        addItem(plain.toPlainText().simplified());
        setItemData(count() - 1, markup, kMarkupRole);
    }
    // Adding to an empty combo box makes the first entry current, which is undone here.
    setCurrentIndex(-1);
}

QByteArray HtmlComboBox::EntryMarkup(int index) const { return itemData(index, kMarkupRole).toByteArray(); }

void HtmlComboBox::SetColors(const QColor& fill, const QColor& text) {
    fill_ = fill;
    text_ = text;
    // Calling view() makes Qt create the popup, so before PreparePopup the colours are only
    // stored.
    if (PopupPrepared()) ColorPopup();
    update();
}

void HtmlComboBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    painter.setPen(text_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The arrow: a small filled triangle at the right end.
    const int side = qMin(height() / 3, 10);
    // For a box 100 wide and 24 high, side is 8, the tip lies at (88, 14) and the base at y 10
    // from x 83 to 93.
    const QPoint tip(width() - kPadding - side, height() / 2 + side / 3);
    const QPolygon arrow({tip + QPoint(-side / 2 - 1, -side / 2), tip + QPoint(side / 2 + 1, -side / 2), tip});
    painter.setBrush(text_);
    painter.drawPolygon(arrow);
    painter.setBrush(Qt::NoBrush);

    const QRect textArea = rect().adjusted(kPadding, 1, -(2 * kPadding + side), -1);
    if (currentIndex() >= 0) DrawMarkup(painter, textArea, EntryMarkup(currentIndex()), font(), text_);
    if (hasFocus()) {
        painter.setPen(QPen(text_, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

}  // namespace veldan
