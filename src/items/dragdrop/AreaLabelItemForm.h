#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>

#include "items/ItemForm.h"
#include "items/dragdrop/AreaLabelItemModel.h"

class QFrame;
class QLabel;

namespace veldan {

class AreaDragTile;
class AreaPicture;
class AreaPointerDrag;
class HtmlLabel;

// Item form of type 3, labels dropped on image areas. Panels: `pnlTexto` (instructions),
// `pnlTitulo` (title of the options), `ImgArea` (the area image at `pantalla/pnlImagen`, its own
// size) and `pnlOpciones` (the option grid). Option n has a box `Cajan`, its picture `opcn` and
// its caption `lblOpn` in the grid; once on the picture, a marker `ImgMarcan` at the centre of
// its area, a raised caption `lblMOpn` or icon `ImgIconn` above it and a leader line `linean`.
//
// Mouse: pressing any button on an option picture, option caption, marker or icon drags it; a
// release over an area of the picture places the option there (or moves it), a release on an
// option box of the panel takes a placed option back to its own cell; anywhere else nothing
// changes. Keyboard: Tab reaches each option (its box in the panel, or its marker once placed);
// Space or Enter picks it up, the arrows or Tab move over the areas (and the panel, for a placed
// option), Enter drops, Escape cancels.
class AreaLabelItemForm : public ItemForm {
    Q_OBJECT
public:
    explicit AreaLabelItemForm(QWidget* parent = nullptr);
    ~AreaLabelItemForm() override;

    const AreaLabelItemModel& Labels() const { return *model_; }
    AreaPicture* Picture() const { return picture_; }
    QFrame* OptionPanel() const { return panel_; }
    // The controls of option `option` (from 1); nullptr when there is none (yet).
    AreaDragTile* OptionPicture(int option) const;
    AreaDragTile* OptionCaption(int option) const;
    AreaDragTile* Marker(int option) const;
    AreaDragTile* RaisedCaption(int option) const;
    AreaDragTile* Icon(int option) const;
    QWidget* Line(int option) const;

    // The candidate's moves, from the mouse and the keyboard alike.
    // A drop at `point` of the picture (its pixels): on the area there, or nothing.
    void DropOnPicture(int option, const QPoint& point);
    void DropOnArea(int option, int area);
    // A drop at `point` of the option panel: a placed option returns to its cell when the point
    // lies on an option box.
    void DropOnPanel(int option, const QPoint& point);
    // The last option whose box (edges included) holds `point` (panel coordinates), 0 for none.
    int SlotAt(const QPoint& point) const;

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Lleve cada opci\u00F3n a su \u00E1rea: Tab llega a la opci\u00F3n, Espacio "
                              "o Intro la toma, las flechas recorren las \u00E1reas e Intro la deja; "
                              "Escape cancela.");
    }
    void ClearItem() override;
    void LayOutItem() override;
    void ShowState() override;

private:
    struct OptionControls {
        QWidget* box = nullptr;
        AreaDragTile* picture = nullptr;
        AreaDragTile* caption = nullptr;
        AreaDragTile* marker = nullptr;
        AreaDragTile* raised = nullptr;
        AreaDragTile* icon = nullptr;
        QWidget* line = nullptr;
    };
    struct Grid {
        int columns = 1;
        int cellWidth = 0;
        int cellHeight = 0;
        int gapH = 0;
        int gapV = 0;
        int boxWidth = 0;
        int boxHeight = 0;
    };

    void LayOutTexts();
    void LayOutPicture();
    void ReadGrid();
    void BuildOption(int option);
    QRect BoxRect(int option) const;
    void FirstPlacement(int option, int area);
    void CentreMarker(int option, int area);
    void PlaceLeader(int option);
    void HidePlacement(int option);
    QList<QRect> OtherRects(int option) const;
    void UpdateTabOrder();
    void UpdateAccessibleNames(int option);
    QImage MarkerImage(int option) const;
    QString Title(int option) const;

    void StartMouseDrag(AreaDragTile* tile, const QPoint& position);
    bool DragOver(const QPoint& hostPosition);
    void MouseDrop(int option, const QPoint& hostPosition);
    void KeyboardPickUp(AreaDragTile* tile);
    void KeyboardDrop(int target);
    void EndKeyboardCarry(bool refocus);
    void FocusOption(int option);

    AreaLabelItemModel* model_;  // owned by the base
    HtmlLabel* pnlTexto_;
    HtmlLabel* pnlTitulo_;
    AreaPicture* picture_;
    QFrame* panel_;
    QLabel* pictureError_;
    AreaPointerDrag* drag_;
    QList<OptionControls> options_;
    Grid grid_;
    QFont optionFont_;
    QColor optionColor_;
    QColor lineColor_;
    QColor emptyBoxColor_;
    QImage arrow_;
    int carried_ = 0;  // the option picked up by keyboard, 0 for none
};

}  // namespace veldan
