#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace veldan {

struct MathNode;

// A formula laid out as mathematics, ready to paint: fractions stacked over a bar, powers raised
// and smaller, square roots under a radical sign, parentheses grown to their content, absolute
// values between bars, numbers and function names upright, variables in italics, a centred dot
// for a written product only where juxtaposition would join two numbers.
//
// The layout is made once per text (Build) and painted as often as needed, in logical
// coordinates, so it stays sharp at any screen scale.
class FormulaDrawing {
public:
    // One thing to paint, positioned relative to the drawing's top-left corner.
    struct Item {
        enum class Kind { Text, Line, Path };
        Kind kind = Kind::Text;
        QString text;       // Text: the characters
        int level = 0;      // Text: size level (0 full, 1 and 2 smaller for exponents)
        bool italic = false;
        QPointF at;         // Text: the baseline's left end
        QLineF line;        // Line
        QPainterPath path;  // Path (stroked)
        qreal width = 1.0;  // Line, Path: pen width
    };

    FormulaDrawing() = default;

    // Lays `text` out in `font` (ParseMathText syntax; spaces are skipped). The result is not
    // valid when the text cannot be read as a formula.
    static FormulaDrawing Build(const QByteArray& text, const QFont& font);

    bool IsValid() const { return valid_; }
    // The size of the drawing; the baseline of the main line is Baseline() below the top.
    QSizeF Size() const { return size_; }
    qreal Baseline() const { return baseline_; }
    const std::vector<Item>& Items() const { return items_; }

    // Paints the drawing with its top-left corner at `topLeft`, in the font it was built with
    // and `color`. Nothing happens when it is not valid.
    void Paint(QPainter& painter, const QPointF& topLeft, const QColor& color) const;

private:
    friend class FormulaLayouter;

    bool valid_ = false;
    QFont font_;
    QSizeF size_;
    qreal baseline_ = 0.0;
    std::vector<Item> items_;
};

}  // namespace veldan
