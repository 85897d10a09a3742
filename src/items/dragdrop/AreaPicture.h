#pragma once

#include <QImage>
#include <QList>
#include <QPolygon>
#include <QWidget>

class QLabel;

namespace veldan {

// A picture with polygonal areas (the area image of the picture item types): the picture at its
// own size, not stretched, since the areas are in its pixels; widget coordinates are picture
// pixels. It finds the area under a point with the shared hit test (the later area wins where
// areas overlap), fills marked areas, outlines the area a dragged element would land on, and
// lets the keyboard walk over the areas.
//
// Looks: a marked area is filled white with a dark edge; with marking on, the area under the
// pointer is filled grey and a pressed one silver. A drop target is outlined in blue. The area
// under the keyboard cursor gets a dashed outline while the picture has the focus. Without a
// picture every area is outlined so that it can still be found.
//
// Keyboard uses:
//   Marking  - the picture takes Tab focus; Tab, Shift+Tab and the arrows move over the areas
//              (Tab leaves after the last area), Space or Enter emits areaClicked.
//   Choosing - started by a form for a picked-up element: the picture takes the focus, arrows,
//              Tab and Shift+Tab cycle over the targets (every area, then the element's home
//              when there is one), Enter emits targetChosen, Escape or losing the focus
//              emits targetChoiceCancelled.
class AreaPicture : public QWidget {
    Q_OBJECT
public:
    // The target index that stands for the picked-up element's home (panel or paragraph).
    static constexpr int kHomeTarget = -1;

    explicit AreaPicture(QWidget* parent = nullptr);

    // Shows `picture` at its own size and takes that size; a null picture leaves the widget
    // `fallbackSize` big, with every area outlined.
    void SetPicture(const QImage& picture, const QSize& fallbackSize = {});
    const QImage& Picture() const { return picture_; }
    void SetAreas(const QList<QPolygon>& areas);
    int AreaCount() const { return int(areas_.size()); }
    // The area under `position` (widget coordinates), -1 for none.
    int AreaAt(const QPoint& position) const;
    // The bounding box of area `area` (in widget coordinates).
    QRect AreaBounds(int area) const;
    // The smallest size that holds every area: a picture-less fallback.
    QSize AreasExtent() const;

    // Marking: clicks (press and release on the same area) and Space/Enter emit areaClicked.
    void SetMarkingEnabled(bool enabled);
    bool IsMarkingEnabled() const { return markingEnabled_; }
    void SetMarked(int area, bool marked);
    bool IsMarked(int area) const;

    // The area outlined as a drop target; -1 for none.
    void SetHighlightedArea(int area);
    int HighlightedArea() const { return highlighted_; }

    // Choosing a target by keyboard, starting on `firstTarget` (an area or kHomeTarget).
    void StartChoosingTarget(int firstTarget, bool withHome);
    void StopChoosingTarget();
    bool IsChoosingTarget() const { return choosing_; }
    // The area (or kHomeTarget) under the keyboard cursor.
    int KeyboardTarget() const { return cursor_; }
    // What the home target is called for screen readers ("Panel de etiquetas", "P\u00E1rrafo").
    void SetHomeName(const QString& name) { homeName_ = name; }

signals:
    void areaClicked(int area);
    void targetChosen(int target);
    void targetChoiceCancelled();
    void keyboardTargetChanged(int target);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void SetHover(int area);
    void MoveCursor(int step, bool wrap);
    void SetCursorTarget(int target);
    void UpdateFocusPolicy();
    void UpdateAccessibleText();

    QImage picture_;
    QList<QPolygon> areas_;
    QList<bool> marked_;
    bool markingEnabled_ = false;
    int hover_ = -1;
    int pressed_ = -1;
    int highlighted_ = -1;
    bool choosing_ = false;
    bool choosingWithHome_ = false;
    int cursor_ = -1;
    QString homeName_;
};

// The area picture as a plain opaque bitmap of its own size (transparent parts on white).
QImage OpaquePicture(const QImage& picture);

// A hidden label, child of `parent`, for the message the picture item types show in place of an
// area picture that is there but cannot be read: "Error, revisa el archivo de imagen, solo usar
// en formato "BMP"". Shown next to the picture; the item stays usable without it.
QLabel* NewPictureErrorLabel(QWidget* parent);

// Registers the accessible roles of the picture types' own widgets (once per process).
void InstallAreaAccessibility();

}  // namespace veldan
