#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>

class QPainter;

namespace veldan {

// A font with its colour, as the grid's three number fonts need both.
struct CellFont {
    QFont font;
    QColor color;
};

// How the grid's buttons look: the seven-frame strip (or, without one, plain bevelled buttons in
// `color`, answered ones in the widget palette's highlight), the button size and the three fonts of
// the numbers.
struct GridCellStyle {
    QImage strip;
    int buttonWidth = 25;
    int buttonHeight = 20;
    QColor color;
    CellFont fontUp;          // not-answered buttons that are up
    CellFont fontDown;        // buttons down, focused, pressed or marked
    CellFont fontAnsweredUp;  // answered buttons that are up
};

// Draws one grid button from its value and look.
//
// Strip frames (each buttonWidth by buttonHeight, frame k at x = k * buttonWidth):
//   0 not answered, up          1 not answered, down (current, or not available)
//   2 focused (keyboard)        3 answered, up
//   4 answered, down; not answered while pressed
//   5 marked, up                6 marked, any other look
class GridCellPainter {
public:
    // Looks of a button.
    enum class Look { Down = 0, Up = 1, Focused = 3, Pressed = 4 };
    // Button values: not visited, visited (answered), marked.
    static constexpr int kNotAnswered = 0;
    static constexpr int kMarked = 2;

    GridCellPainter(const GridCellStyle& style, const QPalette& palette) : style_(style), palette_(palette) {}

    // Paints the button `number` with `value` into `cell`; its number is written when
    // `withNumber`. An `answered` button carries a bar along its bottom edge over any face, so
    // that answered items stand out from items only visited or marked.
    void Paint(QPainter& painter, const QRect& cell, int number, int value, Look look,
               bool withNumber, bool answered = false) const;

private:
    // Each returns the font the button's number is written in.
    CellFont DrawStripCell(QPainter& painter, const QRect& cell, int value, Look look) const;
    CellFont DrawPlainCell(QPainter& painter, const QRect& cell, int value, Look look) const;
    CellFont DrawMarked(QPainter& painter, const QRect& cell, Look look) const;
    void DrawAnsweredBar(QPainter& painter, const QRect& cell) const;
    void DrawNumber(QPainter& painter, const QRect& cell, int number, const CellFont& font) const;

    const GridCellStyle& style_;
    const QPalette& palette_;
};

}  // namespace veldan
