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

}  // namespace veldan
