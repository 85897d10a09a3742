#pragma once

// Helpers for the offscreen tests of the slot-board forms: real mouse drags with QTest, media in a
// temporary place, stored answers read back.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtTest>
#include <memory>

#include "data/MediaCipher.h"
#include "items/ItemDocument.h"
#include "items/ItemFormFactory.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/ElementBox.h"

namespace veldan::test {

inline const QByteArray kSlotMediaKey("clave de prueba");

inline QByteArray PngBytes(QColor color, QSize size = {8, 8}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline bool WriteEnciphered(const QString& path, const QByteArray& plain) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(EncipherMedia(plain, kSlotMediaKey)) > 0;
}

// The form of item type `type` (a slot-board form class `Form`) loaded with `document`, its media
// in `place`, and shown.
template <class Form>
std::unique_ptr<Form> ShownSlotForm(int type, const QString& place, const QByteArray& document) {
    std::unique_ptr<ItemForm> form = CreateItemForm(type);
    form->SetPlace(place);
    form->Load(MemoryStream(document));
    form->show();
    return std::unique_ptr<Form>(static_cast<Form*>(form.release()));
}

// Drags `box` with the left button from its centre until its centre lies at `target` (form
// coordinates), in a few steps, as a hand would.
inline void DragBoxTo(QWidget* form, ElementBox* box, QPoint target) {
    const QPoint grip(box->width() / 2, box->height() / 2);
    const QPoint start = box->mapToGlobal(grip);
    const QPoint end = form->mapToGlobal(target);
    QTest::mousePress(box, Qt::LeftButton, {}, grip);
    constexpr int kSteps = 5;
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(box, box->mapFromGlobal(start + (end - start) * step / kSteps));
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFromGlobal(end));
}

// A key pressed where the keyboard focus is.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target != nullptr, "no widget has the keyboard focus");
    QTest::keyClick(target, key, modifiers);
}

inline QList<QByteArray> StoredValues(const QByteArray& document, const char* path) {
    pugi::xml_document parsed;
    ParseItemDocument(document, parsed);
    QList<QByteArray> values;
    for (pugi::xml_node value : FindElement(path, parsed.document_element()).children())
        values.append(ElementValue(value));
    return values;
}

}  // namespace veldan::test
