#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "grid/GridCellPainter.h"

namespace veldan {

// The navigation grid: one small numbered button per exam item, drawn from a strip of seven button
// pictures over a background picture (or as plain bevelled buttons when no strip is loaded).
//
// Button n (from 1) sits at column (n-1) mod Columns and row (n-1) div Columns, its top-left
// corner at (c*(ButtonWidth+1), r*(ButtonHeight+1)). Buttons 1 to EnabledCount are available; the
// rest are drawn down, without number, and cannot be chosen. Each button has a value: 0 not
// visited, 1 visited, 2 marked; and, apart from its value, an answered flag that adds the answered
// look (a bar along the bottom edge) to whatever the value shows.
//
// The buttons are drawn by GridCellPainter (its comment lists the strip frames).
//
// All drawing goes to one off-screen picture; paint events only copy it, except the full repaint
// that follows any layout or font change: it draws the background, sets every value back to 0 and
// resets the selection. Owners therefore set the layout first, then the values, then RedrawAll.
//
// Beyond the mouse, the grid takes keyboard focus: Enter and the arrow keys run KeyMove, and the
// current button carries a focus frame while the grid has focus.
class NavigationGrid : public QWidget {
    Q_OBJECT
public:
    using Look = GridCellPainter::Look;
    // Shows a refusal to the user; the default is a plain message box with an OK button.
    using MessageHandler = std::function<void(const QString& message)>;

    static constexpr int kMaxButtons = 1000;

    explicit NavigationGrid(QWidget* parent = nullptr);
    ~NavigationGrid() override;

    // 0 to 1000, else "Sólo se permiten valores entre 0 y 1000" and no change.
    int ButtonCount() const { return buttonCount_; }
    void SetButtonCount(int count);
    // 1 to ButtonCount, else "Sólo se permiten valores entre 1 y 1000" and no change.
    int EnabledCount() const { return enabledCount_; }
    void SetEnabledCount(int count);
    // At least 1, at most ButtonCount and a divisor of it; otherwise ignored.
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    // 1 to 50 pixels; otherwise ignored.
    int ButtonWidth() const { return style_.buttonWidth; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return style_.buttonHeight; }
    void SetButtonHeight(int height);

    // Fill of not-answered buttons when no strip is loaded.
    QColor Color() const { return style_.color; }
    void SetColor(const QColor& color);
    // The seven-frame strip; sets ButtonHeight to its height and ButtonWidth to its width / 7.
    const QImage& Strip() const { return style_.strip; }
    void SetStrip(const QImage& strip);
    // Drawn at the origin under the buttons at each full repaint.
    const QImage& Background() const { return background_; }
    void SetBackground(const QImage& background);

    // Numbers on not-answered buttons that are up; on buttons down, focused, pressed or marked;
    // on answered buttons that are up.
    const CellFont& Font() const { return style_.fontUp; }
    void SetFont(const CellFont& font);
    const CellFont& DownFont() const { return style_.fontDown; }
    void SetDownFont(const CellFont& font);
    const CellFont& AnsweredUpFont() const { return style_.fontAnsweredUp; }
    void SetAnsweredUpFont(const CellFont& font);

    // Stores v as button n's value and redraws it (when visible); nothing when n is outside
    // 1..ButtonCount or above EnabledCount.
    void SetValue(int n, int value);
    // The same without drawing.
    void StoreValue(int n, int value);
    // The value of button n (0 outside the grid).
    int Value(int n) const;
    // Whether the candidate has answered item n; redrawn (when visible) on a change. Nothing when
    // n is not available. Cleared with the values.
    void SetAnswered(int n, bool answered);
    bool IsAnswered(int n) const;
    // What a screen reader says for button n: "Reactivo 7, contestado, marcado" (answered, or
    // "sin contestar" once visited, or "sin visitar"; then "marcado" when marked).
    QString CellAccessibleName(int n) const;
    // Draws every button with its value and copies the picture to the screen; clears a pending
    // full repaint. Values and selection are kept.
    void RedrawAll();
    // Draws button n (up if available, else down), then the current button down.
    void RedrawCell(int n);
    // Keyboard navigation by virtual-key code: 13 Enter, 37 left, 38 up, 39 right, 40 down.
    // Returns the selected number after the move (or 0 while a redraw is in progress).
    int KeyMove(int key);
    // Chooses button n as a click on it does (current, selected, CellChosen); nothing when n is
    // not available or a redraw is in progress.
    void ChooseCell(int n);

    // The last chosen button (0 for none) and the button drawn as current (from 1).
    int SelectedNumber() const { return selectedNumber_; }
    int CurrentNumber() const { return currentNumber_; }

    // Top-left corner of button n in the grid's coordinates.
    QPoint CellOrigin(int n) const;
    // The button under a point (may lie beyond EnabledCount or ButtonCount).
    int CellAt(const QPoint& pos) const;
    const QImage& Canvas() const { return canvas_; }
    bool FullRepaintPending() const { return fullRepaintPending_; }

    void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

    // Virtual-key codes that KeyMove understands.
    static constexpr int kKeyEnter = 13, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

signals:
    // A button was chosen: its number and value.
    void CellChosen(int number, int value);
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void DrawCell(int n, Look look);
    void FullRepaint();
    // Recomputes the size and the picture and asks for a full repaint; a change of count also
    // sets every value back to 0 at once.
    void LayoutChanged(bool countChanged);
    void ShowCanvas(const QRect& area);
    void ShowMessage(const QString& message);
    QRect CellRect(int n) const;
    bool Available(int n) const { return n >= 1 && n <= buttonCount_ && n <= enabledCount_; }

    int buttonCount_ = 100;
    int enabledCount_ = 100;
    int columns_ = 10;
    GridCellStyle style_;
    QImage background_;

    std::vector<int> values_;   // index n - 1
    std::vector<bool> answered_;  // index n - 1
    int selectedNumber_ = 0;
    int currentNumber_ = 1;
    bool fullRepaintPending_ = true;
    bool batchRedraw_ = false;
    QImage canvas_;
    MessageHandler messageHandler_;
};

}  // namespace veldan
