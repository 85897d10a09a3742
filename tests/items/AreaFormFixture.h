#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "data/MediaCipher.h"

namespace veldan::test {

// Shared by the offscreen tests of the picture item forms: media written enciphered into a
// temporary place, and a drag done with real mouse events.

inline const QByteArray kAreaMediaKey("clave de prueba");

inline QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage FilledImage(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline void WriteEncipheredMedia(const QString& path, const QByteArray& plain) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EncipherMedia(plain, kAreaMediaKey));
}

// Presses `button` on `source` at `from` (source coordinates), moves over `target` and releases
// the button at `to` (target coordinates): the gesture of a drag, sent where the window system
// sends it (the widget that took the press gets the moves and the release).
inline void DragWithMouse(QWidget* source, const QPoint& from, QWidget* target, const QPoint& to,
                          Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(source, button, {}, from);
    const QPoint end = source->mapFromGlobal(target->mapToGlobal(to));
    QTest::mouseMove(source, (from + end) / 2);
    QTest::mouseMove(source, end);
    QTest::mouseRelease(source, button, {}, end);
}

}  // namespace veldan::test
