#include "items/PictureStore.h"

#include <QUrl>

#include "base/TextUtils.h"

namespace veldan {

void PictureStore::Add(const QByteArray& name, const QImage& picture) {
    if (!picture.isNull()) pictures_.insert(name, picture);
}

QImage PictureStore::FindBySource(const QString& source) const {
    // The rich-text engine may hand the SRC value over percent-encoded (spaces, accents).
    const QString decoded = QUrl::fromPercentEncoding(source.toUtf8());
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
        const QString name = DecodeCp1252(it.key());
        if (name == source || name == decoded) return it.value();
    }
    return {};
}

}  // namespace veldan
