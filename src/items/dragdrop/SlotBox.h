#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>

class QTextDocument;

namespace veldan {

// Where a box places its caption (`Alineado` of its layout block). Any text not in the table
// places it at the top, centred.
enum class CaptionPlacement { CentreLeft, Centre, CentreRight, TopLeft, TopCentre, TopRight, Special };
//   "Centro Izquierda", "Centro Centro", "Centro Derecha", "Arriba Izquierda", "Arriba Centro",
//   "Arriba Derecha", "Especial" (at EspacioIzquierda, EspacioArriba inside the box).
CaptionPlacement CaptionPlacementFromText(const QByteArray& text);

// How a box of a slot board looks: a fill (a picture stretched over the box, else a solid colour,
// else nothing), a caption in the item markup, word-wrapped, placed in the box, and an optional
// figure drawn at its own size.
struct BoxLook {
    QImage picture;          // stretched over the box; wins over `fill`
    QColor fill;             // solid fill when there is no picture; invalid: no fill
    bool shadowOnly = false; // a shadow box: only a faint outline shifted by one pixel
    QByteArray caption;      // item markup, Windows-1252
    QFont font;
    QColor captionColor = Qt::black;
    CaptionPlacement placement = CaptionPlacement::TopCentre;
    QPoint captionOffset;    // the caption's top-left for CaptionPlacement::Special
    QImage figure;           // drawn at its own size at `figurePosition` when not null
    QPoint figurePosition;
};

// The caption's plain text (the markup without its tags), for accessible names and tests.
QString PlainCaption(const QByteArray& markup);

// A box of a slot board (start area, category, numbered box, word group, shadow): paints its look
// and takes no input. Element boxes (ElementBox) add dragging and the keyboard.
class SlotBox : public QWidget {
    Q_OBJECT
public:
    explicit SlotBox(QWidget* parent = nullptr);
    ~SlotBox() override;

    void SetLook(const BoxLook& look);
    const BoxLook& Look() const { return look_; }
    // The caption's plain text.
    QString CaptionText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Paints the fill, figure and caption; element boxes paint their marks over it.
    void PaintLook(QPainter& painter);
    virtual bool RoundedFill() const { return false; }

private:
    void LayOutCaption();
    // Where the caption is drawn, by its placement (laying it out when it is not yet).
    QPointF CaptionOrigin() const;

    BoxLook look_;
    std::unique_ptr<QTextDocument> caption_;
};

}  // namespace veldan
