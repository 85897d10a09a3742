#pragma once

#include <QImage>
#include <QWidget>

namespace veldan {

// A picture stretched over the whole widget (the background and reference pictures of item
// forms). Without a picture it draws nothing and lets the parent show through.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// `picture` stretched over `size` (logical pixels, at `ratio` device pixels each) exactly as a
// painter with smooth picture transformation draws it, ready to be drawn unscaled at the top left
// of that area. The result is kept for the next ask with the same picture (same QImage data) and
// size: forms share their background pictures, and stretching one is most of a form's first paint.
QImage StretchedPicture(const QImage& picture, const QSize& size, qreal ratio);

}  // namespace veldan
