#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QWidget>
#include <pugixml.hpp>

class QLabel;

namespace veldan {

class FormulaView;

// An answer row of the formula items: a transparent panel with a caption at its left and one
// control right of the caption (a formula box, a preview picture, a list, point boxes).
class CaptionedRow : public QWidget {
    Q_OBJECT
public:
    CaptionedRow(const QString& objectName, const QString& captionName, QWidget* parent = nullptr);

    QLabel* Caption() const { return caption_; }
    // The caption's text (Windows-1252) and colour, in the row's font; the caption is as wide as
    // its text and as high as the row.
    void SetCaption(const QByteArray& text, const QColor& color);
    // Puts `control` right of the caption: with a `size` it keeps that size at the row's top
    // (the row grows to hold it), without one it fills the rest of the row, `height` high (the row's height when 0),
    // centred vertically.
    void PlaceControl(QWidget* control, QSize size = {}, int height = 0);
    int ControlLeft() const;

private:
    QLabel* caption_;
};

// An empty, transparent panel named `name` that groups the parts of an answer row.
QWidget* TransparentPanel(const QString& name, QWidget* parent);

// The caption of a row block: its `texto_respuesta`, or `fallback` when that is empty.
QByteArray RowCaptionText(const pugi::xml_document& document, const QByteArray& blockName, const QByteArray& fallback);

// Places `row` by the layout block `blockName` (bounds and font) and sets its caption in the
// block's `TextoColor`. Returns the block's font colour.
QColor PlaceRow(const pugi::xml_document& document, const QByteArray& blockName, CaptionedRow* row,
                const QByteArray& caption);

// The preview row of a formula item: `row` placed by its block, the caption `texto_respuesta`
// (or `fallback`), and `preview` (`ancho` by `largo`, background `ColorFondo`) right of it,
// drawing in the block's font and font colour. The preview starts empty.
void LayOutPreviewRow(const pugi::xml_document& document, const QByteArray& blockName, CaptionedRow* row,
                      FormulaView* preview, const QByteArray& fallback);

// A drawn formula panel (`pnlEcuacion`): `view` placed by the block, drawing in its font and
// font colour on its `ColorFondo`.
void PlaceFormulaPanel(const pugi::xml_document& document, const QByteArray& blockName, FormulaView* view);

}  // namespace veldan
