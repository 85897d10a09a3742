/*
 * Adds a keyboard cursor over the tokens of an HTML label and paints the cursor, the picked-up
 * frame and the home frame on top of the label's own painting. Focus events choose the starting
 * token, Step moves the cursor for the arrows and Tab, and Space or Enter only emits the token
 * number; the lifted frame appears once SetLiftedToken is called. cursor_ is a position in
 * tokens_, while lifted_ and the signal carry token numbers, so the two must not be mixed.
 */
#include "items/dragdrop/TokenParagraph.h"

#include <QKeyEvent>
#include <QPainter>

namespace veldan {

TokenParagraph::TokenParagraph(QWidget* parent) : HtmlLabel(parent) {
    setObjectName(QStringLiteral("pnlParrafo"));
}

// Keeps the cursor by position, not by token: with the cursor at 4, a new list of 3 tokens moves
// it to 2, and -1 stays -1.
void TokenParagraph::SetTokens(const QList<TokenLink>& tokens) {
    tokens_ = tokens;
    cursor_ = tokens_.isEmpty() ? -1 : qBound(-1, cursor_, int(tokens_.size()) - 1);
    UpdateFocusPolicy();
    update();
}

int TokenParagraph::FocusedToken() const { return cursor_ >= 0 ? tokens_.at(cursor_).token : -1; }

void TokenParagraph::FocusToken(int token) {
    for (int position = 0; position < tokens_.size(); ++position) {
        if (tokens_.at(position).token != token) continue;
        // Set before setFocus, because focusInEvent keeps a cursor that is already 0 or more
        // unless Tab or Shift+Tab brought the focus.
        cursor_ = position;
        UpdateAccessibleText();
        setFocus(Qt::OtherFocusReason);
        update();
        return;
    }
}

void TokenParagraph::UpdateAccessibleText() {
    setAccessibleDescription(describer_ && cursor_ >= 0 ? describer_(tokens_.at(cursor_).token) : QString());
}

void TokenParagraph::SetHomeTargeted(bool targeted) {
    homeTargeted_ = targeted;
    update();
}

void TokenParagraph::SetLiftedToken(int token) {
    lifted_ = token;
    update();
}

QRect TokenParagraph::TokenRect(int position) const {
    return position >= 0 && position < tokens_.size() ? LinkRect(tokens_.at(position).target) : QRect();
}

void TokenParagraph::paintEvent(QPaintEvent* event) {
    HtmlLabel::paintEvent(event);
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    for (int position = 0; position < tokens_.size(); ++position) {
        if (tokens_.at(position).token != lifted_) continue;
        painter.setPen(QPen(QColor(0x03, 0x69, 0xA1), 2));
        painter.drawRect(TokenRect(position).adjusted(-2, -1, 1, 0));
    }
    if (homeTargeted_) {
        painter.setPen(QPen(QColor(0x03, 0x69, 0xA1), 3));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    if (hasFocus() && cursor_ >= 0) {
        const QRect mark = TokenRect(cursor_).adjusted(-2, -1, 1, 0);
        // A dashed black line over a wider white one keeps the mark visible on light and dark
        // backgrounds.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(mark);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(mark);
    }
}

// Does not wrap: a step past either end returns false and leaves the cursor, which lets
// focusNextPrevChild hand the focus on.
bool TokenParagraph::Step(int step) {
    const int next = cursor_ + step;
    if (next < 0 || next >= tokens_.size()) return false;
    cursor_ = next;
    UpdateAccessibleText();
    update();
    return true;
}

void TokenParagraph::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && cursor_ >= 0) {
        emit tokenPickUpRequested(tokens_.at(cursor_).token);
        return;
    }
    if (key == Qt::Key_Right || key == Qt::Key_Down) {
        // The result is ignored, so an arrow at the last token does nothing and the focus stays
        // here.
        Step(1);
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Up) {
        Step(-1);
        return;
    }
    HtmlLabel::keyPressEvent(event);
}

void TokenParagraph::focusInEvent(QFocusEvent* event) {
    if (!tokens_.isEmpty()) {
        if (event->reason() == Qt::TabFocusReason) cursor_ = 0;
        else if (event->reason() == Qt::BacktabFocusReason) cursor_ = int(tokens_.size()) - 1;
        else if (cursor_ < 0) cursor_ = 0;
        UpdateAccessibleText();
    }
    update();
    HtmlLabel::focusInEvent(event);
}

void TokenParagraph::focusOutEvent(QFocusEvent* event) {
    update();
    HtmlLabel::focusOutEvent(event);
}

// With 3 tokens and the cursor at 2, Tab makes Step refuse position 3, and the base class moves
// the focus on.
bool TokenParagraph::focusNextPrevChild(bool next) {
    if (hasFocus() && Step(next ? 1 : -1)) return true;
    return HtmlLabel::focusNextPrevChild(next);
}

}  // namespace veldan
