/*
 * Places the answer rows of formula items from the layout blocks of a document: a caption at the
 * left and one control beside it. PlaceRow sets bounds, font and caption in that order, since the
 * caption takes its height and font from the row. PlaceControl comes after that, because the
 * control starts where the caption ends. LayOutPreviewRow runs the whole sequence for a preview.
 */
#include "items/numeric/CaptionedRow.h"

#include <QLabel>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/ItemForm.h"
#include "items/LayoutBlock.h"
#include "items/XmlUtils.h"
#include "items/numeric/FormulaView.h"

namespace veldan {
namespace {

constexpr int kCaptionGap = 6;

}  // namespace

CaptionedRow::CaptionedRow(const QString& objectName, const QString& captionName, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    caption_->setObjectName(captionName);
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The label gets the row's font before its text is measured, and 4 pixels are added to the width.
// Width and height are fixed here, so a later change of the row's font or height needs another
// call.
void CaptionedRow::SetCaption(const QByteArray& text, const QColor& color) {
    caption_->setFont(font());
    caption_->setText(DecodeCp1252(text));
    QPalette colors = caption_->palette();
    colors.setColor(QPalette::WindowText, color);
    caption_->setPalette(colors);
    const int width = text.isEmpty() ? 0 : caption_->fontMetrics().horizontalAdvance(caption_->text()) + 4;
    caption_->setGeometry(0, 0, width, height());
}

// A caption 50 wide puts the control at 56; with a caption of width 0 the gap goes too and the
// control starts at 0.
int CaptionedRow::ControlLeft() const { return caption_->width() > 0 ? caption_->width() + kCaptionGap : 0; }

void CaptionedRow::PlaceControl(QWidget* control, QSize size, int height) {
    control->setParent(this);
    const int left = ControlLeft();
    // A default QSize is invalid and selects the filling branch; 0 by 0 counts as valid and gives
    // a control with no area.
    if (size.isValid()) {
        // A control larger than the row's block widens the row rather than being cut off.
        resize(std::max(width(), left + size.width()), std::max(this->height(), size.height()));
        control->setGeometry(left, 0, size.width(), size.height());
    } else {
        // In a row 40 high, a `height` of 24 puts the control 8 below the top; a `height` of 60 is
        // cut to 40.
        const int h = height > 0 ? std::min(height, this->height()) : this->height();
        control->setGeometry(left, (this->height() - h) / 2, std::max(0, width() - left), h);
    }
    // setParent hides a widget, so the control has to be shown again.
    control->show();
}

QWidget* TransparentPanel(const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    return panel;
}

QByteArray RowCaptionText(const pugi::xml_document& document, const QByteArray& blockName, const QByteArray& fallback) {
    const QByteArray text = ReadText("pantalla/" + blockName + "/texto_respuesta", document);
    return text.isEmpty() ? fallback : text;
}

QColor PlaceRow(const pugi::xml_document& document, const QByteArray& blockName, CaptionedRow* row,
                const QByteArray& caption) {
    const LayoutBlock block = ReadLayoutBlock(document, blockName);
    row->setGeometry(block.bounds());
    row->setFont(BlockFont(block, row->font()));
    const QByteArray captionColor = ReadText("pantalla/" + blockName + "/TextoColor", document);
    // Only the caption follows `TextoColor`; the returned colour stays the block's own, for the
    // control beside it.
    const int color = captionColor.isEmpty() ? block.fontColor : ColorFromText(captionColor);
    row->SetCaption(caption, ColorToQColor(color));
    row->show();
    return ColorToQColor(block.fontColor);
}

void LayOutPreviewRow(const pugi::xml_document& document, const QByteArray& blockName, CaptionedRow* row,
                      FormulaView* preview, const QByteArray& fallback) {
    const QColor fontColor = PlaceRow(document, blockName, row, RowCaptionText(document, blockName, fallback));
    const QByteArray prefix = "pantalla/" + blockName + "/";
    preview->SetBackground(ColorToQColor(ColorFromText(ReadText(prefix + "ColorFondo", document))));
    preview->SetFormulaFont(row->font(), fontColor);
    preview->ShowNothing();
    row->PlaceControl(preview, QSize(ReadInt(prefix + "ancho", document), ReadInt(prefix + "largo", document)));
}

void PlaceFormulaPanel(const pugi::xml_document& document, const QByteArray& blockName, FormulaView* view) {
    const LayoutBlock block = ReadLayoutBlock(document, blockName);
    view->setGeometry(block.bounds());
    view->SetBackground(ColorToQColor(ColorFromText(ReadText("pantalla/" + blockName + "/ColorFondo", document))));
    view->SetFormulaFont(BlockFont(block, view->font()), ColorToQColor(block.fontColor));
}

}  // namespace veldan
