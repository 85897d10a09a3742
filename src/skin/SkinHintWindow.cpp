/*
 * Sets up a borderless tooltip label that lets mouse input through, measures the size a text
 * needs, and shows the text at a given screen rectangle.
 */
#include "skin/SkinHintWindow.h"

#include <QToolTip>

namespace veldan {

SkinHintWindow::SkinHintWindow(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMargin(2);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
}

QSize SkinHintWindow::SizeFor(const QString& text, int maxWidth) const
{
    // Frame and margin take room on both sides: with a frame width of 1 and the margin of 2 this
    // is 6, so maxWidth 400 wraps the text at 394.
    const int frame = 2 * (frameWidth() + margin());
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, maxWidth - frame, 100000),
                                                    Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.size() + QSize(frame + 2, frame);
}

void SkinHintWindow::ShowAt(const QRect& screenRect, const QString& text)
{
    setText(text);
    setGeometry(screenRect);
    show();
}

}  // namespace veldan
