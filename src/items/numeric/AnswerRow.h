#pragma once

#include <QByteArray>
#include <QSize>
#include <QWidget>

namespace veldan {

class HtmlLabel;
class NumericBox;

// The answer panel `pnlRespuesta` of the single-value forms: a row of transparent parts, left to
// right,
//   - the caption part `pnlTextoRespuesta` with the HTML label `lblRespuesta`,
//   - the box part `pnlEdit` with the numeric box `edValorC` on a rounded border shape,
//   - the units part `pnlUnidades` with an HTML label (named by the form).
// The parts fill the row's height; captions are centred in it vertically and take the row's
// font (set it with the form's PlaceByBlock) and the text colour given here.
class AnswerRow : public QWidget {
    Q_OBJECT
public:
    AnswerRow(const QSize& boxSize, const QString& unitsLabelName, QWidget* parent = nullptr);

    HtmlLabel* Caption() const { return caption_; }
    HtmlLabel* Units() const { return units_; }
    NumericBox* Box() const { return box_; }
    QWidget* BoxPart() const { return boxPart_; }

    void SetCaption(const QByteArray& markup);
    void SetUnits(const QByteArray& markup);
    void SetTextColor(const QColor& color);
    // Width of the caption part; below 0 counts as 0.
    void SetCaptionWidth(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOutParts();

    QWidget* captionPart_;
    HtmlLabel* caption_;
    QWidget* boxPart_;
    NumericBox* box_;
    QWidget* unitsPart_;
    HtmlLabel* units_;
    QSize boxSize_;
    int captionWidth_ = 0;
};

}  // namespace veldan
