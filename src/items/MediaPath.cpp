/*
 * Turns a media name from a document into a path on disk. The raw bytes are checked first, and
 * only a name that passes is decoded and joined to the folder.
 */
#include "items/MediaPath.h"

#include <QDir>
#include <QFileInfo>

#include "base/TextUtils.h"

namespace veldan {

bool IsSafeMediaName(const QByteArray& name) {
    if (name.isEmpty()) return false;
    if (name.startsWith('/') || name.startsWith('\\')) return false;  // rooted, or a UNC share
    if (name.size() >= 2 && name[1] == ':') return false;               // a drive: "C:x", "C:\x"
    QByteArray unified = name;
    unified.replace('\\', '/');
    // Whole steps are compared, so "a/../b" is refused while "a..b" passes; backslashes were
    // unified first, so "a\..\b" is refused too.
    for (const QByteArray& step : unified.split('/')) {
        if (step == "..") return false;
    }
    return true;
}

QString ExistingMediaPath(const QString& place, const QByteArray& name) {
    if (!IsSafeMediaName(name)) return {};
    QString relative = DecodeCp1252(name);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = place;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(relative);
    const QFileInfo info(path);
    return info.isFile() ? path : QString();
}

}  // namespace veldan
