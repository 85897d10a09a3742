#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

class QPainter;
#include <functional>
#include <vector>

namespace veldan {

// A font with its colour, as the grid's three number fonts need both.
struct CellFont {
    QFont font;
    QColor color;
};

// The navigation grid: one small numbered button per exam item, drawn from a strip of seven button
// pictures over a background picture (or as plain bevelled buttons when no strip is loaded).
//
// Button n (from 1) sits at column (n-1) mod Columnas and row (n-1) div Columnas, its top-left
// corner at (c*(AnchoBoton+1), r*(LargoBoton+1)). Buttons 1 to Habilitados are available; the
// rest are drawn down, without number, and cannot be chosen. Each button has a value: 0 not
// visited, 1 visited (answered), 2 marked.
//
// Strip frames (each AnchoBoton by LargoBoton, frame k at x = k*AnchoBoton):
//   0 not answered, up          1 not answered, down (current, or not available)
//   2 focused (keyboard)        3 answered, up
//   4 answered, down; not answered while pressed
//   5 marked, up                6 marked, any other look
//
// All drawing goes to one off-screen picture; paint events only copy it, except the full repaint
// that follows any layout or font change: it draws the background, sets every value back to 0 and
// resets the selection. Owners therefore set the layout first, then the values, then RedrawAll.
//
// Beyond the mouse, the grid takes keyboard focus: Enter and the arrow keys run KeyMove, and the
// current button carries a focus frame while the grid has focus.
class TNMalla2 : public QWidget {
    Q_OBJECT
public:
    // Looks of a button (the painter's second argument).
    enum class Look { Down = 0, Up = 1, Focused = 3, Pressed = 4 };
    // Shows a refusal to the user; the default is a plain message box with an OK button.
    using MessageHandler = std::function<void(const QString& message)>;

    static constexpr int kMaxButtons = 1000;

    explicit TNMalla2(QWidget* parent = nullptr);
    ~TNMalla2() override;

    // 0 to 1000, else "Sólo se permiten valores entre 0 y 1000" and no change.
    int NoBotones() const { return noBotones_; }
    void SetNoBotones(int count);
    // 1 to NoBotones, else "Sólo se permiten valores entre 1 y 1000" and no change.
    int Habilitados() const { return habilitados_; }
    void SetHabilitados(int count);
    // At least 1, at most NoBotones and a divisor of it; otherwise ignored.
    int Columnas() const { return columnas_; }
    void SetColumnas(int columns);
    // 1 to 50 pixels; otherwise ignored.
    int AnchoBoton() const { return anchoBoton_; }
    void SetAnchoBoton(int width);
    int LargoBoton() const { return largoBoton_; }
    void SetLargoBoton(int height);

    // Fill of not-answered buttons when no strip is loaded.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // The seven-frame strip; sets LargoBoton to its height and AnchoBoton to its width / 7.
    const QImage& Botones() const { return strip_; }
    void SetBotones(const QImage& strip);
    // Drawn at the origin under the buttons at each full repaint.
    const QImage& Fondo() const { return background_; }
    void SetFondo(const QImage& background);

    // Numbers on not-answered buttons that are up; on buttons down, focused, pressed or marked;
    // on answered buttons that are up.
    const CellFont& Font() const { return fontUp_; }
    void SetFont(const CellFont& font);
    const CellFont& FontNoContestadoAbajo() const { return fontDown_; }
    void SetFontNoContestadoAbajo(const CellFont& font);
    const CellFont& FontContestadoArriba() const { return fontAnsweredUp_; }
    void SetFontContestadoArriba(const CellFont& font);

    // Stores v as button n's value and redraws it (when visible); nothing when n is outside
    // 1..NoBotones or above Habilitados.
    void SetValue(int n, int value);
    // The same without drawing.
    void StoreValue(int n, int value);
    // The value of button n (0 outside the grid).
    int Value(int n) const;
    // Draws every button with its value and copies the picture to the screen; clears a pending
    // full repaint. Values and selection are kept.
    void RedrawAll();
    // Draws button n (up if available, else down), then the current button down.
    void RedrawCell(int n);
    // Keyboard navigation by virtual-key code: 13 Enter, 37 left, 38 up, 39 right, 40 down.
    // Returns the selected number after the move (or 0 while a redraw is in progress).
    int KeyMove(int key);

    // The last chosen button (0 for none) and the button drawn as current (from 1).
    int SelectedNumber() const { return selectedNumber_; }
    int CurrentNumber() const { return currentNumber_; }

    // Top-left corner of button n in the grid's coordinates.
    QPoint CellOrigin(int n) const;
    // The button under a point (may lie beyond Habilitados or NoBotones).
    int CellAt(const QPoint& pos) const;
    const QImage& Canvas() const { return canvas_; }
    bool FullRepaintPending() const { return fullRepaintPending_; }

    void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

    // Virtual-key codes that KeyMove understands.
    static constexpr int kKeyEnter = 13, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

signals:
    // A button was chosen: its number and value.
    void OnSelCelda(int numero, int valor);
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

private:
    void DrawCell(int n, Look look);
    // Each returns the font the button's number is written in.
    CellFont DrawStripCell(QPainter& painter, int n, Look look);
    CellFont DrawPlainCell(QPainter& painter, int n, Look look);
    CellFont DrawMarked(QPainter& painter, int n, Look look);
    void DrawNumber(QPainter& painter, int n, const CellFont& font);
    void FullRepaint();
    // Recomputes the size and the picture and asks for a full repaint; a change of count also
    // sets every value back to 0 at once.
    void LayoutChanged(bool countChanged);
    void ShowCanvas(const QRect& area);
    void ShowMessage(const QString& message);
    QRect CellRect(int n) const;
    bool Available(int n) const { return n >= 1 && n <= noBotones_ && n <= habilitados_; }

    int noBotones_ = 100;
    int habilitados_ = 100;
    int columnas_ = 10;
    int anchoBoton_ = 25;
    int largoBoton_ = 20;
    QColor color_;
    QImage strip_;
    QImage background_;
    CellFont fontUp_, fontDown_, fontAnsweredUp_;

    std::vector<int> values_;   // index n - 1
    int selectedNumber_ = 0;
    int currentNumber_ = 1;
    bool fullRepaintPending_ = true;
    bool batchRedraw_ = false;
    QImage canvas_;
    MessageHandler messageHandler_;
};

}  // namespace veldan
