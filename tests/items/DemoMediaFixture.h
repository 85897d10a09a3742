#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "data/MediaCipher.h"

namespace veldan::test {

// The demo's item documents, and the folder the README's screenshots are written to.
inline QDir DemoItemFolder() { return QDir(QStringLiteral(VELDAN_SOURCE_DIR "/demo/source/packages/1")); }
inline QString ScreenshotFolder() {
    const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
    QDir().mkpath(folder);
    return folder;
}

// Puts the demo's drawn pictures (there once the demo installation has been built) into `place`,
// enciphered with `key` as the exam exports them. False when one cannot be copied.
inline bool PlaceDemoMedia(const QString& place, const QByteArray& key) {
    const QDir media(QStringLiteral(VELDAN_BINARY_DIR "/demo/source/media"));
    for (const QString& name : media.entryList({"*.png"}, QDir::Files)) {
        QFile plain(media.filePath(name));
        QFile enciphered(QDir(place).filePath(name));
        if (!plain.open(QIODevice::ReadOnly) || !enciphered.open(QIODevice::WriteOnly)) return false;
        enciphered.write(EncipherMedia(plain.readAll(), key));
    }
    return true;
}

}  // namespace veldan::test
