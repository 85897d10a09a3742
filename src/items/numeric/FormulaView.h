#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "items/numeric/FormulaDrawing.h"

namespace veldan {

// A picture of drawn formulas: the background colour over the whole widget and the drawings
// with their top-left corners at fixed points (the first at 10,10). Drawn in logical
// coordinates on every paint, so it stays sharp at any screen scale.
class FormulaView : public QWidget {
    Q_OBJECT
public:
    explicit FormulaView(QWidget* parent = nullptr);

    void SetBackground(const QColor& color);
    QColor Background() const { return background_; }
    // The font and colour of the drawings that follow.
    void SetFormulaFont(const QFont& font, const QColor& color);

    // A formula of a formula box: the text gets the implicit-product rewrite, loses its spaces and
    // is drawn at 10,10. A text that is empty or cannot be read as a formula leaves only the
    // background.
    void ShowFormula(const QByteArray& text);

    // One or two equations, already in drawing syntax: the first at 10,10, the second, when not
    // empty, at 10,50. When either cannot be read, `plainText` is written at 10,10 instead. An
    // empty first equation leaves only the background.
    void ShowEquations(const QByteArray& first, const QByteArray& second, const QByteArray& plainText);

    // Only the background.
    void ShowNothing();

    // What is shown: the drawings (empty when none) and the plain text fallback (empty when none).
    const std::vector<FormulaDrawing>& Drawings() const { return drawings_; }
    const QString& PlainText() const { return plainText_; }

    // The widget's picture at its size, as painted.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintContent(QPainter& painter) const;

    QColor background_ = Qt::white;
    QFont font_;
    QColor color_ = Qt::black;
    std::vector<FormulaDrawing> drawings_;
    std::vector<QPointF> positions_;
    QString plainText_;
};

}  // namespace veldan
