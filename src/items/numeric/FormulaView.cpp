/*
 * Draws one or two parsed formulas, or a plain text in their place, over a filled background. The
 * Show methods first empty the view through ShowNothing and then fill drawings_ and positions_ in
 * step; PaintContent only reads that state, for the screen and for Render alike. The font goes
 * into a drawing when it is built, so SetFormulaFont has to come before the Show call it is meant
 * for, while the colour is read at each paint.
 */
#include "items/numeric/FormulaView.h"

#include <QPainter>

#include "base/TextUtils.h"
#include "items/numeric/FormulaSyntax.h"

namespace veldan {
namespace {

const QPointF kFirstAt(10, 10);
const QPointF kSecondAt(10, 50);

}  // namespace

FormulaView::FormulaView(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to clear the area before paintEvent, so the fillRect over the whole rect() in
    // PaintContent has to stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormulaView::SetBackground(const QColor& color) {
    background_ = color;
    update();
}

void FormulaView::SetFormulaFont(const QFont& font, const QColor& color) {
    font_ = font;
    color_ = color;
}

void FormulaView::ShowNothing() {
    drawings_.clear();
    positions_.clear();
    plainText_.clear();
    update();
}

void FormulaView::ShowFormula(const QByteArray& text) {
    // The update() queued in here paints later, from the event loop, so that paint already sees
    // the drawing added below.
    ShowNothing();
    QByteArray compact = ImplicitProduct(text);
    compact.replace(" ", "");
    if (compact.isEmpty()) return;
    FormulaDrawing drawing = FormulaDrawing::Build(compact, font_);
    if (!drawing.IsValid()) return;
    drawings_.push_back(std::move(drawing));
    positions_.push_back(kFirstAt);
}

void FormulaView::ShowEquations(const QByteArray& first, const QByteArray& second, const QByteArray& plainText) {
    ShowNothing();
    if (first.isEmpty()) return;
    FormulaDrawing firstDrawing = FormulaDrawing::Build(first, font_);
    FormulaDrawing secondDrawing;
    if (!second.isEmpty()) secondDrawing = FormulaDrawing::Build(second, font_);
    // One unreadable equation drops both, so the view never shows half of a pair.
    if (!firstDrawing.IsValid() || (!second.isEmpty() && !secondDrawing.IsValid())) {
        plainText_ = DecodeCp1252(plainText);
        return;
    }
    drawings_.push_back(std::move(firstDrawing));
    positions_.push_back(kFirstAt);
    if (!second.isEmpty()) {
        drawings_.push_back(std::move(secondDrawing));
        positions_.push_back(kSecondAt);
    }
}

void FormulaView::PaintContent(QPainter& painter) const {
    painter.fillRect(rect(), background_);
    for (std::size_t i = 0; i < drawings_.size(); ++i) drawings_[i].Paint(painter, positions_[i], color_);
    if (!plainText_.isEmpty()) {
        painter.setFont(font_);
        painter.setPen(color_);
        painter.drawText(QRectF(kFirstAt, QSizeF(width() - kFirstAt.x(), height() - kFirstAt.y())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, plainText_);
    }
}

void FormulaView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintContent(painter);
}

QImage FormulaView::Render() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintContent(painter);
    return image;
}

}  // namespace veldan
