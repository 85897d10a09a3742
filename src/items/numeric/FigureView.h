#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QWidget>

#include "items/numeric/FigureVolumeItemModel.h"

namespace veldan {

class HtmlLabel;

// The drawing `Visor` of the figure-volume item, which the candidate looks at but cannot operate
// (no focus, clicks pass through): the background colour, the figure picture at its natural size
// in the top-left corner, one dimension line per labelled dimension (arrow heads as the model
// says) and the transparent labels "H1" ... "A3" with their texts.
class FigureView : public QWidget {
    Q_OBJECT
public:
    explicit FigureView(QWidget* parent = nullptr);

    void SetBackground(const QColor& color);
    void SetPicture(const QImage& picture);
    // Replaces the labels and lines; the labels take `font` and `textColor`, lines `lineColor`.
    void SetDimensions(const QList<FigureVolumeItemModel::Dimension>& dimensions, const QFont& font,
                       const QColor& textColor, const QColor& lineColor);
    void Clear();

    const QList<FigureVolumeItemModel::Dimension>& Dimensions() const { return dimensions_; }
    const QColor& LineColor() const { return lineColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_ = Qt::white;
    QImage picture_;
    QList<FigureVolumeItemModel::Dimension> dimensions_;
    QList<HtmlLabel*> labels_;
    QColor lineColor_ = Qt::black;
};

}  // namespace veldan
