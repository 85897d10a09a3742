/*
 * Paints a figure with its dimension lines and lays text labels over it. The setters store what
 * they are given and ask for a repaint; paintEvent draws the background, then the picture, then
 * the lines, while the labels are child widgets and so appear on top. SetDimensions rebuilds the
 * labels from scratch and sizes them by the current width, so the view must have its geometry
 * first.
 */
#include "items/numeric/FigureView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "items/HtmlLabel.h"

namespace veldan {
namespace {

constexpr double kArrowLength = 8.0;
constexpr double kArrowHalfWidth = 3.5;

// A filled arrow head whose tip is at `tip`, pointing away from `from`.
void DrawArrowHead(QPainter& painter, const QPointF& from, const QPointF& tip) {
    const QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    // Coinciding ends have no direction, and the division below would be by zero.
    if (length < 1e-9) return;
    const QPointF unit = along / length;
    // The direction turned by a right angle. From (0,0) to a tip at (20,0) the base is at (12,0)
    // and the corners are at (12,3.5) and (12,-3.5).
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip - unit * kArrowLength;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + normal * kArrowHalfWidth);
    head.lineTo(base - normal * kArrowHalfWidth);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

}  // namespace

FigureView::FigureView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Visor"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FigureView::SetBackground(const QColor& color) {
    background_ = color;
    update();
}

void FigureView::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

// Keeps the background and line colours, which stay until they are set again.
void FigureView::Clear() {
    qDeleteAll(labels_);
    labels_.clear();
    dimensions_.clear();
    picture_ = QImage();
    update();
}

void FigureView::SetDimensions(const QList<FigureVolumeItemModel::Dimension>& dimensions, const QFont& font,
                               const QColor& textColor, const QColor& lineColor) {
    // The old labels are deleted here, so a pointer to one must not be kept across calls.
    qDeleteAll(labels_);
    labels_.clear();
    dimensions_ = dimensions;
    lineColor_ = lineColor;
    for (const FigureVolumeItemModel::Dimension& dimension : dimensions_) {
        auto* label = new HtmlLabel(this);
        label->setObjectName(QString::fromLatin1(dimension.name));
        label->SetWordWrap(false);
        label->setFont(font);
        label->SetTextColor(textColor);
        label->SetMarkup(dimension.text);
        const QPoint at = dimension.labelTopLeft;
        // The label reaches to the right edge: at x 150 in a view 200 wide it gets 50. One that
        // starts at or past the edge still gets a width of 1.
        label->setGeometry(at.x(), at.y(), std::max(width() - at.x(), 1), label->ContentHeight());
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        labels_.append(label);
    }
    update();
}

void FigureView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lineColor_, 1.5));
    for (const FigureVolumeItemModel::Dimension& dimension : dimensions_) {
        const QPointF from(dimension.lineFrom);
        const QPointF to(dimension.lineTo);
        painter.drawLine(from, to);
        DrawArrowHead(painter, from, to);
        // The ends are swapped, so this head sits at the start and points outwards.
        if (dimension.arrowAtStart) DrawArrowHead(painter, to, from);
    }
}

}  // namespace veldan
