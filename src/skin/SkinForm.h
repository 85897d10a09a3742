#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "skin/SkinAreaPainter.h"
#include "skin/SkinDefinition.h"

namespace veldan {

class SkinHintWindow;

// The skin control: fills its parent, gives the parent the shape of the skin's mask, paints the
// skin from its pictures and reports presses and releases of its hot areas by their IDs.
//
// Looks of a hot area: normal (MouseUpBitmap), hover (MouseOnBitmap; off when it names the same
// picture as MouseDownBitmap), pressed and toggled on (MouseDownBitmap), and not valid: an area
// whose ID is not in ValidButtons shows its text engraved and raises no event.
//
// Mouse contract (the first area in entry order under the pointer wins):
//  - move: repaint, hover or press-preview look, delayed hint, OnMouseMoveNotify (ID or empty);
//  - left press on a valid area: pressed face, radio group and check toggles, OnMouseDownNotify;
//    on an invalid area nothing but the "button down" mark; outside all areas a press drags the
//    parent when EasyMove is on or the pointer lies in the title's MoveRegion;
//  - release (any button): repaint, OnMouseUpNotify over a valid area or outside all areas (empty
//    ID), nothing over an invalid area. This release is the skin's click.
// A dragged parent that sits inside another widget stays within that widget; a parent that is a
// window is moved by the window system. The release that ends a drag reports nothing.
//
// Hints: the HINT of the area under the pointer shows 300 ms after the pointer reaches it and
// stays HintPauseHide ms; it goes at once when the pointer leaves all areas or the control, or
// when the control is hidden. Areas with the same bottom-right corner share one hint.
//
// Keyboard: with valid areas the control takes the focus by Tab (never by a click). Tab, Shift+Tab and the arrow keys move
// a focus mark over the valid areas in entry order (Tab leaves the control after the last one);
// Enter and Space click the marked area exactly as the mouse does (press, then release at its
// centre). Screen readers see every area as a button (SkinAccessibility.h).
//
// All drawing goes to an off-screen picture of the mask's size (Canvas()) that paint events copy
// to the screen; a paint never changes state.
class SkinForm : public QWidget {
    Q_OBJECT
public:
    // Created with no pictures and no areas. When `parent` is a window of its own it loses its
    // border. The control follows its parent's size.
    explicit SkinForm(QWidget* parent);
    ~SkinForm() override;

    // Reads the skin file and applies it: pictures, areas, title, the parent's size and shape.
    // A missing mask picture leaves the pictures and the parent's shape unchanged (no error).
    // Throws FileError when the skin file or one of the face pictures cannot be read and
    // FormatError for a damaged hot-area entry; the control then keeps its previous skin.
    // With LoadFromResource=TRUE the pictures are the program's resources under ":/skins/".
    void LoadSkin(const QString& fileName);

    // IDs of the enabled hot areas (compared without regard to case). Setting copies and repaints
    // when the IDs or an area's state changed since the last repaint.
    const QStringList& ValidButtons() const { return validIds_; }
    void SetValidButtons(const QStringList& ids);

    // Sets the state of the first area whose ID equals `id` exactly; no repaint (call RedrawSkin).
    void SetAreaState(const QString& id, bool on);
    // Sets TEXTO (which == 1) or TEXTO2 (which == 2) of every area with that ID, then repaints when
    // a text or an area's state changed.
    void SetAreaText(const QString& id, int which, const QString& text);
    // Paints the normal face, the faces of toggled-on areas, all texts and the title.
    void RedrawSkin();

    // The name screen readers give an area: the one set here, else its TEXTO, else its HINT,
    // else its ID.
    void SetAreaAccessibleName(const QString& id, const QString& name);
    QString AreaAccessibleName(const SkinHotArea& area) const;
    // Whether Tab reaches the control when it has valid areas (on at creation).
    void SetKeyboardReachable(bool on);
    // The area under the focus mark (empty for none); setting one that is not valid does nothing.
    const QString& FocusedId() const { return focusedId_; }
    void SetFocusedArea(const QString& id);
    // Clicks a valid area as the mouse does; nothing for an area that is missing or not valid.
    void ClickArea(const QString& id);

