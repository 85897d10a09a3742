#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace veldan {

// An element the candidate drags in the picture item types: an option picture or caption, a
// marker or icon on the picture, a word label. It shows a picture stretched over it or a caption
// (or both: the caption over the picture) and reports what starts a drag; the form's drag
// session does the rest.
//
// Mouse: pressing any button starts a drag at once (no movement threshold): dragRequested.
// Keyboard (when the tile takes focus): Space or Enter picks the element up: pickUpRequested.
// A focused tile shows a dashed focus mark; a picked-up one a blue frame (SetLifted).
class AreaDragTile : public QWidget {
    Q_OBJECT
public:
    AreaDragTile(int tag, QWidget* parent = nullptr);

    // The number of the option or token the tile stands for.
    int Tag() const { return tag_; }

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    void SetCaption(const QString& caption, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    const QString& Caption() const { return caption_; }
    void SetCaptionColor(const QColor& color);
    // A filled background (the empty option box); invalid for none.
    void SetFillColor(const QColor& color);
    // Whether the tile takes keyboard focus (one focusable tile per element).
    void SetFocusable(bool focusable);
    void SetLifted(bool lifted);
    bool IsLifted() const { return lifted_; }

    // The tile as drawn, for the image that follows the pointer during a drag.
    QPixmap DragImage();

signals:
    // `position` is where the button went down, in tile coordinates.
    void dragRequested(veldan::AreaDragTile* tile, const QPoint& position);
    void pickUpRequested(veldan::AreaDragTile* tile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int tag_;
    QImage picture_;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    QColor captionColor_ = Qt::black;
    QColor fill_;
    bool lifted_ = false;
};

}  // namespace veldan
