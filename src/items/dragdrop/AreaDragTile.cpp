/*
 * Paints a tile from a fill, a picture and a caption, and reports through signals that the user
 * wants to move it. A mouse press emits dragRequested and Space, Return or Enter emits
 * pickUpRequested; the tile does not change its own position. The setters store their value and
 * schedule a repaint, and DragImage reuses the same painting for a translucent copy.
 */
#include "items/dragdrop/AreaDragTile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "items/dragdrop/AreaPicture.h"

namespace veldan {

AreaDragTile::AreaDragTile(int tag, QWidget* parent) : QWidget(parent), tag_(tag) {
    InstallAreaAccessibility();
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SizeAllCursor);
    // Keys reach the tile only after SetFocusable(true).
    setFocusPolicy(Qt::NoFocus);
}

void AreaDragTile::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void AreaDragTile::SetCaption(const QString& caption, Qt::Alignment alignment) {
    caption_ = caption;
    alignment_ = alignment;
    update();
}

void AreaDragTile::SetCaptionColor(const QColor& color) {
    captionColor_ = color;
    update();
}

void AreaDragTile::SetFillColor(const QColor& color) {
    fill_ = color;
    update();
}

void AreaDragTile::SetFocusable(bool focusable) { setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus); }

void AreaDragTile::SetLifted(bool lifted) {
    lifted_ = lifted;
    update();
}

QPixmap AreaDragTile::DragImage() {
    const bool wasLifted = lifted_;
    // grab() runs paintEvent at once, so clearing the flag for that time keeps the lifted frame
    // out of the image.
    lifted_ = false;
    // At least 1 by 1 pixel, because a painter cannot start on a null pixmap.
    QPixmap image(size().expandedTo(QSize(1, 1)));
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setOpacity(0.75);
        QPixmap plain = grab();
        painter.drawPixmap(0, 0, plain);
    }
    lifted_ = wasLifted;
    return image;
}

void AreaDragTile::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (fill_.isValid()) painter.fillRect(rect(), fill_);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }
    if (!caption_.isEmpty()) {
        painter.setPen(captionColor_);
        painter.setFont(font());
        painter.drawText(rect(), int(alignment_) | Qt::TextSingleLine, caption_);
    }
    if (lifted_) {
        painter.setPen(QPen(QColor(0x03, 0x69, 0xA1), 3));
        painter.setBrush(Qt::NoBrush);
        // A 3 pixel pen is centred on its line. In a tile 40 wide the lines run at 1 and 38 and
        // cover 0 to 2 and 37 to 39, so nothing is clipped.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        // Black dashes over a white band stay visible on light and dark pictures alike.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void AreaDragTile::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit dragRequested(this, event->position().toPoint());
}

void AreaDragTile::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit pickUpRequested(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void AreaDragTile::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void AreaDragTile::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace veldan
