#pragma once

#include <QLabel>

namespace veldan {

// The small yellow window that shows a hot area's hint. It never takes focus or mouse input.
class SkinHintWindow : public QLabel {
    Q_OBJECT
public:
    explicit SkinHintWindow(QWidget* owner);

    // The size the window needs for `text`, wrapped at `maxWidth` pixels.
    QSize SizeFor(const QString& text, int maxWidth) const;
    // Shows `text` at `screenRect` (top-left at the anchor, size from SizeFor).
    void ShowAt(const QRect& screenRect, const QString& text);
};

}  // namespace veldan