    // Colour numbers (red in the low byte); they take effect at the next LoadSkin.
    quint32 KeyColor() const { return keyColor_; }
    void SetKeyColor(quint32 color) { keyColor_ = color; }
    quint32 Tolerance() const { return tolerance_; }
    void SetTolerance(quint32 tolerance) { tolerance_ = tolerance; }

    // A press outside all areas drags the parent (off at creation; the frames switch it on).
    bool EasyMove() const { return easyMove_; }
    void SetEasyMove(bool on) { easyMove_ = on; }

    // Hints of the areas under the pointer (on at creation).
    bool ShowHints() const { return showHints_; }
    void SetShowHints(bool on);

    // How long a hint stays, in ms (1500 at creation).
    int HintPauseHide() const { return hintPauseHide_; }
    void SetHintPauseHide(int ms) { hintPauseHide_ = ms; }

    // Read access for owners and tests.
    const std::vector<SkinHotArea>& Areas() const { return definition_.areas; }
    const SkinTitle& Title() const { return definition_.title; }
    bool HoverDrawing() const { return definition_.hoverDrawing; }
    bool IsValid(const QString& id) const;
    const QString& CurrentId() const { return currentId_; }
    const QImage& Canvas() const { return canvas_; }
    const QRegion& SkinRegion() const { return region_; }
    bool HintShowing() const { return hintShowing_; }
    // The hint timer runs: a hint is about to show, or a showing one is about to go.
    bool HintPending() const { return hintTimer_.isActive(); }
    QString HintText() const;

    static constexpr int kHintDelayMs = 300;
    static constexpr int kHintMaxWidth = 400;

signals:
    void OnMouseDownNotify(const QString& id, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUpNotify(const QString& id, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMoveNotify(const QString& id, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // RedrawSkin within `part` alone (what is drawn elsewhere stays as it is).
    void RedrawSkin(const QRect& part);
    SkinHotArea* AreaAt(const QPoint& pos);
    void ApplyDefinition(SkinDefinition definition, QImage mask, QImage normal, QImage pressed, QImage hover);
    void CopyFace(const QImage& face, const SkinHotArea& area);
    void DrawTexts(AreaLook look, const SkinHotArea& area);
    void HandleHint(const SkinHotArea& area);
    void HideHint();
    void OnHintTimer();
    void StartParentDrag(const QPoint& globalPos);
    void FillParent();
    // The IDs of the valid areas in entry order, each once.
    QStringList KeyboardIds() const;
    // Moves the focus mark by `step` valid areas; false when it would leave them.
    bool MoveFocusMark(int step);
    void UpdateFocusPolicy();

    SkinDefinition definition_;
    QImage normal_, pressed_, hover_;
    QImage canvas_;
    QRegion region_;
    QStringList validIds_;
    bool stale_ = false;  // an area's state changed since the canvas was drawn
    quint32 keyColor_ = 16777215;
    quint32 tolerance_ = 0;
    bool easyMove_ = false;
    int hintPauseHide_ = 1500;
    bool showHints_ = true;

    QString currentId_;
    bool buttonDown_ = false;
    QString focusedId_;
    bool keyboardReachable_ = true;
    QHash<QString, QString> accessibleNames_;

    // Dragging a parent that is not a window of its own (a panel inside the exam window).
    bool dragging_ = false;
    QPoint dragStartGlobal_;
    QPoint dragStartParentPos_;

    QTimer hintTimer_;
    SkinHintWindow* hintWindow_ = nullptr;
    QRect hintRect_;
    QString hintText_;
    QPoint hintAnchor_;
    bool hasHintAnchor_ = false;
    bool hintShowing_ = false;
};

}  // namespace veldan
